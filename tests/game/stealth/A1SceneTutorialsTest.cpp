// Tutorials, the hint button and highlights of the stealth scene on the
// stealth bench. Lines are asserted with shuffling off.
#include "game/stealth/A1Scene.h"

#include "engine/core/Agent.h"
#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveBase.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/Collectable.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Player.h"
#include "tests/game/stealth/A1ScenePlaySupport.h"
#include "tests/support/StealthBench.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using stealthbench::BenchLevel;
using stealthbench::PlayerSpawn;
typedef testsupport::LevelTextWriter::Entry Entry;
// Sixteen-bit fraction fixed point over long: Fixed(n) holds the whole number n, and FromRaw takes
// raw units where 65536 make one, which is why raw values are divided by 65536.0 for messages.
typedef ka::FixedPoint<long, 16u> Fixed;

// Tutorial ids as the scene's tutorial table keys them; the tests pass them to PlayTutorial as
// opaque keys and check the steps each one queues.
constexpr std::uint32_t kStylus = 0x59062EC4u;
constexpr std::uint32_t kCollectables = 0xE930126Eu;
constexpr std::uint32_t kPennants = 0x4DE0BDCDu;
constexpr std::uint32_t kLight = 0x0088070Fu;
constexpr std::uint32_t kSpitballTutorial = 0xF0960D9Cu;
constexpr std::uint32_t kEnemyTutorial = 0x00972309u;
constexpr std::uint32_t kScareCard = 0x97A962E9u;
constexpr std::uint32_t kIntro = 0x79CC0776u;
constexpr std::uint32_t kChase = 0x0097230Au;
constexpr std::uint32_t kInteraction = 0xA7A8872Fu;
constexpr std::uint32_t kPennantLeft = 0xA230DFB5u;

// Builds a level entry of the given type at (x, y) whose only attribute maps the agent key id to
// the hash of name; ScriptsAsTabled names its enemy "Tutorial" this way and expects the enemy
// tutorial's highlight at that enemy's position.
Entry Named(std::uint32_t type, int x, int y, char const* name)
{
    return Entry{type, x, y, {{ka::Agent::kKeyId, ka::HashString(name)}}};
}

class A1SceneTutorialTest : public playtest::PlayFlowTest {
protected:
    // The settings object is static and shared by every test, so a test that turned "Skip
    // Tutorials" on would otherwise leave it on for the tests after it; the reset comes before the
    // base teardown.
    void TearDown() override
    {
        ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", false);
        PlayFlowTest::TearDown();
    }
    // One save byte per tutorial, at kA1TutorialPlayed plus the tutorial's position in the table;
    // EveryTutorial's case list is in that order, so index 1 is kCollectables and index 14 is
    // 0x6FE14042u, as OnlyATutorialSeenInAnEarlierRunIsSkippable relies on.
    static std::uint8_t SeenFlag(std::uint32_t index)
    {
        return game::GameSaveGame::s_pSaveGame->Record().U8(game::GameSaveGameData::kA1TutorialPlayed + index);
    }
    static void SetSeenFlag(std::uint32_t index, std::uint8_t value)
    {
        game::GameSaveGame::s_pSaveGame->Record().SetU8(game::GameSaveGameData::kA1TutorialPlayed + index, value);
    }
    // Frames until the script has run out (a bound keeps a stuck step from hanging).
    void RunScript()
    {
        for (int i = 0; i < 2000 && !m_pScene->m_Sequencer.IsEmpty(); ++i) {
            Frame();
        }
        // ASSERT_TRUE in a void helper returns only from the helper, so a test that calls
        // RunScript goes on to its own checks even after the frame bound was hit.
        ASSERT_TRUE(m_pScene->m_Sequencer.IsEmpty());
    }
};

// The skipped call must leave no trace: no steps, no pause, and no once-per-run mark, which the
// later successful call with the same id proves; a repeat call then queues nothing more.
TEST_F(A1SceneTutorialTest, SkipTutorialsPlaysNoneAndEachPlaysOncePerRun)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", true);
    EXPECT_FALSE(scene.PlayTutorial(kCollectables));
    EXPECT_TRUE(Steps().empty());
    EXPECT_FALSE(scene.m_bGameplayPaused);
    ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", false);

    EXPECT_TRUE(scene.PlayTutorial(kCollectables)) << "skipping left it playable";
    std::size_t const queued = Steps().size();
    EXPECT_FALSE(scene.PlayTutorial(kCollectables)) << "once per run";
    EXPECT_EQ(queued, Steps().size());
    EXPECT_FALSE(scene.PlayTutorial(0x12345678u)) << "an id outside the table never plays";
    // The pair looked up for the unknown id must hold false, so the failed call recorded nothing
    // under it.
    EXPECT_FALSE(game::A1Scene::s_FirstTutorialPerPowerMap[0x12345678u].first);
}

// Skippability is decided by the seen byte as it stood before the call: 0 gives an unskippable run
// that writes 1 for next time, while a byte already at 1 makes the tutorial skippable at once.
TEST_F(A1SceneTutorialTest, OnlyATutorialSeenInAnEarlierRunIsSkippable)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    SetSeenFlag(1, 0);
    SetSeenFlag(14, 1);
    EXPECT_TRUE(scene.PlayTutorial(kCollectables));
    EXPECT_FALSE(scene.m_bTutorialSkippable);
    EXPECT_EQ(1u, SeenFlag(1)) << "seen from now on";
    EXPECT_TRUE(scene.PlayTutorial(0x6FE14042u));
    EXPECT_TRUE(scene.m_bTutorialSkippable);
}

// Every id: whether it freezes, holds and locks, its first step and its ending.
TEST_F(A1SceneTutorialTest, EveryTutorialDucksRunsItsScriptAndEndsAsTabled)
{
    // freezes stands for four effects checked together: gameplay paused, held, input locked and
    // the player's path cleared.
    struct Case {
        std::uint32_t id;
        bool freezes;
        char const* ending;  // "E1", "E2", "E3"
    };
    Case const cases[] = {
        {0x59062EC4u, true, "E1"},  {0xE930126Eu, true, "E1"},  {0x4DE0BDCDu, true, "E1"},
        {0x16C08C10u, true, "E1"},  {0x0088070Fu, true, "E1"},  {0xF0960D9Cu, true, "E1"},
        {0xF7D38927u, true, "E1"},  {0x17481F41u, true, "E1"},  {0xF842A3F7u, true, "E1"},
        {0x00972309u, true, "E1"},  {0xC7051B5Du, true, "E1"},  {0xB85473F5u, true, "E1"},
        {0x97A962E9u, true, "E3"},  {0xBFBFC57Cu, true, "E1"},  {0x6FE14042u, true, "E1"},
        {0xA230DFB5u, false, "E1"}, {0x79CC0776u, false, "E2"}, {0x0097230Au, false, "E2"},
        {0x649E49E4u, true, "E1"},  {0xA7A8872Fu, false, "E2"},
    };
    // Each ending is a suffix of the next: E3 is the skippable and duck steps, E2 puts "resume 1
    // #0" before them, and E1 puts "unlock #1" before that, so E1 has four steps, E2 three and E3
    // two.
    std::vector<std::string> const e3 = {"skippable 0 #0", "duck 0 #666"};
    std::vector<std::string> e2 = {"resume 1 #0"};
    e2.insert(e2.end(), e3.begin(), e3.end());
    std::vector<std::string> e1 = {"unlock #1"};
    e1.insert(e1.end(), e2.begin(), e2.end());

    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        // Each case starts from an empty sequencer and resumed play, and the player gets a
        // one-point path so the check below can see whether the tutorial cleared it.
        scene.m_Sequencer.Empty();
        scene.ResumeGameplay(true);
        scene.GetPlayer()->ClearMoveQueue();
        scene.GetPlayer()->m_Path.push_back(new game::PathPoint(Pool(), ka::Vector2()));
        ASSERT_TRUE(scene.PlayTutorial(c.id));
        EXPECT_EQ(c.freezes, scene.m_bGameplayPaused);
        EXPECT_EQ(c.freezes, scene.m_bGameplayHeld);
        EXPECT_EQ(c.freezes, scene.IsInputLocked());
        EXPECT_EQ(c.freezes, scene.GetPlayer()->m_Path.empty()) << "the player stops at once";
        std::vector<std::string> const steps = Steps();
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ("duck 1 #666", steps.front());
        // "E1" is matched whole, then the second character picks E2 or, failing that, E3.
        std::vector<std::string> const& ending = std::string(c.ending) == "E1" ? e1 : c.ending[1] == '2' ? e2 : e3;
        // At least one step beyond the ending is required: the leading duck.
        ASSERT_GE(steps.size(), ending.size() + 1u);
        EXPECT_EQ(ending, std::vector<std::string>(steps.end() - static_cast<std::ptrdiff_t>(ending.size()),
                                                   steps.end()));
    }
}

TEST_F(A1SceneTutorialTest, ScriptsAsTabled)
{
    // The enemy named "Tutorial" at (200,100), the pennant at (150,100) and the candle at (60,200)
    // are the positions the expected highlight steps and the stylus check refer to.
    constexpr std::uint32_t kPennant = game::PennantFactory::kElementTypeId;
    constexpr std::uint32_t kCandle = game::CandleFactory::kElementTypeId;
    constexpr std::uint32_t kEnemy = game::EnemyFactory::kElementTypeId;
    struct Case {
        std::uint32_t id;
        std::vector<std::string> script;  // between the duck and the ending
    };
    Case const cases[] = {
        {kStylus,
         {"say GVNA149A c1 #1", "clear #0", "anim Show f0 nowait #1", "show #1", "say GVNA150A c1 #1",
          "anim MoveLine f0 nowait #1", "wait 700 #1", "say GVNA151 c1 #1", "wait 700 #1", "hide #0"}},
        {kPennants,
         {"anim ShowPennant f0 nowait #1", "show #1", "highlight 150,100 #0", "say GVNA155 c1 #0",
          "anim HidePennant f1 #0", "hide #0", "clear #0"}},
        {kLight, {"say GVNA183 c1 #1", "say GVNA315 c1 #1"}},
        {kSpitballTutorial,
         {"anim ShowSpitball f0 nowait #1", "show #1", "call #1", "say GVNA168 c1 #1", "anim HideSpitball f1 #0",
          "anim Show f0 nowait #1", "show #1", "anim Tap f0 #1", "hide #0", "hide #0", "clear #0"}},
        {kEnemyTutorial, {"highlight 200,100 #1", "say GVNA159 c1 #1", "clear #0", "call #0"}},
        {kScareCard, {"say GVNA145 c1 #1"}},
        {kChase, {}},
        {kInteraction, {"say GVNA119 c1 #1", "say GVNA164 c1 #1", "call #0"}},
        {kPennantLeft, {"highlight 150,100 #0", "say GVNA156 c1 #0", "clear #0"}},
    };
    Scene& scene = Play({PlayerSpawn(100, 150), Named(kEnemy, 200, 100, "Tutorial")},
                        {{kPennant, 150, 100, {}}, {kCandle, 60, 200, {}}});
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        scene.m_Sequencer.Empty();
        scene.ResumeGameplay(true);
        ASSERT_TRUE(scene.PlayTutorial(c.id));
        std::vector<std::string> steps = Steps();
        // How many trailing steps belong to the ending, matching EveryTutorial's table: the scare
        // card ends in E3 (2), chase and interaction in E2 (3), the rest in E1 (4); for kChase the
        // four steps are duck plus ending, so the sliced script is empty.
        std::size_t const ending = c.id == kScareCard ? 2u : (c.id == kChase || c.id == kInteraction ? 3u : 4u);
        ASSERT_GE(steps.size(), ending + 1u);
        EXPECT_EQ(c.script, std::vector<std::string>(steps.begin() + 1, steps.end() - static_cast<std::ptrdiff_t>(ending)));
    }
    // After all cases the stylus animation sits at the candle's x of 60.
    EXPECT_EQ(Fixed(60), scene.m_pStylusAnim->GetPosition().x) << "the stylus taps the first candle";
}

TEST_F(A1SceneTutorialTest, ChaseAndIntroLinesDependOnThePendingFlagAndTheBank)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    scene.m_bChaseCommentPending = true;
    ASSERT_TRUE(scene.PlayTutorial(kChase));
    // With the pending flag set, the chase tutorial queues two lines right after the duck instead
    // of an empty script.
    EXPECT_EQ("say GVNA124 c1 #0", Steps()[1]);
    EXPECT_EQ("say GVNA161 c1 #0", Steps()[2]);
    scene.m_Sequencer.Empty();
    game::A1Dialogue* const dialogue = game::A1Dialogue::Get();
    // The intro line is whichever item the bank yields first, so the expected step is built from
    // the bank's front rather than a fixed name.
    std::string const intro = dialogue->m_TutorialIntroLines.GetItems().front();
    ASSERT_TRUE(scene.PlayTutorial(kIntro));
    EXPECT_EQ("say " + intro + " c1 #1", Steps()[1]);
}

TEST_F(A1SceneTutorialTest, ASkippedTutorialStillUnlocksResumesAndUnducks)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // A preset seen byte makes this run skippable, so the tap below can cut the script short.
    SetSeenFlag(1, 1);
    ASSERT_TRUE(scene.PlayTutorial(kCollectables));
    ASSERT_TRUE(scene.m_bTutorialSkippable);
    Frame(3);
    scene.StylusDown(ka::Vector2(Fixed(300), Fixed(200)));
    // Only the steps tagged #0 and the #666 duck survive the skip; the script and the #1 unlock
    // are gone, yet input still ends unlocked after the run.
    EXPECT_EQ((std::vector<std::string>{"clear #0", "resume 1 #0", "skippable 0 #0", "duck 0 #666"}), Steps())
        << "the unlock step (id 1) goes too";
    RunScript();
    EXPECT_FALSE(scene.m_bGameplayPaused);
    EXPECT_FALSE(scene.m_bGameplayHeld);
    EXPECT_FALSE(scene.IsInputLocked()) << "the resume unlocks input";
    EXPECT_FALSE(scene.m_bTutorialSkippable);
    EXPECT_FALSE(game::GameSceneManager::Get()->GetBackgroundMusic().GetIsDucked());
}

// A headless run of a level: the stylus tutorial plays to its end and play goes on.
TEST_F(A1SceneTutorialTest, TheStylusTutorialPlaysToItsEndAndLeavesPlayUnfrozen)
{
    // Each of the stylus tutorial's three lines gets a 300 ms audio file so its say steps take
    // real time.
    for (char const* line : {"GVNA149A", "GVNA150A", "GVNA151"}) {
        WriteOgg(std::string(line) + ".ogg", 300);
    }
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    Frame(5);
    ASSERT_TRUE(scene.PlayTutorial(kStylus));
    Frame();
    EXPECT_TRUE(game::GameSceneManager::Get()->GetBackgroundMusic().GetIsDucked());
    EXPECT_TRUE(scene.m_bGameplayPaused);
    // Timer value taken while play is paused, to measure how much it runs during the script.
    Fixed const comment = scene.m_CommentTimer.m_rRemaining;
    int frames = 0;
    for (; frames < 2000 && !scene.m_Sequencer.IsEmpty(); ++frames) {
        Frame();
    }
    EXPECT_TRUE(scene.m_Sequencer.IsEmpty());
    // The three lines and two waits take at least 3 × 300 + 2 × 700 = 2300 ms, divided by the
    // frame length to give a lower bound on frames.
    EXPECT_GE(frames, (3 * 300 + 2 * 700) / static_cast<int>(kFrameMs)) << "the lines and waits take their time";
    // The timers stood until the resume step; its last two steps ran in play.
    EXPECT_EQ(comment - Fixed::FromRaw(2 * kFrameRaw), scene.m_CommentTimer.m_rRemaining);
    EXPECT_FALSE(scene.m_bGameplayPaused);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_FALSE(scene.m_pStylusAnim->IsVisible());
    EXPECT_FALSE(game::GameSceneManager::Get()->GetBackgroundMusic().GetIsDucked());
    Frame();
    // Once the script is done, the comment timer counts down again on the very next frame.
    EXPECT_LT(scene.m_CommentTimer.m_rRemaining, comment) << "and run again";
}

TEST_F(A1SceneTutorialTest, HintDropsEarlierHintLinesAndCountsAsAchievementTwo)
{
    // Level 29 with a bed; the assertion guards the fear meter that PlayHint restarts.
    Scene& scene = Play({PlayerSpawn(100, 150)}, {{game::BedFactory::kElementTypeId, 300, 200, {}}}, 29);
    ASSERT_NE(nullptr, scene.m_pFearMeter);
    game::A1Dialogue* const dialogue = game::A1Dialogue::Get();
    std::vector<std::string> const& hints = dialogue->m_HintLines.GetItems();
    ASSERT_FALSE(hints.empty());
    // A long wait queued ahead of the hint shows that PlayHint keeps earlier non-hint steps and
    // appends after them.
    scene.m_Sequencer.AppendItem(new kafw::WaitSeqItem(100000u, 0u));
    // The reminder timer is set to 1 so its restart to 20 is visible.
    scene.m_pFearMeter->m_InactiveTimer.m_rRemaining = Fixed(1);
    scene.PlayHint();
    std::vector<std::string> const first = Steps();
    EXPECT_EQ((std::vector<std::string>{"wait 100000 #0", "say h_OROM_HintButtonSfx_6 c8 #5",
                                        "say " + hints[0] + " c1 #5"}),
              first);
    EXPECT_EQ(Fixed(20), scene.m_pFearMeter->m_InactiveTimer.m_rRemaining) << "the meter's reminder restarts";
    EXPECT_TRUE(scene.m_pFearMeter->m_InactiveTimer.m_bActive);
    // Using the hint writes 1 to the achievement byte at kAchievement + 2.
    EXPECT_EQ(1u, game::GameSaveGame::s_pSaveGame->Record().U8(game::GameSaveGameData::kAchievement + 2));

    // Again with the light line next: the first hint's lines go, "GVNA315" follows "GVNA183".
    auto const at = std::find(hints.begin(), hints.end(), "GVNA183");
    ASSERT_NE(hints.end(), at) << "the scare levels' hints hold the light line";
    dialogue->m_HintLines.SetPosition(static_cast<std::size_t>(at - hints.begin()));
    scene.PlayHint();
    // The first hint's two steps are replaced, not added to; the wait stays in front.
    EXPECT_EQ((std::vector<std::string>{"wait 100000 #0", "say h_OROM_HintButtonSfx_6 c8 #5", "say GVNA183 c1 #5",
                                        "say GVNA315 c1 #5"}),
              Steps());

    // No hint while play is frozen or the scene paused.
    scene.PauseGameplay(false);
    scene.PlayHint();
    EXPECT_EQ(4u, Steps().size());
    scene.ResumeGameplay(false);
    scene.Pause();
    scene.PlayHint();
    EXPECT_EQ(4u, Steps().size());
}

TEST_F(A1SceneTutorialTest, HighlightsLoopAtTheirDepthAndGoTogether)
{
    constexpr std::uint32_t kCollectable = game::CollectableFactory::kElementTypeId;
    Scene& scene = Play({PlayerSpawn(100, 150)}, {{kCollectable, 60, 100, {}}, {kCollectable, 120, 100, {}}});
    // One highlight per call: a looping "MediumHighlight" animation at depth 296, registered with
    // the world animation engine so RemoveHighlights can take it out again.
    scene.Highlight(ka::Vector2(Fixed(30), Fixed(40)));
    ASSERT_EQ(1u, scene.m_HighlightAnims.size());
    ka::TileAnimation* const anim = scene.m_HighlightAnims.front();
    EXPECT_EQ(Fixed(296), anim->GetDepth());
    EXPECT_EQ(ka::HashString("MediumHighlight"), anim->m_uCurrentSequenceHash);
    EXPECT_TRUE(anim->m_bLooping);
    EXPECT_TRUE(scene.GetWorldAnimationEngine().HasAnimation(anim));

    // Only visible, enabled objects of the kind.
    std::vector<game::Collectable*> const pickups = Objects<game::Collectable>();
    ASSERT_EQ(2u, pickups.size());
    // With the second pickup disabled, the automatic pass adds one highlight for the first, on top
    // of the one already there, for two in all.
    pickups[1]->Enable(false);
    scene.HighlightObjectsAutomaticArena<game::Collectable>();
    EXPECT_EQ(2u, scene.m_HighlightAnims.size());

    // RemoveHighlights both empties the list and unregisters each animation from the engine.
    scene.RemoveHighlights();
    EXPECT_TRUE(scene.m_HighlightAnims.empty());
    EXPECT_FALSE(scene.GetWorldAnimationEngine().HasAnimation(anim));
}

TEST_F(A1SceneTutorialTest, PennantHighlightWaitsLongerWithoutItsLine)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // With its line the pennant highlight says "GVNA155" and waits 1000 ms; without it the wait
    // grows to 2500 ms.
    scene.HighlightPennant(true);
    EXPECT_EQ((std::vector<std::string>{"call #1", "say GVNA155 c1 #1", "wait 1000 #1", "clear #0"}), Steps());
    scene.m_Sequencer.Empty();
    scene.HighlightPennant(false);
    EXPECT_EQ((std::vector<std::string>{"call #1", "wait 2500 #1", "clear #0"}), Steps());
}

}  // namespace
