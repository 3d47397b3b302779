/*
 * Tests the MediaCenter store through the fixture's archive and device, with no live media. The
 * cases cover the per-type folders copied at initialize and the per-type save file tables. They
 * also cover generated resource names, the derived thumbnail and cover names, the per-type id
 * counters, lookups by id and by name, and ResInfo defaults and copies. A death test checks that
 * misuse of the store ends the program with an assertion message.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "widget/Src/Base/PvAssert.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using widgettest::MediaCenterTest;

TEST_F(MediaCenterTest, FoldersAreCopiesOfTheArchivesTakenAtInitialize)
{
    // The store copies the archive's folders when it is initialized, so changing the archive
    // afterwards leaves the store's folder unchanged.
    std::string const music = m_archive.mMusicPath;
    m_archive.mMusicPath = "/elsewhere/";
    EXPECT_EQ(music, m_store.GetResFolder(eRT_Audio));
    // Puts the path back, so later checks and teardown see the original.
    m_archive.mMusicPath = music;
    EXPECT_EQ(m_archive.mPhotoPath, m_store.GetResFolder(eRT_Photo));
    EXPECT_EQ(m_archive.mVideoPath, m_store.GetResFolder(eRT_Video));
    EXPECT_EQ(m_archive.mArtPath, m_store.GetResFolder(eRT_Art));
    EXPECT_EQ(m_archive.mScrapBookPath, m_store.GetResFolder(eRT_ScrapBook));
    // Every type from eRT_UnSharePhoto up to eRT_Num has no folder and gives an empty string.
    for (int type = eRT_UnSharePhoto; type < eRT_Num; ++type) {
        EXPECT_EQ("", m_store.GetResFolder(static_cast<EResType>(type))) << type;
    }
}

TEST_F(MediaCenterTest, PerTypeFileNamesAndVersions)
{
    struct Case {
        EResType type;
        char const* infoFile;
        char const* checkFile;
        std::int32_t version;
    };
    // The three tables are indexed by EResType. The specific-folder art and audio types have
    // version 0, and the others shown have 9213426.
    Case const cases[] = {
        {eRT_Photo, "qmwgPhotoResInfo", "PhotoCheck", 9213426},
        {eRT_Audio, "qmwgAudioResInfo", "AudioCheck", 9213426},
        {eRT_ScrapBook, "qmwgScrapBookResInfo", "ScrapBookCheck", 9213426},
        {eRT_SpecificFolderPhoto, "qmwgSpecificFolderPhoto", "SpecificFolderPhotoCheck", 9213426},
        {eRT_SpecificFolderArt, "qmwgSpecificFolderArt", "SpecificFolderArtCheck", 0},
        {eRT_SpecificFolderAudio, "qmwgSpecificFolderAudio", "SpecificFolderArtAudio", 0},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.type);
        EXPECT_STREQ(test.infoFile, MediaCenter::scResInfoSaveFileName[test.type]);
        EXPECT_STREQ(test.checkFile, MediaCenter::scResSaveCheckFileName[test.type]);
        EXPECT_EQ(test.version, MediaCenter::scResFileVersion[test.type]);
    }
}

TEST_F(MediaCenterTest, GeneratedNamesFollowTheType)
{
    struct Case {
        EResType type;
        ResID id;
        char const* name;
    };
    // eRT_SpecificFolderPhoto gives an empty name. A negative id such as -2 is still formatted
    // into the name, and only -1 is rejected, as the death test shows.
    Case const cases[] = {
        {eRT_Photo, 12, "qmwgphoto_12.jpg"},
        {eRT_Audio, 1, "qmwgaudio_1.wav"},
        {eRT_Video, 3, "qmwgvideo_3.avi"},
        {eRT_Art, 5, "qmwgart_5.jpg"},
        {eRT_UnSharePhoto, 2, "qmwgunsharephoto_2.jpg"},
        {eRT_SpecificFolderPhoto, 4, ""},
        {eRT_SpecificFolderArt, 7, "qmwspecificart_7.jpg"},
        {eRT_SpecificFolderAudio, 12, "qmwspecificaudio_12.wav"},
        {eRT_Audio, -2, "qmwgaudio_-2.wav"},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.name, m_store.GenerateResName(test.type, test.id));
    }
    // A story book's name is its folder, made for the player and the id.
    std::string const book = m_store.GenerateResName(eRT_ScrapBook, 7);
    // After the call, the archive's scrap-book path equals the new book folder.
    EXPECT_EQ(m_archive.mScrapBookPath, book);
    // The folder name carries the id: "SD-0-7" for id 7.
    EXPECT_NE(std::string::npos, book.find("/SD-0-7/"));
    // access returning 0 with F_OK shows that the folder exists on disk.
    EXPECT_EQ(0, ::access(book.c_str(), F_OK));
}

TEST_F(MediaCenterTest, ThumbnailAndCoverNames)
{
    struct Case {
        char const* path;
        char const* thumb;
        char const* cover;
    };
    // A thumbnail or cover name puts a Thumb or Cover folder after the last directory and "_thumb"
    // or "_cover" before the part after the last "_", always ending in .jpg. For example,
    // "/m/Photos/qmwgphoto_12.jpg" becomes "/m/Photos/Thumb/qmwgphoto_thumb_12.jpg", and
    // "qmwgvideo_3.avi" gets a .jpg name. A name with no directory gets no folder. A backslash
    // path keeps its backslashes but gains "/Thumb" before the last one.
    Case const cases[] = {
        {"/m/Photos/qmwgphoto_12.jpg", "/m/Photos/Thumb/qmwgphoto_thumb_12.jpg", "/m/Photos/Cover/qmwgphoto_cover_12.jpg"},
        {"/m/Videos/qmwgvideo_3.avi", "/m/Videos/Thumb/qmwgvideo_thumb_3.jpg", "/m/Videos/Cover/qmwgvideo_cover_3.jpg"},
        {"qmwgart_5.jpg", "qmwgart_thumb_5.jpg", "qmwgart_cover_5.jpg"},
        {"c:\\m\\qmwgart_5.jpg", "c:\\m/Thumb\\qmwgart_thumb_5.jpg", "c:\\m/Cover\\qmwgart_cover_5.jpg"},
        {"/m/noseparator.jpg", "", ""},  // no "_": cannot be derived
        {"/m/a_b", "", ""},              // no "."
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(test.thumb, MediaCenter::GetThumbImageName(test.path));
        EXPECT_EQ(test.cover, MediaCenter::GetCoverPhotoName(test.path));
    }
}

TEST_F(MediaCenterTest, IdsStartAtOneAndTheCounterOnlyRises)
{
    // Each type has its own counter, starting at 1.
    EXPECT_EQ(1, m_store.GenerateNewResId(eRT_Audio));
    EXPECT_EQ(2, m_store.GenerateNewResId(eRT_Audio));
    EXPECT_EQ(1, m_store.GenerateNewResId(eRT_Photo));  // per type

    // RefreshMaxIdIndex only raises the maximum, so 3 after 5 leaves it at 5, and the next id is 5
    // + 1 = 6.
    m_store.RefreshMaxIdIndex(eRT_Video, 5);
    m_store.RefreshMaxIdIndex(eRT_Video, 3);
    EXPECT_EQ(5u, m_store.GetMaxIdIndex(eRT_Video));
    EXPECT_EQ(6, m_store.GenerateNewResId(eRT_Video));
}

TEST_F(MediaCenterTest, LookupsFindTheFirstMatch)
{
    // On an empty store, every type gives null or end for an id lookup and for a lookup by an
    // empty name.
    for (int type = 0; type < eRT_Num; ++type) {
        EResType const each = static_cast<EResType>(type);
        EXPECT_EQ(nullptr, m_store.GetResInfo(each, 1, false));
        EXPECT_EQ(nullptr, m_store.GetResInfo(each, std::string(), false));
        EXPECT_TRUE(m_store.GetResInfoIt(each, 1) == m_store.GetResInfoList(each).end());
    }
    EXPECT_EQ(nullptr, m_store.getLastPhotoRes());

    // Two records share id 4, and the lookups by id return the one added first.
    ResInfo& first = AddRecord(m_store, eRT_Audio, 4, "a.wav");
    AddRecord(m_store, eRT_Audio, 4, "b.wav");
    EXPECT_EQ(&first, m_store.GetResInfo(eRT_Audio, 4, false));
    EXPECT_EQ(&first, &*m_store.GetResInfoIt(eRT_Audio, 4));
    EXPECT_EQ("b.wav", m_store.GetResInfo(eRT_Audio, "b.wav", false)->mResName);
    // Names match only exactly, so a trailing space or a shorter prefix finds nothing.
    EXPECT_EQ(nullptr, m_store.GetResInfo(eRT_Audio, "b.wav ", false));
    EXPECT_EQ(nullptr, m_store.GetResInfo(eRT_Audio, "b.wa", false));
    EXPECT_EQ(nullptr, m_store.GetResInfo(eRT_Photo, 4, false));

    AddRecord(m_store, eRT_Photo, 1, "p1");
    ResInfo& last = AddRecord(m_store, eRT_Photo, 2, "p2");
    // getLastPhotoRes gives the photo appended most recently.
    EXPECT_EQ(&last, m_store.getLastPhotoRes());
}

TEST_F(MediaCenterTest, ABlankRecordAndItsCopies)
{
    ResInfo blank;
    EXPECT_EQ(eRT_Invalid, blank.mResType);
    EXPECT_EQ(-1, blank.mResID);
    EXPECT_EQ(nullptr, blank.mMediaBuf);
    EXPECT_EQ(nullptr, blank.mThumbBuf);
    // The four sizes are checked together through their sum.
    EXPECT_EQ(0, blank.mImgWidth + blank.mImgHeight + blank.mMediaWidth + blank.mThumbHeight);
    EXPECT_EQ(0.0f, blank.mLength);
    EXPECT_EQ(0, blank.mViewMode);
    EXPECT_EQ(1, blank.mVersion);

    blank.mResName = "x";
    blank.mLength = 2.5f;
    // A copy keeps the name and the length.
    ResInfo const copy(blank);
    EXPECT_EQ("x", copy.mResName);
    EXPECT_EQ(2.5f, copy.mLength);
}

TEST(MediaCenterDeathTest, ProgrammingErrorsStopTheProgram)
{
    // The threadsafe style runs the test again in the child process, rather than forking the
    // process in its current state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    widgettest::DetachedStore detached;
    MediaCenter& store = detached.store;
    // Each child process copies stderr onto stdout, so the assertion text reaches the stderr that
    // EXPECT_DEATH matches, even if it is printed to stdout.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            store.GetResInfoList(eRT_Invalid);
        },
        "Assertion failed: type > eRT_Invalid && type < eRT_Num");
    // An id of -1 cannot be turned into a name.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            store.GenerateResName(eRT_Audio, -1);
        },
        "Assertion failed: resId != -1");
    // Ending a protected operation on a type with no matching operation in progress fails the type
    // check.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            store.EndOperProtected(eRT_Audio);
        },
        "Assertion failed: mOperResType == type");
    // Copying a ResInfo that holds a thumbnail buffer fails an assertion.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            ResInfo withBuffer;
            withBuffer.mThumbBuf.reset(new std::uint8_t[3]);
            ResInfo copy(withBuffer);
        },
        "Assertion failed");
}

}  // namespace
