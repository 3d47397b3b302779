/*
 * Tests the story-book side of the media store through the shared fixture. SetUp writes a title
 * package folder, Book appends a scrap-book record with a generated name and a version, and
 * Position turns a list iterator into an index. The tests check how SortDrammelResInfo orders
 * books by version and what the version range lookups return, the page and thumbnail JPEGs written
 * by StoreStoryBookToDisk, the upload list, and how a recorded audio file is moved into the book's
 * Audio folder. StdoutCapture collects the store's printed lines so a test can check them or keep
 * them out of the test output.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/JpegWriter.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using widgettest::Exists;
using widgettest::FileText;
using widgettest::StdoutCapture;

class StoryBookTest : public widgettest::MediaCenterTest {
protected:
    void SetUp() override
    {
        MediaCenterTest::SetUp();
        // Every test here starts with a package folder at the archive's title path, and the ASSERT
        // stops the test if that folder cannot be written.
        ASSERT_TRUE(testsupport::WritePackageFolder(m_archive.mTitlePath, "TITLE-PKG-0001", "Title", false));
    }
    // A book of the version appended to the list, its folder made.
    ResInfo& Book(ResID id, std::int32_t version)
    {
        // For a scrap book, GenerateResName makes the book's folder on disk, so mResName is a
        // folder path that page and audio file names are appended to.
        ResInfo& book = AddRecord(m_store, eRT_ScrapBook, id, m_store.GenerateResName(eRT_ScrapBook, id));
        book.mVersion = version;
        return book;
    }
    // Counted from begin of the scrap-book list, so an end iterator gives the list size.
    long Position(ResInfoListIt it) { return std::distance(m_store.GetResInfoList(eRT_ScrapBook).begin(), it); }
};

TEST_F(StoryBookTest, VersionRangesOfTheSortedList)
{
    ResID id = 1;
    // Books 1 to 4 get versions 3, 1, 3 and 2, in that order.
    for (std::int32_t version : {3, 1, 3, 2}) {
        Book(id++, version);
    }
    m_store.SortDrammelResInfo();
    std::vector<ResID> order;
    for (ResInfo const& book : m_store.GetResInfoList(eRT_ScrapBook)) {
        order.push_back(book.mResID);
    }
    EXPECT_EQ((std::vector<ResID>{2, 4, 1, 3}), order);  // 1, 2, 3, 3: equal versions keep their order

    struct Case {
        std::int32_t version;
        long first, end;
    };
    // Each case gives a version's first position and the position past its last. Version 3 is held
    // by books 1 and 3 at positions 2 and 3, so its range is 2 to 4. Versions 5 and 0 are not in
    // the list, and both give 4, the end of the list, which is an empty range.
    Case const cases[] = {{1, 0, 1}, {2, 1, 2}, {3, 2, 4}, {5, 4, 4}, {0, 4, 4}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(c.first, Position(m_store.GetDrammelResInfoIt(c.version)));
        EXPECT_EQ(c.end, Position(m_store.GetDrammelResInfoItEnd(c.version)));
    }
}

TEST_F(StoryBookTest, PagesAreWrittenWithAThumbnailOfPageOne)
{
    ResInfo& book = Book(1, 1);
    // A 300 by 240 RGB page with every byte set to 140.
    std::vector<std::uint8_t> const rgb(300 * 240 * 3, 140);
    {
        StdoutCapture capture;
        // Page 2 is written without a thumbnail, and only page 1 gets one.
        m_store.StoreStoryBookToDisk(&book, rgb.data(), 300, 240, 99, 2);
    }
    EXPECT_TRUE(Exists(book.mResName + "Page2.jpg"));
    EXPECT_FALSE(Exists(book.mResName + "Page2_thumb.jpg"));
    {
        StdoutCapture capture;
        m_store.StoreStoryBookToDisk(&book, rgb.data(), 300, 240, 0, 1);
    }
    testsupport::DecodedJpeg thumb;
    ASSERT_TRUE(testsupport::ReadJpegFile(book.mResName + "Page1_thumb.jpg", thumb));
    // The thumbnail is a third of the page in each direction: 300 / 3 = 100 and 240 / 3 = 80.
    EXPECT_EQ(100, thumb.width);
    EXPECT_EQ(80, thumb.height);
    EXPECT_TRUE(Exists(book.mResName + "Page1.jpg"));
    // After both writes, the upload list holds the book's folder once, ended by a newline.
    EXPECT_EQ(book.mResName + "\n", FileText(m_archive.mStoryBookUploadPath + "UploadScrapBookList.txt"));

    // Too small for a third-size thumbnail: the page alone.
    std::vector<std::uint8_t> const tiny(2 * 2 * 3, 10);
    ResInfo& small = Book(2, 1);
    {
        StdoutCapture capture;
        m_store.StoreStoryBookToDisk(&small, tiny.data(), 2, 2, 0, 1);
    }
    EXPECT_TRUE(Exists(small.mResName + "Page1.jpg"));
    EXPECT_FALSE(Exists(small.mResName + "Page1_thumb.jpg"));
}

TEST_F(StoryBookTest, TheRecordedAudioMovesIntoTheBook)
{
    std::string const source = m_device.Root() + "/tmp/rec/voice.wav";
    ASSERT_TRUE(testsupport::MakeFolders(m_device.Root() + "/tmp/rec"));
    ASSERT_TRUE(testsupport::WriteTextFile(source, "RIFF"));
    ResInfo& book = Book(1, 1);
    book.mAudioSrcName = source;
    std::vector<std::uint8_t> const rgb(30 * 30 * 3, 1);
    std::vector<std::string> lines;
    {
        StdoutCapture capture;
        // The move happens even when the page written is not page 1.
        m_store.StoreStoryBookToDisk(&book, rgb.data(), 30, 30, 0, 2);
        lines = capture.Lines();
    }
    std::string const target = book.mResName + "Audio/voice.wav";
    // The store prints the source and target names of the move, and the capture must hold that
    // line.
    EXPECT_TRUE(widgettest::InOrder(lines, {"src audio name:" + source + ", audio name:" + target}));
    EXPECT_EQ("RIFF", FileText(target));
    // The move takes the file away from its source.
    EXPECT_FALSE(Exists(source));
}

TEST_F(StoryBookTest, AudioNamesWithoutAFileNameMoveNothing)
{
    std::string const folder = m_device.Root() + "/tmp/rec";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    ASSERT_TRUE(testsupport::WriteTextFile(folder + "/voice.wav", "RIFF"));
    // Each would make the book's audio folder itself the target of the move.
    std::string const names[] = {"voice.wav", folder + "/..", folder + "/.", folder + "/"};
    ResID id = 1;
    for (std::string const& name : names) {
        SCOPED_TRACE(name);
        ResInfo& book = Book(id++, 1);
        book.mAudioSrcName = name;
        std::vector<std::uint8_t> const rgb(30 * 30 * 3, 1);
        {
            StdoutCapture capture;
            m_store.StoreStoryBookToDisk(&book, rgb.data(), 30, 30, 0, 2);
        }
        std::vector<std::string> inAudio;
        KvArchive& archive = m_archive;
        // Lists what is inside the book's Audio folder. Nothing may be there, and the recording
        // must still sit at its source.
        archive.GetAllFileNameInPath(book.mResName + "Audio/", "", inAudio, 0);
        EXPECT_TRUE(inAudio.empty());
        EXPECT_TRUE(Exists(folder + "/voice.wav"));
    }
}

}  // namespace
