/*
 * Tests for the media store's picture handling. Thumbnails and full pictures are decoded into a
 * record's buffers during a lookup or an extraction, kept until they are returned, and freed by
 * the matching return call. Each test adds records to the fixture's store with AddRecord, writes
 * flat grey JPEG files where the store looks for them, then checks the buffers, the sizes and the
 * printed lines. Photos take their thumbnail from the photo folder's Thumb/ subfolder under a
 * _thumb_ name built from the record id, and scrapbooks read Page1.jpg and Page1_thumb.jpg from
 * their own folder. Storing a picture writes the picture, an 80 by 80 thumbnail and an upload list
 * line, and storing a cover fails for portrait input.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/JpegWriter.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testsupport::WriteFile;
using widgettest::Exists;
using widgettest::FileText;
using widgettest::StdoutCapture;

// Fixture that adds a title package for each test and has helpers that write one-shade JPEGs and
// build photo-folder paths.
class ThumbTest : public widgettest::MediaCenterTest {
protected:
    void SetUp() override
    {
        MediaCenterTest::SetUp();
        // Set-up stops here if the title package folder cannot be written.
        ASSERT_TRUE(testsupport::WritePackageFolder(m_archive.mTitlePath, "TITLE-PKG-0001", "Title", false));
    }

    // Writes a width by height JPEG of one grey shade at path after creating its parent folders.
    // The folder is everything before the last slash, so path must contain one.
    void Jpeg(std::string const& path, int width, int height, std::uint8_t shade = 120)
    {
        ASSERT_TRUE(testsupport::MakeFolders(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(WriteFile(path, testsupport::FlatJpegBytes(width, height, shade, shade, shade)));
    }
    // The name is appended unchanged, so it may carry a subfolder such as Thumb/.
    std::string Photo(std::string const& name) const { return m_archive.mPhotoPath + name; }
};

TEST_F(ThumbTest, ThumbnailsDecodeOnceUntilReturned)
{
    ResInfo& photo = AddRecord(m_store, eRT_Photo, 1, "qmwgphoto_1.jpg");
    std::string const thumb = Photo("Thumb/qmwgphoto_thumb_1.jpg");
    Jpeg(thumb, 80, 80);

    // With true as the last argument, the lookup decodes the thumbnail from
    // Thumb/qmwgphoto_thumb_1.jpg, a name derived from record id 1.
    ASSERT_EQ(&photo, m_store.GetResInfo(eRT_Photo, 1, true));
    ASSERT_TRUE(photo.mThumbBuf);
    EXPECT_EQ(80, photo.mThumbWidth);
    EXPECT_EQ(80, photo.mThumbHeight);
    std::uint8_t const* const first = photo.mThumbBuf.get();

    // Deleting the file shows that the next extraction reuses the buffer: a fresh decode would
    // fail or give a new pointer.
    ASSERT_EQ(0, ::unlink(thumb.c_str()));
    EXPECT_EQ(&photo, m_store.ExtractThumb(&photo));
    EXPECT_EQ(first, photo.mThumbBuf.get());  // not decoded again

    // Returning the thumbnail frees its pixels and resets its width and height to zero.
    m_store.ReturnThumb(eRT_Photo, 1);
    EXPECT_FALSE(photo.mThumbBuf);
    EXPECT_EQ(0, photo.mThumbWidth);
    EXPECT_EQ(0, photo.mThumbHeight);

    Jpeg(thumb, 80, 80);
    m_store.ExtractThumb(&photo);
    EXPECT_TRUE(photo.mThumbBuf);
    // A negative id and an id not in the list are ignored and leave the loaded record alone.
    m_store.ReturnThumb(eRT_Photo, -1);  // nothing
    m_store.ReturnThumb(eRT_Photo, 9);   // nothing
    EXPECT_TRUE(photo.mThumbBuf);
}

TEST_F(ThumbTest, MissingPicturesLeaveRecordsWithoutPixels)
{
    ResInfo& video = AddRecord(m_store, eRT_Video, 2, "qmwgvideo_2.avi");
    ResInfo& book = AddRecord(m_store, eRT_ScrapBook, 3, m_archive.mPlayerDataPath + "SD-0-3/");
    // This path points at a file that was never written.
    ResInfo& specific = AddRecord(m_store, eRT_SpecificFolderPhoto, 4, m_device.Root() + "/none.jpg");
    {
        // The capture silences any messages the failing extractions print, and their text is not
        // checked.
        StdoutCapture capture;
        m_store.ExtractThumb(&video);
        m_store.ExtractThumb(&book);
        m_store.ExtractThumb(&specific);
    }
    // None of the three records gets pixels or a size, neither for the thumbnail nor for the full
    // picture.
    for (ResInfo const* record : {&video, &book, &specific}) {
        SCOPED_TRACE(record->mResType);
        EXPECT_FALSE(record->mThumbBuf);
        EXPECT_EQ(0, record->mThumbWidth);
        EXPECT_EQ(0, record->mThumbHeight);
        EXPECT_FALSE(record->mMediaBuf);
        EXPECT_EQ(0, record->mMediaWidth);
    }
}

TEST_F(ThumbTest, SpecificFolderPhotosTakeTheirViewModeAndAThumbnail)
{
    struct Case {
        int width, height, viewMode;
    };
    // A portrait 240 by 320 picture gives view mode 1 and a landscape 320 by 240 one gives 0. The
    // smaller 100 by 50 picture, also wider than tall, leaves the preset 7 in place.
    Case const cases[] = {{240, 320, 1}, {320, 240, 0}, {100, 50, 7}};
    ResID id = 1;
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::string const path = m_device.Root() + "/Camera/shot" + std::to_string(id) + ".jpg";
        Jpeg(path, c.width, c.height);
        ResInfo& record = AddRecord(m_store, eRT_SpecificFolderPhoto, id, path);
        // The view mode is preset so each case shows whether the lookup overwrites it.
        record.mViewMode = 7;
        // For these records the lookup decodes the full picture and also produces an 80 by 80
        // thumbnail, although no separate thumbnail file was written.
        ASSERT_EQ(&record, m_store.GetResInfo(eRT_SpecificFolderPhoto, id, true));
        EXPECT_EQ(c.viewMode, record.mViewMode);
        EXPECT_EQ(c.width, record.mMediaWidth);
        EXPECT_TRUE(record.mMediaBuf);
        ASSERT_TRUE(record.mThumbBuf);
        EXPECT_EQ(80, record.mThumbWidth);
        EXPECT_EQ(80, record.mThumbHeight);
        ++id;
    }
}

TEST_F(ThumbTest, FullPicturesDecodeByType)
{
    Jpeg(Photo("Thumb/qmwgphoto_thumb_1.jpg"), 80, 80);
    Jpeg(Photo("Thumb/qmwgphoto_thumb_2.jpg"), 80, 80);
    // The 640 by 480 file is expected to come out at 320 by 240, while the 320 by 240 file keeps
    // its size.
    Jpeg(Photo("qmwgphoto_1.jpg"), 640, 480);
    Jpeg(Photo("qmwgphoto_2.jpg"), 320, 240);
    ResInfo& large = AddRecord(m_store, eRT_Photo, 1, "qmwgphoto_1.jpg");
    large.mImgWidth = 640;
    large.mImgHeight = 480;
    AddRecord(m_store, eRT_Photo, 2, "qmwgphoto_2.jpg");
    // A scrapbook record is named by its folder, which holds Page1.jpg as the picture and
    // Page1_thumb.jpg as the thumbnail.
    std::string const book = m_archive.mPlayerDataPath + "SD-0-5/";
    Jpeg(book + "Page1.jpg", 300, 240);
    Jpeg(book + "Page1_thumb.jpg", 100, 80);
    AddRecord(m_store, eRT_ScrapBook, 5, book);

    struct Case {
        EResType type;
        ResID id;
        int width, height;
        std::string line;
    };
    Case const cases[] = {
        {eRT_Photo, 1, 320, 240, "[MediaCenter][ExtractMedia] Extract Photo Res qmwgphoto_1.jpg success."},
        {eRT_Photo, 2, 320, 240, "[MediaCenter][ExtractMedia] Extract Photo Res qmwgphoto_2.jpg success."},
        {eRT_ScrapBook, 5, 300, 240, "[MediaCenter][ExtractMedia] Extract Story Res " + book + "Page1.jpg success."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        ResInfo* record = nullptr;
        std::vector<std::string> lines;
        {
            StdoutCapture capture;
            record = m_store.ExtractMedia(c.type, c.id);
            lines = capture.Lines();
        }
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(c.width, record->mMediaWidth);
        EXPECT_EQ(c.height, record->mMediaHeight);
        EXPECT_TRUE(record->mThumbBuf);  // the lookup loads the thumbnail too
        // Each extraction prints the success line exactly once. Photos print Photo with the record
        // name, and scrapbooks print Story with the page path.
        EXPECT_EQ(1, widgettest::Count(lines, c.line));
        std::uint8_t const* const pixels = record->mMediaBuf.get();
        // A second extraction returns the same record and keeps the same buffer.
        EXPECT_EQ(record, m_store.ExtractMedia(c.type, c.id));
        EXPECT_EQ(pixels, record->mMediaBuf.get());  // decoded once

        // ReturnMedia frees the full picture but, unlike ReturnThumb, keeps its width and height.
        m_store.ReturnMedia(c.type, c.id);
        EXPECT_FALSE(record->mMediaBuf);
        EXPECT_EQ(c.width, record->mMediaWidth);  // sizes stay
    }
    // The scrapbook thumbnail is 100 wide, the width of Page1_thumb.jpg rather than a scaled copy
    // of the page.
    EXPECT_EQ(100, m_store.GetResInfo(eRT_ScrapBook, 5, false)->mThumbWidth);
    // A negative id and an unlisted id both give null.
    EXPECT_EQ(nullptr, m_store.ExtractMedia(eRT_Photo, -1));
    EXPECT_EQ(nullptr, m_store.ExtractMedia(eRT_Photo, 3));
}

TEST_F(ThumbTest, VideosHaveThumbnailsButNoPicture)
{
    Jpeg(m_archive.mVideoPath + "Thumb/qmwgvideo_thumb_1.jpg", 80, 80);
    ResInfo& video = AddRecord(m_store, eRT_Video, 1, "qmwgvideo_1.avi");
    // A video gives no full picture, yet the lookup inside the extraction still loads its
    // thumbnail from the video Thumb folder.
    EXPECT_EQ(nullptr, m_store.ExtractMedia(eRT_Video, 1));
    ASSERT_TRUE(video.mThumbBuf);
    // ReturnMedia on a video leaves its thumbnail in place.
    m_store.ReturnMedia(eRT_Video, 1);
    EXPECT_TRUE(video.mThumbBuf);  // released nothing
}

// A shared list keeps records of other types for their own callers: the
// store's picture functions give them nothing here, and never stop on them.
TEST_F(ThumbTest, AKeptRecordOfAnotherTypeGetsNoPictureFromTheList)
{
    Jpeg(Photo("Thumb/qmwgphoto_thumb_2.jpg"), 80, 80);
    Jpeg(Photo("qmwgphoto_2.jpg"), 320, 240);
    struct Case {
        EResType list;
        EResType record;
    };
    // Each pair puts a record of one type into the list of another type, with the photo files
    // present that would otherwise be decoded.
    Case const cases[] = {
        {eRT_Photo, eRT_Audio},          {eRT_Photo, eRT_SpecificFolderAudio}, {eRT_Art, eRT_SpecificFolderArt},
        {eRT_ScrapBook, eRT_Audio},      {eRT_UnSharePhoto, eRT_Photo},        {eRT_SpecificFolderPhoto, eRT_Audio},
        {eRT_Video, eRT_Photo},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.record) + " in " + std::to_string(c.list));
        ResInfo& record = AddRecord(m_store, c.list, 2, "qmwgphoto_2.jpg");
        // The type is changed after the record is added, so the record stays in the list for
        // c.list.
        record.mResType = c.record;
        StdoutCapture capture;
        // Both lookups, by id and by name, still find the record but leave it without pixels.
        EXPECT_EQ(&record, m_store.GetResInfo(c.list, 2, true));
        EXPECT_EQ(&record, m_store.GetResInfo(c.list, "qmwgphoto_2.jpg", true));
        EXPECT_EQ(nullptr, m_store.ExtractMedia(c.list, 2));
        m_store.ReturnMedia(c.list, 2);
        m_store.ReturnThumb(c.list, 2);
        EXPECT_FALSE(record.mThumbBuf);
        EXPECT_FALSE(record.mMediaBuf);
        std::string const line = "Record 2 of type " + std::to_string(c.record) + " in the list of type " +
                                 std::to_string(c.list) + " has no picture here";
        // The line is printed once by each of the five calls: the two lookups, ExtractMedia,
        // ReturnMedia and ReturnThumb.
        EXPECT_EQ(5, widgettest::Count(capture.Lines(), line));
        // Clearing the list stops the next case's record, also id 2, from matching this one.
        m_store.GetResInfoList(c.list).clear();
    }
}

TEST_F(ThumbTest, StoringAPhotoWritesItsThumbnailAndListsIt)
{
    ResInfo& photo = AddRecord(m_store, eRT_Photo, 4, "qmwgphoto_4.jpg");
    // A 320 by 240 RGB frame, three bytes per pixel, with every byte set to 90.
    std::vector<std::uint8_t> rgb(320 * 240 * 3, 90);
    {
        StdoutCapture capture;
        EXPECT_TRUE(m_store.StoreImageToDisk(&photo, rgb.data(), 320, 240, 1.0f));
    }
    testsupport::DecodedJpeg main;
    testsupport::DecodedJpeg thumb;
    ASSERT_TRUE(testsupport::ReadJpegFile(Photo("qmwgphoto_4.jpg"), main));
    ASSERT_TRUE(testsupport::ReadJpegFile(Photo("Thumb/qmwgphoto_thumb_4.jpg"), thumb));
    EXPECT_EQ(320, main.width);
    EXPECT_EQ(80, thumb.width);
    EXPECT_EQ(80, thumb.height);
    // The upload list gets the picture's full path followed by a newline.
    EXPECT_EQ(Photo("qmwgphoto_4.jpg") + "\n", FileText(m_archive.mPhotoUploadPath + "UploadPhotoList.txt"));

    // A picture that cannot be written: no thumbnail, no list line.
    ResInfo& lost = AddRecord(m_store, eRT_Art, 5, "missing/qmwgart_5.jpg");
    {
        StdoutCapture capture;
        EXPECT_FALSE(m_store.StoreImageToDisk(&lost, rgb.data(), 320, 240, 1.0f));
    }
    EXPECT_FALSE(Exists(m_archive.mArtUploadPath + "UploadArtList.txt"));
}

TEST_F(ThumbTest, CoversAreLandscapeOnly)
{
    ResInfo& video = AddRecord(m_store, eRT_Video, 1, "qmwgvideo_1.avi");
    std::string const cover = m_archive.mVideoPath + "Cover/qmwgvideo_cover_1.jpg";
    // The 640 by 480 RGB input is stored as a 320 by 240 cover at Cover/qmwgvideo_cover_1.jpg.
    std::vector<std::uint8_t> const large(640 * 480 * 3, 50);
    bool portrait = true;
    {
        StdoutCapture capture;
        EXPECT_TRUE(m_store.StoreCoverToDisk(&video, large.data(), 640, 480));
        // Portrait 480 by 640 input is refused. The size check below shows that the cover from the
        // first call remains.
        portrait = m_store.StoreCoverToDisk(&video, large.data(), 480, 640);
    }
    EXPECT_FALSE(portrait);
    testsupport::DecodedJpeg written;
    ASSERT_TRUE(testsupport::ReadJpegFile(cover, written));
    EXPECT_EQ(320, written.width);
    EXPECT_EQ(240, written.height);
}

// Audio records have no thumbnails, so each of these calls ends the process through an assertion.
TEST(ThumbDeathTest, TypesWithoutThumbnails)
{
    // The threadsafe style runs each death test in a fresh execution of the test binary instead of
    // a plain fork of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    widgettest::DetachedStore detached;
    ResInfo audio;
    audio.mResType = eRT_Audio;
    audio.mResID = 1;
    detached.store.GetResInfoList(eRT_Audio).push_back(audio);
    // Inside the child, dup2 points stdout at stderr, where EXPECT_DEATH looks for the message, so
    // an assertion text printed to stdout still matches.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            detached.store.GetResInfo(eRT_Audio, 1, true);
        },
        "Assertion failed: 0");
    std::uint8_t const rgb[3] = {};
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            detached.store.StoreImageToDisk(&audio, rgb, 1, 1, 1.0f);
        },
        "Assertion failed");
}

}  // namespace
