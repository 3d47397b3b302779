// Internal to the stand-in: what the audio service needs of RIFF WAVE files,
// their length for timing and, for windowed runs, their samples. Only the
// header chunks are read to time a play; a data chunk that claims more bytes
// than the file holds counts what is there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zendrak {
namespace Ostral {

struct WaveInfo {
    std::uint16_t tag = 0;  // 1 PCM, 17 IMA ADPCM, ...
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;  // frames per second
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint64_t dataOffset = 0;  // of the first sample byte
    std::uint32_t dataBytes = 0;   // sample bytes present
    bool cut = false;              // the data chunk claims more bytes than the file holds
};

// Sample rates a sound may have: a header outside them is damaged (a 1-Hz
// file would be resampled to 44100 times its length).
const std::uint32_t kLowestSampleRate = 4000;
const std::uint32_t kHighestSampleRate = 96000;
inline bool IsPlausibleSampleRate(std::uint32_t rate)
{
    return rate >= kLowestSampleRate && rate <= kHighestSampleRate;
}

// Reads up to n bytes at offset into out; returns how many it read.
typedef std::function<std::size_t(std::uint64_t offset, std::uint8_t* out, std::size_t n)> WaveByteSource;

// Walks the chunks of a file of size bytes; false unless it is "RIFF" ...
// "WAVE" with a usable "fmt " chunk (channels and block size not 0, a
// plausible rate) and a "data" chunk.
bool ReadWaveInfo(WaveByteSource const& source, std::uint64_t size, WaveInfo& info);
bool ReadWaveInfo(std::uint8_t const* bytes, std::size_t size, WaveInfo& info);

// Milliseconds of sound the header describes, rounded; false for a header
// whose length cannot be told (an unknown coding without a byte rate).
bool WaveLengthMsecs(WaveInfo const& info, std::uint32_t& msecs);

// True when the file begins as a RIFF WAVE file.
bool IsWaveFile(std::string const& path);
// The file's length; false when it is no readable WAVE file. *cut, when
// given, tells whether its data are shorter than its header says.
bool WaveFileLengthMsecs(std::string const& path, std::uint32_t& msecs, bool* cut = nullptr);
// 8- or 16-bit PCM as 16-bit mono samples at rate; false (nothing decoded)
// for other codings and unreadable files.
bool DecodeWaveFileMono(std::string const& path, std::vector<std::int16_t>& samples, std::uint32_t& rate);

}  // namespace Ostral
}  // namespace Zendrak
