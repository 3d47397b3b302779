/*
 * Checks how the media store guards a change to an audio list with a check file.
 * StartOperProtected writes operation, type and id as three little-endian 32-bit words to a file
 * per type, and EndOperProtected deletes it. On start-up the store reads a leftover check file and
 * either finishes or undoes the interrupted change. Further tests pin down free-space limits, the
 * consumed-space ratio and the assertions that stop bad calls.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;
using widgettest::Exists;
using widgettest::MediaCenterTest;
using widgettest::StdoutCapture;

const std::uint32_t kVersion = widgettest::kResInfoVersion;

class ProtectedOperationTest : public MediaCenterTest {
protected:
    std::string AudioCheck() const { return Index("AudioCheck.bin"); }
};

TEST_F(ProtectedOperationTest, CheckFileExistsWhileTheOperationIsOpen)
{
    StdoutCapture capture;
    m_store.StartOperProtected(eRT_Audio, 5, MediaCenter::ePOT_Add);
    EXPECT_EQ(eRT_Audio, m_store.GetOperResType());
    // Operation 1 for the add, type 1 for audio and id 5, each as a little-endian 32-bit word.
    EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}), ReadFile(AudioCheck()));
    m_store.EndOperProtected(eRT_Audio);
    EXPECT_EQ(eRT_Invalid, m_store.GetOperResType());
    EXPECT_FALSE(Exists(AudioCheck()));
    // Start prints one line and End prints none.
    EXPECT_EQ(std::vector<std::string>{"Open Filee OK:" + AudioCheck()}, capture.Lines());

    m_store.StartOperProtected(eRT_SpecificFolderAudio, 2, MediaCenter::ePOT_Delete);
    EXPECT_EQ((std::vector<std::uint8_t>{2, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0}), ReadFile(Index("SpecificFolderArtAudio.bin")));
    m_store.EndOperProtected(eRT_SpecificFolderAudio);
}

TEST_F(ProtectedOperationTest, AnUnwritableCheckFileLeavesTheOperationOpen)
{
    // The folder does not exist, so the check file cannot be created, yet the operation is still
    // marked open and the error line names the path.
    m_archive.mFileIndexPath = m_device.Root() + "/missing/";
    StdoutCapture capture;
    m_store.StartOperProtected(eRT_Audio, 5, MediaCenter::ePOT_Add);
    EXPECT_EQ(eRT_Audio, m_store.GetOperResType());
    EXPECT_EQ(std::vector<std::string>{"Open Filee Error:" + m_device.Root() + "/missing/AudioCheck.bin"},
              capture.Lines());
    m_store.EndOperProtected(eRT_Audio);
}

TEST_F(ProtectedOperationTest, StartUpFinishesOrUndoesAnInterruptedOperation)
{
    // withoutFive is the same list with the record beginning with id 5 dropped and the count
    // lowered to 1.
    std::vector<std::uint8_t> const twoRecords = Words({kVersion, 2, 5, 1, 0, 0, 6, 1, 0, 0});
    std::vector<std::uint8_t> const withoutFive = Words({kVersion, 1, 6, 1, 0, 0});
    struct Case {
        char const* what;
        std::vector<std::uint8_t> check;
        bool audioFilePresent;
        std::vector<std::uint8_t> savedList;  // the list file after the start
        bool checkFileStays;
    };
    std::vector<std::uint8_t> thirteen = Words({1, 1, 5});
    thirteen.push_back(0);
    // An add is kept only if its audio file exists and a delete is completed; a check file of the
    // wrong size, an unknown operation, another type, an id not listed or id -1 changes nothing,
    // and only the 13-byte file is left on disk.
    Case const cases[] = {
        {"added, file missing", Words({1, 1, 5}), false, withoutFive, false},
        {"added, file present", Words({1, 1, 5}), true, twoRecords, false},
        {"added, id not listed", Words({1, 1, 9}), false, twoRecords, false},
        {"deleted", Words({2, 1, 5}), true, withoutFive, false},
        {"13 bytes", thirteen, false, twoRecords, true},
        {"unknown operation", Words({3, 1, 5}), false, twoRecords, false},
        {"another type", Words({1, 8, 5}), false, twoRecords, false},
        {"id -1", Words({1, 1, 0xFFFFFFFFu}), false, twoRecords, false},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(WriteFile(Index("qmwgAudioResInfo.bin"), twoRecords));
        ASSERT_TRUE(WriteFile(AudioCheck(), test.check));
        std::remove(Music("qmwgaudio_5.wav").c_str());
        if (test.audioFilePresent) {
            ASSERT_TRUE(testsupport::WriteTextFile(Music("qmwgaudio_5.wav"), "RIFF"));
        }

        // A new store built on the same owner does the start-up reading.
        MediaCenter store(&m_owner);
        store.Initialize();
        store.InitResInfo(eRT_Audio, "");
        EXPECT_EQ(test.savedList, ReadFile(Index("qmwgAudioResInfo.bin")));
        // The record for id 5 is found exactly when the list on disk was left with both records.
        EXPECT_EQ(test.savedList == twoRecords, store.GetResInfo(eRT_Audio, 5, false) != nullptr);
        EXPECT_EQ(test.checkFileStays, Exists(AudioCheck()));
        EXPECT_EQ(eRT_Invalid, store.GetOperResType());
        std::remove(AudioCheck().c_str());
    }
}

TEST_F(ProtectedOperationTest, ADamagedCheckFileIsReportedAndDeleted)
{
    ASSERT_TRUE(WriteFile(AudioCheck(), Words({7, 1, 5})));
    StdoutCapture capture;
    m_store.CheckResInfo(eRT_Audio);
    // An operation number outside the known ones is reported with its three words, and the file is
    // deleted.
    EXPECT_EQ(1, widgettest::Count(capture.Lines(), "Check file damaged (operation 7, type 1, id 5), deleted:" +
                                                        AudioCheck()));
    EXPECT_FALSE(Exists(AudioCheck()));
}

TEST_F(ProtectedOperationTest, FreeSpaceRules)
{
    struct Case {
        std::int64_t free;
        EMediaErrorCode space;
        std::uint32_t videoSeconds;
    };
    // Below 524288000 bytes free both audio types are refused; the seconds follow (free -
    // 20971520) / 262144 rounded down, e.g. 524288000 gives 1920 and 0xFFFFFFFF gives 16303, with
    // results under 5 reading as 0.
    Case const cases[] = {
        {524288000, eME_Success, 1920},
        {524287999, eME_NotEnoughSpace, 1919},
        {20971520 + 5 * 262144, eME_NotEnoughSpace, 5},
        {20971520 + 5 * 262144 - 1, eME_NotEnoughSpace, 0},
        {20971519, eME_NotEnoughSpace, 0},
        {0, eME_NotEnoughSpace, 0},
        {8LL << 30, eME_Success, 16303},  // more than 32 bits: read as 0xFFFFFFFF
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.free);
        PlatformControl::SetBulkFreeBytes(test.free);
        EXPECT_EQ(test.space, m_store.RequestResSpace(eRT_Audio));
        EXPECT_EQ(test.space, m_store.RequestResSpace(eRT_SpecificFolderAudio));
        EXPECT_EQ(test.videoSeconds, m_store.availableVideoDuration());
    }
}

TEST_F(ProtectedOperationTest, ConsumedRatio)
{
    struct Case {
        std::int64_t free;
        float ratio;
    };
    double const usable = MEDIA_DEVICE_DISK_BYTES - 524288000.0;
    // The ratio is 1 - (free - 524288000) / usable: with 524288000 or less free it is 1, and at
    // the full disk size it is 0.
    Case const cases[] = {
        {0, 1.0f},
        {524288000, 1.0f},
        {524288000 + static_cast<std::int64_t>(usable / 2), 0.5f},
        {static_cast<std::int64_t>(MEDIA_DEVICE_DISK_BYTES), 0.0f},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.free);
        PlatformControl::SetBulkFreeBytes(test.free);
        EXPECT_NEAR(test.ratio, m_store.MediaConsumedRatio(), 1e-6);
    }
    PlatformControl::SetBulkFreeBytes(3LL << 30);
    // With more free space than the disk size there is no lower clamp, so the ratio drops below 0.
    EXPECT_LT(m_store.MediaConsumedRatio(), 0.0f);
}

TEST(ProtectedOperationDeathTest, OneOperationAtATime)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The detached store's archive is never initialised; each call asserts before any file is
    // touched.
    widgettest::DetachedStore detached;
    MediaCenter& store = detached.store;
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            store.StartOperProtected(eRT_Invalid, 1, MediaCenter::ePOT_Add);
        },
        "Assertion failed: resType != eRT_Invalid");
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            store.StartOperProtected(eRT_Audio, 1, MediaCenter::ePOT_Invalid);
        },
        "Assertion failed: operType > ePOT_Invalid && operType < ePOT_Num");
    // A photo type is refused by an assertion, while the audio types get an answer in
    // FreeSpaceRules.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            store.RequestResSpace(eRT_SpecificFolderPhoto);
        },
        "Assertion failed: 0");
}

}  // namespace
