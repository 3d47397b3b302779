/*
 * Exercises the record-voice scene end to end through taps, key presses and frames. It covers the
 * entry prompt, the five button sets, recording up to the limit, stop, playback with pause, resume
 * and seeking, the back paths, a lost microphone, and where each take is filed and which path
 * comes back in "filename". RecordVoiceScenes adds helpers that reach the ready state, read the
 * panel as a list of looks, start and finish takes, and check the back ending. Results come from
 * the scene's accessors, the platform stub's audio and capture logs, the files on disk and the
 * parameter object after Exit.
 */
#include "tests/widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceSceneFixture.h"

#include "platform/SystemData.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/WaveWriter.h"
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/Sound/AudioDevice.h"
#include "widget/Src/YGUI/YGUIControl.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RawImageProgressBar.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>

#include <unistd.h>

namespace {

using widgettest::InOrder;
using widgettest::RecordVoiceSceneTest;
using widgettest::StdoutCapture;

// The landscape panel at its default place (0, 0): the buttons' middles.
const int kRecordX = 24;
// Each x is the button's left edge from the panel layout plus 22: 2, 258 and 306.
const int kPlayX = 280;
const int kBackX = 328;
const int kButtonY = 35;
// The time bar: the record button + (48, 16), 200 pixels long.
const int kBarX = 50;
// kBarX is record's 2 + 48 and kBarY is its 2 + 16; across 200 pixels, each pixel is 0.5 % of the
// bar.
const int kBarY = 18;

// This order is the order of the Looks() entries the tests compare against.
char const* const kPanel[] = {"back", "play", "stop", "record", "pause", "bar_red", "mic_time_flat"};

class RecordVoiceScenes : public RecordVoiceSceneTest {
protected:
    // Started, and the page has come in: presses count.
    void StartReady()
    {
        Start();
        Frames(15);
    }
    std::vector<std::string> Looks()
    {
        std::vector<std::string> looks;
        for (char const* name : kPanel) {
            std::string look = Look(name);
            if (std::string(name) == "bar_red" || std::string(name) == "mic_time_flat") {
                look.pop_back();  // pictures take no input: only whether they show
            }
            // Entries read like "play V+" or "bar_red H".
            looks.push_back(std::string(name) + " " + look);
        }
        return looks;
    }
    // Taps record and runs the frames until the recording has begun.
    void BeginRecording()
    {
        Tap(kRecordX, kButtonY);
        // A failed ASSERT here returns from this helper only, so the calling test goes on after
        // it.
        ASSERT_TRUE(FramesUntil([&] { return Scene().RecordState() == ERS_Recording; }, 20));
    }
    AudioDevice& Audio() { return *m_manager->GetAudioDevice(); }
    // Records one take (duringTake runs while it is recorded), stops it and
    // exits: the path written back.
    std::string RecordATake(std::function<void()> const& duringTake = nullptr)
    {
        StartReady();
        BeginRecording();
        // Ten frames, 0.5 s, of take.
        Frames(10);
        if (duringTake) {
            duringTake();
        }
        // The stop button lies where record was, so this tap stops the take.
        Tap(kRecordX, kButtonY);
        EXPECT_EQ(ERS_PlayEnd, Scene().RecordState());
        Exit();
        // Exit writes the take's path into "filename"; the tests expect it empty when nothing was
        // filed.
        return m_params->GetRoot()["filename"].asString().raw();
    }
    // Back was pressed: its sound plays, then the widget is finished with the scene still there.
    void ExpectBackEnds()
    {
        EXPECT_TRUE(Scene().IsBackPressed());
        EXPECT_EQ(1, Plays("res/Sound/SFX_BACK.wav"));
        // The back sound plays first; the game counts as finished only after more frames have run.
        EXPECT_EQ(0, m_manager->IsGameFinished());
        ASSERT_TRUE(FramesUntil([&] { return m_manager->IsGameFinished() != 0; }, 10));
        EXPECT_FALSE(IsPlaying("res/Sound/SFX_BACK.wav"));
        // The scene stays the one being ticked: finishing does not pop it.
        EXPECT_EQ(&Scene(), m_manager->GetMicrophoneState()->GetCurrentTickScene());
    }
};

TEST_F(RecordVoiceScenes, EntryPromptsToRecordWithTheRecordButtonMarked)
{
    Start();
    Frames(1);
    EXPECT_EQ(1, Plays("res/Sound/HL_ToRecord.wav"));
    EXPECT_TRUE(IsPlaying("res/Sound/HL_ToRecord.wav"));
    // The record button carries the focus mark while the prompt plays.
    EXPECT_EQ(1, Control("record").GetFocusMark());
    EXPECT_EQ((std::vector<std::string>{"back V+", "play V-", "stop H-", "record V+", "pause H-", "bar_red H",
                                        "mic_time_flat V"}),
              Looks());
    // The prompt gets at most 40 frames, 2 s, to end; the extra frame lets the scene react.
    ASSERT_TRUE(FramesUntil([&] { return !IsPlaying("res/Sound/HL_ToRecord.wav"); }, 40));
    Frames(1);
    EXPECT_EQ(0, Control("record").GetFocusMark());
    EXPECT_EQ(EPS_Idle, Scene().PromptState());
    EXPECT_EQ(ERS_Ready, Scene().RecordState());  // the first update opened the microphone
}

TEST_F(RecordVoiceScenes, ACallersWaveFileOffersPlaybackWithoutThePrompt)
{
    CallersRecording(2);
    Start();
    EXPECT_TRUE(Scene().HasPlayableFile());
    // Two seconds of 16 kHz samples, 32000 in all, give a total of 2.0.
    EXPECT_FLOAT_EQ(2.0f, Scene().TotalTime());
    // With a playable file, entry plays no record prompt.
    EXPECT_EQ(0, Plays("res/Sound/HL_ToRecord.wav"));
    EXPECT_EQ((std::vector<std::string>{"back V+", "play V+", "stop H-", "record V+", "pause H-", "bar_red H",
                                        "mic_time_flat V"}),
              Looks());
}

TEST_F(RecordVoiceScenes, AWaveFileOfAnotherPlayerIsNoDestination)
{
    // The same title's folder, but for player 1 rather than player 0, whose folder AudioFolder
    // gives.
    std::string const other = CSystemData::Instance()->GetLocalDataPath(1, "GAME-0001").raw() + "Audio/";
    ASSERT_TRUE(testsupport::MakeFolders(other));
    ASSERT_TRUE(
        testsupport::WriteFile(other + "Recording.wav", testsupport::PcmWave(std::vector<std::int16_t>(16000, 1000))));
    m_params->GetRoot()["folderpath"] = other;
    m_params->GetRoot()["audiofilename"] = other + "Recording.wav";
    Start();
    Frames(1);
    EXPECT_FALSE(Scene().HasPlayableFile());
    EXPECT_EQ(1, Plays("res/Sound/HL_ToRecord.wav"));
    Exit();
    // No take was recorded and the caller's file was not accepted, so "filename" comes back empty.
    EXPECT_EQ("", m_params->GetRoot()["filename"].asString().raw());
}

// The player's local audio folder, outside any title's: the recording goes
// there and its path comes back; the store lists it and would delete it again.
TEST_F(RecordVoiceScenes, ThePlayersOwnAudioFolderTakesTheRecording)
{
    std::string const folder = CSystemData::Instance()->GetLocalDataPath(0, "").raw() + "Audio/";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    m_params->GetRoot()["folderpath"] = folder;
    m_params->GetRoot()["audiofilename"] = folder + "Recording.wav";
    StartReady();
    BeginRecording();
    // The id is read while recording so the later store can be asked for the same record.
    ResID const id = Scene().RecordResID();
    Frames(10);
    Tap(kRecordX, kButtonY);
    EXPECT_EQ(ERS_PlayEnd, Scene().RecordState());
    Exit();
    EXPECT_EQ(folder + "Recording.wav", m_params->GetRoot()["filename"].asString().raw());
    EXPECT_TRUE(std::ifstream(folder + "Recording.wav").good());
    // The next start's store.
    KvArchive archive;
    archive.Initialize(4);
    widgettest::StoreOwner owner(&archive);
    MediaCenter store(&owner);
    store.Initialize();
    store.InitResInfo(eRT_SpecificFolderAudio, "");
    // The record is found again under the id it had while recording.
    ASSERT_NE(nullptr, store.GetResInfo(eRT_SpecificFolderAudio, id, false));
    EXPECT_EQ(folder + "Recording.wav", store.GetResInfo(eRT_SpecificFolderAudio, id, false)->mResName);
    // Deleting the record removes its file too.
    store.DeleteRes(eRT_SpecificFolderAudio, id, false);
    EXPECT_FALSE(std::ifstream(folder + "Recording.wav").good());
    archive.Destroy();
}

// The player's folder given without its closing separator would put the
// recording beside it: no destination, so the take goes to the music folder.
TEST_F(RecordVoiceScenes, ThePlayersFolderWithoutItsSeparatorIsNoDestination)
{
    std::string const player = CSystemData::Instance()->GetLocalDataPath(0, "").raw();
    std::string const folder = player.substr(0, player.size() - 1);
    m_params->GetRoot()["folderpath"] = folder;
    std::string const music = CSystemData::Instance()->GetLocalDataPath(-2, "Music").raw();
    std::string const name = RecordATake();
    // The take lands under player −2's music folder with the "qmwgaudio_" prefix.
    EXPECT_EQ(0u, name.find(music + "qmwgaudio_")) << name;
    EXPECT_TRUE(std::ifstream(name).good());
    // Nothing is written beside the player's folder under the folder-audio name.
    EXPECT_FALSE(std::ifstream(folder + "qmwspecificaudio_1.wav").good());
}

// The game's save game named as the recording: no destination name, so the
// take goes to the folder beside it and the save game stays.
TEST_F(RecordVoiceScenes, TheSaveGameIsNoDestination)
{
    std::string const folder = CSystemData::Instance()->GetLocalDataPath(0, "GAME-0001").raw();
    // The content "save" is checked after the take to show the file was not overwritten.
    ASSERT_TRUE(widgettest::PutText(folder + "SaveGame.bin", "save"));
    m_params->GetRoot()["folderpath"] = folder;
    m_params->GetRoot()["audiofilename"] = folder + "SaveGame.bin";
    std::string const name = RecordATake();
    // The take gets a "qmwspecificaudio_" name inside the same folder.
    EXPECT_EQ(0u, name.find(folder + "qmwspecificaudio_")) << name;
    EXPECT_TRUE(std::ifstream(name).good());
    EXPECT_EQ("save", widgettest::FileText(folder + "SaveGame.bin"));
}

TEST_F(RecordVoiceScenes, TheFiveButtonSets)
{
    struct Case {
        char const* what;
        // A pointer to the scene member that shows the set.
        void (RecordVoiceScene::*push)();
        std::vector<std::string> looks;
    };
    Case const cases[] = {
        {"recording", &RecordVoiceScene::PushRecordingUI,
         {"back V-", "play V-", "stop V+", "record H-", "pause H-", "bar_red V", "mic_time_flat V"}},
        {"playing", &RecordVoiceScene::PushPlayingUI,
         {"back V-", "play H-", "stop V+", "record H-", "pause V+", "bar_red H", "mic_time_flat V"}},
        {"paused", &RecordVoiceScene::PushPauseUI,
         {"back V+", "play V+", "stop H-", "record V+", "pause H-", "bar_red H", "mic_time_flat V"}},
        {"ready to play", &RecordVoiceScene::PushReadyPlayUI,
         {"back V+", "play V+", "stop H-", "record V+", "pause H-", "bar_red H", "mic_time_flat V"}},
        {"ready", &RecordVoiceScene::PushReadyUI,
         {"back V+", "play V-", "stop H-", "record V+", "pause H-", "bar_red H", "mic_time_flat V"}},
    };
    StartReady();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A focus mark left on a control the set enables is cleared where the set says so.
        for (char const* name : {"play", "record", "pause", "stop"}) {
            // Marking all four first shows which marks each set clears.
            Control(name).MarkFocus(1);
        }
        (Scene().*c.push)();
        EXPECT_EQ(c.looks, Looks());
    }
    // The calls' order decides the marks: ready-to-play clears play and record before enabling them.
    Scene().PushPauseUI();
    Control("play").MarkFocus(1);
    Control("record").MarkFocus(1);
    Scene().PushReadyPlayUI();
    EXPECT_EQ(0, Control("play").GetFocusMark());
    EXPECT_EQ(0, Control("record").GetFocusMark());
    // The playing set clears the marks of pause and stop while it enables them.
    Scene().PushPlayingUI();
    EXPECT_EQ(0, Control("pause").GetFocusMark());
    EXPECT_EQ(0, Control("stop").GetFocusMark());
}

TEST_F(RecordVoiceScenes, RecordStopsThePromptThenRecordsAfterItsSoundUntilTheLimit)
{
    // A recording limit of five seconds.
    m_params->GetRoot()["limittime"] = 5;
    Start();
    // Twelve frames, 0.6 s, with the prompt still playing.
    Frames(12);
    ASSERT_TRUE(IsPlaying("res/Sound/HL_ToRecord.wav"));
    {
        StdoutCapture out;
        TouchDown(kRecordX, kButtonY);
        // The press alone, before any release, prints and moves the prompt state to
        // EPS_RecordSound.
        EXPECT_TRUE(InOrder(out.Lines(), {"record!"}));
    }
    EXPECT_EQ(EPS_RecordSound, Scene().PromptState());
    TouchUp();
    // The release stops the prompt and starts the record sound, but no microphone capture has
    // begun yet.
    EXPECT_FALSE(IsPlaying("res/Sound/HL_ToRecord.wav"));
    EXPECT_EQ(1, Plays("res/Sound/SFX_RECORD.wav"));
    EXPECT_NE(ERS_Recording, Scene().RecordState());
    EXPECT_TRUE(PlatformControl::GetAudioCaptures().empty());
    // Presses while the record sound plays are ignored.
    Tap(kBackX, kButtonY);
    EXPECT_FALSE(Scene().IsBackPressed());
    // Recording begins only after the record sound ends, within 10 frames.
    ASSERT_TRUE(FramesUntil([&] { return Scene().RecordState() == ERS_Recording; }, 10));
    EXPECT_FALSE(IsPlaying("res/Sound/SFX_RECORD.wav"));
    EXPECT_EQ(1u, PlatformControl::GetAudioCaptures().size());
    // A record id is taken as soon as recording begins.
    EXPECT_NE(-1, Scene().RecordResID());
    EXPECT_TRUE(Scene().IsRecording());
    EXPECT_EQ((std::vector<std::string>{"back V-", "play V-", "stop V+", "record H-", "pause H-", "bar_red V",
                                        "mic_time_flat V"}),
              Looks());

    // The limit: the stop is asked for on the first update at 5.1 s or more ...
    float before = Scene().CurrentTime();
    // before keeps the time of the last update that had not yet asked for the stop, so before and
    // atStop bracket the moment the limit is crossed.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (Scene().IsStopRequested()) {
                return true;
            }
            before = Scene().CurrentTime();
            return false;
        },
        120));
    float const atStop = Scene().CurrentTime();
    // The threshold checked is the limit + 0.1: before is under 5.1 and atStop is at or over it.
    EXPECT_LT(before, 5.0f + 0.1f);
    EXPECT_GE(atStop, 5.0f + 0.1f);
    EXPECT_EQ(ERS_Recording, Scene().RecordState());
    // ... and carried out on the next.
    {
        StdoutCapture out;
        Frames(1);
        EXPECT_TRUE(InOrder(out.Lines(), {"RW----------------------mbStopRecord==TRUE---------------------------------",
                                          "Microphone::StopRecord"}));
    }
    EXPECT_EQ(ERS_PlayEnd, Scene().RecordState());
    // Carrying out the stop takes one more 50-ms step, so the total is atStop + 0.05.
    EXPECT_FLOAT_EQ(atStop + 0.05f, Scene().TotalTime());
    EXPECT_FALSE(Scene().IsRecording());
    EXPECT_EQ(PlatformControl::AudioCaptureState::Stopped, PlatformControl::GetAudioCaptures().back().state);
    // About 5.15 s is captured, within 100 ms either way.
    EXPECT_NEAR(5150, static_cast<int>(PlatformControl::GetAudioCaptures().back().capturedMsecs), 100);
    // No stop sound: the prompt to save follows at once, the back button is marked after 1.2 s.
    Frames(1);
    EXPECT_EQ(0, Plays("res/Sound/SFX_STOP.wav"));
    EXPECT_TRUE(IsPlaying("res/Sound/HL_ToSave.wav"));
    EXPECT_EQ(EPS_SaveHintPlaying, Scene().PromptState());
    Frames(20);  // 1.0 s
    EXPECT_EQ(0, Control("back").GetFocusMark());
    Frames(6);  // 1.3 s
    EXPECT_EQ(1, Control("back").GetFocusMark());
    ASSERT_TRUE(FramesUntil([&] { return !IsPlaying("res/Sound/HL_ToSave.wav"); }, 20));
    Frames(1);
    // The mark goes when the save prompt ends.
    EXPECT_EQ(0, Control("back").GetFocusMark());
}

TEST_F(RecordVoiceScenes, StopEndsTheRecordingOnTheNextUpdateAndASecondRecordingReusesTheRecord)
{
    // The caller's one-second file is the destination that the takes replace.
    CallersRecording(1);
    StartReady();
    BeginRecording();
    ResID const first = Scene().RecordResID();
    // The store's folder-audio record count before the first take, to compare after the second.
    std::size_t const records = m_manager->GetMediaCenter()->GetResInfoList(eRT_SpecificFolderAudio).size();
    // Twenty frames, 1 s, of the first take.
    Frames(20);
    {
        StdoutCapture out;
        Tap(kRecordX, kButtonY);  // the stop button lies where record was
        EXPECT_TRUE(InOrder(out.Lines(), {"Press stop with mIsRecording = true"}));
    }
    EXPECT_EQ(ERS_PlayEnd, Scene().RecordState());
    EXPECT_EQ(1, Plays("res/Sound/SFX_STOP.wav"));
    // The stop sound plays first; the save prompt starts within 10 frames.
    ASSERT_TRUE(FramesUntil([&] { return IsPlaying("res/Sound/HL_ToSave.wav"); }, 10));

    BeginRecording();
    // The second take reuses the first take's id and adds no record.
    EXPECT_EQ(first, Scene().RecordResID());
    EXPECT_EQ(records, m_manager->GetMediaCenter()->GetResInfoList(eRT_SpecificFolderAudio).size());
    std::vector<PlatformControl::AudioCaptureRecord> const captures = PlatformControl::GetAudioCaptures();
    ASSERT_EQ(2u, captures.size());
    // Both captures write to one path.
    EXPECT_EQ(captures[0].path, captures[1].path);
    Frames(10);
    Tap(kRecordX, kButtonY);
    EXPECT_EQ(ERS_PlayEnd, Scene().RecordState());
    // The second recording replaced the first at the caller's path.
    std::ifstream file(AudioFolder() + "Recording.wav", std::ios::binary | std::ios::ate);
    // The size is a 44-byte WAVE header plus the second capture's data, so the file holds the
    // second take only.
    EXPECT_EQ(44 + PlatformControl::GetAudioCaptures().back().dataBytes, static_cast<std::uint32_t>(file.tellg()));
    // That take ran 10 frames, so it is shorter than the first take's full second.
    EXPECT_LT(PlatformControl::GetAudioCaptures().back().capturedMsecs, 1000u);
}

// The caller's folder goes away while the take is recorded: the stop keeps
// the take in the music folder and the scene goes on with that record, so a
// second take replaces it there and the exit names the file that holds it.
TEST_F(RecordVoiceScenes, ATakeWhoseFolderWentIsKeptInTheMusicFolder)
{
    std::string const folder = AudioFolder() + "GoingAway/";
    std::string const dest = folder + "Recording.wav";
    m_params->GetRoot()["audiofilename"] = dest;
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    StartReady();
    MediaCenter& store = *m_manager->GetMediaCenter();
    BeginRecording();
    ResID const first = Scene().RecordResID();
    ASSERT_NE(nullptr, store.GetResInfo(eRT_SpecificFolderAudio, first, false)) << "taken at the start";
    Frames(5);
    // The folder is removed after 5 frames, 0.25 s, of take.
    testsupport::RemoveTree(folder);
    Tap(kRecordX, kButtonY);
    EXPECT_EQ(ERS_PlayEnd, Scene().RecordState());
    // The stop drops the folder-audio record and files the take as an eRT_Audio record instead.
    EXPECT_EQ(nullptr, store.GetResInfo(eRT_SpecificFolderAudio, first, false));
    ResID const kept = Scene().RecordResID();
    ResInfo const* const record = store.GetResInfo(eRT_Audio, kept, false);
    ASSERT_NE(nullptr, record);
    // The record's mResName is relative to player −2's music folder.
    std::string const music = CSystemData::Instance()->GetLocalDataPath(-2, "Music").raw() + record->mResName;
    EXPECT_EQ(44 + PlatformControl::GetAudioCaptures().back().dataBytes, testsupport::ReadFile(music).size());
    // No destination name remains after the stop.
    EXPECT_EQ("", Scene().DestName());
    ASSERT_TRUE(FramesUntil([&] { return IsPlaying("res/Sound/HL_ToSave.wav"); }, 10));

    BeginRecording();
    // The second take reuses the music-folder record.
    EXPECT_EQ(kept, Scene().RecordResID());
    Frames(10);
    Tap(kRecordX, kButtonY);
    EXPECT_TRUE(store.GetResInfoList(eRT_SpecificFolderAudio).empty());
    Exit();  // the store goes with the widget
    EXPECT_EQ(music, m_params->GetRoot()["filename"].asString().raw());
    EXPECT_EQ(44 + PlatformControl::GetAudioCaptures().back().dataBytes, testsupport::ReadFile(music).size());
    // Nothing reappears at the caller's path.
    EXPECT_FALSE(widgettest::Exists(dest));
}

// The game's parameters (its audio folder and "Recording.wav" in it) on
// devices as they stand: the take is filed where its start put it, at the
// game's name or, where the recorder may not write or the name failed
// during the take, in the music folder, and "filename" names the file that
// holds it. A take nothing could hold leaves "filename" empty.
enum TakeDevice {
    kPlayerFolder,
    kPlayerFolderMovedBeside,
    kPlayerFolderMovedToAnotherDisk,
    kPlayerFolderLinkedIntoTheUploads,
    kSharedPlayer,
    kNameIsAFolder,
    kFolderMissing,
    kFolderRemovedDuringTheTake,
    kMusicFolderGoneToo,
};

enum TakeFiled { kAtGamesName, kInMusicFolder, kNowhere };

struct TakeCase {
    char const* name;
    TakeDevice device;
    TakeFiled filed;
};

// gtest prints the case's name in failure messages.
void PrintTo(TakeCase const& c, std::ostream* out)
{
    *out << c.name;
}

// Each parameter pairs one device situation with where the take should end up.
class TakeDestinations : public RecordVoiceScenes, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakeDestinations, TheTakeIsFiledWhereFilenameSays)
{
    TakeCase const& c = GetParam();
    std::string const player = CSystemData::Instance()->GetLocalDataPath(0, "").raw();
    // Player 0's path without its last character, handed to LinkedFolder as the player's folder.
    std::string const playerFolder = player.substr(0, player.size() - 1);
    std::string const music = CSystemData::Instance()->GetLocalDataPath(-2, "Music").raw();
    std::string const uploads = CSystemData::Instance()->GetUploadDataPath("MusicPkg").raw();
    std::string folder = AudioFolder();
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    // An empty Path() means no second file system was found; only one case needs it.
    widgettest::OtherDiskFolder const disk(m_device.Root());
    std::unique_ptr<widgettest::LinkedFolder> link;
    // Runs inside RecordATake while the take is recorded; it captures folder by reference, so it
    // removes the folder as the switch left it.
    std::function<void()> duringTake;
    switch (c.device) {
    case kPlayerFolderMovedBeside:
        link.reset(new widgettest::LinkedFolder(playerFolder, playerFolder + "-moved", playerFolder + "-moved"));
        break;
    case kPlayerFolderMovedToAnotherDisk:
        if (disk.Path().empty()) {
            GTEST_SKIP() << "no second file system";
        }
        link.reset(new widgettest::LinkedFolder(playerFolder, disk.Path() + "/0", disk.Path() + "/0"));
        break;
    case kPlayerFolderLinkedIntoTheUploads:
        ASSERT_TRUE(testsupport::MakeFolders(uploads + "GAME-0001/Audio"));
        link.reset(new widgettest::LinkedFolder(playerFolder, playerFolder + "-moved", uploads));
        break;
    case kSharedPlayer:
        // Makes −2, the player whose path the music folder also uses, the current player.
        PlatformControl::SetCurrentPlayer(static_cast<std::uint32_t>(-2));
        folder = CSystemData::Instance()->GetLocalDataPath(-2, "GAME-0001").raw() + "Audio/";
        ASSERT_TRUE(testsupport::MakeFolders(folder));
        break;
    case kNameIsAFolder:
        // A folder at the file's name means the name cannot be written as a file.
        ASSERT_TRUE(testsupport::MakeFolders(folder + "Recording.wav"));
        break;
    case kFolderMissing:
        // Never created, so the caller's folder does not exist.
        folder += "Missing/";
        break;
    case kFolderRemovedDuringTheTake:
        duringTake = [&] { testsupport::RemoveTree(folder); };
        break;
    case kMusicFolderGoneToo:
        duringTake = [&] {
            testsupport::RemoveTree(folder);
            // With the music folder gone as well, the take has nowhere to go.
            testsupport::RemoveTree(music);
        };
        break;
    case kPlayerFolder:
        break;
    }
    // The case stops when the link could not be made.
    ASSERT_TRUE(!link || link->Made());
    // Set after the switch, so each case's folder goes into the parameters.
    m_params->GetRoot()["folderpath"] = folder;
    m_params->GetRoot()["audiofilename"] = folder + "Recording.wav";
    std::string const name = RecordATake(duringTake);
    switch (c.filed) {
    case kAtGamesName:
        EXPECT_EQ(folder + "Recording.wav", name);
        break;
    case kInMusicFolder:
        EXPECT_EQ(0u, name.find(music + "qmwgaudio_")) << name;
        break;
    case kNowhere:
        EXPECT_EQ("", name);
        // Makes the music folder again and returns before the size check, since no file was
        // written.
        ASSERT_TRUE(testsupport::MakeFolders(music));
        return;
    }
    // 44 header bytes plus the capture's data bytes.
    EXPECT_EQ(44 + PlatformControl::GetAudioCaptures().back().dataBytes, testsupport::ReadFile(name).size()) << name;
    if (c.device == kPlayerFolderLinkedIntoTheUploads) {
        // The take did not reach the uploads through the link.
        EXPECT_FALSE(widgettest::Exists(uploads + "GAME-0001/Audio/Recording.wav"));
    }
}

TakeCase const kTakeCases[] = {
    {"PlayersFolder", kPlayerFolder, kAtGamesName},
    {"PlayersFolderMovedBesideItAndLinked", kPlayerFolderMovedBeside, kAtGamesName},
    {"PlayersFolderMovedToAnotherDiskAndLinked", kPlayerFolderMovedToAnotherDisk, kAtGamesName},
    {"PlayersFolderLinkedIntoTheUploads", kPlayerFolderLinkedIntoTheUploads, kInMusicFolder},
    {"SharedDataAsTheCurrentPlayers", kSharedPlayer, kInMusicFolder},
    {"GamesNameIsAFolder", kNameIsAFolder, kInMusicFolder},
    {"GamesFolderMissing", kFolderMissing, kInMusicFolder},
    {"GamesFolderRemovedDuringTheTake", kFolderRemovedDuringTheTake, kInMusicFolder},
    {"MusicFolderGoneTooNothingCaptured", kMusicFolderGoneToo, kNowhere},
};

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(GamesParameters, TakeDestinations, ::testing::ValuesIn(kTakeCases),
                         [](::testing::TestParamInfo<TakeCase> const& info) { return std::string(info.param.name); });

TEST_F(RecordVoiceScenes, PlayPauseResumeAndStop)
{
    // A ten-second file, so progress = time / 10.
    CallersRecording(10);
    StartReady();
    std::string const file = AudioFolder() + "Recording.wav";
    {
        StdoutCapture out;
        Tap(kPlayX, kButtonY);
        // The play tap prints the path of the file it plays.
        EXPECT_TRUE(InOrder(out.Lines(), {"[Play Record Voice] " + file}));
    }
    EXPECT_EQ(ERS_Playing, Scene().RecordState());
    EXPECT_EQ(1, Plays("res/Sound/SFX_PLAY.wav"));
    EXPECT_TRUE(IsPlaying(file));
    Frames(20);
    EXPECT_EQ((std::vector<std::string>{"back V-", "play H-", "stop V+", "record H-", "pause V+", "bar_red H",
                                        "mic_time_flat V"}),
              Looks());
    // The bar shows the time before this update's step.
    EXPECT_NEAR((Scene().CurrentTime() - 0.05f) / 10.0f, Scene().GetProgressBar()->mProgress, 0.001f);

    {
        StdoutCapture out;
        Tap(kPlayX, kButtonY);  // pause lies where play was
        EXPECT_TRUE(InOrder(out.Lines(), {"pausing"}));
    }
    EXPECT_EQ(ERS_PlayPause, Scene().RecordState());
    EXPECT_TRUE(Scene().IsPlayPaused());
    EXPECT_EQ(PlatformControl::AudioPlayState::Paused, PlayState(file));
    // Progress and time are saved to show they stay frozen through 10 paused frames.
    float const progress = Scene().GetProgressBar()->mProgress;
    float const time = Scene().CurrentTime();
    Frames(10);
    EXPECT_FLOAT_EQ(progress, Scene().GetProgressBar()->mProgress);
    EXPECT_FLOAT_EQ(time, Scene().CurrentTime());
    // A tap on the bar while paused does nothing.
    Tap(kBarX + 150, kBarY + 6);
    EXPECT_EQ(ERS_PlayPause, Scene().RecordState());
    EXPECT_FLOAT_EQ(time, Scene().CurrentTime());

    {
        StdoutCapture out;
        Tap(kPlayX, kButtonY);
        EXPECT_TRUE(InOrder(out.Lines(), {"resume play"}));
    }
    EXPECT_FALSE(Scene().IsPlayPaused());
    EXPECT_EQ(PlatformControl::AudioPlayState::Playing, PlayState(file));
    EXPECT_EQ(1, Plays(file));  // resumed, not started again
    Frames(5);
    {
        StdoutCapture out;
        Tap(kRecordX, kButtonY);  // stop
        EXPECT_TRUE(InOrder(out.Lines(), {"Press stop with mIsRecording = false"}));
    }
    // Stopping during playback resets the bar and the time to 0 and shows the ready-to-play set.
    EXPECT_FLOAT_EQ(0.0f, Scene().GetProgressBar()->mProgress);
    EXPECT_FLOAT_EQ(0.0f, Scene().CurrentTime());
    EXPECT_FALSE(IsPlaying(file));
    EXPECT_EQ((std::vector<std::string>{"back V+", "play V+", "stop H-", "record V+", "pause H-", "bar_red H",
                                        "mic_time_flat V"}),
              Looks());
}

TEST_F(RecordVoiceScenes, ATapOnTheBarSeeksInMilliseconds)
{
    CallersRecording(10);
    StartReady();
    Tap(kPlayX, kButtonY);
    // Ten frames, 0.5 s, into playback.
    Frames(10);
    TouchDown(kBarX + 80, kBarY + 6);  // 40 % of the bar
    // 80 of 200 pixels of a 10-s file gives 0.4 × 10 = 4.0 s; the sound's position is set in ms,
    // 4000.
    EXPECT_FLOAT_EQ(4.0f, Scene().CurrentTime());
    EXPECT_EQ(ERS_Playing, Scene().RecordState());
    EXPECT_EQ(4000u, Audio().getSoundTime());
    Frames(5);  // held: no second seek
    // Five frames of 0.05 s after the seek: 4.0 + 0.25.
    EXPECT_FLOAT_EQ(4.25f, Scene().CurrentTime());
    TouchUp();
    // The sound and the count end together, 6 s on.
    ASSERT_TRUE(FramesUntil([&] { return Scene().RecordState() == ERS_PlayEnd; }, 200));
    // Within 0.15 s of the file's 10 s.
    EXPECT_NEAR(10.0f, Scene().CurrentTime(), 0.15f);
    EXPECT_EQ(PlatformControl::AudioPlayState::Finished, PlayState(AudioFolder() + "Recording.wav"));
}

TEST_F(RecordVoiceScenes, ATapOnTheBarWhileRecordingDoesNothing)
{
    StartReady();
    BeginRecording();
    Frames(10);
    float const time = Scene().CurrentTime();
    Tap(kBarX + 80, kBarY + 6);
    EXPECT_EQ(ERS_Recording, Scene().RecordState());
    // Tap runs two frames, so the time moves by 0.1 and nothing else changes.
    EXPECT_FLOAT_EQ(time + 0.1f, Scene().CurrentTime());
}

TEST_F(RecordVoiceScenes, BackEndsTheWidgetOnceItsSoundHasPlayed)
{
    StartReady();
    Tap(kBackX, kButtonY);
    ExpectBackEnds();
}

// The key used to pop the only scene, which left the widget running without a page.
TEST_F(RecordVoiceScenes, TheBackKeyActsAsTheBackButton)
{
    StartReady();
    PressBackKey();
    ExpectBackEnds();
}

TEST_F(RecordVoiceScenes, TheBackKeyIsIgnoredWhileBackIsNotOffered)
{
    StartReady();
    BeginRecording();
    // Back is disabled in the recording set, and the key is ignored in the same way.
    PressBackKey();
    EXPECT_FALSE(Scene().IsBackPressed());
    EXPECT_EQ(ERS_Recording, Scene().RecordState());
}

TEST_F(RecordVoiceScenes, TheMicrophoneGoneMidRecordingFinishesItAsStopDoes)
{
    CallersRecording(1);
    StartReady();
    BeginRecording();
    Frames(10);
    PlatformControl::SetCameraPresent(false);
    // The platform's capture device is marked absent and a USB change is announced.
    PlatformControl::NotifyUSBDeviceChange(0, 0, 0);
    Frames(1);  // the stop is carried out at the start of the frame
    EXPECT_EQ(ERS_PlayEnd, Scene().RecordState());
    EXPECT_FALSE(Scene().IsRecording());
    EXPECT_TRUE(IsPlaying("res/Sound/HL_ToSave.wav"));
    EXPECT_EQ(PlatformControl::AudioCaptureState::Stopped, PlatformControl::GetAudioCaptures().back().state);
    // A take stopped this way is kept at the caller's path.
    EXPECT_TRUE(std::ifstream(AudioFolder() + "Recording.wav").good());
    EXPECT_EQ((std::vector<std::string>{"back V+", "play V+", "stop H-", "record V+", "pause H-", "bar_red H",
                                        "mic_time_flat V"}),
              Looks());
}

TEST_F(RecordVoiceScenes, ExitFilesARunningRecordingAndWritesItsPathBack)
{
    // Only folderpath is given, so the take gets a generated name inside it.
    m_params->GetRoot()["folderpath"] = AudioFolder();
    ASSERT_TRUE(testsupport::MakeFolders(AudioFolder()));
    StartReady();
    BeginRecording();
    Frames(10);
    ResID const id = Scene().RecordResID();
    // Captures Exit's output to find the "voicename:" line.
    StdoutCapture out;
    Exit();
    EXPECT_EQ(PlatformControl::AudioCaptureState::Stopped, PlatformControl::GetAudioCaptures().back().state);
    std::string const name = m_params->GetRoot()["filename"].asString().raw();
    EXPECT_EQ(0u, name.find(AudioFolder()));
    // The generated name ends in "_", the record id and ".wav".
    EXPECT_NE(std::string::npos, name.find("_" + std::to_string(id) + ".wav"));
    EXPECT_TRUE(std::ifstream(name).good());
    EXPECT_TRUE(InOrder(out.Lines(), {"voicename:" + name}));
    // No "error" key was written to the parameters.
    EXPECT_FALSE(m_params->GetRoot().isMember("error"));
}

TEST_F(RecordVoiceScenes, WithoutAMicrophoneRecordCoversTheSceneWithTheNoMicrophonePage)
{
    PlatformControl::SetCameraPresent(false);
    CallersRecording(1);
    StartReady();
    Tap(kRecordX, kButtonY);
    MicrophoneState& state = *m_manager->GetMicrophoneState();
    // At most 20 frames for the no-microphone scene to become the ticked one.
    ASSERT_TRUE(FramesUntil([&] { return state.GetCurrentTickScene() == state.GetScene(ECS_NoMicrophone); }, 20));
    // No record id was taken, because recording never began.
    EXPECT_EQ(-1, Scene().RecordResID());
    Tap(240, 194);  // "ok"
    // The ok button finishes the widget at once.
    EXPECT_EQ(1, m_manager->IsGameFinished());
    Exit();
    // The caller's file is still written back as "filename".
    EXPECT_EQ(AudioFolder() + "Recording.wav", m_params->GetRoot()["filename"].asString().raw());
}

TEST_F(RecordVoiceScenes, ALayoutWithoutAPanelControlEndsTheEntry)
{
    std::string const path = m_device.TitlePath() + "/res/UI/Page/menu_mic_widget_vert.xml";
    // Reads the whole portrait layout into a string.
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string::size_type const at = text.find("Name=\"pause\"");
    ASSERT_NE(std::string::npos, at);
    // 12 is the length of Name="pause", which is replaced by a name the scene will not find.
    text.replace(at, 12, "Name=\"pawse\"");
    ASSERT_TRUE(testsupport::WriteTextFile(path, text));
    // Initialized by hand rather than through Start, so the throw during the frames is caught
    // here; m_initialized still lets TearDown destroy the manager.
    m_manager->Initialize();
    m_initialized = true;
    try {
        Frames(3);
        ADD_FAILURE() << "entered without a pause control";
    } catch (std::runtime_error const& error) {
        EXPECT_EQ(std::string("layout menu_mic_widget_vert.xml has no control \"pause\""), error.what());
    }
}

}  // namespace
