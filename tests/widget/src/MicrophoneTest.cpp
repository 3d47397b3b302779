/*
 * Tests for the microphone reached through a MicManager, checking result codes, where a take is
 * written and filed, and how stops, closes and device loss are reported. The fixture enters a
 * title, initializes the manager with its output silenced, and keeps the current player's folder
 * with its trailing separator. Tests drive the fake platform through PlatformControl: camera
 * presence, free bulk space, the clock, the current player and USB notices. They then read back
 * the store's records, the files on disk and the captured stdout lines. The store in the manager
 * is shared, so ids and counters carry over from one case to the next within a test.
 */
#include "widget/src/QM/KvMicrophone.h"

#include "platform/SystemData.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/src/MicManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

namespace {

using widgettest::InOrder;
using widgettest::StdoutCapture;
typedef std::vector<std::string> Lines;

// Uses stat, which follows links, so a dangling link counts as absent; a folder counts as present
// just as a file does.
bool Exists(std::string const& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Keeps each event, with what the store held when it came.
class Observer : public MicStateObserver {
public:
    // Without a store the observer only logs events and checkFileGone stays false.
    explicit Observer(MediaCenter* store = nullptr) : store(store) {}
    // Runs inside the microphone's notification, so the store's state read here is the state at
    // the moment the observer is told, not after the call returns.
    void Notify(EMicStateEvent event) override
    {
        events.push_back(event);
        if (store != nullptr) {
            // True when the store reports no operation in progress (eRT_Invalid) at notify time;
            // the stop test uses this to check that filing ended before the observer heard.
            checkFileGone = store->GetOperResType() == eRT_Invalid;
        }
    }
    MediaCenter* store;
    std::vector<EMicStateEvent> events;
    bool checkFileGone = false;
};

class MicrophoneTest : public widgettest::WidgetTest {
protected:
    // The title is entered before Initialize so the manager starts inside it. GetLocalDataPath(0,
    // "") gives player 0's folder ending in a separator, which later tests strip with substr(0,
    // size - 1).
    void SetUp() override
    {
        WidgetTest::SetUp();
        EnterTitle();
        StdoutCapture quiet;
        m_manager.Initialize();
        m_playerFolder = CSystemData::Instance()->GetLocalDataPath(0, "").raw();
    }
    // The manager is destroyed before the base teardown, with its output captured so shutdown
    // lines don't mix into the test's own lines.
    void TearDown() override
    {
        {
            StdoutCapture quiet;
            m_manager.Destroy();
        }
        WidgetTest::TearDown();
    }

    // The widget started again for another current player, its microphone open.
    void Reopen(std::uint32_t player)
    {
        // Destroy comes first so Initialize reads the newly set current player. The ASSERT inside
        // this helper only returns from the helper, not from the calling test.
        m_manager.Destroy();
        PlatformControl::SetCurrentPlayer(player);
        m_manager.Initialize();
        ASSERT_EQ(EMC_Success, Mic().OpenMic());
    }
    // Both accessors dereference without a check, so they are only usable between Initialize in
    // SetUp and Destroy in TearDown.
    Microphone& Mic() { return *m_manager.GetMicrophone(); }
    MediaCenter& Store() { return *m_manager.GetMediaCenter(); }

    MicManager m_manager;
    std::string m_playerFolder;
};

TEST_F(MicrophoneTest, ResultCodesOfTheMicrophoneOperations)
{
    StdoutCapture out;
    Observer observer;
    std::int32_t id = 77;
    // Closed: nothing starts.
    EXPECT_EQ(EMC_InvalidDevice, Mic().StartRecord(5.0f, &id, &observer, "", ""));
    EXPECT_EQ(EMC_InvalidDevice, Mic().StartRecordByResID(5.0f, 1, &observer));
    EXPECT_EQ(EMC_NotRecording, Mic().pauseRecord());
    EXPECT_EQ(EMC_NotPaused, Mic().resumeRecord());

    // OpenMic depends on camera presence; with none it reports EMC_InvalidDevice and the mic stays
    // invalid.
    PlatformControl::SetCameraPresent(false);
    EXPECT_EQ(EMC_InvalidDevice, Mic().OpenMic());
    EXPECT_FALSE(Mic().IsValid());
    PlatformControl::SetCameraPresent(true);
    EXPECT_EQ(EMC_Success, Mic().OpenMic());
    EXPECT_EQ(EMC_Success, Mic().OpenMic());  // already open

    // 400 << 20 is 419430400 bytes, which the start refuses as too little space; no capture is
    // begun. 1 << 32 then gives enough room.
    PlatformControl::SetBulkFreeBytes(400ll << 20);
    EXPECT_EQ(EMC_NoSpace, Mic().StartRecord(5.0f, &id, &observer, "", ""));
    EXPECT_EQ(77, id);
    EXPECT_TRUE(PlatformControl::GetAudioCaptures().empty());
    PlatformControl::SetBulkFreeBytes(1ll << 32);

    ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, &observer, "", ""));
    std::int32_t const first = id;
    id = 77;
    EXPECT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, &observer, "", ""));  // already recording
    EXPECT_EQ(77, id);
    EXPECT_EQ(EMC_NotPaused, Mic().resumeRecord());
    // Pause works only while recording and resume only while paused; a second pause is refused as
    // EMC_NotRecording.
    EXPECT_EQ(EMC_Success, Mic().pauseRecord());
    EXPECT_EQ(EMC_NotRecording, Mic().pauseRecord());
    EXPECT_EQ(EMC_Success, Mic().resumeRecord());
    EXPECT_EQ(1u, PlatformControl::GetAudioCaptures().size());
    // The current audio resource is the id handed back by the first start.
    EXPECT_EQ(first, Mic().GetCurrentAudioRes());

    // The camera gone between the start and a later start: the next start is refused.
    Mic().StopRecord(EMSE_Stopped);
    // With the camera gone after a stop, starting by resource id reopens nothing and is refused.
    PlatformControl::SetCameraPresent(false);
    EXPECT_EQ(EMC_InvalidDevice, Mic().StartRecordByResID(5.0f, first, &observer));
    Lines const lines = out.Lines();
    // The lines are expected in this order: the first refused open, the successful open, then the
    // refused start for space.
    EXPECT_TRUE(InOrder(lines, {"[KvMicrophone][OpenMic] EMC_InvalidDevice.", "[KvMicrophone][OpenMic] Mic opened.",
                                "not enough space."}));
}

TEST_F(MicrophoneTest, TheDestinationNamesTheRecordAndItsType)
{
    StdoutCapture out;
    ASSERT_EQ(EMC_Success, Mic().OpenMic());
    std::string const audio = m_playerFolder + "Audio/";
    ASSERT_TRUE(testsupport::MakeFolders(audio));
    struct Case {
        char const* name;
        std::string folder;
        std::string file;
        EResType type;
        // The expected text is a printf format; %d takes the id the start returned.
        std::string expected;  // the record's name; %d: its id
    };
    Case const cases[] = {
        {"folder", audio, "", eRT_SpecificFolderAudio, audio + "qmwspecificaudio_%d.wav"},
        {"name", "", audio + "Recording.wav", eRT_SpecificFolderAudio, audio + "Recording.wav"},
        {"neither", "", "", eRT_Audio, "qmwgaudio_%d.wav"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t id = -1;
        // A null observer is accepted.
        ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, nullptr, c.folder, c.file));
        EXPECT_EQ(c.type, Mic().CurrentRecordType());
        ResInfo const* const record = Store().GetResInfo(c.type, id, false);
        ASSERT_NE(nullptr, record);
        // The "neither" case expects a bare name, since eRT_Audio names are relative to the audio
        // resource folder while specific-folder names are full paths.
        char expected[128];
        std::snprintf(expected, sizeof expected, c.expected.c_str(), id);
        EXPECT_EQ(expected, record->mResName);
        Mic().StopRecord(EMSE_Stopped);
    }
    // A fresh store numbers its first specific-folder record 1, then 2, ...: the third is 3.
    std::int32_t id = -1;
    ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, nullptr, audio, ""));
    EXPECT_EQ(audio + "qmwspecificaudio_3.wav", Store().GetResInfo(eRT_SpecificFolderAudio, id, false)->mResName);
    Mic().StopRecord(EMSE_Stopped);
    // Ids are counted per type: the "neither" case made an eRT_Audio record, but none has id 3.
    EXPECT_EQ(nullptr, Store().GetResInfo(eRT_Audio, 3, false));
}

// The file a recording would write is checked whole: a WAVE file inside the
// player's folder, where the store files and deletes recordings, in a folder
// that is there. Anything else is no destination, and the recording goes to
// the music folder as one without a destination does. Either way the stop
// files the take where its record says.
TEST_F(MicrophoneTest, ARecordingWritesOnlyWhereARecordingBelongs)
{
    // title is the game's folder inside the player's folder, the place where recordings are
    // allowed.
    std::string const title = m_playerFolder + "GAME-0001/";
    std::string const playerNoSeparator = m_playerFolder.substr(0, m_playerFolder.size() - 1);
    // localData is the parent of the player's folder, where other players' folders and the
    // moved-aside folder are placed.
    std::string const localData = playerNoSeparator.substr(0, playerNoSeparator.rfind('/'));
    std::string const shared = CSystemData::Instance()->GetLocalDataPath(-2, "").raw();
    // Makes a folder named Folder.wav, so the case that names it as a file meets a folder at that
    // path.
    ASSERT_TRUE(testsupport::MakeFolders(title + "Audio/Folder.wav"));
    // Where the links below lead, each with the title's audio folder.
    for (std::string const& folder : {shared, m_device.Root() + "/"}) {
        ASSERT_TRUE(testsupport::MakeFolders(folder + "GAME-0001/Audio"));
    }
    std::string const otherPlayer = localData + "/1/GAME-0001/Audio/";
    std::string const uploads = CSystemData::Instance()->GetUploadDataPath("MusicPkg").raw();
    std::string const titleSounds = m_device.TitlePath() + "/res/Sound/";
    for (std::string const& folder : {otherPlayer, uploads + "GAME-0001/Audio/", titleSounds + "GAME-0001/Audio/"}) {
        ASSERT_TRUE(testsupport::MakeFolders(folder));
    }
    // Path() is empty when no second file system is available; the cases that need one are then
    // skipped.
    widgettest::OtherDiskFolder const disk(m_device.Root());
    // The player's folder as it stands on the device.
    enum PlayerFolder {
        kFolder,
        kMovedBeside,
        kMovedToAnotherDisk,
        kLinkToShared,
        kLinkToDeviceRoot,
        kLinkToUploads,
        kLinkToTitleSounds,
        kSharedPlayer,
    };
    struct Case {
        char const* what;
        PlayerFolder player;
        std::string folder;
        std::string file;
        std::string keep;  // a file that must stay as it is
        EResType type;     // the record made
    };
    // A case with a keep file writes "keep" into it beforehand and checks afterwards that the
    // recording did not touch it.
    Case const cases[] = {
        {"the player's folder without its separator", kFolder, playerNoSeparator, "", "", eRT_Audio},
        {"the title's save game", kFolder, "", title + "SaveGame.bin", title + "SaveGame.bin", eRT_Audio},
        {"the save game's backup", kFolder, "", title + "SaveGame.bin.bak", title + "SaveGame.bin.bak", eRT_Audio},
        {"a book's data file", kFolder, "", title + "SD-0-1/dataFile.json", title + "SD-0-1/dataFile.json", eRT_Audio},
        {"a recording by name", kFolder, "", title + "Audio/Recording.WAV", "", eRT_SpecificFolderAudio},
        {"a recording's folder", kFolder, title + "Audio/", "", "", eRT_SpecificFolderAudio},
        {"a recording by name that is a folder", kFolder, "", title + "Audio/Folder.wav", "", eRT_Audio},
        {"a recording by name in a missing folder", kFolder, "", title + "Missing/Recording.wav", "", eRT_Audio},
        {"a recording's folder that is missing", kFolder, title + "Missing/", "", "", eRT_Audio},
        {"the player's folder moved beside it and linked back", kMovedBeside, title + "Audio/", "", "",
         eRT_SpecificFolderAudio},
        {"the player's folder moved to another disk and linked back", kMovedToAnotherDisk, "",
         title + "Audio/Recording.wav", "", eRT_SpecificFolderAudio},
        {"the player's folder a link to the shared data", kLinkToShared, "", title + "Audio/Recording.wav", "",
         eRT_Audio},
        {"the player's folder a link to the device's root", kLinkToDeviceRoot, title + "Audio/", "", "", eRT_Audio},
        // Device folders behind a linked player's folder: nothing is written there.
        {"the player's folder a link into the uploads", kLinkToUploads, "", title + "Audio/Recording.wav",
         uploads + "GAME-0001/Audio/Recording.wav", eRT_Audio},
        {"the player's folder a link to the title's sounds", kLinkToTitleSounds, "", title + "Audio/Recording.wav",
         titleSounds + "GAME-0001/Audio/Recording.wav", eRT_Audio},
        {"another player's folder", kFolder, "", otherPlayer + "Recording.wav", otherPlayer + "Recording.wav",
         eRT_Audio},
        {"the shared data's folder as the current player's", kSharedPlayer, shared + "GAME-0001/Audio/", "", "",
         eRT_Audio},
    };
    StdoutCapture out;
    ASSERT_EQ(EMC_Success, Mic().OpenMic());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.keep.empty()) {
            ASSERT_TRUE(widgettest::PutText(c.keep, "keep"));
        }
        std::unique_ptr<widgettest::LinkedFolder> link;
        // Where the player's folder is moved when a case turns it into a link.
        std::string const aside = localData + "/0-moved";
        switch (c.player) {
        case kMovedBeside:
            link.reset(new widgettest::LinkedFolder(playerNoSeparator, aside, aside));
            break;
        case kMovedToAnotherDisk:
            if (disk.Path().empty()) {
                std::printf("skipped, no second file system: %s\n", c.what);
                // The skipped case is printed and nothing else runs for it.
                continue;
            }
            link.reset(new widgettest::LinkedFolder(playerNoSeparator, disk.Path() + "/0", disk.Path() + "/0"));
            break;
        case kLinkToShared:
            link.reset(new widgettest::LinkedFolder(playerNoSeparator, aside, shared));
            break;
        case kLinkToDeviceRoot:
            link.reset(new widgettest::LinkedFolder(playerNoSeparator, aside, m_device.Root()));
            break;
        case kLinkToUploads:
            link.reset(new widgettest::LinkedFolder(playerNoSeparator, aside, uploads));
            break;
        case kLinkToTitleSounds:
            link.reset(new widgettest::LinkedFolder(playerNoSeparator, aside, titleSounds));
            break;
        case kSharedPlayer:
            Reopen(static_cast<std::uint32_t>(-2));
            break;
        case kFolder:
            break;
        }
        // A link case that could not be set up stops the test rather than testing an ordinary
        // folder.
        ASSERT_TRUE(!link || link->Made());
        std::int32_t id = -1;
        ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, nullptr, c.folder, c.file));
        EXPECT_EQ(c.type, Mic().CurrentRecordType());
        ResInfo const* const record = Store().GetResInfo(c.type, id, false);
        ASSERT_NE(nullptr, record);
        // eRT_Audio names are joined to the audio folder; specific-folder names are already full
        // paths.
        std::string const written =
            c.type == eRT_Audio ? Store().GetResFolder(eRT_Audio) + record->mResName : record->mResName;
        PlatformControl::AdvanceClock(500);
        Mic().StopRecord(EMSE_Stopped);
        // The record must still exist after the stop, so the take was filed under the type the
        // start chose.
        ASSERT_NE(nullptr, Store().GetResInfo(c.type, id, false)) << "filed";
        EXPECT_EQ(44u + 16000u, testsupport::ReadFile(written).size()) << written;
        if (!c.keep.empty()) {
            EXPECT_EQ("keep", widgettest::FileText(c.keep));
        }
        if (c.type == eRT_Audio) {
            // A refused destination leaves no folder or file name on the microphone and no
            // specific-folder record under the same id.
            EXPECT_TRUE(Mic().FolderPath().empty() && Mic().AudioFileName().empty());
            EXPECT_EQ(nullptr, Store().GetResInfo(eRT_SpecificFolderAudio, id, false)) << "no record left behind";
        }
        if (c.player == kSharedPlayer) {
            Reopen(0);
        }
    }
    // The take written through the link to the other disk must be back at the title path once the
    // link object is gone.
    if (!disk.Path().empty()) {
        EXPECT_EQ(44u + 16000u, testsupport::ReadFile(title + "Audio/Recording.wav").size())
            << "written through the link, moved back with the folder";
    }
    // Joining the folder without its separator would put qmwspecificaudio_1.wav beside the
    // player's folder; that file must not appear, and the refusal is logged exactly once.
    EXPECT_FALSE(Exists(playerNoSeparator + "qmwspecificaudio_1.wav"));
    EXPECT_EQ(1, widgettest::Count(out.Lines(), "Microphone::StartRecord(): not a recording's place in the player's "
                                                "folder, ignored: " + playerNoSeparator + "qmwspecificaudio_1.wav"));
}

// A player's folder that is a link is judged by where it and the device's
// other folders lead, wherever Upload/ and LocalData/ stand: in place,
// moved beside the others or to another disk it takes the take at the
// game's name; led into any other folder of the device, nothing is written
// there and the take is filed in the music folder. The start asks this of
// a folder linked before it, the stop's move of one linked during the take.
TEST_F(MicrophoneTest, ALinkedPlayersFolderTakesTheTakeOnlyWhereNoOtherDeviceFolderLies)
{
    using widgettest::PlayerFolderCase;
    // The player's folder without its trailing separator, which is the path LinkedDevice replaces
    // with a link.
    std::string const player = m_playerFolder.substr(0, m_playerFolder.size() - 1);
    std::string const file = m_playerFolder + "GAME-0001/Audio/Recording.wav";
    std::string const music = m_manager.GetArchiver()->mMusicPath;
    std::string const refusedAtStart =
        "Microphone::StartRecord(): not a recording's place in the player's folder, ignored: " + file;
    std::string const refusedAtStop =
        "Microphone::StopRecord(): the take could not be filed at " + file + ", it goes to the music folder";
    {
        StdoutCapture quiet;
        ASSERT_EQ(EMC_Success, Mic().OpenMic());
    }
    // Every moved layout is crossed with every player-folder case, and each is linked before the
    // start and again during the take: 2 runs per pair.
    for (widgettest::MovedFolder const moved : widgettest::kMovedFolders) {
        for (PlayerFolderCase const& c : widgettest::kPlayerFolderCases) {
            for (bool const duringTheTake : {false, true}) {
                std::string const what = widgettest::Describe(moved) + ", the player's folder " + c.what +
                                         (duringTheTake ? ", linked during the take" : ", linked before the start");
                SCOPED_TRACE(what);
                StdoutCapture out;
                widgettest::LinkedDevice device(m_device.Root(), player, moved);
                // Setups needing a second file system, or a link the device cannot make, are
                // skipped with a printed line.
                if (!device.Ready() || !device.CanLink(c.leads)) {
                    std::printf("skipped, no second file system: %s\n", what.c_str());
                    continue;
                }
                ASSERT_TRUE(testsupport::MakeFolders(m_playerFolder + "GAME-0001/Audio"));
                // Where the link leads holds the title's audio folder, and a
                // recording (another player's, say) where it is no place of ours.
                auto const link = [&device, &c]() {
                    // When the place the link leads to is not one of ours (records false), a
                    // "keep" recording is planted there so any overwrite would show.
                    if (!device.LinkPlayer(c.leads)) {
                        return false;
                    }
                    std::string const audio = device.Leads() + "/GAME-0001/Audio/";
                    return testsupport::MakeFolders(audio) &&
                           (c.records || widgettest::PutText(audio + "Recording.wav", "keep"));
                };
                if (!duringTheTake) {
                    ASSERT_TRUE(link());
                }
                std::int32_t id = -1;
                ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, nullptr, "", file));
                // A link made during the take is not seen at the start, so the start still takes
                // the destination; only a refused link made before the start falls back to
                // eRT_Audio.
                EXPECT_EQ(c.records || duringTheTake ? eRT_SpecificFolderAudio : eRT_Audio, Mic().CurrentRecordType());
                PlatformControl::AdvanceClock(500);
                if (duringTheTake) {
                    ASSERT_TRUE(link());
                }
                Mic().StopRecord(EMSE_Stopped);
                Lines const lines = out.Lines();
                EResType const type = Mic().CurrentRecordType();
                // LastFiledRes is read because the stop may file the take under another type than
                // the start chose; the type is read again after the stop for the same reason.
                ResInfo const* const record = Store().GetResInfo(type, Mic().LastFiledRes(), false);
                ASSERT_NE(nullptr, record) << "the take is kept";
                std::string const written = type == eRT_Audio ? music + record->mResName : record->mResName;
                EXPECT_EQ(44u + 16000u, testsupport::ReadFile(written).size()) << written;
                // Whichever way the take was filed, the temporary capture file is gone.
                EXPECT_FALSE(Exists(Store().temporaryAudioName()));
                std::string const audio = device.Leads() + "/GAME-0001/Audio/";
                if (c.records) {
                    EXPECT_EQ(eRT_SpecificFolderAudio, type);
                    EXPECT_EQ(file, written);
                    EXPECT_EQ(44u + 16000u, testsupport::ReadFile(audio + "Recording.wav").size()) << "where it leads";
                } else {
                    EXPECT_EQ(eRT_Audio, type);
                    // find returning 0 means the written path begins with the music folder's
                    // qmwgaudio_ prefix.
                    EXPECT_EQ(0u, written.find(music + "qmwgaudio_")) << written;
                    EXPECT_EQ("keep", widgettest::FileText(audio + "Recording.wav"));
                    std::error_code error;
                    // The error_code form keeps a missing folder from throwing; only the planted
                    // "keep" file may be there.
                    auto const entries = std::distance(std::filesystem::directory_iterator(audio, error),
                                                       std::filesystem::directory_iterator());
                    EXPECT_EQ(1, entries) << "nothing else written where the link leads";
                }
                bool const refused = !c.records;
                // A refusal is logged once, by the start when the link came first or by the stop
                // when the link came during the take, never by both.
                EXPECT_EQ(refused && !duringTheTake ? 1 : 0, widgettest::Count(lines, refusedAtStart));
                EXPECT_EQ(refused && duringTheTake ? 1 : 0, widgettest::Count(lines, refusedAtStop));
                // The title's folder is removed where the link led, so the next combination starts
                // empty there.
                testsupport::RemoveTree(device.Leads() + "/GAME-0001");
            }
        }
    }
}

// The start takes the destination, then the destination fails before the
// stop: the take is kept all the same, in the music folder as one without a
// destination, and LastFiledRes names its record. Only a take the music
// folder cannot hold either is dropped, and the capture that holds it stays
// (and is named) until the next recording. Root ignores a folder's write
// bit, so the read-only row only runs for other users.
TEST_F(MicrophoneTest, ATakeItsDestinationCannotHoldIsFiledInTheMusicFolder)
{
    widgettest::OtherDiskFolder const disk(m_device.Root());
    std::string const playerNoSeparator = m_playerFolder.substr(0, m_playerFolder.size() - 1);
    std::string const audio = m_playerFolder + "GAME-0001/Audio/";
    std::string const music = m_manager.GetArchiver()->mMusicPath;
    // 251 characters plus ".wav" make 255 bytes.
    std::string const longName = std::string(251, 'r') + ".wav";  // 255 bytes, as long as a name may be
    enum During { kNothing, kFolderRemoved, kFolderAtTheName, kWriteBitOff, kMusicFolderGoneToo, kMusicNameTaken };
    struct Case {
        char const* what;
        bool onAnotherDisk;  // the player's folder moved there and linked back
        std::string file;
        During during;
        EResType filed;  // eRT_Invalid: dropped
    };
    Case const cases[] = {
        {"a long name on this disk", false, audio + longName, kNothing, eRT_SpecificFolderAudio},
        {"a long name on another disk", true, audio + longName, kNothing, eRT_SpecificFolderAudio},
        {"the folder removed during the take", false, audio + "Recording.wav", kFolderRemoved, eRT_Audio},
        {"a folder put at the name during the take", false, audio + "Recording.wav", kFolderAtTheName, eRT_Audio},
        {"a folder at the name on another disk: the copy cannot take it", true, audio + "Recording.wav",
         kFolderAtTheName, eRT_Audio},
        {"the folder's write bit turned off", false, audio + "Recording.wav", kWriteBitOff, eRT_Audio},
        {"the music folder gone too: nothing captured", false, audio + "Recording.wav", kMusicFolderGoneToo,
         eRT_Invalid},
        {"no destination, a folder put at its name in the music folder: the capture stays", false, "",
         kMusicNameTaken, eRT_Invalid},
    };
    {
        StdoutCapture quiet;
        ASSERT_EQ(EMC_Success, Mic().OpenMic());
    }
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        StdoutCapture out;
        // Root ignores the write bit, so that row is skipped when running as root; rows needing
        // another disk are skipped without one.
        if ((c.onAnotherDisk && disk.Path().empty()) || (c.during == kWriteBitOff && ::geteuid() == 0)) {
            std::printf("skipped here: %s\n", c.what);
            continue;
        }
        ASSERT_TRUE(testsupport::MakeFolders(audio));
        std::unique_ptr<widgettest::LinkedFolder> link;
        if (c.onAnotherDisk) {
            link.reset(new widgettest::LinkedFolder(playerNoSeparator, disk.Path() + "/0", disk.Path() + "/0"));
            ASSERT_TRUE(link->Made());
        }
        std::int32_t id = -1;
        // Each case first shows that the start accepted the destination; the failure only comes
        // during the take.
        ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, nullptr, "", c.file));
        ASSERT_EQ(c.file.empty() ? eRT_Audio : eRT_SpecificFolderAudio, Mic().CurrentRecordType())
            << "taken at the start";
        PlatformControl::AdvanceClock(500);
        switch (c.during) {
        case kFolderRemoved:
            testsupport::RemoveTree(audio);
            break;
        case kFolderAtTheName:
            ASSERT_TRUE(testsupport::MakeFolders(c.file));
            break;
        case kWriteBitOff:
            // 0555 removes the write bits from the audio folder while keeping it readable.
            ASSERT_EQ(0, ::chmod(audio.c_str(), 0555));
            break;
        case kMusicFolderGoneToo:
            testsupport::RemoveTree(audio);
            testsupport::RemoveTree(music);
            break;
        case kMusicNameTaken:
            // Makes a folder with the name the eRT_Audio record was given, so the take cannot be
            // moved onto it.
            ASSERT_TRUE(testsupport::MakeFolders(music + Store().GetResInfo(eRT_Audio, id, false)->mResName));
            break;
        case kNothing:
            break;
        }
        Mic().StopRecord(EMSE_Stopped);
        Lines const lines = out.Lines();
        ::chmod(audio.c_str(), 0755);
        // Whenever the take was not filed at its destination, no specific-folder record may point
        // at a file that isn't there.
        if (c.filed != eRT_SpecificFolderAudio) {
            EXPECT_EQ(nullptr, Store().GetResInfo(eRT_SpecificFolderAudio, id, false)) << "none naming a missing file";
        }
        ResID const filed = Mic().LastFiledRes();
        if (c.filed == eRT_Invalid) {
            // A dropped take leaves LastFiledRes at -1 and logs that nothing was recorded.
            EXPECT_EQ(-1, filed);
            EXPECT_EQ(1, widgettest::Count(lines, "Microphone::StopRecord(): the take could not be filed, nothing "
                                                  "was recorded"));
            // The music folder removed by the "gone too" case is made again for the following
            // cases.
            ASSERT_TRUE(testsupport::MakeFolders(music));
        } else {
            EXPECT_EQ(c.filed, Mic().CurrentRecordType());
            ResInfo const* const record = Store().GetResInfo(c.filed, filed, false);
            ASSERT_NE(nullptr, record);
            std::string const file = c.filed == eRT_Audio ? music + record->mResName : record->mResName;
            // A take moved to the music folder is named qmwgaudio_ followed by the filed id; a
            // take kept at its destination keeps the case's file name.
            EXPECT_EQ(c.filed == eRT_Audio ? music + "qmwgaudio_" + std::to_string(filed) + ".wav" : c.file, file);
            EXPECT_EQ(44u + 16000u, testsupport::ReadFile(file).size()) << file;
            EXPECT_EQ(c.filed == eRT_Audio ? 1 : 0,
                      widgettest::Count(lines, "Microphone::StopRecord(): the take could not be filed at " + c.file +
                                                   ", it goes to the music folder"));
        }
        std::string const capture = Store().temporaryAudioName();
        // Only the case with a folder at the music name keeps the capture and logs that it stays
        // until the next recording.
        bool const captureStays = c.during == kMusicNameTaken;
        EXPECT_EQ(captureStays, Exists(capture));
        EXPECT_EQ(captureStays ? 1 : 0, widgettest::Count(lines, "Microphone::StopRecord(): the capture stays in " +
                                                                      capture + " until the next recording"));
        if (captureStays) {
            EXPECT_EQ(nullptr, Store().GetResInfo(eRT_Audio, id, false)) << "none naming a missing file";
            EXPECT_EQ(44u + 16000u, testsupport::ReadFile(capture).size());
            // The folder planted at the music name is removed, so it cannot block later cases.
            testsupport::RemoveTree(music + "qmwgaudio_" + std::to_string(id) + ".wav");
        }
        // The link is dropped before the audio folder is removed, so each case starts from the
        // player's own folder.
        link.reset();
        testsupport::RemoveTree(audio);
    }
}

// A new recording never writes over a file no record lists: its id is one
// whose file is not in its folder (a link leading nowhere counts), also when
// the counter is at its last id.
TEST_F(MicrophoneTest, ANewRecordingTakesAnIdWhoseFileIsNotInItsFolder)
{
    std::string const audio = m_playerFolder + "GAME-0001/Audio/";
    // Files 1 and 2 are listed by no record, and 3 is a link to a file that does not exist; the
    // new recording must skip all three.
    ASSERT_TRUE(widgettest::PutText(audio + "qmwspecificaudio_1.wav", "unlisted"));
    ASSERT_TRUE(widgettest::PutText(audio + "qmwspecificaudio_2.wav", "unlisted"));
    ASSERT_EQ(0, ::symlink((audio + "gone.wav").c_str(), (audio + "qmwspecificaudio_3.wav").c_str()));
    StdoutCapture out;
    ASSERT_EQ(EMC_Success, Mic().OpenMic());
    // Runs once with the counter at 0 and once at 0x7FFFFFFF, the largest int32; both runs expect
    // id 4.
    for (std::uint32_t counter : {0u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(counter);
        // The list is emptied and the counter set, so only the files on disk can make an id
        // unusable.
        Store().GetResInfoList(eRT_SpecificFolderAudio).clear();
        Store().RefreshMaxIdIndex(eRT_SpecificFolderAudio, static_cast<std::int32_t>(counter));
        std::int32_t id = -1;
        ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, nullptr, audio, ""));
        EXPECT_EQ(4, id);
        EXPECT_EQ(audio + "qmwspecificaudio_4.wav", Store().GetResInfo(eRT_SpecificFolderAudio, id, false)->mResName);
        Mic().StopRecord(EMSE_Stopped);
        EXPECT_EQ("unlisted", widgettest::FileText(audio + "qmwspecificaudio_1.wav"));
        EXPECT_EQ("unlisted", widgettest::FileText(audio + "qmwspecificaudio_2.wav"));
        struct stat link;
        // lstat is used because stat would fail on the dangling link; the link must still be a
        // link after the recording.
        EXPECT_TRUE(::lstat((audio + "qmwspecificaudio_3.wav").c_str(), &link) == 0 && S_ISLNK(link.st_mode));
        // Removing file 4 makes id 4 free again for the second round.
        ASSERT_EQ(0, std::remove((audio + "qmwspecificaudio_4.wav").c_str()));
    }
}

TEST_F(MicrophoneTest, AStopFilesTheCaptureThenTellsTheObserver)
{
    std::string const target = m_playerFolder + "GAME-0001/Audio/Recording.wav";
    ASSERT_TRUE(testsupport::MakeFolders(m_playerFolder + "GAME-0001/Audio"));
    Observer observer(&Store());
    StdoutCapture out;
    ASSERT_EQ(EMC_Success, Mic().OpenMic());
    std::int32_t id = -1;
    ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, &observer, "", target));
    PlatformControl::AdvanceClock(1000);
    // Until the stop the take is held in the capture file, not at the target.
    EXPECT_FALSE(Exists(target));
    EXPECT_EQ(EMC_Success, Mic().StopRecord(EMSE_Stopped));
    Lines const lines = out.Lines();

    ASSERT_EQ(std::vector<EMicStateEvent>{EMSE_Stopped}, observer.events);
    // By the time the observer was told, the store's operation had already ended.
    EXPECT_TRUE(observer.checkFileGone);  // the protected operation had ended
    EXPECT_EQ(Microphone::EMS_Idle, Mic().GetMicState());
    EXPECT_EQ(-1, Mic().GetCurrentAudioRes());
    // 1000 ms of clock gives 32000 data bytes, twice the 500 ms takes of the other tests.
    EXPECT_EQ(44u + 32000u, testsupport::ReadFile(target).size());
    EXPECT_FALSE(Exists(Store().temporaryAudioName()));
    EXPECT_TRUE(InOrder(lines, {"---------KvMicrophone::OnStartRecord---------",
                                "---------KvMicrophone::OnStartRecord---------END", "Microphone::StopRecord",
                                "---------KvMicrophone::OnStopRecord---------"}));

    // Saved before the file moved: a new store reads the record back.
    MediaCenter again(&m_manager);
    again.Initialize();
    again.InitResInfo(eRT_SpecificFolderAudio, "");
    ASSERT_NE(nullptr, again.GetResInfo(eRT_SpecificFolderAudio, id, false));
    EXPECT_EQ(target, again.GetResInfo(eRT_SpecificFolderAudio, id, false)->mResName);

    // Idle: only the line, no store, no observer.
    StdoutCapture idle;
    // A stop while idle still returns success and prints its one line, but touches neither store
    // nor observer.
    EXPECT_EQ(EMC_Success, Mic().StopRecord(EMSE_Stopped));
    EXPECT_EQ(Lines{"Microphone::StopRecord"}, idle.Lines());
    EXPECT_EQ(1u, observer.events.size());
}

TEST_F(MicrophoneTest, CloseStopsARecordingButLeavesAPausedOne)
{
    Observer observer;
    StdoutCapture out;
    ASSERT_EQ(EMC_Success, Mic().OpenMic());
    // A null id pointer is accepted by the start.
    ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, nullptr, &observer, "", ""));
    // Closing while recording stops the take and sends EMSE_Stopped once.
    Mic().CloseMic();
    EXPECT_EQ(std::vector<EMicStateEvent>{EMSE_Stopped}, observer.events);
    EXPECT_FALSE(Mic().IsValid());

    ASSERT_EQ(EMC_Success, Mic().OpenMic());
    ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, nullptr, &observer, "", ""));
    ASSERT_EQ(EMC_Success, Mic().pauseRecord());
    // Closing while paused sends no event; the state stays EMS_Paused and the last capture stays
    // paused.
    Mic().CloseMic();
    EXPECT_EQ(1u, observer.events.size());
    EXPECT_EQ(Microphone::EMS_Paused, Mic().GetMicState());
    EXPECT_EQ(PlatformControl::AudioCaptureState::Paused, PlatformControl::GetAudioCaptures().back().state);
}

TEST_F(MicrophoneTest, TheMicrophoneGoneMidRecordingIsFiledOnTheNextFrame)
{
    Observer observer;
    StdoutCapture out;
    ASSERT_EQ(EMC_Success, Mic().OpenMic());
    std::int32_t id = -1;
    ASSERT_EQ(EMC_Success, Mic().StartRecord(5.0f, &id, &observer, "", ""));
    PlatformControl::AdvanceClock(500);

    // Notifying with state 1 while the camera is present stops nothing.
    PlatformControl::NotifyUSBDeviceChange(1, 2, 3);  // still present: nothing stops
    PlatformControl::SetCameraPresent(false);
    PlatformControl::NotifyUSBDeviceChange(0, 2, 3);
    // The notice with state 0 only records that the device is gone; no event is sent and the state
    // stays EMS_Recording.
    EXPECT_TRUE(observer.events.empty());  // noted on the USB thread, not carried out there
    EXPECT_EQ(Microphone::EMS_Recording, Mic().GetMicState());

    // The next Update performs the stop, sending EMSE_DeviceLost and filing the take.
    m_manager.Update(0.05f);
    Lines const lines = out.Lines();
    EXPECT_EQ(std::vector<EMicStateEvent>{EMSE_DeviceLost}, observer.events);
    EXPECT_EQ(Microphone::EMS_Idle, Mic().GetMicState());
    // A take without a destination is filed in the music folder as qmwgaudio_ followed by its id.
    std::string const file = m_manager.GetArchiver()->mMusicPath + "qmwgaudio_" + std::to_string(id) + ".wav";
    EXPECT_EQ(44u + 16000u, testsupport::ReadFile(file).size());
    EXPECT_TRUE(InOrder(lines, {"[KvMicrophone][USB_Notify] State 1, Driver 2, Supports 3 ",
                                "[KvMicrophone][USB_Notify] Process complete.",
                                "[KvMicrophone][USB_Notify] State 0, Driver 2, Supports 3 ",
                                "[KvMicrophone][USB_Notify] Stop microphone works.",
                                "[KvMicrophone][USB_Notify] Process complete.", "Microphone::StopRecord"}));
    // Only the state 0 notice prints the stop line, and only once.
    EXPECT_EQ(1, widgettest::Count(lines, "[KvMicrophone][USB_Notify] Stop microphone works."));

    // Gone while idle: the lines, nothing filed.
    m_manager.Update(0.05f);
    StdoutCapture idle;
    PlatformControl::NotifyUSBDeviceChange(0, 0, 0);
    m_manager.Update(0.05f);
    EXPECT_TRUE(InOrder(idle.Lines(), {"[KvMicrophone][USB_Notify] Stop microphone works.",
                                       "[KvMicrophone][USB_Notify] Process complete.", "Microphone::StopRecord"}));
    // Losing the device while idle logs the lines and the stop, but sends no new event.
    EXPECT_EQ(1u, observer.events.size());
}

}  // namespace
