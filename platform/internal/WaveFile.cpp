/*
 * Reads RIFF WAVE files through a byte-source callback, so one chunk walker serves both open files
 * and memory buffers. ReadWaveInfo fills a WaveInfo from the "fmt " and "data" chunks.
 * WaveLengthMsecs turns that header into a duration, and DecodeWaveFileMono reads PCM data and
 * averages its channels into one. Each file helper opens its file itself and closes it when its
 * FilePtr leaves scope.
 */
#include "platform/internal/WaveFile.h"

#include "platform/DebugMPI.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Zendrak {
namespace Ostral {

namespace {

const std::size_t kRiffHeaderBytes = 12;
const std::size_t kChunkHeaderBytes = 8;
const std::size_t kFmtBytes = 16;
const std::uint16_t kTagPcm = 1;
const std::uint16_t kTagImaAdpcm = 17;

// Little-endian reads, the byte order RIFF stores its numbers in.
std::uint16_t U16(std::uint8_t const* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t U32(std::uint8_t const* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
typedef std::unique_ptr<std::FILE, FileCloser> FilePtr;

WaveByteSource FileSource(std::FILE* file)
{
    // Each read seeks first, so reads may come in any order. A short read returns the count
    // actually read.
    return [file](std::uint64_t offset, std::uint8_t* out, std::size_t n) -> std::size_t {
        if (offset > static_cast<std::uint64_t>(INT64_MAX) ||
            std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
            return 0;
        }
        return std::fread(out, 1, n, file);
    };
}

bool OpenWave(std::string const& path, FilePtr& file, std::uint64_t& size)
{
    file.reset(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return false;
    }
    // The end offset is the file size, which bounds the chunk walk.
    long const end = std::ftell(file.get());
    if (end < 0) {
        return false;
    }
    size = static_cast<std::uint64_t>(end);
    return true;
}

}  // namespace

bool ReadWaveInfo(WaveByteSource const& source, std::uint64_t size, WaveInfo& info)
{
    std::uint8_t riff[kRiffHeaderBytes];
    if (size < kRiffHeaderBytes || source(0, riff, sizeof riff) != sizeof riff ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return false;
    }
    WaveInfo found;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t at = kRiffHeaderBytes;
    // The walk stops once both chunks are found or no full chunk header fits. The first "fmt " or
    // "data" chunk wins over any later one.
    while (at + kChunkHeaderBytes <= size && !(haveFormat && haveData)) {
        std::uint8_t header[kChunkHeaderBytes];
        if (source(at, header, sizeof header) != sizeof header) {
            return false;
        }
        std::uint64_t const body = at + kChunkHeaderBytes;
        std::uint64_t const declared = U32(header + 4);
        // body never exceeds size here, because the loop condition keeps a whole header inside the
        // file.
        std::uint64_t const present = size - body;
        if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            std::uint8_t fmt[kFmtBytes];
            if (declared < kFmtBytes || present < kFmtBytes || source(body, fmt, sizeof fmt) != sizeof fmt) {
                return false;
            }
            found.tag = U16(fmt);
            found.channels = U16(fmt + 2);
            found.rate = U32(fmt + 4);
            found.byteRate = U32(fmt + 8);
            found.blockAlign = U16(fmt + 12);
            found.bitsPerSample = U16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0 && !haveData) {
            found.dataOffset = body;
            // A data chunk longer than the file is cut to what is present and flagged: 1000 bytes
            // declared with 600 present gives 600, with cut set.
            found.dataBytes = static_cast<std::uint32_t>(declared < present ? declared : present);
            found.cut = declared > present;
            haveData = true;
        }
        // Chunks are padded to an even size.
        at = body + declared + (declared & 1u);
    }
    // The rate is checked apart from the other requirements, so a damaged rate gets its own debug
    // line.
    if (haveFormat && !IsPlausibleSampleRate(found.rate)) {
        CDebugMPI(0x400).DebugOut(1, "Audio: a WAVE file of %u Hz is refused\n", found.rate);
        return false;
    }
    // A zero channel count or block size would make WaveLengthMsecs and the decoder divide by
    // zero.
    if (!haveFormat || !haveData || found.channels == 0 || found.blockAlign == 0) {
        return false;
    }
    info = found;
    return true;
}

bool ReadWaveInfo(std::uint8_t const* bytes, std::size_t size, WaveInfo& info)
{
    // Reads from the buffer, giving fewer bytes near its end and none past it.
    WaveByteSource const source = [bytes, size](std::uint64_t offset, std::uint8_t* out, std::size_t n) {
        if (offset >= size) {
            return std::size_t(0);
        }
        std::size_t const got = std::min<std::uint64_t>(n, size - offset);
        std::memcpy(out, bytes + offset, got);
        return got;
    };
    return ReadWaveInfo(source, size, info);
}

bool WaveLengthMsecs(WaveInfo const& info, std::uint32_t& msecs)
{
    // For any info that ReadWaveInfo accepted, rate is at least 4000, so the final division never
    // divides by zero.
    std::uint64_t frames;
    if (info.tag == kTagPcm) {
        // For PCM, each block is one frame: 88200 bytes with blocks of 4 at 44100 Hz are 22050
        // frames, or 500 ms.
        frames = info.dataBytes / info.blockAlign;
    } else if (info.tag == kTagImaAdpcm && info.blockAlign > 4u * info.channels) {
        // For IMA ADPCM, each block starts with a 4-byte header per channel that holds one sample,
        // followed by two samples per byte spread over the channels. A mono block of 512 bytes
        // holds (512 - 4) * 2 + 1 = 1017 frames, and only whole blocks count.
        std::uint64_t const perBlock = (info.blockAlign - 4u * info.channels) * 2u / info.channels + 1u;
        frames = static_cast<std::uint64_t>(info.dataBytes / info.blockAlign) * perBlock;
    } else if (info.byteRate != 0) {
        // Other codings fall back to bytes divided by byte rate, rounded to the nearest
        // millisecond.
        msecs = static_cast<std::uint32_t>((static_cast<std::uint64_t>(info.dataBytes) * 1000u + info.byteRate / 2u) /
                                           info.byteRate);
        return true;
    } else {
        return false;
    }
    // Adding half the rate before dividing rounds to the nearest millisecond.
    msecs = static_cast<std::uint32_t>((frames * 1000u + info.rate / 2u) / info.rate);
    return true;
}

bool IsWaveFile(std::string const& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    std::uint8_t riff[kRiffHeaderBytes];
    // Checks only the first 12 bytes, not the chunks.
    return file && std::fread(riff, 1, sizeof riff, file.get()) == sizeof riff &&
           std::memcmp(riff, "RIFF", 4) == 0 && std::memcmp(riff + 8, "WAVE", 4) == 0;
}

bool WaveFileLengthMsecs(std::string const& path, std::uint32_t& msecs, bool* cut)
{
    FilePtr file;
    std::uint64_t size = 0;
    WaveInfo info;
    // The && chain stops at the first failure, so msecs is set only when the header was read and
    // its length could be told.
    bool const readable = OpenWave(path, file, size) && ReadWaveInfo(FileSource(file.get()), size, info) &&
                          WaveLengthMsecs(info, msecs);
    if (cut != nullptr) {
        *cut = readable && info.cut;
    }
    return readable;
}

bool DecodeWaveFileMono(std::string const& path, std::vector<std::int16_t>& samples, std::uint32_t& rate)
{
    samples.clear();
    FilePtr file;
    std::uint64_t size = 0;
    WaveInfo info;
    // Only 8- or 16-bit PCM whose block is exactly one sample per channel is decoded. For anything
    // else, samples stays empty.
    if (!OpenWave(path, file, size) || !ReadWaveInfo(FileSource(file.get()), size, info) || info.tag != kTagPcm ||
        (info.bitsPerSample != 8 && info.bitsPerSample != 16) ||
        info.blockAlign != info.channels * (info.bitsPerSample / 8u)) {
        return false;
    }
    std::vector<std::uint8_t> data(info.dataBytes);
    // The whole data chunk is read at once, and a short read fails.
    if (FileSource(file.get())(info.dataOffset, data.data(), data.size()) != data.size()) {
        return false;
    }
    std::size_t const bytesPerSample = info.bitsPerSample / 8u;
    std::size_t const frames = data.size() / info.blockAlign;
    samples.reserve(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        std::int32_t sum = 0;
        for (std::size_t channel = 0; channel < info.channels; ++channel) {
            std::uint8_t const* at = data.data() + frame * info.blockAlign + channel * bytesPerSample;
            // 8-bit WAVE samples are unsigned around 128, so 200 becomes (200 - 128) * 256 =
            // 18432. 16-bit ones are signed little-endian.
            sum += bytesPerSample == 2 ? static_cast<std::int16_t>(U16(at)) : (at[0] - 128) * 256;
        }
        // Channels are summed in 32 bits and then averaged, so the sum cannot overflow before the
        // division.
        samples.push_back(static_cast<std::int16_t>(sum / static_cast<std::int32_t>(info.channels)));
    }
    rate = info.rate;
    return true;
}

}  // namespace Ostral
}  // namespace Zendrak
