/*
 * Tests for the AVI helpers: reading a video's length from its main header, searching a file for a
 * FourCC, copying the first compressed video frame out of the movi list, and filing a captured
 * video. AviFixture and AviFileBytes lay out the RIFF header, the hdrl list, an optional JUNK
 * block and the movi chunks. Each test writes those bytes under the fixture's device root, then
 * checks the result or the last printed line. A failed extraction must print its reason and leave
 * no output file.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "tests/support/AviWriter.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using testsupport::AviFileBytes;
using testsupport::AviFixture;
using testsupport::ReadFile;
using testsupport::WriteFile;
using widgettest::Exists;
using widgettest::FileText;
using widgettest::StdoutCapture;

typedef std::vector<std::uint8_t> Bytes;

// Fills byte i with i * 13 + 1 modulo 256 (1, 14, 27, 40 for the first four), so a copy that
// drops, repeats or shifts a byte is caught.
Bytes Payload(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    return bytes;
}

// The FourCC avih as a little-endian 32-bit value, first character in the low byte. The last
// character is cast so that shifting it by 24 cannot overflow int.
const std::uint32_t kAvih = 'a' | 'v' << 8 | 'i' << 16 | static_cast<std::uint32_t>('h') << 24;

class VideoTest : public widgettest::MediaCenterTest {
protected:
    void SetUp() override
    {
        MediaCenterTest::SetUp();
        ASSERT_TRUE(testsupport::WritePackageFolder(m_archive.mTitlePath, "TITLE-PKG-0001", "Title", false));
    }
    std::string Video(std::string const& name) const { return m_archive.mVideoPath + name; }
    // ExtractAVIFrame on bytes: its result and its last printed line.
    bool Extract(Bytes const& avi, std::string& lastLine)
    {
        // Writes the bytes as Clips/clip.avi and removes any output from an earlier call, so a
        // missing output file shows that nothing was written.
        std::string const source = m_device.MakePath("Clips/clip.avi");
        EXPECT_TRUE(WriteFile(source, avi));
        std::remove(Output().c_str());
        bool extracted = false;
        std::vector<std::string> lines;
        {
            StdoutCapture capture;
            extracted = MediaCenter::ExtractAVIFrame(source, Output());
            lines = capture.Lines();
        }
        // When nothing was printed, the last line is empty.
        lastLine = lines.empty() ? std::string() : lines.back();
        return extracted;
    }
    std::string Output() const { return m_device.Root() + "/frame.bin"; }
};

TEST_F(VideoTest, LengthComesFromTheMainHeader)
{
    struct Case {
        char const* name;
        std::uint32_t microSecPerFrame, frames, avihSize, junk;
        float seconds;
    };
    // Length is frames times microseconds per frame: 250 * 40000 us = 10 s and 30 * 33333 us =
    // 0.99999 s. A main header size other than 56 gives 0.
    Case const cases[] = {
        {"ten seconds", 40000, 250, 56, 0, 10.0f},
        {"behind a JUNK block", 33333, 30, 56, 100, 0.99999f},
        {"main header of another size", 40000, 250, 60, 0, 0.0f},
    };
    ResID id = 1;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        AviFixture avi;
        avi.microSecPerFrame = c.microSecPerFrame;
        avi.totalFrames = c.frames;
        avi.avihSize = c.avihSize;
        avi.junkBytes = c.junk;
        std::string const name = "qmwgvideo_" + std::to_string(id) + ".avi";
        ASSERT_TRUE(WriteFile(Video(name), AviFileBytes(avi)));
        AddRecord(m_store, eRT_Video, id, name);
        StdoutCapture capture;
        float const seconds = m_store.GetVideoLengthByResId(id);
        capture.Lines();
        EXPECT_FLOAT_EQ(c.seconds, seconds);
        ++id;
    }
    StdoutCapture capture;
    // A negative id, an unlisted id and an id whose file is missing all give 0.
    EXPECT_EQ(0.0f, m_store.GetVideoLengthByResId(-1));
    EXPECT_EQ(0.0f, m_store.GetVideoLengthByResId(40));
    AddRecord(m_store, eRT_Video, 41, "qmwgvideo_41.avi");  // no file
    EXPECT_EQ(0.0f, m_store.GetVideoLengthByResId(41));
    // An avih header that claims 56 bytes but has only two after it gives 0.
    ASSERT_TRUE(WriteFile(Video("cut.avi"), Bytes{'a', 'v', 'i', 'h', 56, 0, 0, 0, 1, 2}));
    EXPECT_EQ(0.0f, MediaCenter::GetVideoLength(Video("cut.avi")));
}

TEST_F(VideoTest, FourCCSearchConsumesFailedComparisons)
{
    struct Case {
        std::string bytes;
        bool found;
        long position;
    };
    // On a match the position is left at the start of the FourCC, for example 1 for xavih. A
    // failed comparison consumes the bytes it has read, so xaviavih and aaavih miss the avih they
    // contain.
    Case const cases[] = {
        {"xavih", true, 1}, {"avih", true, 0}, {"xaviavih", false, 0}, {"aaavih", false, 0}, {"avi", false, 0}, {"", false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string const path = m_device.MakePath("search.bin");
        ASSERT_TRUE(testsupport::WriteTextFile(path, c.bytes));
        std::FILE* const file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(c.found, MediaCenter::DescendToSpecificFourCC(file, kAvih));
        if (c.found) {
            EXPECT_EQ(c.position, std::ftell(file));
        }
        std::fclose(file);
    }
    // A null file gives false.
    EXPECT_FALSE(MediaCenter::DescendToSpecificFourCC(nullptr, kAvih));
}

TEST_F(VideoTest, FirstCompressedFrameIsCopiedOut)
{
    Bytes const frame = Payload(1000);
    AviFixture avi;
    avi.junkBytes = 8;
    // The leading audio chunk is skipped, and only the first 00dc chunk is copied, not the second.
    avi.chunks = {{"01wb", Payload(4)}, {"00dc", frame}, {"00dc", Payload(20)}};
    std::string line;
    ASSERT_TRUE(Extract(AviFileBytes(avi), line));
    EXPECT_EQ(frame, ReadFile(Output()));

    // A frame longer than a copy piece and of odd size.
    Bytes const odd = Payload(1537);
    avi.chunks = {{"00dc", odd}};
    ASSERT_TRUE(Extract(AviFileBytes(avi), line));
    EXPECT_EQ(odd, ReadFile(Output()));
}

TEST_F(VideoTest, MalformedFilesSayWhyAndWriteNothing)
{
    AviFixture good;
    good.chunks = {{"00dc", Payload(100)}};
    Bytes const whole = AviFileBytes(good);
    Bytes notAvi = whole;
    // Offset 8, after RIFF and the size field, holds the AVI form type.
    notAvi[8] = 'W';
    Bytes unknown = whole;
    unknown[12] = 'X';  // the hdrl LIST id
    AviFixture sound;
    sound.chunks = {{"01wb", Payload(8)}};
    struct Case {
        char const* name;
        Bytes bytes;
        std::string reason;
    };
    // Each cut case is a prefix of the good file that ends inside the field named by its reason.
    Case const cases[] = {
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0}, "Not a RIFF file."},
        {"empty", Bytes(), "Not a RIFF file."},
        {"not AVI", notAvi, "Not an AVI file."},
        {"unknown block", unknown, "Unknown block type. Expect JUNK or LIST."},
        {"no movi", Bytes(whole.begin(), whole.begin() + 12 + 8 + 4 + 64), "Can't read block type."},
        {"LIST size cut", Bytes(whole.begin(), whole.begin() + 18), "Error reading LIST size."},
        {"no video chunk", AviFileBytes(sound), "Error reading MOVI item type."},
        {"frame size cut", Bytes(whole.begin(), whole.end() - 102), "Error reading image content size."},
        {"frame cut", Bytes(whole.begin(), whole.end() - 10), "Error reading image content."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line;
        EXPECT_FALSE(Extract(c.bytes, line));
        EXPECT_EQ("[MediaCenter][ExtractAVIFrame] Extract failed: " + c.reason, line);
        // No failing case leaves an output file.
        EXPECT_FALSE(Exists(Output()));
    }
    StdoutCapture capture;
    EXPECT_FALSE(MediaCenter::ExtractAVIFrame(m_device.Root() + "/none.avi", Output()));
    EXPECT_EQ("[MediaCenter][ExtractAVIFrame] Extract failed: Can't open AVI file.", capture.Lines().back());
}

TEST_F(VideoTest, CapturedVideosAreFiledAndListed)
{
    AddRecord(m_store, eRT_Video, 1, "qmwgvideo_1.avi");
    // The captured video sits at the store's temporary name. Storing moves it to the record's file
    // and removes the temporary file.
    ASSERT_TRUE(testsupport::WriteTextFile(m_store.temporaryVideoName(), "captured"));
    std::vector<std::string> lines;
    {
        StdoutCapture capture;
        m_store.StoreVideoToDisk(1);
        lines = capture.Lines();
    }
    EXPECT_TRUE(widgettest::InOrder(lines, {"StoreVideo:" + Video("qmwgvideo_1.avi") + " to Disk!"}));
    EXPECT_EQ("captured", FileText(Video("qmwgvideo_1.avi")));
    EXPECT_FALSE(Exists(m_store.temporaryVideoName()));
    std::string const list = m_archive.mVideoUploadPath + "UploadVideoList.txt";
    // The upload list gets the stored video's full path followed by a newline.
    EXPECT_EQ(Video("qmwgvideo_1.avi") + "\n", FileText(list));

    // Nothing captured: the record stays, nothing more is listed.
    AddRecord(m_store, eRT_Video, 2, "qmwgvideo_2.avi");
    {
        StdoutCapture capture;
        // No temporary file exists now, so nothing is moved and nothing is listed.
        m_store.StoreVideoToDisk(2);
    }
    EXPECT_NE(nullptr, m_store.GetResInfo(eRT_Video, 2, false));
    EXPECT_EQ(Video("qmwgvideo_1.avi") + "\n", FileText(list));
}

}  // namespace
