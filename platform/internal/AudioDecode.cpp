/*
 * Decodes WAVE or Ogg Vorbis files into 16-bit mono samples and resamples them linearly to the
 * device's rate. DecodeSoundFileAt picks the decoder by IsWaveFile and passes the decoded rate on
 * to ResampleMono.
 */
#include "platform/internal/AudioDecode.h"

#include "platform/DebugMPI.h"
#include "platform/internal/WaveFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace Zendrak {
namespace Ostral {

std::vector<std::int16_t> ResampleMono(std::vector<std::int16_t> const& in, std::uint32_t rate,
                                       std::uint32_t deviceRate)
{
    if (in.empty() || !IsPlausibleSampleRate(rate) || !IsPlausibleSampleRate(deviceRate)) {
        return std::vector<std::int16_t>();
    }
    if (rate == deviceRate) {
        return in;
    }
    // The output length scales with the rate ratio and is truncated: 4 samples taken from 16000 to
    // 8000 Hz give 2, at input positions 0 and 2.
    std::size_t const count = static_cast<std::size_t>(static_cast<double>(in.size()) * deviceRate / rate);
    std::vector<std::int16_t> out(count);
    double const step = static_cast<double>(rate) / deviceRate;
    for (std::size_t i = 0; i < count; ++i) {
        double const at = i * step;
        std::size_t const left = static_cast<std::size_t>(at);
        // Near the end, right is held to the last sample so a point past the input reads no
        // further; left is clamped the same way when it is read.
        std::size_t const right = std::min(left + 1, in.size() - 1);
        double const t = at - static_cast<double>(left);
        // Weighted mix of the two neighbours, truncated toward zero by the cast: halfway between
        // 100 and 201 gives 150.
        out[i] = static_cast<std::int16_t>(in[std::min(left, in.size() - 1)] * (1.0 - t) + in[right] * t);
    }
    return out;
}

bool DecodeOggFileMono(std::string const& path, std::vector<std::int16_t>& samples, std::uint32_t& rate)
{
    samples.clear();
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return false;
    }
    vorbis_info const* const info = ov_info(&file, -1);
    if (info == nullptr || info->rate <= 0 || !IsPlausibleSampleRate(static_cast<std::uint32_t>(info->rate))) {
        CDebugMPI(0x400).DebugOut(1, "Audio: an Ogg file of %ld Hz is refused: %s\n", info != nullptr ? info->rate : 0L,
                                  path.c_str());
        ov_clear(&file);
        return false;
    }
    // A reported channel count of 0 or less is treated as mono, so the averaging never divides by
    // zero.
    int const channels = info->channels > 0 ? info->channels : 1;
    rate = static_cast<std::uint32_t>(info->rate);
    std::vector<std::int16_t> frame(4096);
    int section = 0;
    std::vector<std::int16_t> pending;
    for (;;) {
        // Asks for little-endian, 16-bit, signed samples. got is a byte count: 0 at the end of the
        // stream and negative on an error, and both end the loop with what was decoded kept.
        long const got = ov_read(&file, reinterpret_cast<char*>(frame.data()),
                                 static_cast<int>(frame.size() * sizeof(std::int16_t)), 0, 2, 1, &section);
        if (got <= 0) {
            break;
        }
        // A read may end in the middle of a frame; pending keeps the leftover samples until the
        // next read completes the frame.
        pending.insert(pending.end(), frame.begin(), frame.begin() + got / 2);
        std::size_t const whole = pending.size() / channels * channels;
        for (std::size_t i = 0; i < whole; i += channels) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) {
                sum += pending[i + c];
            }
            // Averages the channels with integer division: stereo 100 and -51 give 49 / 2 = 24.
            samples.push_back(static_cast<std::int16_t>(sum / channels));
        }
        pending.erase(pending.begin(), pending.begin() + whole);
    }
    ov_clear(&file);
    return true;
}

std::vector<std::int16_t> DecodeSoundFileAt(std::string const& path, std::uint32_t deviceRate)
{
    std::uint32_t rate = 0;
    std::vector<std::int16_t> decoded;
    bool const ok = IsWaveFile(path) ? DecodeWaveFileMono(path, decoded, rate) : DecodeOggFileMono(path, decoded, rate);
    return ok ? ResampleMono(decoded, rate, deviceRate) : std::vector<std::int16_t>();
}

}  // namespace Ostral
}  // namespace Zendrak
