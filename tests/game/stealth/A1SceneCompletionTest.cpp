// What a finished stealth level leaves behind, in the game's scene manager:
// the level-select flags of the save record, badges and achievements, the
// level result and the exit reason; and two endings played to their end.
#include "game/stealth/A1Scene.h"

#include "game/shell/GameSaveGame.h"
#include "game/stealth/A1Dialogue.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/Player.h"
#include "tests/game/stealth/A1SceneFixture.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace stealthtest {
namespace {

using game::GameSaveGameData;

// Marks a case field that names no slot; such a field adds no expected flag.
constexpr int kNone = -1;
// ClearFlags and SetFlags scan one range of kFlagBytes bytes from here, so the expectations below
// rely on the completed-normal and completed-hard blocks following the unlocked block inside that
// range.
constexpr std::size_t kFirstFlag = GameSaveGameData::kLevelUnlocked;
constexpr std::size_t kFlagBytes = 3u * GameSaveGameData::kLevelSlots;  // unlocked, completed, completed on hard

// Every case in a loop shares the one global save record, so each helper here either resets part
// of it or reads it back by raw offset.
class A1SceneCompletionTest : public A1SceneTest {
protected:
    // Dereferences the global save game with no null check, so the base fixture's setup has to
    // have created it.
    static game::GameSaveGame& Save() { return *game::GameSaveGame::s_pSaveGame; }
    static void ClearFlags()
    {
        for (std::size_t i = 0; i < kFlagBytes; ++i) {
            Save().Record().SetU8(kFirstFlag + i, 0u);
        }
    }
    // The level-select flags that are set, by record offset.
    static std::vector<std::size_t> SetFlags()
    {
        // Offsets come out in ascending order, so an expected vector has to list an unlocked flag
        // before a completed one, which is how the test below builds it.
        std::vector<std::size_t> set;
        for (std::size_t i = 0; i < kFlagBytes; ++i) {
            if (Save().Record().U8(kFirstFlag + i) != 0u) {
                set.push_back(kFirstFlag + i);
            }
        }
        return set;
    }
    static std::vector<int> Badges()
    {
        std::vector<int> earned;
        // Indices ascend, so a case expecting badges 5 and 6 writes them as {5, 6}.
        for (int badge = 0; badge < game::GameBadge::eNumGameBadges; ++badge) {
            if (Save().GetData_Badge(badge)) {
                earned.push_back(badge);
            }
        }
        return earned;
    }
    // A badge once set stays so through the save game's accessor.
    static void ClearBadges()
    {
        // Each badge is one byte in the record, at kBadge plus the badge index.
        for (int badge = 0; badge < game::GameBadge::eNumGameBadges; ++badge) {
            Save().Record().SetU8(game::GenericSaveGameData::kBadge + static_cast<std::size_t>(badge), 0u);
        }
    }
    static bool Achievement(std::size_t index)
    {
        // Each achievement is one byte, at kAchievement plus its index.
        return Save().Record().U8(GameSaveGameData::kAchievement + index) != 0u;
    }
    game::GameSceneManager& Manager() { return *game::GameSceneManager::Get(); }
};

TEST_F(A1SceneCompletionTest, CompletingALevelMarksItsSlotAndUnlocksTheNext)
{
    struct Case {
        std::uint32_t sceneId;
        std::uint32_t difficulty;
        int completed;  // slot, or kNone
        int unlocked;
    };
    // Scene ids map to slots out of order: scene 38 is slot 0 and scene 14 is slot 1. Completing
    // slot n unlocks slot n + 1, and difficulty 1 marks the hard block instead of the normal one,
    // so {21, 1, 8, 9} expects kLevelUnlocked + 9 and kLevelCompletedHard + 8.
    Case const cases[] = {
        {13, 0, kNone, kNone},  // Level1, Level1b, Level8 and Level16 open a later part
        {37, 0, kNone, kNone}, {20, 0, kNone, kNone}, {28, 1, kNone, kNone},
        {38, 0, 0, 1},          // Level1c
        {14, 0, 1, 2},           {19, 0, 6, 7},         {39, 0, 7, 8},  {21, 1, 8, 9},
        {27, 0, 14, 15},         {40, 1, 15, 16},       {29, 0, 16, 17}, {35, 1, 22, 23},
        {36, 0, 23, kNone},      // Level24: the last
        {36, 1, 23, kNone},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sceneId << " difficulty " << c.difficulty);
        // Flags and journal are cleared per case, so only this completion's flags and exit reason
        // are seen.
        ClearFlags();
        m_journal.entries.clear();
        // The block that gets marked is chosen by the manager's difficulty at the moment
        // LevelComplete runs.
        Manager().m_Difficulty = c.difficulty;
        // Make destroys the previous case's scene and builds a fresh one; LevelComplete is called
        // without entering the level.
        Make(c.sceneId).LevelComplete();

        std::vector<std::size_t> expected;
        if (c.unlocked != kNone) {
            expected.push_back(GameSaveGameData::kLevelUnlocked + static_cast<std::size_t>(c.unlocked));
        }
        if (c.completed != kNone) {
            expected.push_back((c.difficulty == 1u ? GameSaveGameData::kLevelCompletedHard
                                                   : GameSaveGameData::kLevelCompletedNormal) +
                               static_cast<std::size_t>(c.completed));
        }
        EXPECT_EQ(expected, SetFlags());
        // A completion leaves exactly one exit reason, "done 2"; a failure leaves "done 3", as the
        // level-result test shows.
        EXPECT_EQ(std::vector<std::string>{"done 2"}, DoneReasons());
    }
}

TEST_F(A1SceneCompletionTest, SomeLevelsAwardABadgeOrAnAchievement)
{
    struct Case {
        std::uint32_t sceneId;
        std::vector<int> badges;
        bool achievement0;
    };
    // Scene 13 earns badge 0, 36 badge 6, 39 badge 2 and 40 badge 4; 24 earns achievement 0 and no
    // badge; 14 and 38 earn nothing.
    Case const cases[] = {
        {13, {0}, false}, {24, {}, true}, {36, {6}, false}, {39, {2}, false}, {40, {4}, false},
        {14, {}, false},  {38, {}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.sceneId);
        // Badges and achievement 0 stay set across cases, so both are reset before each
        // completion.
        ClearBadges();
        Save().Record().SetU8(GameSaveGameData::kAchievement, 0u);
        Make(c.sceneId).LevelComplete();
        EXPECT_EQ(c.badges, Badges());
        EXPECT_EQ(c.achievement0, Achievement(0));
    }
}

TEST_F(A1SceneCompletionTest, TheLastLevelCompletedOnHardAlsoAwardsBadgeFive)
{
    struct Case {
        std::uint32_t difficulty;
        int missingBefore;  // the hard slot not yet completed besides Level24's, or kNone
        std::vector<int> badges;
    };
    Case const cases[] = {
        {1, kNone, {5, 6}},  // Level24's own badge, then the hard set's
        {1, 5, {6}},
        {0, kNone, {6}},     // completed on normal: the hard flag stays missing
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.missingBefore);
        ClearBadges();
        ClearFlags();
        // Hard slots 0 to 22 are marked except missingBefore, and slot 23 is Level24's own. On
        // hard the completion fills slot 23, so with nothing missing all 24 hard slots are set and
        // badge 5 joins badge 6. With slot 5 missing, or on normal where slot 23 stays unset, only
        // badge 6 is earned.
        for (int slot = 0; slot < 23; ++slot) {
            Save().Record().SetU8(GameSaveGameData::kLevelCompletedHard + static_cast<std::size_t>(slot),
                                  slot == c.missingBefore ? 0u : 1u);
        }
        Manager().m_Difficulty = c.difficulty;
        Make(36).LevelComplete();
        EXPECT_EQ(c.badges, Badges());
    }
}

TEST_F(A1SceneCompletionTest, TheLevelResultHoldsIndexPlayTimeAndTokens)
{
    game::A1Scene& scene = Make(25);
    // Scene 25 is reported as level index 12, and the time and token count are copied from the
    // stopwatch and the collectables counter set here.
    scene.m_PlayStopWatch.m_uElapsedMs = 83456u;
    scene.m_iCollectablesPickedUp = 4u;
    scene.LevelComplete();
    EXPECT_EQ(12u, Manager().m_LevelResult.levelIndex);
    EXPECT_EQ(83456u, Manager().m_LevelResult.timeMs);
    EXPECT_EQ(4u, Manager().m_LevelResult.tokens);

    // Cleared so that the completion's "done 2" above is not counted along with the failure's
    // reason.
    m_journal.entries.clear();
    Make(25).LevelFailed();
    EXPECT_EQ(std::vector<std::string>{"done 3"}, DoneReasons());
}

// Runs whole endings frame by frame instead of only checking the queued steps.
class A1SceneEndingRunTest : public A1SceneCompletionTest {
protected:
    // The partner's popups with "Up", "Down" and a sequence for each closing
    // comment of the level, so that the closing comment plays out.
    void WritePopups(std::uint32_t sceneId)
    {
        // The two-frame "Up" and "Down" sequences are always present, and one more is added for
        // each closing comment line.
        std::vector<testsupport::AnimSequence> sequences = {animfolder::Sequence("Up", 2),
                                                            animfolder::Sequence("Down", 2)};
        // A scene for the level is built before its popup comment lines are read, then dropped
        // before the files are written, so the later EnterLevel makes a fresh scene that finds
        // them.
        Make(sceneId);
        for (std::string const& line : game::A1Dialogue::Get()->m_PopupCommentLines.GetItems()) {
            sequences.push_back(animfolder::Sequence(line.c_str(), 2));
        }
        m_pScene.reset();
        // Both partners' popups get the same sequences.
        for (char const* name : {"A1_PopUp_Pello", "A1_PopUp_Brumm"}) {
            ASSERT_TRUE(testsupport::WriteAnimFiles(m_device.TitlePath() + "/AnimData", name,
                                                    animfolder::Description(sequences)));
        }
    }
    // Frames of the scene alone until it finishes (at most 60 s).
    void RunToDone(game::A1Scene& scene)
    {
        // 1200 frames of 50 ms each make the 60 s limit; the loop stops at the first journaled
        // exit reason.
        for (int frame = 0; frame < 1200 && DoneReasons().empty(); ++frame) {
            scene.Update(50u);
        }
    }
};

TEST_F(A1SceneEndingRunTest, AWeakScarePlaysOutIntoAFailedLevel)
{
    // With the flag set, the failure plays its first-of-run explanation before the level ends.
    game::A1Scene::s_FirstFearFailurePerPower = true;
    ClearFlags();
    SaveLevel(29, {PlayerSpawn(60, 136)}, {{game::BedFactory::kElementTypeId, 300, 200, {}}});
    game::A1Scene& scene = EnterLevel(29);
    // The bed ending needs the fear meter that this level's scene creates; without it the test
    // stops here.
    ASSERT_NE(nullptr, scene.m_pFearMeter);
    m_journal.entries.clear();
    // Emptied so that nothing queued on entering the level runs ahead of the ending.
    scene.m_Sequencer.Empty();
    // The player's bed event is fired by hand, as reaching the bed would fire it.
    scene.GetPlayer()->ka::EventSource<game::Player>::FireEvent(game::Player::kEventBed, 0u);
    RunToDone(scene);
    // A failed level sets achievement 7 and no level flag, and the scream canister stays on
    // screen.
    EXPECT_EQ(std::vector<std::string>{"done 3"}, DoneReasons());
    EXPECT_TRUE(Achievement(7));
    EXPECT_TRUE(scene.m_pScreamCanisterAnim->IsVisible());
    EXPECT_TRUE(SetFlags().empty());
}

TEST_F(A1SceneEndingRunTest, TheExitOfLevel1cCompletesItsSlot)
{
    ClearFlags();
    SaveLevel(38, {PlayerSpawn(60, 136)}, {});
    WritePopups(38);
    game::A1Scene& scene = EnterLevel(38);
    m_journal.entries.clear();
    scene.m_Sequencer.Empty();
    // Starts the exit ending; the popups written above let its closing comment play out before the
    // level completes.
    scene.LevelEndPennant();
    RunToDone(scene);
    EXPECT_EQ(std::vector<std::string>{"done 2"}, DoneReasons());
    EXPECT_TRUE(scene.m_pDialogBoxAnim->IsVisible());
    // As in the completion table, Level1c completes slot 0 and unlocks slot 1.
    EXPECT_EQ((std::vector<std::size_t>{GameSaveGameData::kLevelUnlocked + 1u, GameSaveGameData::kLevelCompletedNormal}),
              SetFlags());
    // Achievement 7 is set only by the failures in these tests.
    EXPECT_FALSE(Achievement(7));
}

}  // namespace
}  // namespace stealthtest
