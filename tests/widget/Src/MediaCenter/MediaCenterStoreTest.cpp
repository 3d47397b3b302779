/*
 * Tests how MediaCenter creates records, moves recorded audio into place, keeps upload lists and
 * metadata, and deletes resources, removing only files the store could have made. SetUp writes a
 * package folder for the title first, because the upload metadata copies that package's id. Tests
 * build a MediaCenter on the shared owner, call Initialize, then drive CreateNewRes,
 * StoreAudioToDisk inside a StartOperProtected/EndOperProtected pair, or DeleteRes, and check
 * files on disk and stdout captured by StdoutCapture. Deletion cases use symlinks and hand-made
 * list and check files to show which names are refused and that the record is dropped either way.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "platform/MetaInfo.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::WriteTextFile;
using widgettest::Exists;
using widgettest::FileText;
using widgettest::MediaCenterTest;
using widgettest::StdoutCapture;

// Version word of the audio list file, used to build its expected bytes.
const std::uint32_t kVersion = widgettest::kResInfoVersion;

// Lines that end with text: the check file's "Open Filee OK:" has no line end
// of its own, so a line may begin with it.
int CountEndingWith(std::vector<std::string> const& lines, std::string const& text)
{
    // The size test comes first so the start index given to compare cannot underflow on lines
    // shorter than text.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&text](std::string const& line) {
        return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
    }));
}

// Fixture whose title carries a package id, for tests that write upload metadata.
class StoreTest : public MediaCenterTest {
protected:
    void SetUp() override
    {
        MediaCenterTest::SetUp();
        // Must precede any upload write: the upload folder's metadata takes its package id from
        // this folder.
        ASSERT_TRUE(testsupport::WritePackageFolder(m_archive.mTitlePath, "TITLE-PKG-0001", "Title", false));
    }

    // The audio upload list, one full path per line.
    std::string AudioList() const { return m_archive.mMusicUploadPath + "UploadAudioList.txt"; }
    // The recorder's stop: the list saved, the capture moved, inside a protected operation.
    bool FileRecording(EResType type, ResID id)
    {
        // The save runs inside the protected operation, and EndOperProtected is reached whatever
        // StoreAudioToDisk returns.
        m_store.StartOperProtected(type, id, MediaCenter::ePOT_Add);
        m_store.SaveResInfo(type);
        bool const stored = m_store.StoreAudioToDisk(type, id);
        m_store.EndOperProtected(type);
        return stored;
    }
};

TEST_F(StoreTest, NewRecordsNeedFiveHundredMebibytesFree)
{
    // Sets the free space to 400 × 10^6 bytes, which is below the required 500 MiB.
    PlatformControl::SetBulkFreeBytes(400LL * 1000 * 1000);
    {
        StdoutCapture capture;
        // The refusal logs one line and adds no record.
        EXPECT_EQ(nullptr, m_store.CreateNewRes(eRT_Audio));
        EXPECT_EQ(std::vector<std::string>{"Not Enough Space to create ResInfo!"}, capture.Lines());
    }
    EXPECT_TRUE(m_store.GetResInfoList(eRT_Audio).empty());

    PlatformControl::SetBulkFreeBytes(kPlentyFree);
    StdoutCapture capture;
    ResInfo* const first = m_store.CreateNewRes(eRT_Audio);
    ASSERT_NE(nullptr, first);
    // With no counter loaded, the first id is 1.
    EXPECT_EQ(1, first->mResID);
    EXPECT_EQ(eRT_Audio, first->mResType);
    EXPECT_EQ("qmwgaudio_1.wav", first->mResName);
    // The returned pointer is the list's own new last element, so edits through it reach the list.
    EXPECT_EQ(first, &m_store.GetResInfoList(eRT_Audio).back());
    ResInfo* const second = m_store.CreateNewRes(eRT_SpecificFolderAudio);
    ASSERT_NE(nullptr, second);
    // Each type has its own name pattern and its own counter, so this type also starts at 1.
    EXPECT_EQ("qmwspecificaudio_1.wav", second->mResName);
    EXPECT_EQ(2, m_store.CreateNewRes(eRT_Audio)->mResID);
    EXPECT_EQ(first, m_store.GetResInfo(eRT_Audio, 1, false));  // appending moves no record
    EXPECT_EQ((std::vector<std::string>{"New ResInfo:qmwgaudio_1.wav", "New ResInfo:qmwspecificaudio_1.wav",
                                        "New ResInfo:qmwgaudio_2.wav"}),
              capture.Lines());
    EXPECT_FALSE(Exists(Index("qmwgAudioResInfo.bin")));  // nothing saved yet
}

// Each case differs only in the upload list's content before the store; the path must end up
// listed exactly once.
TEST_F(StoreTest, StoringAudioMovesTheCaptureAndListsItOnce)
{
    struct Case {
        char const* what;
        std::string listBefore;
        std::string listAfter;
    };
    std::string const path = Music("qmwgaudio_4.wav");
    // CR LF lines count as the same path, while a longer name that only starts with the path does
    // not.
    Case const cases[] = {
        {"no list yet", "", path + "\n"},
        {"other lines", "/m/a.wav\n", "/m/a.wav\n" + path + "\n"},
        {"already listed", "/m/a.wav\n" + path + "\n", "/m/a.wav\n" + path + "\n"},
        {"listed with CR LF", "/m/a.wav\r\n" + path + "\r\n", "/m/a.wav\r\n" + path + "\r\n"},
        {"a longer name only", path + ".old\n", path + ".old\n" + path + "\n"},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        std::remove(AudioList().c_str());
        if (!test.listBefore.empty()) {
            ASSERT_TRUE(WriteTextFile(AudioList(), test.listBefore));
        }
        MediaCenter store(&m_owner);
        store.Initialize();
        // Counter 3 makes the next id 4, matching the qmwgaudio_4.wav target.
        store.RefreshMaxIdIndex(eRT_Audio, 3);
        ASSERT_EQ(4, store.CreateNewRes(eRT_Audio)->mResID);
        // The capture waits under the store's temporary name until StoreAudioToDisk moves it.
        ASSERT_TRUE(WriteTextFile(store.temporaryAudioName(), "captured"));

        StdoutCapture capture;
        EXPECT_TRUE(store.StoreAudioToDisk(eRT_Audio, 4));
        EXPECT_EQ(1, widgettest::Count(capture.Lines(), "Audio filename:" + path));
        EXPECT_EQ("captured", FileText(path));
        EXPECT_FALSE(Exists(store.temporaryAudioName()));
        EXPECT_EQ(test.listAfter, FileText(AudioList()));
        // Removes the moved file so the next case starts without it.
        std::remove(path.c_str());
    }
    // After all cases, the upload folder's metadata names the title's package, the Audio type and
    // the list path.
    RAZ::CMetaInfo const upload(m_archive.mMusicUploadPath);
    EXPECT_EQ("TITLE-PKG-0001", upload.GetPackageId());
    EXPECT_EQ("Audio", upload.GetPackageType());
    EXPECT_EQ(AudioList(), upload.GetTagString("PathToUploadContentList"));
    EXPECT_EQ("1", upload.GetTagString("OptionalUpload"));
}

TEST_F(StoreTest, AFolderAlreadyCarryingTheTitlesPackageIsNotChanged)
{
    // The upload folder already carries the title's package id under another short name.
    ASSERT_TRUE(testsupport::WritePackageFolder(m_archive.mMusicUploadPath, "TITLE-PKG-0001", "Mine", false));
    m_store.WriteUploadPath("Audio");
    RAZ::CMetaInfo const upload(m_archive.mMusicUploadPath);
    EXPECT_EQ("Mine", upload.GetShortName());
    // Neither the short name nor the list-path tag is written over.
    EXPECT_EQ("", upload.GetTagString("PathToUploadContentList"));
}

TEST_F(StoreTest, TheRecordersStopFilesTheRecording)
{
    ResInfo* const record = m_store.CreateNewRes(eRT_Audio);
    ASSERT_NE(nullptr, record);
    // Set before the save so the length reaches the list file.
    record->mLength = 2.0f;
    ASSERT_TRUE(WriteTextFile(m_store.temporaryAudioName(), "captured"));
    EXPECT_TRUE(FileRecording(eRT_Audio, 1));
    EXPECT_EQ("captured", FileText(Music("qmwgaudio_1.wav")));
    EXPECT_EQ(Words({kVersion, 1, 1, 1, 0, FloatBits(2.0f)}), ReadFile(Index("qmwgAudioResInfo.bin")));
    // The check file written during the protected operation is gone once it ends.
    EXPECT_FALSE(Exists(Index("AudioCheck.bin")));
}

TEST_F(StoreTest, SpecificFolderAudioGoesToItsPathAndIsNotListed)
{
    std::string const target = m_archive.mGameDataPath + "Audio/rec.wav";
    // The target's folder must exist for the move to succeed.
    ASSERT_TRUE(testsupport::MakeFolders(m_archive.mGameDataPath + "Audio"));
    ResInfo* const record = m_store.CreateNewRes(eRT_SpecificFolderAudio);
    ASSERT_NE(nullptr, record);
    // The recorder sets the target path on the record before storing.
    record->mResName = target;
    ASSERT_TRUE(WriteTextFile(m_store.temporaryAudioName(), "captured"));
    StdoutCapture capture;
    EXPECT_TRUE(FileRecording(eRT_SpecificFolderAudio, 1));
    // The check file's line has no line end of its own.
    std::vector<std::string> const lines = capture.Lines();
    // Three lines: the filename line, which may begin with the check file's text, then the empty
    // Path: and Name: lines.
    ASSERT_EQ(3u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("Audio filename:" + target));
    EXPECT_EQ("Path:", lines[1]);
    EXPECT_EQ("Name:" + target, lines[2]);
    EXPECT_EQ("captured", FileText(target));
    // Folder audio gets no upload list and no list-path tag.
    EXPECT_FALSE(Exists(AudioList()));
    EXPECT_EQ("", RAZ::CMetaInfo(m_archive.mMusicUploadPath).GetTagString("PathToUploadContentList"));
}

TEST_F(StoreTest, ACaptureThatCannotBeMovedDropsItsRecord)
{
    struct Case {
        char const* what;
        EResType type;
        bool captured;
        std::string target;  // for type 8
        // When place is false, the target is refused outright rather than failing in the move.
        bool place;          // a recording's place: only the move fails
    };
    std::string const save = m_archive.mGameDataPath + "SaveGame.bin";
    ASSERT_TRUE(widgettest::PutText(save, "save"));
    Case const cases[] = {
        {"no capture file", eRT_Audio, false, "", true},
        {"target folder missing", eRT_SpecificFolderAudio, true, m_archive.mGameDataPath + "missing/folder/rec.wav",
         true},
        // Names read back from a list: never written over.
        {"the save game", eRT_SpecificFolderAudio, true, save, false},
        {"the shared music folder", eRT_SpecificFolderAudio, true, m_archive.mMusicPath + "qmwgaudio_1.wav", false},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        MediaCenter store(&m_owner);
        store.Initialize();
        // Two records, so the saved list keeps one after the other is dropped.
        ResInfo* const kept = store.CreateNewRes(test.type);
        ResInfo* const record = store.CreateNewRes(test.type);
        ASSERT_NE(nullptr, kept);
        ASSERT_NE(nullptr, record);
        ResID const id = record->mResID;
        if (!test.target.empty()) {
            record->mResName = test.target;
            // Only record is given a target; kept gets a name inside the title folder.
            kept->mResName = m_archive.mGameDataPath + "kept.wav";  // as the recorder names them
        }
        // Clears any capture left from the previous case, so the no-capture case really has none.
        std::remove(store.temporaryAudioName().c_str());
        if (test.captured) {
            ASSERT_TRUE(WriteTextFile(store.temporaryAudioName(), "captured"));
        }
        store.StartOperProtected(test.type, id, MediaCenter::ePOT_Add);
        // Saved with both records before the store fails.
        store.SaveResInfo(test.type);
        {
            StdoutCapture capture;
            EXPECT_FALSE(store.StoreAudioToDisk(test.type, id));
            // Only names that are not a recording's place log the refusal; a failed move alone
            // logs none of it.
            EXPECT_EQ(test.place ? 0 : 1,
                      widgettest::Count(capture.Lines(), "Not a recording's place, not written:" + test.target));
        }
        store.EndOperProtected(test.type);
        EXPECT_EQ(nullptr, store.GetResInfo(test.type, id, false));
        // The surviving record stays at the same address.
        EXPECT_EQ(kept, store.GetResInfo(test.type, kept->mResID, false));

        MediaCenter next(&m_owner);
        next.Initialize();
        // A fresh load shows the list file was rewritten without the dropped record.
        next.InitResInfo(test.type, "");
        EXPECT_EQ(nullptr, next.GetResInfo(test.type, id, false));
        EXPECT_EQ(1u, next.GetResInfoList(test.type).size());
    }
    EXPECT_FALSE(Exists(AudioList()));
    // The save game and the shared music folder are left untouched by every case.
    EXPECT_EQ("save", FileText(save));
    EXPECT_FALSE(Exists(m_archive.mMusicPath + "qmwgaudio_1.wav"));
}

TEST_F(StoreTest, DeletingAPhotoSavesTheListBeforeTheFilesGo)
{
    // Files are deleted only after the list without the record is saved
    // under a check file; the archive notes what it saw at each deletion.
    struct Seen {
        std::string path;
        bool checkFile;
        std::size_t listBytes;
    };
    // Archive subclass that notes each deletion with whether the check file exists and the list's
    // size at that moment.
    class WatchingArchive : public KvArchive {
    public:
        int ArchiveDeleteFile(std::string const& path) const override
        {
            // Reads the check file's presence and the list size before passing the delete on.
            seen.push_back({path, ::access((mFileIndexPath + "PhotoCheck.bin").c_str(), F_OK) == 0,
                            ReadFile(mFileIndexPath + "qmwgPhotoResInfo.bin").size()});
            return KvArchive::ArchiveDeleteFile(path);
        }
        mutable std::vector<Seen> seen;
    };
    WatchingArchive archive;
    archive.Initialize(15);
    widgettest::StoreOwner owner(&archive);
    MediaCenter store(&owner);
    store.Initialize();
    std::string const photo = archive.mPhotoPath + "qmwgphoto_9.jpg";
    std::string const thumb = archive.mPhotoPath + "Thumb/qmwgphoto_thumb_9.jpg";
    ASSERT_TRUE(WriteTextFile(photo, "jpg"));
    ASSERT_TRUE(WriteTextFile(thumb, "jpg"));
    std::string const list = archive.mPhotoUploadPath + "UploadPhotoList.txt";
    // The photo is listed twice: once with CR LF and once as a longer name that must stay.
    ASSERT_TRUE(WriteTextFile(list, "/m/a.jpg\n" + photo + "\r\n" + photo + ".old\n"));
    AddRecord(store, eRT_Photo, 8, "qmwgphoto_8.jpg");
    AddRecord(store, eRT_Photo, 9, "qmwgphoto_9.jpg");

    store.DeleteRes(eRT_Photo, 9, false);
    // Three deletions in order: the photo, its thumbnail, then the check file itself.
    ASSERT_EQ(3u, archive.seen.size());
    EXPECT_EQ(photo, archive.seen[0].path);
    EXPECT_TRUE(archive.seen[0].checkFile);
    EXPECT_EQ(8u + 20u, archive.seen[0].listBytes);  // record 8 alone
    EXPECT_EQ(thumb, archive.seen[1].path);
    // The check file is removed last, through the same archive call.
    EXPECT_EQ(archive.mFileIndexPath + "PhotoCheck.bin", archive.seen[2].path);
    EXPECT_FALSE(Exists(photo) || Exists(thumb));
    // Only the exact path's line goes, whether it ended in CR LF or not.
    EXPECT_EQ("/m/a.jpg\n" + photo + ".old\n", FileText(list));
    EXPECT_EQ(nullptr, store.GetResInfo(eRT_Photo, 9, false));
    // No protected operation is left open.
    EXPECT_EQ(eRT_Invalid, store.GetOperResType());

    archive.seen.clear();
    store.DeleteRes(eRT_Photo, 9, false);  // gone already: nothing at all
    EXPECT_TRUE(archive.seen.empty());
    archive.Destroy();
}

TEST_F(StoreTest, DeletingAStoryBookRemovesOnlyTheBooksOwnFolder)
{
    // The folder the store makes for book 3.
    std::string const book = m_store.GenerateResName(eRT_ScrapBook, 3);
    ASSERT_TRUE(WriteTextFile(book + "Page1.jpg", "jpg"));
    ASSERT_TRUE(WriteTextFile(book + "Audio/voice.wav", "wav"));
    std::string const list = m_archive.mStoryBookUploadPath + "UploadScrapBookList.txt";
    ASSERT_TRUE(WriteTextFile(list, book + "\n/other/\n"));
    AddRecord(m_store, eRT_ScrapBook, 3, book);
    // Deleting book 3 with its folder.
    m_store.DeleteRes(eRT_ScrapBook, 3, true);
    EXPECT_FALSE(Exists(book));
    // The player folder above the book must survive.
    EXPECT_TRUE(Exists(m_archive.mPlayerDataPath));
    // The book's line leaves the story-book upload list; other lines stay.
    EXPECT_EQ("/other/\n", FileText(list));
    EXPECT_TRUE(m_store.GetResInfoList(eRT_ScrapBook).empty());

    // Names read back from a file that lead elsewhere; each folder holds keep.txt.
    std::string const outside = m_device.Root() + "/outside/";
    std::string const player = m_archive.mPlayerDataPath;
    std::string const title = m_archive.mGameDataPath;
    // Every folder here holds keep.txt, and none of these files may vanish in the cases below.
    for (std::string const& folder : {outside, player + "OTHER-PKG/", player + "OTHER-PKG/SD-0-10/", title + "Keep/"}) {
        ASSERT_TRUE(widgettest::PutText(folder + "keep.txt", "keep"));
    }
    // The name of book 12's own folder, made a link that leads outside the device's player data.
    ASSERT_TRUE(::symlink(outside.c_str(), (title + "SD-0-12").c_str()) == 0);
    struct Case {
        std::string name;
        ResID id;
    };
    // Each name either leads outside, names a parent or a sibling, names another record's book, or
    // is not a path at all. All must be refused.
    Case const cases[] = {
        {outside, 11},
        {player + "../../outside/", 11},
        {title + "SD-0-12/", 12},  // the book's own name, a link leading out
        {player, 11},
        {player + "OTHER-PKG/", 11},
        {player + "OTHER-PKG/SD-0-10/", 11},  // another title's book 10, named by record 11
        {title, 11},
        {title + "Keep/", 11},
        {title + "SD-0-11/../Keep/", 11},
        {title + "SD-0-10/", 11},  // book 10's folder, named by another record
        {"outside/", 11},
        {"; touch " + m_device.Root() + "/ran", 11},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        AddRecord(m_store, eRT_ScrapBook, c.id, c.name);
        StdoutCapture capture;
        m_store.DeleteRes(eRT_ScrapBook, c.id, true);
        // Each case logs one refusal, yet the record is still removed from the list.
        EXPECT_EQ(1, widgettest::Count(capture.Lines(), "Story book folder the store did not make not removed:" + c.name));
        EXPECT_TRUE(m_store.GetResInfoList(eRT_ScrapBook).empty());
        for (std::string const& folder : {outside, player + "OTHER-PKG/", player + "OTHER-PKG/SD-0-10/", title + "Keep/"}) {
            EXPECT_EQ("keep", FileText(folder + "keep.txt"));
        }
    }
    // A name that reads like a shell command must never be run.
    EXPECT_FALSE(Exists(m_device.Root() + "/ran"));

    // Books of every title of the player's share the list: another title's book goes with its record.
    AddRecord(m_store, eRT_ScrapBook, 10, player + "OTHER-PKG/SD-0-10/");
    m_store.DeleteRes(eRT_ScrapBook, 10, true);
    EXPECT_FALSE(Exists(player + "OTHER-PKG/SD-0-10"));
    EXPECT_EQ("keep", FileText(player + "OTHER-PKG/keep.txt"));
}

TEST_F(StoreTest, OnlyTheStoresOwnFilesAreDeleted)
{
    EnterTitle();
    std::string const victim = m_device.TitlePath() + "/victim";
    std::string const player = m_archive.mPlayerDataPath;
    struct Case {
        EResType type;
        std::string name;
        bool deleted;
    };
    std::string const otherPlayer = player + "../1/";
    // A file outside all player folders, reached below through a link.
    std::string const outsideWave = m_device.Root() + "/outside.wav";
    std::string const sharedFolder = m_archive.mFileIndexPath + "../";
    ASSERT_TRUE(widgettest::PutText(outsideWave, "keep"));
    ASSERT_TRUE(::symlink(outsideWave.c_str(), (player + "link.wav").c_str()) == 0);
    ASSERT_TRUE(::symlink(sharedFolder.c_str(), (player + "shared").c_str()) == 0);
    // A folder whose name looks like a recording, used at the end.
    ASSERT_TRUE(testsupport::MakeFolders(player + "GAME-0001/Folder.wav"));
    // Players' folders that are links: moved beside the others, to the
    // device's root, to the folder all players share, into the uploads and
    // the title's sounds, and (below) to another disk.
    std::string const localData = player + "../";
    std::string const uploads = m_archive.mMusicUploadPath;
    std::string const titleSounds = m_device.TitlePath() + "/res/Sound/";
    ASSERT_TRUE(testsupport::MakeFolders(localData + "2-moved"));
    ASSERT_TRUE(testsupport::MakeFolders(titleSounds));
    ASSERT_TRUE(::symlink((localData + "2-moved").c_str(), (localData + "2").c_str()) == 0);
    ASSERT_TRUE(::symlink(m_device.Root().c_str(), (localData + "3").c_str()) == 0);
    ASSERT_TRUE(::symlink(sharedFolder.c_str(), (localData + "4").c_str()) == 0);
    ASSERT_TRUE(::symlink(uploads.c_str(), (localData + "5").c_str()) == 0);
    ASSERT_TRUE(::symlink(titleSounds.c_str(), (localData + "6").c_str()) == 0);
    // Its path is empty when no second file system is available, and then the case below is not
    // added.
    widgettest::OtherDiskFolder const disk(m_device.Root());
    // A recording is a WAVE file in some player's local-data folder: the
    // list holds those of every title and player.
    std::vector<Case> cases = {
        {eRT_SpecificFolderAudio, player + "GAME-0001/rec.wav", true},
        {eRT_SpecificFolderAudio, player + "Audio/Recording.wav", true},
        {eRT_SpecificFolderAudio, player + "OTHER-PKG/Audio/Recording.wav", true},
        {eRT_SpecificFolderAudio, otherPlayer + "GAME-0001/Audio/Recording.WAV", true},
        {eRT_SpecificFolderAudio, player + "GAME-0001/SaveGame.bin", false},
        {eRT_SpecificFolderAudio, player + "GAME-0001/SaveGame.bin.bak", false},
        {eRT_SpecificFolderAudio, player + "GAME-0001/SaveGame.bin.damaged", false},
        {eRT_SpecificFolderAudio, player + "GAME-0001/SD-0-1/dataFile.json", false},
        {eRT_SpecificFolderAudio, player + "OTHER-PKG/SaveGame.bin", false},
        {eRT_SpecificFolderAudio, player + "SaveGame.bin", false},
        {eRT_SpecificFolderAudio, player + "link.wav", false},  // leads out
        {eRT_SpecificFolderAudio, player + "../loose.wav", false},  // beside the players' folders
        // The folders every player shares, and folders of no player.
        {eRT_SpecificFolderAudio, m_archive.mMusicPath + "qmwgaudio_1.wav", false},
        {eRT_SpecificFolderAudio, m_archive.mFileIndexPath + "qmwgaudio_1.wav", false},
        {eRT_SpecificFolderAudio, player + "shared/Music/qmwgaudio_2.wav", false},
        {eRT_SpecificFolderAudio, player + "../Other/Audio/Recording.wav", false},
        {eRT_SpecificFolderAudio, player + "../01/Audio/Recording.wav", false},
        {eRT_SpecificFolderAudio, player + "../-2/Audio/Recording.wav", false},  // no player's id
        {eRT_SpecificFolderAudio, localData + "2/GAME-0001/Audio/Recording.wav", true},
        {eRT_SpecificFolderAudio, localData + "3/outside.wav", false},
        {eRT_SpecificFolderAudio, localData + "4/Music/qmwgaudio_3.wav", false},
        {eRT_SpecificFolderAudio, localData + "5/Recording.wav", false},
        {eRT_SpecificFolderAudio, localData + "6/SFX_RECORD.wav", false},
        {eRT_SpecificFolderAudio, "victim", false},
        {eRT_SpecificFolderAudio, victim, false},
        {eRT_SpecificFolderAudio, player + "../victim", false},
        {eRT_UnSharePhoto, "victim", false},
        {eRT_UnSharePhoto, player + "OTHER-PKG/qmwgunsharephoto_9.jpg", false},
        {eRT_Audio, "../victim", false},
        {eRT_Audio, "qmwgaudio_4.wav", true},
    };
    if (!disk.Path().empty()) {
        ASSERT_TRUE(::symlink(disk.Path().c_str(), (localData + "7").c_str()) == 0);
        cases.push_back({eRT_SpecificFolderAudio, localData + "7/GAME-0001/Audio/Recording.wav", true});
    }
    ResID id = 1;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Absolute and plain-audio names are created where the store resolves them, GetResFolder
        // plus the name. Other relative names go into the title folder, where a relative delete
        // would land.
        std::string const file = c.name[0] == '/' || c.type == eRT_Audio ? m_store.GetResFolder(c.type) + c.name
                                                                         : m_device.TitlePath() + "/" + c.name;
        ASSERT_TRUE(widgettest::PutText(file, "keep"));
        AddRecord(m_store, c.type, id, c.name);
        StdoutCapture capture;
        m_store.DeleteRes(c.type, id++, false);
        EXPECT_EQ(!c.deleted, Exists(file));
        // The refusal message names the resolved path.
        std::string const refused = "File outside the store's folders not deleted:" + m_store.GetResFolder(c.type) + c.name;
        // Matched by line ending, since the check file's text may start the same line.
        EXPECT_EQ(c.deleted ? 0 : 1, CountEndingWith(capture.Lines(), refused));
        // The record goes even when its file is refused.
        EXPECT_EQ(nullptr, m_store.GetResInfo(c.type, id - 1, false));  // the record goes all the same
        EXPECT_EQ(eRT_Invalid, m_store.GetOperResType());
    }
    EXPECT_EQ("keep", FileText(outsideWave));

    // Never a folder, even one named like a recording: the archive deletes files only.
    AddRecord(m_store, eRT_SpecificFolderAudio, id, player + "GAME-0001/Folder.wav");
    m_store.DeleteRes(eRT_SpecificFolderAudio, id, false);
    EXPECT_TRUE(Exists(player + "GAME-0001/Folder.wav"));
}

// Names read back from a list meet the same rule as the recorder: through a
// linked player's folder a recording is deleted only where one is written,
// wherever Upload/ and LocalData/ stand; led into another folder of the
// device (another player's recording, say), nothing there goes.
TEST_F(StoreTest, ALinkedPlayersFolderLosesRecordingsOnlyWhereTheyAreWritten)
{
    EnterTitle();
    std::string const playerFolder = m_archive.mPlayerDataPath;
    // The player folder without its trailing slash, as the link is made on it.
    std::string const player = playerFolder.substr(0, playerFolder.size() - 1);
    std::string const name = playerFolder + "GAME-0001/Audio/Recording.wav";
    std::string const refused = "File outside the store's folders not deleted:" + name;
    ResID id = 1;
    // Each layout of the moved folders is tried with each kind of player-folder link.
    for (widgettest::MovedFolder const moved : widgettest::kMovedFolders) {
        for (widgettest::PlayerFolderCase const& c : widgettest::kPlayerFolderCases) {
            std::string const what = widgettest::Describe(moved) + ", the player's folder " + c.what;
            SCOPED_TRACE(what);
            widgettest::LinkedDevice device(m_device.Root(), player, moved);
            // Cases that need a second file system are skipped and reported on stdout.
            if (!device.Ready() || !device.CanLink(c.leads)) {
                std::printf("skipped, no second file system: %s\n", what.c_str());
                continue;
            }
            ASSERT_TRUE(device.LinkPlayer(c.leads));
            // The real place the record's path leads to through the link.
            std::string const file = device.Leads() + "/GAME-0001/Audio/Recording.wav";
            ASSERT_TRUE(widgettest::PutText(file, "keep"));
            // The record names the file through the player's path, not the linked target.
            AddRecord(m_store, eRT_SpecificFolderAudio, id, name);
            StdoutCapture capture;
            m_store.DeleteRes(eRT_SpecificFolderAudio, id++, false);
            // The file goes only when the link leads to where recordings are written.
            EXPECT_EQ(!c.records, Exists(file));
            EXPECT_EQ(c.records ? 0 : 1, CountEndingWith(capture.Lines(), refused));
            // Clears the target so the next case starts without the file.
            testsupport::RemoveTree(device.Leads() + "/GAME-0001");
        }
    }
}

// A list and a check file that deletes record 3, as an interrupted deletion
// leaves them: the deletion is finished, its files go only where one of the
// store's resources could lie, and the list keeps its other records.
TEST_F(StoreTest, StartUpFinishesADeletionAndDeletesNothingTheStoreDidNotMake)
{
    EnterTitle();
    std::string const player = m_archive.mPlayerDataPath;
    std::string const title = m_archive.mGameDataPath;
    struct Case {
        char const* what;
        EResType type;
        std::string name;  // record 3's
        std::string file;  // what it names on disk
        bool deleted;
        // Record 5 must survive the finished deletion with its name intact.
        std::string other;  // record 5's, another title's or player's
    };
    std::string const otherRecording = player + "../1/GAME-0001/Audio/Recording.wav";
    std::string const otherBook = player + "OTHER-PKG/SD-0-5/";
    Case const cases[] = {
        {"a recording naming the working folder's file", eRT_SpecificFolderAudio, "victim",
         m_device.TitlePath() + "/victim", false, otherRecording},
        {"a recording naming the title's save game", eRT_SpecificFolderAudio, title + "SaveGame.bin",
         title + "SaveGame.bin", false, otherRecording},
        {"a recording naming another title's save", eRT_SpecificFolderAudio, player + "OTHER-PKG/SaveGame.bin",
         player + "OTHER-PKG/SaveGame.bin", false, otherRecording},
        {"another title's recording", eRT_SpecificFolderAudio, player + "OTHER-PKG/Audio/Recording.wav",
         player + "OTHER-PKG/Audio/Recording.wav", true, otherRecording},
        {"a recording naming the shared music folder's", eRT_SpecificFolderAudio, m_archive.mMusicPath + "qmwgaudio_2.wav",
         m_archive.mMusicPath + "qmwgaudio_2.wav", false, otherRecording},
        {"a book naming another folder of the player's", eRT_ScrapBook, player + "OTHER-PKG/",
         player + "OTHER-PKG/dataFile.json", false, otherBook},
        {"a book naming another book's folder", eRT_ScrapBook, player + "OTHER-PKG/SD-0-4/",
         player + "OTHER-PKG/SD-0-4/dataFile.json", false, otherBook},
        {"another title's book", eRT_ScrapBook, player + "OTHER-PKG/SD-0-3/", player + "OTHER-PKG/SD-0-3/dataFile.json",
         true, otherBook},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(widgettest::PutText(c.file, "keep"));
        // Record 5's own file (a book's data file) so that loading keeps it.
        ASSERT_TRUE(widgettest::PutText(c.type == eRT_ScrapBook ? c.other + "dataFile.json" : c.other, "keep"));
        std::string const folder = m_store.GetResInfoFolder(c.type);
        testsupport::BinaryWriter list;
        // Two records, 3 and 5, in this type's list format.
        list.U32(MediaCenter::scResFileVersion[c.type]).U32(2);
        for (auto const& record : {std::make_pair(3, c.name), std::make_pair(5, c.other)}) {
            list.U32(record.first).U32(c.type).U32(0);
            if (c.type == eRT_ScrapBook) {
                // Book records carry an extra word before the name.
                list.U32(1);
            }
            list.U32(static_cast<std::uint32_t>(record.second.size())).Text(record.second);
        }
        std::string const listFile = folder + MediaCenter::scResInfoSaveFileName[c.type] + ".bin";
        std::string const checkFile = folder + MediaCenter::scResSaveCheckFileName[c.type] + ".bin";
        ASSERT_TRUE(testsupport::WriteFile(listFile, list.Data()));
        // A check file naming this type and record 3, as an interrupted DeleteRes leaves it.
        ASSERT_TRUE(testsupport::WriteFile(checkFile, testsupport::BinaryWriter().U32(2).U32(c.type).U32(3).Data()));

        MediaCenter next(&m_owner);
        next.Initialize();
        // Loading finishes the pending deletion before the list is used.
        next.InitResInfo(c.type, "");
        EXPECT_EQ(!c.deleted, Exists(c.file));
        ASSERT_EQ(1u, next.GetResInfoList(c.type).size());
        EXPECT_EQ(c.other, next.GetResInfoList(c.type).front().mResName);
        // The check file is removed once the deletion is done.
        EXPECT_FALSE(Exists(checkFile));

        // A third store proves the shortened list was saved, not only kept in memory.
        MediaCenter again(&m_owner);
        again.Initialize();
        again.InitResInfo(c.type, "");
        ASSERT_NE(nullptr, again.GetResInfo(c.type, 5, false)) << "saved with the other record";
        EXPECT_EQ(c.other, again.GetResInfo(c.type, 5, false)->mResName);
    }
}

TEST_F(StoreTest, UploadListRemovalAndUnlistedTypes)
{
    ASSERT_TRUE(WriteTextFile(AudioList(), "/m/1.wav\n/m/2.wav\n/m/3.wav\n"));
    // Only the exact matching line leaves the list.
    m_store.UploadFileDeleteItem(eRT_Audio, "/m/2.wav");
    EXPECT_EQ("/m/1.wav\n/m/3.wav\n", FileText(AudioList()));

    StdoutCapture capture;
    // Folder audio has no upload list: this logs that it is not supported and changes nothing.
    m_store.UploadFileDeleteItem(eRT_SpecificFolderAudio, "/m/1.wav");
    ResInfo unshared;
    unshared.mResType = eRT_UnSharePhoto;
    unshared.mResName = "x.jpg";
    // An unshared photo writes no list line, only the empty Path: and Name: lines.
    m_store.WriteUploadFileIncreased(&unshared);
    EXPECT_EQ((std::vector<std::string>{"Delete item in type 8 is not supported.", "Path:", "Name:"}), capture.Lines());
    EXPECT_EQ("/m/1.wav\n/m/3.wav\n", FileText(AudioList()));
}

TEST_F(StoreTest, AKindWithoutAnUploadFolderWritesNoList)
{
    KvArchive musicOnly;
    // This archive has no photo upload folder.
    musicOnly.Initialize(4);  // the recorder's archive
    widgettest::StoreOwner owner(&musicOnly);
    MediaCenter store(&owner);
    store.Initialize();
    // Working folder set to the root, so a list or metadata file written relative to it would show
    // up there.
    ASSERT_EQ(0, ::chdir(m_device.Root().c_str()));
    ResInfo photo;
    photo.mResType = eRT_Photo;
    photo.mResName = "qmwgphoto_1.jpg";
    StdoutCapture capture;
    store.WriteUploadFileIncreased(&photo);
    store.UploadFileDeleteItem(eRT_Photo, musicOnly.mPhotoPath + photo.mResName);
    // Both the add and the delete report the missing folder.
    EXPECT_EQ(2, widgettest::Count(capture.Lines(), "No upload folder for Photos"));
    EXPECT_FALSE(Exists(m_device.Root() + "/UploadPhotoList.txt"));
    EXPECT_FALSE(Exists(m_device.Root() + "/meta.inf"));
    musicOnly.Destroy();
}

}  // namespace
