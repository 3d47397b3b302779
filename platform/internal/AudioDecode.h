// Internal to the stand-in: what the windowed output hears of a play, as
// 16-bit mono samples at the device's rate. Files are WAVE (PCM) or Ogg
// Vorbis; sample rates outside kLowestSampleRate .. kHighestSampleRate (see
// WaveFile.h) give no samples, so a damaged header cannot ask for a
// resampled copy thousands of times its file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zendrak {
namespace Ostral {

// Linear resampling of mono samples from rate to deviceRate; empty for an
// implausible rate.
std::vector<std::int16_t> ResampleMono(std::vector<std::int16_t> const& in, std::uint32_t rate,
                                       std::uint32_t deviceRate);

// The whole Ogg Vorbis file as mono samples with its rate; false (nothing
// decoded) when it does not open as one or its rate is implausible.
bool DecodeOggFileMono(std::string const& path, std::vector<std::int16_t>& samples, std::uint32_t& rate);

// A WAVE or Ogg file as mono samples at deviceRate; empty when it does not decode.
std::vector<std::int16_t> DecodeSoundFileAt(std::string const& path, std::uint32_t deviceRate);

}  // namespace Ostral
}  // namespace Zendrak
