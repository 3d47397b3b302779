/*
 * Assembles RIFF WAVE bytes for tests. WaveWriter appends chunks in call order to one buffer, and
 * Bytes wraps them in the RIFF header. PcmWave and ImaAdpcmWave build whole mono files from
 * samples. The ADPCM encoder picks each 4-bit code by trying all sixteen on a copy of the
 * ka::imaadpcm decoder state, so the data decodes through DecodeNibble to the nearest values it
 * can reach.
 */
#include "tests/support/WaveWriter.h"

#include "engine/sound/ImaAdpcm.h"

#include <cmath>

namespace testsupport {

WaveWriter& WaveWriter::Fmt(WaveFormat const& format, std::uint32_t extraBytes)
{
    m_chunks.Text("fmt ").U32(16 + extraBytes);
    // The byte rate is rate times blockAlign, so the defaults give 16000 * 2 = 32000.
    std::uint32_t const byteRate = format.rate * format.blockAlign;
    m_chunks.U16(format.tag).U16(format.channels).U32(format.rate).U32(byteRate);
    m_chunks.U16(format.blockAlign).U16(format.bitsPerSample).Zeros(extraBytes);
    return *this;
}

WaveWriter& WaveWriter::Chunk(std::string const& id, std::vector<std::uint8_t> const& body)
{
    return ChunkDeclaring(id, body, static_cast<std::uint32_t>(body.size()));
}

WaveWriter& WaveWriter::ChunkDeclaring(std::string const& id, std::vector<std::uint8_t> const& body,
                                       std::uint32_t declaredSize)
{
    // declaredSize is written as given, whatever the body's length, so a chunk can claim more or
    // fewer bytes than follow it.
    m_chunks.FixedText(id, 4).U32(declaredSize).Bytes(body);
    return *this;
}

std::vector<std::uint8_t> WaveWriter::Bytes() const
{
    // The real RIFF size counts the 4 bytes of "WAVE" plus all chunks.
    return Bytes(static_cast<std::int32_t>(4 + m_chunks.Size()));
}

std::vector<std::uint8_t> WaveWriter::Bytes(std::int32_t riffSize) const
{
    BinaryWriter file;
    file.Text("RIFF").S32(riffSize).Text("WAVE").Bytes(m_chunks.Data());
    return file.Data();
}

bool WaveWriter::Save(std::string const& path) const
{
    return WriteFile(path, Bytes());
}

std::vector<std::uint8_t> SampleBytes(std::vector<std::int16_t> const& samples)
{
    BinaryWriter bytes;
    for (std::int16_t const sample : samples) {
        bytes.S16(sample);
    }
    return bytes.Data();
}

std::vector<std::uint8_t> PcmWave(std::vector<std::int16_t> const& samples, std::uint32_t rate)
{
    WaveFormat format;
    format.rate = rate;
    return WaveWriter().Fmt(format).Data(SampleBytes(samples)).Bytes();
}

namespace {

// The code whose decoding lands nearest target, applied to channel.
std::uint8_t EncodeSample(ka::imaadpcm::Channel& channel, std::int16_t target)
{
    std::uint8_t best = 0;
    // Starts larger than any difference between two 16-bit values.
    int bestError = 1 << 30;
    for (std::uint8_t code = 0; code < 16; ++code) {
        // Each trial decodes on a copy, so the real state moves only once, below, with the chosen
        // code. The strict < keeps the lowest code on ties.
        ka::imaadpcm::Channel trial = channel;
        int const error = std::abs(ka::imaadpcm::DecodeNibble(trial, code) - target);
        if (error < bestError) {
            bestError = error;
            best = code;
        }
    }
    ka::imaadpcm::DecodeNibble(channel, best);
    return best;
}

}  // namespace

std::vector<std::uint8_t> ImaAdpcmMono(std::vector<std::int16_t> const& samples, std::uint16_t blockAlign)
{
    BinaryWriter out;
    // Nibbles after each block's 4-byte header, two per byte: blockAlign 256 gives (256 - 4) * 2 =
    // 504 samples per block.
    std::size_t const perBlock = static_cast<std::size_t>(blockAlign - 4) * 2;
    ka::imaadpcm::Channel channel = {0, 0};
    for (std::size_t start = 0; start < samples.size(); start += perBlock) {
        // The header holds the channel state reached so far, so a decoder starts each block where
        // the encoder stands.
        out.S16(static_cast<std::int16_t>(channel.predictor)).U8(static_cast<std::uint8_t>(channel.index)).U8(0);
        for (std::size_t i = 0; i < perBlock; i += 2) {
            // Past the end the targets are 0, which pads the last block to full length. No samples
            // gives no blocks at all.
            std::int16_t const first = start + i < samples.size() ? samples[start + i] : 0;
            std::int16_t const second = start + i + 1 < samples.size() ? samples[start + i + 1] : 0;
            std::uint8_t const low = EncodeSample(channel, first);
            std::uint8_t const high = EncodeSample(channel, second);
            // The first sample goes in the low nibble, the second in the high one.
            out.U8(static_cast<std::uint8_t>(low | (high << 4)));
        }
    }
    return out.Data();
}

std::vector<std::uint8_t> ImaAdpcmWave(std::vector<std::int16_t> const& samples, std::uint16_t blockAlign,
                                       std::uint32_t rate)
{
    WaveFormat format;
    format.tag = 17;
    format.rate = rate;
    format.blockAlign = blockAlign;
    format.bitsPerSample = 4;
    return WaveWriter().Fmt(format, 4).Data(ImaAdpcmMono(samples, blockAlign)).Bytes();
}

std::vector<std::int16_t> Sine(std::size_t count, double period, double amplitude)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // For example, period 4 and amplitude 1000 give 0, 1000, 0, -1000.
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * i / period)));
    }
    return samples;
}

}  // namespace testsupport
