/*
 * Checks KvArchive against the test platform. PlatformControl sets the current player, the locale
 * and the free space. Initialize builds the archive's folder paths from CSystemData. The file
 * helpers work under the temporary device root that DeviceTest provides. The integer given to
 * Initialize decides which upload folders get filled: 4 fills only the music one, 15 fills photo,
 * video and art, and 16 fills none. The fixture's archive is destroyed in TearDown; archives made
 * inside a test call Destroy themselves.
 */
#include "widget/Src/MediaCenter/QM/KvArchive.h"

#include "platform/SystemData.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// True only when stat succeeds and reports a directory, so a missing path and a plain file both
// give false.
bool IsFolder(std::string const& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Expected path of a media folder that the archive takes from local data path -2 rather than from
// the current player's, as the table below requires even with player 1 set.
std::string Shared(char const* name)
{
    return CSystemData::Instance()->GetLocalDataPath(-2, name).raw();
}

class KvArchiveTest : public testsupport::DeviceTest {
protected:
    // Destroy runs before the base teardown in every test, including the micro mod test, which
    // never calls Initialize.
    void TearDown() override
    {
        m_archive.Destroy();
        DeviceTest::TearDown();
    }

    KvArchive m_archive;
};

TEST_F(KvArchiveTest, InitializeTakesEveryFolderFromThePlatform)
{
    PlatformControl::SetCurrentPlayer(1);
    PlatformControl::SetLocale("en-gb");
    m_archive.Initialize(4);
    // Each row refers to an archive member, so the table compares the members as Initialize left
    // them; the references stay valid because m_archive outlives the table.
    struct Case {
        std::string const& field;
        std::string expected;
    };
    // With 4 only the music upload path is filled. The scrap book and story book paths stay empty
    // until CreateScrapBookSubFolder is called. The game data path is player 1's folder
    // "GAME-0001".
    Case const cases[] = {
        {m_archive.mTitlePath, CSystemData::Instance()->GetCurrentTitlePath().raw()},
        {m_archive.mGameDataPath, CSystemData::Instance()->GetLocalDataPath(1, "GAME-0001").raw()},
        {m_archive.mFileIndexPath, Shared("FileIndex")},
        {m_archive.mPhotoPath, Shared("Photos")},
        {m_archive.mPhotoThumbPath, Shared("Photos/Thumb")},
        {m_archive.mVideoPath, Shared("Videos")},
        {m_archive.mVideoCoverPath, Shared("Videos/Cover")},
        {m_archive.mVideoThumbPath, Shared("Videos/Thumb")},
        {m_archive.mMusicPath, Shared("Music")},
        {m_archive.mArtPath, Shared("Art")},
        {m_archive.mArtThumbPath, Shared("Art/Thumb")},
        {m_archive.mPlayerDataPath, CSystemData::Instance()->GetLocalDataPath(1, "").raw()},
        {m_archive.mMusicUploadPath, CSystemData::Instance()->GetUploadDataPath("MusicPkg").raw()},
        {m_archive.mPhotoUploadPath, ""},
        {m_archive.mVideoUploadPath, ""},
        {m_archive.mArtUploadPath, ""},
        {m_archive.mScrapBookPath, ""},
        {m_archive.mScrapBookAudioPath, ""},
        {m_archive.mScrapBookImagePath, ""},
        {m_archive.mStoryBookUploadPath, ""},
    };
    int row = 0;
    for (Case const& test : cases) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(test.expected, test.field);
    }
    // Folder paths end in '/', so a file name can be appended directly; the equality above does
    // not show this on its own.
    EXPECT_FALSE(m_archive.mMusicPath.empty());
    EXPECT_EQ('/', m_archive.mMusicPath.back());
    EXPECT_EQ(1, m_archive.getCurrentPlayID());
    EXPECT_EQ("en-gb", m_archive.GetCountryLocaleId());

    KvArchive none;
    none.Initialize(16);
    EXPECT_TRUE(none.mPhotoUploadPath.empty() && none.mVideoUploadPath.empty() && none.mMusicUploadPath.empty() &&
                none.mArtUploadPath.empty());
    none.Destroy();
    KvArchive all;
    all.Initialize(15);
    EXPECT_FALSE(all.mPhotoUploadPath.empty() || all.mVideoUploadPath.empty() || all.mArtUploadPath.empty());
    all.Destroy();
}

// Players 0 to 2 come back as the user type, and any larger number up to 0xFFFFFFFF gives 3. A
// fresh archive per row is needed because the player is read when Initialize runs.
TEST_F(KvArchiveTest, UserTypeIsThePlayerUpToTwo)
{
    struct Case {
        std::uint32_t player;
        int type;
    };
    Case const cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {0xFFFFFFFFu, 3}};
    for (Case const& test : cases) {
        SCOPED_TRACE(test.player);
        PlatformControl::SetCurrentPlayer(test.player);
        KvArchive archive;
        archive.Initialize(0);
        EXPECT_EQ(test.type, archive.GetUserType());
        archive.Destroy();
    }
}

TEST_F(KvArchiveTest, ListsFilesAsBareNames)
{
    m_archive.Initialize(4);
    std::string const folder = m_device.Root() + "/list/";
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath("list/a.jpg"), "a"));
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath("list/x/b.jpg"), "b"));
    ASSERT_TRUE(testsupport::MakeFolders(folder + "empty"));

    std::vector<std::string> names;
    EXPECT_TRUE(m_archive.GetAllFileNameInPath(folder, "*.jpg", names, 0));
    EXPECT_EQ((std::vector<std::string>{"a.jpg"}), names);

    names = {"/p/q.txt"};
    EXPECT_TRUE(m_archive.GetAllFileNameInPath(folder, "*.jpg", names, 1));
    EXPECT_EQ((std::vector<std::string>{"q.txt", "a.jpg", "b.jpg"}), names);

    names = {"/p/q.txt"};
    // An empty or missing folder returns false and leaves the vector untouched; its entry is not
    // even cut to a bare name.
    EXPECT_FALSE(m_archive.GetAllFileNameInPath(folder + "empty", "*.jpg", names, 1));
    EXPECT_FALSE(m_archive.GetAllFileNameInPath(folder + "missing", "*.jpg", names, 1));
    EXPECT_EQ((std::vector<std::string>{"/p/q.txt"}), names);
}

// Only parts followed by '/' become folders: "b/c/d" creates b and c but not d. A part that
// already exists, like b, is passed over.
TEST_F(KvArchiveTest, CreatesEachFolderOfARelativePathThatEndsInASlash)
{
    m_archive.Initialize(4);
    std::string const base = m_device.Root() + "/a/";
    ASSERT_TRUE(testsupport::MakeFolders(base));
    m_archive.RecursiveToCreateDirectory(base, "b/c/d");
    EXPECT_TRUE(IsFolder(base + "b/"));
    EXPECT_TRUE(IsFolder(base + "b/c/"));
    EXPECT_FALSE(IsFolder(base + "b/c/d"));
    m_archive.RecursiveToCreateDirectory(base, "b/e/");  // "b/" exists already
    EXPECT_TRUE(IsFolder(base + "b/e/"));
}

// IsFileInDirectory joins the folder and the name as given, so the folder must end in '/'. A
// missing file has size 0 rather than an error. ArchiveDeleteFile returns 0 only when a file was
// actually removed.
TEST_F(KvArchiveTest, FileTestsSizesAndDeletion)
{
    m_archive.Initialize(4);
    std::string const folder = m_device.Root() + "/m/";
    ASSERT_TRUE(testsupport::WriteFile(m_device.MakePath("m/x.wav"), std::vector<std::uint8_t>(44)));
    EXPECT_TRUE(m_archive.IsFileInDirectory("x.wav", folder));
    EXPECT_FALSE(m_archive.IsFileInDirectory("x.wav", m_device.Root() + "/m"));  // no separator added
    EXPECT_TRUE(m_archive.IsFileExist(folder + "x.wav"));
    EXPECT_EQ(44, m_archive.GetFileSize(folder + "x.wav"));
    EXPECT_EQ(0, m_archive.ArchiveDeleteFile(folder + "x.wav"));
    EXPECT_FALSE(m_archive.IsFileExist(folder + "x.wav"));
    EXPECT_EQ(0, m_archive.GetFileSize(folder + "x.wav"));
    EXPECT_NE(0, m_archive.ArchiveDeleteFile(folder + "x.wav"));
}

TEST_F(KvArchiveTest, FreeSpaceSaturatesAt32Bits)
{
    m_archive.Initialize(4);
    struct Case {
        std::int64_t bytes;
        std::uint32_t reported;
    };
    Case const cases[] = {
        {0, 0},
        {524288000, 524288000u},
        {0xFFFFFFFFLL, 0xFFFFFFFFu},
        {4617089843LL, 0xFFFFFFFFu},  // 4.3 GiB: not 0.3 GiB
        {1LL << 40, 0xFFFFFFFFu},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.bytes);
        PlatformControl::SetBulkFreeBytes(test.bytes);
        EXPECT_EQ(test.reported, m_archive.GetAvailableDiskSpace());
    }
}

TEST_F(KvArchiveTest, MicroModsComeOutGroupedByType)
{
    std::vector<MicroMod*> out = {nullptr};
    EXPECT_FALSE(m_archive.GetMicroModes(out));
    EXPECT_TRUE(out.empty());

    MicroMod plonkit(eMMT_Plonkit, "P");
    MicroMod snorrel(eMMT_Snorrel, "S");
    MicroMod tamsel(eMMT_Tamsel, "T");
    MicroMod snorrel2(eMMT_Snorrel, "S2");
    // The archive's list holds pointers to these stack objects; it is emptied at the end so that
    // nothing in it outlives them when TearDown calls Destroy.
    m_archive.MicroMods() = {&plonkit, &snorrel, &tamsel, &snorrel2};
    EXPECT_TRUE(m_archive.GetMicroModes(out));
    // Mods come out grouped by type: Snorrel first, then Tamsel, then Plonkit, keeping their order
    // inside each group. With no mods GetMicroModes returns false and clears the vector.
    EXPECT_EQ((std::vector<MicroMod*>{&snorrel, &snorrel2, &tamsel, &plonkit}), out);
    EXPECT_TRUE(m_archive.GetMicroModsByType(eMMT_Snorrel, out));
    EXPECT_EQ((std::vector<MicroMod*>{&snorrel, &snorrel2}), out);
    EXPECT_FALSE(m_archive.GetMicroModsByType(eMMT_Flibbo, out));
    EXPECT_EQ(0, snorrel.mState);
    m_archive.MicroMods().clear();
}

TEST_F(KvArchiveTest, StoryBookFoldersFollowThePlayerAndPackage)
{
    PlatformControl::SetCurrentPlayer(2);
    m_archive.Initialize(4);
    // The leading '/' does not double the separator, since the expected path has a single '/'
    // before "SD-2-7". The Audio and Image folders carry no trailing '/'.
    m_archive.CreateScrapBookSubFolder("/SD-2-7/");
    CSystemData* system = CSystemData::Instance();
    EXPECT_EQ(system->GetLocalDataPath(2, "GAME-0001/SD-2-7/").raw(), m_archive.mScrapBookPath);
    EXPECT_EQ(system->GetLocalDataPath(2, "GAME-0001/SD-2-7/Audio").raw(), m_archive.mScrapBookAudioPath);
    EXPECT_EQ(system->GetLocalDataPath(2, "GAME-0001/SD-2-7/Image").raw(), m_archive.mScrapBookImagePath);
    EXPECT_EQ(system->GetUploadDataPath("StoryBooks").raw(), m_archive.mStoryBookUploadPath);
    EXPECT_EQ(0, m_archive.otherPlayerPrivateSize());
    EXPECT_EQ(0, m_archive.postCalcOtherPlayerPrivateSize());
}

}  // namespace
