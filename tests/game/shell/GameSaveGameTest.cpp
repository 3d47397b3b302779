/*
 * Exercises the save-game singleton against real files in the registry's local data folder. Each
 * test sets platform state (player grade, current player, debug lines) and builds the instance
 * through Make. It then reads, changes and writes the record, and checks three things: raw bytes
 * at named or literal offsets, the files left on disk, and the debug lines that were logged. SetUp
 * derives the main and ".bak" paths from the registry's local data path, and TearDown destroys the
 * instance so the next test starts without one. Tests that loop over cases destroy and recreate
 * the instance on each pass, because Create leaves an existing instance in place.
 */
#include "game/shell/GameSaveGame.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PathRegistryFixture.h"
#include "tests/support/SaveRecordWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Short name for the record type; its constants are byte offsets and counts into the raw record,
// read back with U8, U32 and CString.
typedef game::GameSaveGameData R;
typedef std::vector<std::uint8_t> Bytes;

// Counts logged lines that contain text anywhere, so a line with two matches still counts once;
// tests clear the lines first so that only their own calls are counted.
int CountLines(std::string const& text)
{
    int count = 0;
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        if (line.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

// The lines that tell of a save game begun anew over damaged files, without
// their newline.
std::vector<std::string> DamagedSaveLines()
{
    std::vector<std::string> lines;
    for (std::string line : PlatformControl::GetDebugLines()) {
        if (line.find("Save game ") != std::string::npos) {
            // Every trailing newline is removed, so "x\n\n" becomes "x" and the expected texts
            // need no newline.
            while (!line.empty() && line.back() == '\n') {
                line.pop_back();
            }
            lines.push_back(line);
        }
    }
    return lines;
}

class GameSaveGameTest : public testsupport::PathRegistryFixture {
protected:
    // Paths are rebuilt for each test from the registry's local data path.
    void SetUp() override
    {
        PathRegistryFixture::SetUp();
        std::string folder = m_pRegistry->m_strLocalDataPath;
        // One trailing slash is dropped so that appending "/SaveGame.bin" does not give a doubled
        // slash.
        if (!folder.empty() && folder.back() == '/') {
            folder.pop_back();
        }
        m_strPath = folder + "/SaveGame.bin";
        // The backup sits beside the main file under the same name plus ".bak", which is the name
        // the damaged-save lines report.
        m_strBak = m_strPath + ".bak";
    }
    void TearDown() override
    {
        // Runs before the base teardown so no instance survives into the next test; calling
        // Destroy when there is no instance is allowed, as CreateKeepsTheOneInstance shows.
        game::GameSaveGame::Destroy();
        PathRegistryFixture::TearDown();
    }

    // Create keeps an instance that already exists, so a test that needs a fresh read must call
    // Destroy first.
    game::GameSaveGame& Make()
    {
        game::GameSaveGame::Create();
        return *game::GameSaveGame::s_pSaveGame;
    }
    // Any stat failure counts as absent, not only a missing file.
    bool Exists(std::string const& path) const
    {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0;
    }

    std::string m_strPath;
    std::string m_strBak;
};

TEST_F(GameSaveGameTest, AFirstStartGivesTheDefaultsAndWritesAtTheFirstWrite)
{
    // The grade set here is what the default record must carry (2, checked below).
    PlatformControl::SetPlayerGrade(0, 2);
    game::GameSaveGame& save = Make();
    // With no file, the read reports false and must not create the main file.
    EXPECT_FALSE(save.ReadAllData());
    EXPECT_FALSE(Exists(m_strPath));

    R const& r = save.Record();
    // The record begins with a four-byte identifier, compared here byte for byte.
    Bytes const ident(r.Bytes(), r.Bytes() + 4);
    EXPECT_EQ((Bytes{0x50, 0x41, 0x52, 0x00}), ident);
    EXPECT_EQ(2, save.GetData_Grade());
    // All 70 activity entries start at level 1, sublevel 1, round 0; ASSERT stops at the first bad
    // entry, and the stream reports its index.
    for (int i = 0; i < 70; ++i) {
        ASSERT_EQ(1, save.GetData_ActivityLevel(i)) << i;
        ASSERT_EQ(1, save.GetData_ActivitySublevel(i)) << i;
        ASSERT_EQ(0, save.GetData_ActivityRound(i)) << i;
    }
    EXPECT_TRUE(save.GetData_FirstActivation());
    // Only the first level slot starts unlocked.
    for (int k = 0; k < R::kLevelSlots; ++k) {
        EXPECT_EQ(k == 0 ? 1 : 0, r.U8(R::kLevelUnlocked + k)) << k;
    }
    EXPECT_EQ(1, r.U8(R::kDifficultySelect));
    // Each of the 12 reserved flags starts at 1, and each reserved word has all 32 bits set.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(1, r.U8(R::kReservedFlags + i));
        EXPECT_EQ(0xFFFFFFFFu, r.U32(R::kReservedWords + 4 * i));
    }
    EXPECT_EQ(1, r.U8(R::kBadgeMenuIntro));
    // Best times and token counts start at their fixed default values for every level id.
    for (int j = 0; j < R::kLevelIds; ++j) {
        EXPECT_EQ(99999999u, r.U32(R::kBestTime + 4 * j));
        EXPECT_EQ(99999u, r.U32(R::kMostTokens + 4 * j));
    }
    std::uint32_t const parts[] = {3, 4, 4, 4};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(parts[c], r.U32(R::kPartsOffered + 4 * c));
    }
    EXPECT_EQ(0, r.U8(R::kIntroSkipped));
    EXPECT_EQ(0u, r.U32(R::kSpitballHits));
    // A record holding only defaults counts as a new game.
    EXPECT_TRUE(save.IsNewGame());

    // The first write creates the file, and it holds exactly kSize bytes equal to the record in
    // memory.
    EXPECT_TRUE(save.WriteAllData());
    EXPECT_EQ(Bytes(r.Bytes(), r.Bytes() + R::kSize), testsupport::ReadFile(m_strPath));
}

TEST_F(GameSaveGameTest, ARecordFromFileKeepsItsFields)
{
    PlatformControl::SetPlayerGrade(0, 3);
    testsupport::SaveRecordFields fields;
    fields.grade = 3;
    fields.activityLevel[1] = 5;
    fields.activityRound[2] = 300;
    fields.badge[4] = 1;
    fields.sceneCount[58] = 0xFFFF;
    fields.firstActivation = 0;
    fields.playTime = 1234;
    fields.introSkipped = 1;
    fields.levelUnlocked[7] = 1;
    fields.spitballHits = 4;
    fields.photoPath = "/photos/a.png";
    fields.voicePath = std::string(128, 'v');  // fills the field: no terminator
    fields.bestTime[27] = 61;
    // The helper builds a full record from the chosen fields; its size must match the record size,
    // or the read would refuse it.
    Bytes const file = testsupport::WriteSaveRecord(fields);
    ASSERT_EQ(R::kSize, file.size());
    ASSERT_TRUE(testsupport::WriteFile(m_strPath, file));

    game::GameSaveGame& save = Make();
    EXPECT_TRUE(save.ReadAllData());
    R const& r = save.Record();
    // The file grade (3) matches the player's grade (3), so the read keeps every byte unchanged.
    EXPECT_EQ(file, Bytes(r.Bytes(), r.Bytes() + R::kSize));
    EXPECT_EQ(5, save.GetData_ActivityLevel(1));
    EXPECT_EQ(300, save.GetData_ActivityRound(2));
    EXPECT_TRUE(save.GetData_Badge(4));
    EXPECT_EQ(0xFFFF, save.GetData_SceneCount(58));
    EXPECT_FALSE(save.GetData_FirstActivation());
    EXPECT_EQ(1234u, save.GetData_PlayTime());
    EXPECT_EQ("/photos/a.png", r.CString(R::kPhotoPath));
    // The 128-character field has no terminator, yet it reads back as exactly 128 characters, so
    // CString stops at the end of the field.
    EXPECT_EQ(std::string(128, 'v'), r.CString(R::kMonsterMakerSFX));
    EXPECT_EQ(61u, r.U32(R::kBestTime + 4 * 27));
    // No reset lines are logged, because the grades agree.
    EXPECT_EQ(0, CountLines("Setting the activity level"));
    EXPECT_FALSE(save.IsNewGame());
    // The good main file refreshed ".bak".
    EXPECT_EQ(file, testsupport::ReadFile(m_strBak));
}

TEST_F(GameSaveGameTest, AGradeChangeResetsOnlyTheActivityEntries)
{
    PlatformControl::SetPlayerGrade(0, 4);
    testsupport::SaveRecordFields fields;
    // The file says grade 1 while the player is at grade 4, which forces the reset.
    fields.grade = 1;
    fields.activityLevel.fill(7);
    fields.activitySublevel.fill(3);
    fields.activityRound.fill(9);
    fields.badge[0] = 1;
    fields.introSkipped = 1;
    ASSERT_TRUE(testsupport::WriteFile(m_strPath, testsupport::WriteSaveRecord(fields)));

    // Cleared so that the count below covers only this read.
    PlatformControl::ClearDebugLines();
    game::GameSaveGame& save = Make();
    EXPECT_TRUE(save.ReadAllData());
    EXPECT_EQ(4, save.GetData_Grade());
    for (int i = 0; i < 70; ++i) {
        ASSERT_EQ(1, save.GetData_ActivityLevel(i));
        ASSERT_EQ(1, save.GetData_ActivitySublevel(i));
        ASSERT_EQ(0, save.GetData_ActivityRound(i));
    }
    // One line per activity entry: 70 lines for 70 entries.
    EXPECT_EQ(70, CountLines("Setting the activity level to 1 from the player's grade"));
    // A badge and a game field from the file survive the reset.
    EXPECT_TRUE(save.GetData_Badge(0));
    EXPECT_EQ(1, save.Record().U8(R::kIntroSkipped));
}

TEST_F(GameSaveGameTest, BadFilesAreRefusedAndADamagedMainFallsBackToBak)
{
    testsupport::SaveRecordFields good;
    good.playTime = 77;
    Bytes const goodBytes = testsupport::WriteSaveRecord(good);
    testsupport::SaveRecordFields wrong;
    // An identifier that differs from the one a good record carries.
    wrong.ident = 0x00524151;
    Bytes const wrongIdent = testsupport::WriteSaveRecord(wrong);
    // One byte short and one byte long: both are refused, so the size must match exactly.
    Bytes const shortBytes(goodBytes.begin(), goodBytes.end() - 1);
    Bytes longBytes = goodBytes;
    longBytes.push_back(0);
    struct Case {
        char const* what;
        Bytes main;
        Bytes bak;   // empty: none
        bool result;
        std::uint32_t playTime;
    };
    Case const cases[] = {
        {"1767 bytes", shortBytes, {}, false, 0},
        {"1769 bytes", longBytes, {}, false, 0},
        {"wrong identifier", wrongIdent, {}, false, 0},
        {"wrong identifier, good bak", wrongIdent, goodBytes, true, 77},
        {"short main, good bak", shortBytes, goodBytes, true, 77},
        {"good main", goodBytes, {}, true, 77},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The ".bak" left by the previous pass is removed, so a case without a backup really has
        // none.
        std::remove(m_strBak.c_str());
        ASSERT_TRUE(testsupport::WriteFile(m_strPath, c.main));
        if (!c.bak.empty()) {
            ASSERT_TRUE(testsupport::WriteFile(m_strBak, c.bak));
        }
        // A fresh instance, so each case reads its files anew.
        game::GameSaveGame::Destroy();
        game::GameSaveGame& save = Make();
        EXPECT_EQ(c.result, save.ReadAllData());
        // A failed read leaves the defaults, which gives a play time of 0.
        EXPECT_EQ(c.playTime, save.GetData_PlayTime());
        // Validation passes whether the record came from a file or from defaults.
        EXPECT_TRUE(save.ValidateData());
        if (!c.bak.empty()) {
            // The good copy survives and rebuilt the main file.
            EXPECT_EQ(c.bak, testsupport::ReadFile(m_strBak));
            EXPECT_EQ(c.bak, testsupport::ReadFile(m_strPath));
        }
    }
}

// A save damaged beyond its ".bak" still starts afresh, but says so in one
// line and keeps copies of what it could not read; a restored save and a
// first start do neither.
TEST_F(GameSaveGameTest, ASaveDamagedBeyondItsBakIsKeptAndReportedBeforeAFreshStart)
{
    testsupport::SaveRecordFields good;
    good.playTime = 77;
    Bytes const goodBytes = testsupport::WriteSaveRecord(good);
    // The first 10 bytes of a good record: far too short to read.
    Bytes const cut(goodBytes.begin(), goodBytes.begin() + 10);
    testsupport::SaveRecordFields wrong;
    wrong.ident = 0x00524151;
    Bytes const wrongIdent = testsupport::WriteSaveRecord(wrong);
    typedef testsupport::FixtureFile File;
    // none and empty differ only in the flag: an absent file, and a file that exists with no
    // bytes.
    File const none{false, {}};
    File const empty{true, {}};
    // The expected line texts; each report is the lead sentence plus one clause that names
    // whichever copies were kept.
    std::string const lead = "Save game SaveGame.bin cannot be read, nor its backup; a new save game was begun";
    std::string const keptMain = lead + "; the damaged file is kept beside it as SaveGame.bin.damaged";
    std::string const keptBak = lead + "; the damaged file is kept beside it as SaveGame.bin.bak.damaged";
    std::string const keptBoth =
        lead + "; the damaged files are kept beside it as SaveGame.bin.damaged and SaveGame.bin.bak.damaged";
    struct Case {
        char const* what;
        File main;
        File bak;
        bool result;
        std::string line;  // empty: none
        bool mainKept;
        bool bakKept;
    };
    // An empty main file is reported with the lead sentence alone and is not copied; a missing
    // file is never copied; a good main or a good backup produces no line at all.
    Case const cases[] = {
        {"no save yet: a first start", none, none, false, "", false, false},
        {"cut main, good bak: restored", {true, cut}, {true, goodBytes}, true, "", false, false},
        {"good main, empty bak", {true, goodBytes}, empty, true, "", false, false},
        {"main cut to 10 bytes, empty bak", {true, cut}, empty, false, keptMain, true, false},
        {"cut main, cut bak", {true, cut}, {true, cut}, false, keptBoth, true, true},
        {"cut main, no bak", {true, cut}, none, false, keptMain, true, false},
        {"wrong identifier, no bak", {true, wrongIdent}, none, false, keptMain, true, false},
        {"no main, wrong identifier in bak", none, {true, wrongIdent}, false, keptBak, false, true},
        {"empty main, no bak", empty, none, false, lead, false, false},
    };
    std::string const mainCopy = m_strPath + ".damaged";
    std::string const bakCopy = m_strBak + ".damaged";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Lays out the main and backup files for this case before a new instance reads them.
        ASSERT_TRUE(testsupport::PlaceBackupFiles(m_strPath, c.main, c.bak));
        game::GameSaveGame::Destroy();
        // Cleared so that DamagedSaveLines sees only this read.
        PlatformControl::ClearDebugLines();
        game::GameSaveGame& save = Make();
        EXPECT_EQ(c.result, save.ReadAllData());
        // Restored cases take play time 77 from the good bytes; the others keep the default 0.
        EXPECT_EQ(c.result ? 77u : 0u, save.GetData_PlayTime());
        // At most one damaged-save line is expected per read.
        EXPECT_EQ(c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line},
                  DamagedSaveLines());
        EXPECT_EQ(c.mainKept, Exists(mainCopy));
        EXPECT_EQ(c.bakKept, Exists(bakCopy));

        // The fresh record goes over both files as before; the copies stay.
        save.SetData_PlayTime(5);
        // Two writes with different values: the main file ends equal to the record, and the backup
        // is a full-size record.
        EXPECT_TRUE(save.WriteAllData());
        save.SetData_PlayTime(6);
        EXPECT_TRUE(save.WriteAllData());
        R const& r = save.Record();
        EXPECT_EQ(Bytes(r.Bytes(), r.Bytes() + R::kSize), testsupport::ReadFile(m_strPath));
        // Only the size of the backup is checked, not its contents.
        EXPECT_EQ(R::kSize, testsupport::ReadFile(m_strBak).size());
        // The kept copies hold the bytes that could not be read, unchanged by the writes.
        if (c.mainKept) {
            EXPECT_EQ(c.main.bytes, testsupport::ReadFile(mainCopy));
        }
        if (c.bakKept) {
            EXPECT_EQ(c.bak.bytes, testsupport::ReadFile(bakCopy));
        }
        EXPECT_EQ(c.mainKept, Exists(mainCopy));
        EXPECT_EQ(c.bakKept, Exists(bakCopy));
    }
}

TEST_F(GameSaveGameTest, NoSavePlayersStartFreshAndWriteNothing)
{
    // The list holds two players for whom no save is kept; -1 becomes 0xFFFFFFFF after the cast.
    for (std::int32_t player : {-1, 3}) {
        SCOPED_TRACE(player);
        PlatformControl::SetCurrentPlayer(static_cast<std::uint32_t>(player));
        game::GameSaveGame::Destroy();
        game::GameSaveGame& save = Make();
        // Reading and writing both report success, yet no file is created.
        EXPECT_TRUE(save.ReadAllData());
        EXPECT_TRUE(save.ValidateData());
        save.SetData_PlayTime(5);
        EXPECT_TRUE(save.WriteAllData());
        EXPECT_FALSE(Exists(m_strPath));
        EXPECT_FALSE(Exists(m_strBak));
    }
}

TEST_F(GameSaveGameTest, AccessorsStoreAtTheirOffsetsWithTheirRules)
{
    game::GameSaveGame& save = Make();
    save.ReadAllData();
    R const& r = save.Record();

    // A badge cannot be cleared once set: setting true then false still leaves it true.
    save.SetData_Badge(3, true);
    save.SetData_Badge(3, false);
    EXPECT_TRUE(save.GetData_Badge(3));
    save.SetData_Badge(4, false);
    save.SetData_Badge(4, true);
    EXPECT_TRUE(save.GetData_Badge(4));
    // Badge 4 lives at raw byte 916 + 4.
    EXPECT_EQ(1, r.U8(916 + 4));

    // The unlocked count is one byte, so incrementing 255 wraps it to 0.
    save.SetData_UnlockedCount(255);
    save.SetData_IncUnlockedCount();
    EXPECT_EQ(0, save.GetData_UnlockedCount());

    // Scene counts are two bytes each, low byte first: scene 69 is at 636 + 2 * 69 = 774, which
    // holds 0x34, and 775 holds 0x12.
    save.SetData_SceneCount(69, 0x1234);
    EXPECT_EQ(0x34, r.U8(636 + 138));
    EXPECT_EQ(0x12, r.U8(636 + 139));
    // Activity entry 0 of this field stores its low byte 0xEF at offset 426.
    save.SetData_ActivityWa(0, 0xBEEF);
    EXPECT_EQ(0xEF, r.U8(426));
    save.SetData_RandomExhaustIndex(0, 0x01020304);
    EXPECT_EQ(0x01020304u, r.U32(940));
    save.SetData_ModCount(6);
    EXPECT_EQ(6u, r.U32(952));

    // This flag can be cleared again, unlike a badge.
    save.SetData_A4SoundPopupIntroOnce(true);
    EXPECT_EQ(1, r.U8(973));
    save.SetData_A4SoundPopupIntroOnce(false);
    EXPECT_EQ(0, r.U8(973));
}

TEST_F(GameSaveGameTest, IsNewGameComparesTheGenericPart)
{
    game::GameSaveGame& save = Make();
    save.ReadAllData();
    EXPECT_TRUE(save.IsNewGame());
    // Game fields do not count.
    save.Record().SetU8(R::kIntroSkipped, 1);
    EXPECT_TRUE(save.IsNewGame());
    // A scene count is part of the compared record.
    save.SetData_SceneCount(10, 1);
    EXPECT_FALSE(save.IsNewGame());
    // After the reset, clearing the first-activation flag alone also makes the game no longer new.
    save.ResetData();
    save.SetData_FirstActivation(false);
    EXPECT_FALSE(save.IsNewGame());
}

TEST_F(GameSaveGameTest, AllSouvenirsCollectedTracesEachSouvenir)
{
    game::GameSaveGame& save = Make();
    save.ReadAllData();
    R& r = save.Record();
    for (int i = 0; i < 12; ++i) {
        // Souvenirs 4 and 9 are missing; the other 10 are found.
        r.SetU8(R::kSouvenirFound + i, i == 4 || i == 9 ? 0 : 1);
    }
    PlatformControl::ClearDebugLines();
    EXPECT_FALSE(save.GetData_AllSouvenirsCollected());
    // "is not unlocked" does not contain "is unlocked", so this counts only the 10 found
    // souvenirs.
    EXPECT_EQ(10, CountLines("is unlocked"));
    EXPECT_EQ(1, CountLines("Souvenir: 4 is not unlocked"));
    EXPECT_EQ(1, CountLines("Souvenir: 9 is not unlocked"));
    // The flag is logged once per call, even with two souvenirs missing.
    EXPECT_EQ(1, CountLines("Setting flag"));
    EXPECT_EQ(1, CountLines("GetData_AllSouvenirsCollected returning: 0"));

    r.SetU8(R::kSouvenirFound + 4, 1);
    r.SetU8(R::kSouvenirFound + 9, 1);
    PlatformControl::ClearDebugLines();
    EXPECT_TRUE(save.GetData_AllSouvenirsCollected());
    // With all souvenirs found, no flag line is logged.
    EXPECT_EQ(0, CountLines("Setting flag"));
    EXPECT_EQ(1, CountLines("GetData_AllSouvenirsCollected returning: 1"));
}

TEST_F(GameSaveGameTest, AResetDrawsAFreshSeedAndKeepsTheGrade)
{
    PlatformControl::SetPlayerGrade(0, 5);
    game::GameSaveGame& save = Make();
    save.ReadAllData();
    // Two values are changed so the reset can be seen replacing both.
    save.SetData_Badge(1, true);
    save.SetData_RandomExhaustSeed(0, 1);
    save.ResetData();
    EXPECT_FALSE(save.GetData_Badge(1));
    // The reset draws a new seed; the test only requires that it differ from the 1 set above.
    EXPECT_NE(1u, save.GetData_RandomExhaustSeed(0));
    // The grade is taken from the player (5) again, not cleared.
    EXPECT_EQ(5, save.GetData_Grade());
    EXPECT_TRUE(save.ValidateData());
}

TEST_F(GameSaveGameTest, CreateKeepsTheOneInstance)
{
    game::GameSaveGame::Create();
    game::GameSaveGame* const first = game::GameSaveGame::s_pSaveGame;
    // A second Create keeps the first instance at the same address.
    game::GameSaveGame::Create();
    EXPECT_EQ(first, game::GameSaveGame::s_pSaveGame);
    game::GameSaveGame::Destroy();
    EXPECT_EQ(nullptr, game::GameSaveGame::s_pSaveGame);
    // A second Destroy, with no instance left, must be harmless.
    game::GameSaveGame::Destroy();
}

}  // namespace
