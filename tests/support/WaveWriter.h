// Writes RIFF WAVE files for tests: whole PCM or IMA ADPCM files, or chunk
// by chunk (chunks in any order, wrong sizes, odd tags) for damaged ones.
#pragma once

#include "tests/support/BinaryWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct WaveFormat {
    std::uint16_t tag = 1;  // 1 PCM, 17 IMA ADPCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 16000;
    std::uint16_t blockAlign = 2;
    std::uint16_t bitsPerSample = 16;
};

class WaveWriter {
public:
    // A "fmt " chunk; extraBytes zero bytes follow the 16-byte body.
    WaveWriter& Fmt(WaveFormat const& format, std::uint32_t extraBytes = 0);
    // A chunk with its real size, or with declaredSize when given.
    WaveWriter& Chunk(std::string const& id, std::vector<std::uint8_t> const& body);
    WaveWriter& ChunkDeclaring(std::string const& id, std::vector<std::uint8_t> const& body,
                               std::uint32_t declaredSize);
    WaveWriter& Data(std::vector<std::uint8_t> const& body) { return Chunk("data", body); }

    // "RIFF", the size (the real one unless given), "WAVE", the chunks.
    std::vector<std::uint8_t> Bytes() const;
    std::vector<std::uint8_t> Bytes(std::int32_t riffSize) const;
    bool Save(std::string const& path) const;

private:
    BinaryWriter m_chunks;
};

// Little-endian bytes of 16-bit samples.
std::vector<std::uint8_t> SampleBytes(std::vector<std::int16_t> const& samples);
// A whole 16-bit mono PCM file.
std::vector<std::uint8_t> PcmWave(std::vector<std::int16_t> const& samples, std::uint32_t rate = 16000);
// Mono samples encoded as IMA ADPCM blocks of blockAlign bytes (a 4-byte
// header, then (blockAlign - 4) * 2 samples per block; the last block padded
// with silence codes).
std::vector<std::uint8_t> ImaAdpcmMono(std::vector<std::int16_t> const& samples, std::uint16_t blockAlign);
// A whole mono IMA ADPCM file of those blocks.
std::vector<std::uint8_t> ImaAdpcmWave(std::vector<std::int16_t> const& samples, std::uint16_t blockAlign,
                                       std::uint32_t rate = 16000);
// count samples of a sine of the given period (in samples) and amplitude.
std::vector<std::int16_t> Sine(std::size_t count, double period, double amplitude);

}  // namespace testsupport
