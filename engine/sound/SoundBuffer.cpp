// The WAVE reader of the sound buffer: RIFF chunks, PCM copied, IMA ADPCM
// decoded in place. Every size read from the file is checked against the
// bytes the file holds before anything is allocated or read.
#include "engine/sound/SoundBuffer.h"

#include "engine/core/FileSystem.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/SCOPEDKAFILE.h"
#include "engine/sound/ImaAdpcm.h"

#include <cstdio>
#include <cstring>

namespace ka {

namespace {

// Each id is the four ASCII bytes of a chunk name read as a little-endian 32-bit word, so it
// compares directly with ReadU32 of a header.
const std::uint32_t kRiff = 0x46464952u;  // "RIFF"
const std::uint32_t kWave = 0x45564157u;  // "WAVE"
const std::uint32_t kFmt = 0x20746D66u;   // "fmt "
const std::uint32_t kData = 0x61746164u;  // "data"

// Format tags from the first 16-bit field of the fmt body; any other tag makes the reader stop.
const std::uint16_t kTagPcm = 1;
const std::uint16_t kTagImaAdpcm = 17;

const std::size_t kRiffHeaderSize = 12;
const std::size_t kChunkHeaderSize = 8;
// Only the first 16 bytes of a fmt body are parsed; any longer body is skipped past.
const std::size_t kFmtSize = 16;
static_assert(kRiffHeaderSize == 3 * sizeof(std::uint32_t), "RIFF header: id, size, form");
static_assert(kChunkHeaderSize == 2 * sizeof(std::uint32_t), "chunk header: id, size");

// bitsPerSample stays 0 until a fmt chunk is read, which is how a data chunk ahead of fmt is
// detected.
struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

bool ReadExactly(FILE* file, std::uint8_t* into, std::size_t size)
{
    // A short read counts as failure, so a truncated header is never parsed.
    return FileSystem::FileRead(into, 1, static_cast<std::uint32_t>(size), file) == size;
}

// Bytes from the current position to the end of the file; -1 when unknown.
std::int64_t BytesLeft(FILE* file)
{
    // Measures by seeking to the end and back to the saved position; -1 if any tell or seek fails.
    std::int32_t const here = FileSystem::FileTell(file);
    if (here < 0 || FileSystem::FileSeek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    std::int32_t const end = FileSystem::FileTell(file);
    if (end < 0 || FileSystem::FileSeek(file, here, SEEK_SET) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(end) - here;
}

bool Skip(FILE* file, std::uint64_t bytes)
{
    // FileSeek takes a signed 32-bit offset, so larger skips fail instead of wrapping.
    return bytes <= 0x7FFFFFFFu && FileSystem::FileSeek(file, static_cast<std::int32_t>(bytes), SEEK_CUR) == 0;
}

// Decodes blocks of IMA ADPCM held in the last quarter of out (from offset
// 3 x body) to 16-bit samples from the front. Returns the decoded size.
std::uint64_t DecodeImaAdpcm(std::uint8_t* out, std::uint32_t body, Format const& format)
{
    bool const mono = format.channels == 1;
    // Each channel's block header is 4 bytes: a signed 16-bit predictor at 0 and a step index at
    // 2; a stereo block has the left one, then the right.
    std::uint32_t const header = mono ? 4u : 8u;
    std::uint32_t const align = format.blockAlign;
    // A block must hold at least one data byte after its header; otherwise nothing is decoded and
    // the caller gets size 0.
    if (align == 0 || align <= header) {
        return 0;
    }
    // A partial block at the end is ignored. Decoding in place works because output grows by 4
    // bytes per data byte from offset 0, while input starts at 3 x body. After k input bytes at
    // most 4k bytes are written, which stays no further than 3 x body + k for every k up to body.
    std::uint32_t const blocks = body / align;
    std::uint8_t const* in = out + 3ull * body;
    std::uint8_t const* const end = in + body;
    std::int16_t* write = reinterpret_cast<std::int16_t*>(out);
    auto put = [&write](std::int16_t sample) {
        std::memcpy(write, &sample, sizeof sample);
        ++write;
    };
    for (std::uint32_t block = 0; block < blocks; ++block) {
        std::uint8_t head[8];
        std::memcpy(head, in, header);
        in += header;
        // Each block restarts the decoder from its header; the index byte is clamped before use.
        imaadpcm::Channel left = {LittleEndian::ReadS16(head), imaadpcm::ClampIndex(head[2])};
        std::uint32_t const dataBytes = align - header;
        if (mono) {
            // Each mono data byte holds two samples, low nibble first; e.g. an align of 36 gives
            // 32 data bytes and 64 samples per block.
            for (std::uint32_t i = 0; i < dataBytes && in < end; ++i) {
                std::uint8_t const code = *in++;
                put(imaadpcm::DecodeNibble(left, code & 0xF));
                put(imaadpcm::DecodeNibble(left, code >> 4));
            }
            continue;
        }
        imaadpcm::Channel right = {LittleEndian::ReadS16(head + 4), imaadpcm::ClampIndex(head[6])};
        // Stereo data come in 8-byte groups, 4 bytes of left then 4 of right, giving 8 samples per
        // channel that are written as interleaved left, right frames.
        for (std::uint32_t done = 0; done + 8 <= dataBytes && end - in >= 8; done += 8) {
            std::uint8_t group[8];
            std::memcpy(group, in, sizeof group);
            in += sizeof group;
            std::int16_t samples[16];
            // Byte i of a channel gives that channel's frames 2i (low nibble) and 2i+1 (high
            // nibble), with left in even slots and right in odd; e.g. the low nibble of group[4]
            // lands in samples[1].
            for (int i = 0; i < 4; ++i) {
                samples[4 * i] = imaadpcm::DecodeNibble(left, group[i] & 0xF);
                samples[4 * i + 2] = imaadpcm::DecodeNibble(left, group[i] >> 4);
                samples[4 * i + 1] = imaadpcm::DecodeNibble(right, group[4 + i] & 0xF);
                samples[4 * i + 3] = imaadpcm::DecodeNibble(right, group[4 + i] >> 4);
            }
            for (std::int16_t const sample : samples) {
                put(sample);
            }
        }
    }
    // The size comes from the block count at 4 output bytes per data byte; e.g. mono, align 36, 10
    // blocks: 32 x 4 x 10 = 1280 bytes.
    return static_cast<std::uint64_t>(align - header) * 4u * blocks;
}

// Reads a "data" body of `body` bytes (already cut to the file) in the given
// format. False when nothing could be loaded.
bool ReadData(FILE* file, std::uint32_t body, Format const& format, void** data, std::uint32_t* size)
{
    if (format.tag == kTagPcm) {
        // Allocates at least one byte so *data is non-null even for an empty body; the ()
        // zero-fills it.
        std::uint8_t* const samples = new std::uint8_t[body == 0 ? 1 : body]();
        // *size is the count actually read, which is less than body after a short read.
        std::uint32_t const got = FileSystem::FileRead(samples, 1, body, file);
        *data = samples;
        *size = got;
        return true;
    }
    // IMA ADPCM decodes to four times its size; the packed bytes go into the last quarter and are
    // decoded forward into the same array.
    std::uint64_t const room = 4ull * body;
    // *size is 32-bit, so a body whose fourfold size exceeds that range is refused and *data stays
    // null.
    if (room > 0xFFFFFFFFull) {
        return false;
    }
    std::uint8_t* const out = new std::uint8_t[room == 0 ? 1 : room]();
    // Bytes not read stay zero from the () fill and are decoded as such.
    FileSystem::FileRead(out + 3ull * body, 1, body, file);
    std::uint64_t const decoded = DecodeImaAdpcm(out, body, format);
    *data = out;
    *size = static_cast<std::uint32_t>(decoded);
    return true;
}

}  // namespace

void SoundBuffer::LoadWavBuffer(std::string const& path, void** data, std::uint32_t* size, std::uint32_t* rate,
                                std::uint8_t* formatCode, bool* cut)
{
    *data = nullptr;
    *size = 0;
    if (cut != nullptr) {
        *cut = false;
    }
    SCOPEDKAFILE scoped(FileSystem::FileOpen(path, "rb"));
    FILE* const file = scoped.Get();
    if (file == nullptr) {
        return;
    }
    std::uint8_t riff[kRiffHeaderSize];
    // The RIFF size must be positive as a signed 32-bit value, and the form must be WAVE.
    if (!ReadExactly(file, riff, sizeof riff) || LittleEndian::ReadU32(riff) != kRiff ||
        LittleEndian::ReadS32(riff + 4) <= 0 || LittleEndian::ReadU32(riff + 8) != kWave) {
        return;
    }
    // remaining is the RIFF size, counted down by each chunk body passed; the walk stops when it
    // reaches 0.
    std::int64_t remaining = LittleEndian::ReadS32(riff + 4);
    Format format;
    for (;;) {
        std::uint8_t chunk[kChunkHeaderSize];
        if (!ReadExactly(file, chunk, sizeof chunk)) {
            return;
        }
        std::uint32_t const id = LittleEndian::ReadU32(chunk);
        std::uint32_t const body = LittleEndian::ReadU32(chunk + 4);
        if (id == kFmt) {
            std::uint8_t fmt[kFmtSize];
            // A fmt body shorter than 16 bytes is rejected.
            if (body < kFmtSize || !ReadExactly(file, fmt, sizeof fmt)) {
                return;
            }
            format.tag = LittleEndian::ReadU16(fmt);
            format.channels = LittleEndian::ReadU16(fmt + 2);
            format.blockAlign = LittleEndian::ReadU16(fmt + 12);
            format.bitsPerSample = LittleEndian::ReadU16(fmt + 14);
            // An unsupported tag returns before rate and formatCode are written, so they keep
            // their earlier values.
            if (format.tag != kTagPcm && format.tag != kTagImaAdpcm) {
                return;
            }
            *rate = LittleEndian::ReadU32(fmt + 4);
            // IMA ADPCM counts as wide because it is decoded to 16-bit samples; e.g. stereo ADPCM
            // gives 3 and mono 8-bit PCM gives 0.
            bool const wide = format.bitsPerSample == 16 || format.tag == kTagImaAdpcm;
            *formatCode = format.channels == 2 ? (wide ? 3 : 1) : (wide ? 2 : 0);
            // body is at least 16 here, so the subtraction cannot wrap.
            if (!Skip(file, body - kFmtSize)) {
                return;
            }
        } else if (id == kData) {
            // A data chunk before any fmt chunk finds bitsPerSample 0 and loads nothing.
            if (format.bitsPerSample == 0) {
                return;
            }
            // A body that claims more than the file holds is cut to the file.
            std::int64_t const left = BytesLeft(file);
            if (left < 0) {
                return;
            }
            // held is the smaller of body and the bytes left; e.g. body 100000 with 60000 bytes
            // left gives 60000 and sets *cut.
            std::uint32_t const held = static_cast<std::uint64_t>(body) > static_cast<std::uint64_t>(left)
                                           ? static_cast<std::uint32_t>(left)
                                           : body;
            if (cut != nullptr) {
                *cut = held < body;
            }
            // The data chunk ends the walk whatever ReadData returns; chunks after it are never
            // read.
            ReadData(file, held, format, data, size);
            return;
        } else if (!Skip(file, body)) {
            return;
        }
        // Only bodies are subtracted, not the 8-byte chunk headers.
        remaining -= body;
        if (remaining <= 0) {
            return;
        }
    }
}

}  // namespace ka
