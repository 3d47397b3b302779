/*
 * Tests the free functions that handle recorder parameters. ReadRecorderParams clamps the screen
 * positions, caps the time limit and keeps only destination paths inside the player's local data
 * folder. RecordingLengthMs and WaveHeaderLengthMs derive a recording's length from its WAV
 * header. RecordedFileName picks the file to report, and WriteBackFileName stores it in the
 * parameter object. The fixture takes player 0's local data path, which ends in a separator, as
 * the folder every path check is measured against.
 */
#include "widget/src/RecorderParams.h"

#include "platform/JSonFile.h"
#include "platform/SystemData.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/FileTree.h"
#include "tests/support/WaveWriter.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/src/MicManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using widgettest::StdoutCapture;
typedef std::vector<std::string> Lines;

class RecorderParamsTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Player 0's data folder, the root against which every destination path is accepted or
        // rejected.
        m_player = CSystemData::Instance()->GetLocalDataPath(0, "").raw();
    }
    std::string m_player;
};

TEST_F(RecorderParamsTest, PositionsAreClampedAndTheLimitCappedAt100)
{
    struct Case {
        char const* key;
        int value;
        float limit;
        std::int32_t x, y, px, py;
    };
    // Each case sets one key and leaves the others at 0. X and PY clamp to 0..436, and Y and PX to
    // at most 228. limittime is capped at 100 but not raised, so 250 gives 100 while 0 and -3 pass
    // through unchanged.
    Case const cases[] = {
        {"positionX", -20, 100.0f, 0, 0, 0, 0},   {"positionX", 500, 100.0f, 436, 0, 0, 0},
        {"positionY", 229, 100.0f, 0, 228, 0, 0}, {"positionPX", 229, 100.0f, 0, 0, 228, 0},
        {"positionPY", 437, 100.0f, 0, 0, 0, 436}, {"positionPY", 17, 100.0f, 0, 0, 0, 17},
        {"limittime", 5, 5.0f, 0, 0, 0, 0},       {"limittime", 100, 100.0f, 0, 0, 0, 0},
        {"limittime", 250, 100.0f, 0, 0, 0, 0},   {"limittime", 0, 0.0f, 0, 0, 0, 0},
        {"limittime", -3, -3.0f, 0, 0, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        RAZ::CJSonFile params;
        params.GetRoot()[c.key] = c.value;
        RecorderParams const read = ReadRecorderParams(&params, m_player);
        EXPECT_FLOAT_EQ(c.limit, read.timeLimit);
        EXPECT_EQ(c.x, read.positionX);
        EXPECT_EQ(c.y, read.positionY);
        EXPECT_EQ(c.px, read.positionPX);
        EXPECT_EQ(c.py, read.positionPY);
    }
    // With no parameter object, the limit defaults to 100 and both destinations stay empty.
    RecorderParams const none = ReadRecorderParams(nullptr, m_player);
    EXPECT_FLOAT_EQ(100.0f, none.timeLimit);
    EXPECT_TRUE(none.destFolder.empty() && none.destName.empty());
}

TEST_F(RecorderParamsTest, ANameClearsTheFolderAfterItWasPrinted)
{
    std::string const folder = m_player + "GAME-0001/Audio/";
    RAZ::CJSonFile params;
    params.GetRoot()["folderpath"] = folder;
    params.GetRoot()["audiofilename"] = folder + "Recording.wav";
    StdoutCapture out;
    RecorderParams const read = ReadRecorderParams(&params, m_player);
    // Both values are printed before the folder is cleared; a non-empty name wins over the folder.
    EXPECT_EQ(
        (Lines{"RecordVoiceScene::EnterScene(): destfolder:" + folder,
               "RecordVoiceScene::EnterScene() -- DestName: " + folder + "Recording.wav"}),
        out.Lines());
    EXPECT_EQ("", read.destFolder);
    EXPECT_EQ(folder + "Recording.wav", read.destName);

    RAZ::CJSonFile onlyFolder;
    onlyFolder.GetRoot()["folderpath"] = folder;
    onlyFolder.GetRoot()["audiofilename"] = "";
    // An empty name leaves the folder in place.
    EXPECT_EQ(folder, ReadRecorderParams(&onlyFolder, m_player).destFolder);
}

TEST_F(RecorderParamsTest, PathsOutsideThePlayersFolderCountAsAbsent)
{
    std::string const other = CSystemData::Instance()->GetLocalDataPath(1, "").raw();
    // Links inside the player's folder: one leading out, one staying in.
    std::string const outside = m_player + "../../outside/";
    ASSERT_TRUE(testsupport::MakeFolders(outside));
    ASSERT_TRUE(testsupport::MakeFolders(m_player + "Audio"));
    ASSERT_EQ(0, ::symlink(outside.c_str(), (m_player + "out").c_str()));
    ASSERT_EQ(0, ::symlink((m_player + "Audio").c_str(), (m_player + "in").c_str()));
    struct Case {
        std::string path;
        bool file;    // taken as "audiofilename"
        bool folder;  // taken as "folderpath" (a folder may have any name)
    };
    // A file is accepted only if it ends in .wav, in any case, and lies inside the player's
    // folder. A folder accepts any name. Rejected in both roles: paths through "out", other roots
    // or players, paths with "..", "." or empty segments, relative paths, and sibling folders
    // sharing the prefix.
    Case const cases[] = {
        {m_player + "GAME-0001/Audio/Recording.wav", true, true},
        {m_player + "GAME-0001/Audio/", false, true},
        {m_player + "Audio/Recording.wav", true, true},  // the player's local audio folder
        {m_player + "Audio/", false, true},
        {m_player + "OTHER-PKG/Audio/Recording.wav", true, true},
        {m_player + "Recording.wav", true, true},
        {m_player, false, true},
        {m_player + "in/Recording.wav", true, true},
        {m_player + "Audio/Recording.WAV", true, true},
        // Not a recording: never written over, whatever folder it is in.
        {m_player + "GAME-0001/SaveGame.bin", false, true},
        {m_player + "GAME-0001/SaveGame.bin.bak", false, true},
        {m_player + "GAME-0001/SaveGame.bin.damaged", false, true},
        {m_player + "GAME-0001/SD-0-1/dataFile.json", false, true},
        {m_player + "GAME-0001/Audio/Recording.wav.tmp", false, true},
        {m_player + "out/Recording.wav", false, false},
        {m_player + "out/", false, false},
        {"/tmp/Recording.wav", false, false},
        {other + "Audio/Recording.wav", false, false},
        {m_player + "../1/Audio/Recording.wav", false, false},
        {m_player + "./Recording.wav", false, false},
        {m_player + "Audio/./", false, false},
        {m_player + "Audio//Recording.wav", false, false},
        {"Audio/Recording.wav", false, false},
        {"/", false, false},
        {m_player.substr(0, m_player.size() - 1) + "9/Recording.wav", false, false},  // player 09, not 0
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        RAZ::CJSonFile params;
        params.GetRoot()["audiofilename"] = c.path;
        RAZ::CJSonFile folder;
        folder.GetRoot()["folderpath"] = c.path;
        std::string name;
        std::string folderRead;
        {
            // Swallows what the reads print.
            StdoutCapture quiet;
            name = ReadRecorderParams(&params, m_player).destName;
            folderRead = ReadRecorderParams(&folder, m_player).destFolder;
        }
        EXPECT_EQ(c.file ? c.path : "", name);
        EXPECT_EQ(c.folder ? c.path : "", folderRead);
    }
}

TEST_F(RecorderParamsTest, TheRecordingFileHeaderGivesTheLength)
{
    std::string const path = m_player + "Recording.wav";
    // 16000 16-bit samples make 32000 data bytes; the expected 1000 ms matches the first row of
    // the table below.
    ASSERT_TRUE(testsupport::WriteFile(path, testsupport::PcmWave(std::vector<std::int16_t>(16000))));
    {
        StdoutCapture out;
        EXPECT_EQ(1000u, RecordingLengthMs(path));
        EXPECT_EQ(Lines{"Audio Length: 1000 ms"}, out.Lines());
    }
    // The first tag is right, but the file ends before the second tag, which reads as zero, so the
    // header is rejected with length 0.
    ASSERT_TRUE(testsupport::WriteFile(path, std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 1, 2, 3, 4, 0, 0}));
    {
        StdoutCapture out;
        EXPECT_EQ(0u, RecordingLengthMs(path));
        EXPECT_EQ((Lines{"Bad RIFF or WAVE.", "RIFF = 0x46464952, Expects 0x46464952",
                         "WAVE = 0x00000000, Expects 0x45564157"}),
                  out.Lines());
    }
    {
        StdoutCapture out;
        EXPECT_EQ(0u, RecordingLengthMs(m_player + "missing.wav"));
        EXPECT_EQ(Lines{"Can't open audio file " + m_player + "missing.wav"}, out.Lines());
    }

    struct Case {
        std::uint32_t bytes, rate, bits, channels, msecs;
    };
    // Length is bytes × 1000 / (rate × bits / 8 × channels). For example, 32000 × 1000 / 32000 =
    // 1000. For 4294967295 bytes at 8000 bytes a second, 4294967295000 / 8000 truncates to
    // 536870911, which needs a product wider than 32 bits. A zero rate, bit depth or channel count
    // gives 0. So does 1 × 4 / 8, which rounds to 0 bytes a second.
    Case const cases[] = {
        {32000, 16000, 16, 1, 1000},
        {4294967295u, 8000, 8, 1, 536870911},  // above 4,294,967 bytes: no 32-bit wrap
        {5000000, 16000, 16, 1, 156250},
        {32000, 0, 16, 1, 0},   // zero divisor: no length
        {32000, 16000, 0, 1, 0},
        {32000, 16000, 16, 0, 0},
        {32000, 1, 4, 1, 0},  // rounds to 0 bytes a second
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes at " + std::to_string(c.rate));
        EXPECT_EQ(c.msecs, WaveHeaderLengthMs(c.bytes, c.rate, c.bits, c.channels));
    }
}

TEST_F(RecorderParamsTest, WriteBackNamesWhatWasRecorded)
{
    EnterTitle();
    StdoutCapture quiet;
    MicManager manager;
    manager.Initialize();
    MediaCenter& store = *manager.GetMediaCenter();
    // One music record and one record whose name is set as a stored specific-folder file.
    ResInfo* const audio = store.CreateNewRes(eRT_Audio);
    ResInfo* const specific = store.CreateNewRes(eRT_SpecificFolderAudio);
    specific->mResName = "/p/Audio/qmwspecificaudio_1.wav";
    std::string const music = "/m/Music/";

    struct Case {
        char const* name;
        ResID id;
        std::string folder, file, expected;
    };
    // Id -1 means nothing was recorded: the given name is returned, or empty if only a folder is
    // given. A music record gives the music folder plus its name. A specific record gives its
    // stored name whether a folder or a name was passed. An unknown id gives empty.
    Case const cases[] = {
        {"nothing recorded", -1, "", "/p/Audio/Recording.wav", "/p/Audio/Recording.wav"},
        {"nothing recorded, no name", -1, "/p/Audio/", "", ""},
        {"into the music folder", audio->mResID, "", "", music + audio->mResName},
        {"into a folder", specific->mResID, "/p/Audio/", "", "/p/Audio/qmwspecificaudio_1.wav"},
        {"into a name", specific->mResID, "", "/p/Audio/Recording.wav", "/p/Audio/qmwspecificaudio_1.wav"},
        {"no such record", 99, "", "/p/Audio/Recording.wav", ""},
        {"no such music record", 99, "", "", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, RecordedFileName(store, music, c.id, c.folder, c.file));
    }

    RAZ::CJSonFile params;
    // A non-string "filename" is replaced by the string path, and no "error" member is added.
    params.GetRoot()["filename"] = 5;
    WriteBackFileName(&params, "/p/a.wav");
    EXPECT_EQ(RAZ::Value::stringValue, params.GetRoot()["filename"].type());
    EXPECT_EQ("/p/a.wav", params.GetRoot()["filename"].asString().raw());
    EXPECT_FALSE(params.GetRoot().isMember("error"));
    WriteBackFileName(nullptr, "/p/a.wav");
    // Destroy is called before the local manager goes out of scope.
    manager.Destroy();
}

}  // namespace
