/*
 * Tests ka::SoundBuffer, which loads a WAVE file into 16-bit sample data. It covers PCM data kept
 * as is, IMA ADPCM (format tag 17) decoded block by block, unknown chunks skipped, and malformed
 * or unsupported files leaving no data. Declared sizes larger than the file are cut to it, and
 * reference counting frees the data on the last Release. The fixture writes every case to the same
 * temporary file and reads the loaded bytes back as int16 samples for comparison.
 */
#include "engine/sound/SoundBuffer.h"

#include "tests/support/TempDeviceRoot.h"
#include "tests/support/WaveWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testsupport::WaveFormat;
using testsupport::WaveWriter;

class SoundBufferTest : public testsupport::DeviceTest {
protected:
    // Every call writes the same path, so a buffer must be built from it before the next Write
    // replaces it.
    std::string Write(std::vector<std::uint8_t> const& bytes)
    {
        std::string const path = m_device.MakePath("wave.wav");
        EXPECT_TRUE(testsupport::WriteFile(path, bytes));
        return path;
    }

    // Halves the byte size, dropping any odd last byte. memcpy is skipped when empty, since a
    // failed load has null data.
    std::vector<std::int16_t> Samples(ka::SoundBuffer const& buffer)
    {
        std::vector<std::int16_t> samples(buffer.GetSize() / 2);
        if (!samples.empty()) {
            std::memcpy(samples.data(), buffer.GetData(), samples.size() * 2);
        }
        return samples;
    }
};

// IMA ADPCM header: tag 17, 4 bits per sample; the other WaveFormat fields keep their defaults.
WaveFormat Ima(std::uint16_t channels, std::uint16_t blockAlign)
{
    WaveFormat format;
    format.tag = 17;
    format.channels = channels;
    format.blockAlign = blockAlign;
    format.bitsPerSample = 4;
    return format;
}

TEST_F(SoundBufferTest, PcmFileKeepsItsSamplesRateAndFormat)
{
    std::vector<std::int16_t> const tone = testsupport::Sine(300, 30, 12000);
    ka::SoundBuffer const buffer(Write(testsupport::PcmWave(tone, 22050)));
    EXPECT_EQ(tone, Samples(buffer));
    EXPECT_EQ(22050u, buffer.GetSampleRate());
    // Code 2 is 16-bit mono, as the table in the next test shows.
    EXPECT_EQ(2u, buffer.GetFormatCode());
    EXPECT_EQ(1u, buffer.GetRefCount());
}

TEST_F(SoundBufferTest, FormatCodeFollowsChannelsAndWidth)
{
    struct Case {
        std::uint16_t tag, channels, bits;
        std::uint8_t code;
    } const cases[] = {{1, 1, 8, 0}, {1, 2, 8, 1}, {1, 1, 16, 2}, {1, 2, 16, 3}, {17, 1, 4, 2}, {17, 2, 4, 3}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " channels " << c.channels << " bits " << c.bits);
        WaveFormat format;
        format.tag = c.tag;
        format.channels = c.channels;
        format.bitsPerSample = c.bits;
        format.blockAlign = 16;
        ka::SoundBuffer const buffer(Write(WaveWriter().Fmt(format).Data(std::vector<std::uint8_t>(32, 0)).Bytes()));
        EXPECT_EQ(c.code, buffer.GetFormatCode());
    }
}

TEST_F(SoundBufferTest, MonoImaAdpcmDecodesWholeBlocksOnly)
{
    // 3 blocks of 256 bytes fit in 1000; each gives 252 bytes x 2 samples.
    ka::SoundBuffer const buffer(
        Write(WaveWriter().Fmt(Ima(1, 256)).Data(std::vector<std::uint8_t>(1000, 0x11)).Bytes()));
    // 1000 / 256 gives 3 whole blocks, and the last 232 bytes are dropped. Each block's 4-byte
    // header leaves 252 bytes, or 504 samples of 2 bytes: 3 × 1008 = 3024. The header's own
    // predictor is not emitted as a sample.
    EXPECT_EQ(3024u, buffer.GetSize());
    EXPECT_EQ(2u, buffer.GetFormatCode());
}

TEST_F(SoundBufferTest, ImaAdpcmNibblesFollowTheStepAndIndexTables)
{
    // Predictor 0, index 0: code 7 adds 0 + 7 + 3 + 1 = 11 and moves the index
    // to 8 (step 16), so the next code 0 adds 16 >> 3 = 2; each code 0 then
    // steps the index down by one (steps 14, 13: + 1 each).
    std::vector<std::uint8_t> const block = {0, 0, 0, 0, 0x07, 0x00};
    ka::SoundBuffer const buffer(Write(WaveWriter().Fmt(Ima(1, 6)).Data(block).Bytes()));
    std::vector<std::int16_t> const expected = {11, 13, 14, 15};
    EXPECT_EQ(expected, Samples(buffer));
}

TEST_F(SoundBufferTest, StereoImaAdpcmInterleavesItsChannels)
{
    // Left starts at 100, right at -100; left byte 0x07, right byte 0x0F.
    std::vector<std::uint8_t> block = {100, 0, 0, 0, 0x9C, 0xFF, 0, 0};
    std::vector<std::uint8_t> const group = {0x07, 0, 0, 0, 0x0F, 0, 0, 0};
    block.insert(block.end(), group.begin(), group.end());
    ka::SoundBuffer const buffer(Write(WaveWriter().Fmt(Ima(2, 16)).Data(block).Bytes()));
    std::vector<std::int16_t> const samples = Samples(buffer);
    ASSERT_EQ(16u, samples.size());
    // Right code 0xF has the sign bit set, so it subtracts the same 11 that left code 7 adds.
    EXPECT_EQ(111, samples[0]);
    EXPECT_EQ(-111, samples[1]);
    EXPECT_EQ(113, samples[2]);   // index 8: + 2
    EXPECT_EQ(-109, samples[3]);  // index 8: + 2
}

TEST_F(SoundBufferTest, ImaAdpcmRoundTripFollowsTheSignal)
{
    // The encoder comes from the test support; the tolerance of 1200 is checked from sample 64 on.
    std::vector<std::int16_t> const tone = testsupport::Sine(2016, 64, 10000);
    ka::SoundBuffer const buffer(Write(testsupport::ImaAdpcmWave(tone, 256)));
    std::vector<std::int16_t> const decoded = Samples(buffer);
    ASSERT_EQ(tone.size(), decoded.size());
    // The encoder needs a few samples to find the step size.
    for (std::size_t i = 64; i < tone.size(); ++i) {
        ASSERT_NEAR(tone[i], decoded[i], 1200) << "sample " << i;
    }
}

TEST_F(SoundBufferTest, ChunksAroundTheKnownOnesAreSkipped)
{
    std::vector<std::uint8_t> const body = testsupport::SampleBytes({1, 2, 3, 4});
    struct Case {
        char const* what;
        std::vector<std::uint8_t> file;
    } const cases[] = {
        {"a 20-byte fmt body", WaveWriter().Fmt(WaveFormat(), 4).Data(body).Bytes()},
        {"a chunk before fmt", WaveWriter().Chunk("LIST", {1, 2, 3}).Fmt(WaveFormat()).Data(body).Bytes()},
        {"a chunk between fmt and data", WaveWriter().Fmt(WaveFormat()).Chunk("fact", {9, 9, 9, 9}).Data(body).Bytes()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::SoundBuffer const buffer(Write(c.file));
        EXPECT_EQ((std::vector<std::int16_t>{1, 2, 3, 4}), Samples(buffer));
    }
}

TEST_F(SoundBufferTest, FilesThatCannotBeReadLoadNothing)
{
    std::vector<std::uint8_t> const body = testsupport::SampleBytes({1, 2, 3, 4});
    WaveFormat adpcmTag2;
    adpcmTag2.tag = 2;
    WaveFormat floatTag;
    floatTag.tag = 3;
    WaveWriter const good = WaveWriter().Fmt(WaveFormat()).Data(body);
    std::vector<std::uint8_t> notWave = good.Bytes();
    // Byte 8 starts the RIFF form type, which must read "WAVE".
    notWave[8] = 'X';
    struct Case {
        char const* what;
        std::vector<std::uint8_t> file;
    } const cases[] = {
        {"data before fmt", WaveWriter().Data(body).Fmt(WaveFormat()).Bytes()},
        {"tag 2", WaveWriter().Fmt(adpcmTag2).Data(body).Bytes()},
        {"tag 3", WaveWriter().Fmt(floatTag).Data(body).Bytes()},
        {"RIFF size 0", good.Bytes(0)},
        {"RIFF size negative", good.Bytes(-8)},
        {"not WAVE", notWave},
        {"RIFF size ends before data", WaveWriter().Chunk("LIST", std::vector<std::uint8_t>(20, 0)).Data(body).Bytes(20)},
        {"fmt body shorter than its fields", WaveWriter().Chunk("fmt ", {1, 0, 1, 0}).Data(body).Bytes()},
        {"empty file", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::SoundBuffer const buffer(Write(c.file));
        EXPECT_EQ(nullptr, buffer.GetData());
        EXPECT_EQ(0u, buffer.GetSize());
    }
    // A missing file leaves no data and keeps the defaults of 16000 Hz and format code 2.
    ka::SoundBuffer const missing(m_device.Root() + "/none.wav");
    EXPECT_EQ(nullptr, missing.GetData());
    EXPECT_EQ(16000u, missing.GetSampleRate());
    EXPECT_EQ(2u, missing.GetFormatCode());
}

TEST_F(SoundBufferTest, DataSizeClaimingMoreThanTheFileIsCutToTheFile)
{
    std::vector<std::uint8_t> const body = testsupport::SampleBytes({5, 6, 7});
    ka::SoundBuffer const pcm(
        Write(WaveWriter().Fmt(WaveFormat()).ChunkDeclaring("data", body, 0x7FFFFFF0u).Bytes()));
    EXPECT_EQ((std::vector<std::int16_t>{5, 6, 7}), Samples(pcm));
    EXPECT_TRUE(pcm.IsCut());

    // 4 x 0x40000000 does not fit 32 bits; the body is cut to the 512 bytes there.
    ka::SoundBuffer const adpcm(Write(
        WaveWriter().Fmt(Ima(1, 256)).ChunkDeclaring("data", std::vector<std::uint8_t>(512, 0x22), 0x40000001u).Bytes()));
    // 512 bytes hold 2 blocks of 256: 2 × 252 data bytes × 2 samples × 2 bytes.
    EXPECT_EQ(2u * 252u * 4u, adpcm.GetSize());
    EXPECT_TRUE(adpcm.IsCut());
    ka::SoundBuffer const whole(Write(testsupport::PcmWave({1, 2, 3})));
    EXPECT_FALSE(whole.IsCut());
}

TEST_F(SoundBufferTest, BlockAlignNoLargerThanItsHeaderDecodesNothing)
{
    // A mono block header is 4 bytes, so alignments 0, 4 and 3 leave no data; the stereo header is
    // 8 bytes.
    for (std::uint16_t const align : {0, 4, 3}) {
        SCOPED_TRACE(align);
        ka::SoundBuffer const mono(Write(WaveWriter().Fmt(Ima(1, align)).Data(std::vector<std::uint8_t>(64, 1)).Bytes()));
        EXPECT_EQ(0u, mono.GetSize());
    }
    ka::SoundBuffer const stereo(Write(WaveWriter().Fmt(Ima(2, 8)).Data(std::vector<std::uint8_t>(64, 1)).Bytes()));
    EXPECT_EQ(0u, stereo.GetSize());
}

// Loads every truncation of each file, from 0 bytes to its full length. IMA expands 4 bits to 16,
// so no output may exceed 4 times the input size.
TEST_F(SoundBufferTest, EveryPrefixOfAFileIsReadSafely)
{
    std::vector<std::uint8_t> const files[] = {
        testsupport::PcmWave(testsupport::Sine(40, 10, 1000)),
        testsupport::ImaAdpcmWave(testsupport::Sine(120, 10, 1000), 36),
        WaveWriter().Fmt(Ima(2, 24)).Data(std::vector<std::uint8_t>(48, 0x5A)).Bytes(),
    };
    for (auto const& file : files) {
        for (std::size_t size = 0; size <= file.size(); ++size) {
            SCOPED_TRACE(size);
            ka::SoundBuffer const buffer(Write(std::vector<std::uint8_t>(file.begin(), file.begin() + size)));
            EXPECT_LE(buffer.GetSize(), 4u * file.size());
        }
    }
}

// AddRef raises the count to 2; Release returns what remains, and at 0 the data is freed and the
// size reset.
TEST_F(SoundBufferTest, ReleaseFreesTheDataWithTheLastReference)
{
    ka::SoundBuffer buffer(Write(testsupport::PcmWave({1, 2})));
    buffer.AddRef();
    EXPECT_EQ(1u, buffer.Release());
    EXPECT_NE(nullptr, buffer.GetData());
    EXPECT_EQ(0u, buffer.Release());
    EXPECT_EQ(nullptr, buffer.GetData());
    EXPECT_EQ(0u, buffer.GetSize());
}

}  // namespace
