// The scripted endings of a stealth level, its pickups and the minigame door
// on the stealth bench: the steps each queues (lines with shuffling off), the
// freeze of play and what is awarded at once.
#include "game/stealth/A1Scene.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/EndLevelVolume.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/LevelDoor.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Player.h"
#include "game/stealth/PlayerPath.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/A1ScenePlaySupport.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/StealthBench.h"
#include "tests/support/StealthBenchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using stealthbench::PlayerSpawn;
typedef testsupport::LevelTextWriter::Entry Entry;
typedef std::vector<std::string> Lines;

// Element type ids of the level objects these tests place.
constexpr std::uint32_t kBed = game::BedFactory::kElementTypeId;
constexpr std::uint32_t kEnemy = game::EnemyFactory::kElementTypeId;
constexpr std::uint32_t kPennant = game::PennantFactory::kElementTypeId;
constexpr std::uint32_t kLevelDoor = game::LevelDoorFactory::kElementTypeId;
constexpr std::uint32_t kEndVolume = game::EndLevelVolumeFactory::kElementTypeId;
constexpr std::uint32_t kScareSimLevel = 29u;  // Level17, style 3

// Plays levels through PlayFlowTest and reads what each ending queues through Steps().
class A1SceneEndingsTest : public playtest::PlayFlowTest {
protected:
    void SetUp() override
    {
        PlayFlowTest::SetUp();
        // Each test starts as the first of a run, so the first-capture and first-fear-failure
        // lines are due unless a test clears the flag.
        game::A1Scene::s_FirstLibraryCapturePerPower = true;
        game::A1Scene::s_FirstFearFailurePerPower = true;
    }
    void TearDown() override
    {
        // These settings are global and some tests switch them on, so they are switched off again
        // before the next test.
        for (char const* name : {"Skip Tutorials", "Skip Minigames"}) {
            ka::Settings::s_pSettings->SetBoolValue(name, false);
        }
        PlayFlowTest::TearDown();
    }

    // A scene with nothing queued and play going on.
    Scene& Quiet(std::vector<Entry> const& global, std::vector<Entry> const& automatic, std::uint32_t sceneId)
    {
        // Emptying the sequencer and resuming play leaves Steps() showing only what the event
        // under test queues.
        Scene& scene = Play(global, automatic, sceneId);
        scene.m_Sequencer.Empty();
        scene.ResumeGameplay(true);
        return scene;
    }
    Scene& ScareLevel(std::int32_t fluid)
    {
        Scene& scene = Quiet({PlayerSpawn(100, 150)}, {{kBed, 400, 250, {}}}, kScareSimLevel);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void;
        // the guard below keeps a missing meter from being dereferenced.
        EXPECT_NE(nullptr, scene.m_pFearMeter);
        if (scene.m_pFearMeter != nullptr) {
            // The fluid value goes straight into the meter's level, which picks the scare: in the
            // cases below 0 and 4 give a weak scare, 5 and 7 a good one, and 8 and 10 a top one.
            scene.m_pFearMeter->m_iLevel = fluid;
        }
        return scene;
    }
    void FirePlayer(std::uint32_t event) { m_pScene->GetPlayer()->ka::EventSource<game::Player>::FireEvent(event, 0u); }
    static bool Achievement7()
    {
        return game::GameSaveGame::s_pSaveGame->Record().U8(game::GameSaveGameData::kAchievement + 7u) != 0u;
    }
    static std::size_t Plays(std::string const& name)
    {
        std::size_t count = 0;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            // Matches "/name.", so only a file whose base name is exactly name counts, such as
            // ".../SFX_ExitAttention.ogg".
            count += play.file.find("/" + name + ".") != std::string::npos ? 1u : 0u;
        }
        return count;
    }
    // The next line a bank hands out, without taking it.
    static std::string NextOf(game::A1Dialogue::Bank const& bank) { return bank[bank.GetPosition()]; }
    // The text a queued dialogue line takes in Steps(), in the form every expectation here uses.
    static std::string Say(std::string const& line) { return "say " + line + " c1 #0"; }

    // A dot on the player's path, as a stroke leaves it.
    void AddDot(Scene& scene)
    {
        // The point is taken from Pool(); the endings that must clear the path are checked against
        // this one dot.
        scene.GetPlayer()->m_Path.push_back(new game::PathPoint(Pool(), ka::Vector2()));
    }
};

// The steps of a scare from the roar to its result sound.
Lines ScareSteps(std::uint32_t roar, std::uint32_t waitMs, bool top, char const* bed, char const* line,
                 std::uint32_t frames, std::uint32_t frameMs, char const* result)
{
    // A scare opens with a roar of the given strength and a wait of waitMs.
    Lines steps = {"roar " + std::to_string(roar) + " #0", "wait " + std::to_string(waitMs) + " #0"};
    if (top) {
        // Only a top scare adds the clamp, a shake and a further 2 s wait.
        steps.insert(steps.end(), {"clamp 0 #0", "shake 36 #0", "wait 2000 #0"});
    }
    steps.insert(steps.end(), {std::string(bed) + " #0", "say " + std::string(line) + " c1 #0", "hold Idle f0 #0",
                               "show #0", "say SFX_ScareCanisterUp c10 nowait #0"});
    // One wait and one held frame for each canister frame from 1 to frames: the weak scare's 5
    // frames at 170 ms make 10 steps, 18 in all with the 7 opening steps and the result sound.
    for (std::uint32_t frame = 1; frame <= frames; ++frame) {
        steps.push_back("wait " + std::to_string(frameMs) + " #0");
        steps.push_back("hold Idle f" + std::to_string(frame) + " #0");
    }
    steps.push_back("say " + std::string(result) + " c10 #0");
    return steps;
}

TEST_F(A1SceneEndingsTest, TheFearLevelChoosesTheScare)
{
    game::A1Scene::s_FirstFearFailurePerPower = false;  // its lines have their own test
    struct Case {
        std::int32_t fluid;
        Lines scare;
        bool passes;
    };
    Lines const weak = ScareSteps(1, 1500, false, "weakscare", "GVSK005", 5, 170, "SFX_ScareCanisterFail");
    Lines const good = ScareSteps(2, 2000, false, "scare", "GVSK007", 12, 75, "SFX_ScareCanisterPass");
    // The top scare comes to 2 + 3 + 5 + 38 + 1 = 49 steps.
    Lines const top = ScareSteps(3, 1000, true, "scare", "GVSK006", 19, 55, "SFX_ScareCanisterTopPass");
    Case const cases[] = {{0, weak, false}, {4, weak, false}, {5, good, true},
                          {7, good, true},  {8, top, true},   {10, top, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.fluid);
        Scene& scene = ScareLevel(c.fluid);
        FirePlayer(game::Player::kEventBed);
        Lines const steps = Steps();
        // Only the prefix is compared, because what follows depends on whether the scare passes.
        ASSERT_GT(steps.size(), c.scare.size());
        EXPECT_EQ(c.scare, Lines(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(c.scare.size())));
        Lines const after(steps.begin() + static_cast<std::ptrdiff_t>(c.scare.size()), steps.end());
        if (c.passes) {
            // The closing comment's five popup steps, then the level is complete.
            ASSERT_EQ(6u, after.size());
            EXPECT_EQ("show #0", after.front());
            EXPECT_EQ("complete #0", after.back());
        } else {
            EXPECT_EQ(Lines{"failed #0"}, after) << "a weak scare passes into the capture";
        }
        // Achievement 7 marks a failure only, and it is cleared after each case so the next case
        // starts unset.
        EXPECT_EQ(!c.passes, Achievement7());
        // Either way, play is paused and held for the ending.
        EXPECT_TRUE(scene.m_bGameplayPaused);
        EXPECT_TRUE(scene.m_bGameplayHeld);
        game::GameSaveGame::s_pSaveGame->Record().SetU8(game::GameSaveGameData::kAchievement + 7u, 0u);
    }
}

TEST_F(A1SceneEndingsTest, TheFirstWeakScareOfARunExplainsTheFailure)
{
    // A fluid of 2 gives a weak scare.
    ScareLevel(2);
    FirePlayer(game::Player::kEventBed);
    Lines const first = Steps();
    ASSERT_GE(first.size(), 3u);
    // The first weak failure of a run ends with two explaining lines before "failed" and clears
    // the run flag, so the second ends with the fail sound instead.
    EXPECT_EQ((Lines{Say("GVNA331"), Say("GVNA179A"), "failed #0"}), Lines(first.end() - 3, first.end()));
    EXPECT_FALSE(game::A1Scene::s_FirstFearFailurePerPower);

    ScareLevel(2);
    FirePlayer(game::Player::kEventBed);
    Lines const again = Steps();
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ((Lines{"say SFX_ScareCanisterFail c10 #0", "failed #0"}), Lines(again.end() - 2, again.end()));
}

TEST_F(A1SceneEndingsTest, TheScareStopsTheMusicAndClearsThePlayersPath)
{
    // The track has to exist as a file for the music to start.
    WriteOgg("MUS_Grimbolt_01A.ogg", 5000);
    Scene& scene = ScareLevel(6);
    ka::SoundManager::sm_pInstance->PlayBackgroundMusic("MUS_Grimbolt_01A", false);
    ka::StreamingSound const* const music = ka::SoundManager::sm_pInstance->GetBackgroundMusic();
    ASSERT_NE(nullptr, music);
    ASSERT_TRUE(music->IsPlaying());
    AddDot(scene);
    FirePlayer(game::Player::kEventBed);
    // The bed event alone stops the music and empties the path the stroke left.
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(scene.GetPlayer()->m_Path.empty());
}

TEST_F(A1SceneEndingsTest, CaptureLinesGoByLevelStyle)
{
    struct Case {
        std::uint32_t sceneId;
        bool firstOfRun;
        char const* fixedLine;  // null: the two bank lines
        bool emptiesFirst;
    };
    Case const cases[] = {
        {13, true, "GVBR053", true},   // style 1, Pello leads: his partner's line
        {14, true, "GVPL062", true},   // style 1, Brumm leads
        {13, false, nullptr, true},    // style 1 after the first capture of the run
        {21, true, nullptr, true},     // style 2
        {kScareSimLevel, true, nullptr, false},  // style 3: what was queued plays first, nothing said
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.sceneId);
        // Set per case, because a style-1 capture can clear it.
        game::A1Scene::s_FirstLibraryCapturePerPower = c.firstOfRun;
        std::vector<Entry> automatic;
        // The style-3 level gets the same bed that ScareLevel uses.
        if (c.sceneId == kScareSimLevel) {
            automatic.push_back({kBed, 400, 250, {}});
        }
        Scene& scene = Quiet({PlayerSpawn(100, 150)}, automatic, c.sceneId);
        game::A1Dialogue const& dialogue = *game::A1Dialogue::Get();
        // A long wait is queued first to show whether the capture empties the sequencer: styles 1
        // and 2 drop it, style 3 keeps it ahead of "failed".
        scene.m_Sequencer.AppendItem(new kafw::WaitSeqItem(100000u, 0u));
        Lines expected;
        if (!c.emptiesFirst) {
            expected.push_back("wait 100000 #0");
        } else if (c.fixedLine != nullptr) {
            expected.push_back(Say(c.fixedLine));
        } else {
            // Without a fixed line, the next line of each capture bank is said.
            expected = {Say(NextOf(dialogue.m_CaptureFirstLines)), Say(NextOf(dialogue.m_CaptureSecondLines))};
        }
        expected.push_back("failed #0");

        FirePlayer(game::Player::kEventCaptured);
        EXPECT_EQ(expected, Steps());
        // Across the cases, only the two style-1 first captures with a fixed line clear the flag;
        // the style-2 and style-3 cases leave it true.
        EXPECT_EQ(c.firstOfRun && c.fixedLine == nullptr, game::A1Scene::s_FirstLibraryCapturePerPower)
            << "only a style-1 capture uses up the fixed line";
        EXPECT_TRUE(scene.m_bGameplayHeld);
        // Achievement 7 is set when the capture event fires, before any step runs.
        EXPECT_TRUE(Achievement7()) << "at once";
    }
}

TEST_F(A1SceneEndingsTest, AnEnemysCaptureSaysACommentAndTheAlarmEndsTheLevel)
{
    // Scene 14, with an enemy placed in the global arena.
    Scene& scene = Quiet({PlayerSpawn(100, 150), {kEnemy, 300, 150, {}}}, {}, 14);
    std::string const comment = NextOf(game::A1Dialogue::Get()->m_CaptureCommentLines);
    // The enemy's capture event only queues a comment; the player's own capture event, fired
    // separately, is what ends the level.
    Object<game::Enemy>()->ka::EventSource<game::Enemy>::FireEvent(game::Enemy::kEventCaptured, 0u);
    EXPECT_EQ(Lines{Say(comment)}, Steps());
    EXPECT_FALSE(scene.m_bGameplayPaused) << "the player's own event ends the level";

    Scene& scare = ScareLevel(3);
    // The alarmed fear meter queues a 2 s wait and then the failure, and holds play.
    scare.m_pFearMeter->FireEvent(game::FearMeter::kEventAlerted, 0u);
    EXPECT_EQ((Lines{"wait 2000 #0", "failed #0"}), Steps());
    EXPECT_TRUE(scare.m_bGameplayHeld);
}

TEST_F(A1SceneEndingsTest, TheExitEndingCongratulatesThenCompletes)
{
    for (std::uint32_t sceneId : {14u, 39u, 40u}) {
        SCOPED_TRACE(sceneId);
        Scene& scene = Quiet({PlayerSpawn(100, 150)}, {}, sceneId);
        game::A1Dialogue const& dialogue = *game::A1Dialogue::Get();
        AddDot(scene);
        scene.LevelEndPennant();
        Lines expected = {Say(dialogue.m_sLevelCompleteLine), "say SFX_TriumphantFanfare c10 nowait #0", "show #0",
                          "anim Congratulations f0 #0"};
        // Only scenes 39 and 40 add GVNA357 after the congratulations.
        if (sceneId != 14u) {
            expected.push_back(Say("GVNA357"));
        }
        Lines const steps = Steps();
        // Six more steps follow, the closing comment's five popup steps and the completion: 10
        // steps in all for scene 14, and 11 for scenes 39 and 40.
        ASSERT_EQ(expected.size() + 6u, steps.size());
        EXPECT_EQ(expected, Lines(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(expected.size())));
        EXPECT_EQ("complete #0", steps.back()) << "after the closing comment";
        EXPECT_TRUE(scene.GetPlayer()->m_Path.empty());
        EXPECT_TRUE(scene.m_bGameplayHeld);
    }
}

TEST_F(A1SceneEndingsTest, TheLastPennantHighlightsTheEnabledExits)
{
    WriteOgg("SFX_ExitAttention.ogg", 100);
    // The exit door appears twice so that one copy can be disabled; the other door has no exit
    // key.
    Entry const exitDoor{kLevelDoor, 50, 50, {{game::LevelDoor::kKeyExit, game::LevelDoor::kValueTrue}}};
    Entry const otherDoor{kLevelDoor, 200, 50, {}};
    std::vector<Entry> const level = {exitDoor, exitDoor, otherDoor, {kEndVolume, 300, 200, {}},
                                      {kPennant, 300, 100, {}}, {kPennant, 400, 100, {}}};
    for (std::uint32_t sceneId : {13u, 14u}) {
        SCOPED_TRACE(sceneId);
        Scene& scene = Quiet({PlayerSpawn(100, 150)}, level, sceneId);
        std::size_t const attention = Plays("SFX_ExitAttention");  // an earlier one may still play
        // Door 1 is the second exit door; once disabled, it has to stay unhighlighted.
        Object<game::LevelDoor>(1)->Enable(false);
        auto highlighted = [this](std::size_t door) {
            return Object<game::LevelDoor>(door)->m_pHighlight.Get()->IsVisible();
        };

        // The pennant is collected and the player's pennant event is fired by hand.
        Object<game::Pennant>(0)->Collect(scene.GetPlayer());
        FirePlayer(game::Player::kEventPennant);
        // With one of two pennants taken, nothing is highlighted and no attention sound plays;
        // only Level1 (scene 13) queues a reminder.
        EXPECT_FALSE(scene.m_bPennantCollected);
        EXPECT_FALSE(highlighted(0));
        EXPECT_EQ(attention, Plays("SFX_ExitAttention"));
        // Only the "say" steps are read here.
        Lines const reminder = playtest::Steps(scene.m_Sequencer, "say");
        EXPECT_EQ(sceneId == 13u ? Lines{Say("GVNA156")} : Lines{}, reminder) << "Level1 points at the pennant left";

        // Emptied so that the checks after the second pennant see only its steps.
        scene.m_Sequencer.Empty();
        Object<game::Pennant>(1)->Collect(scene.GetPlayer());
        FirePlayer(game::Player::kEventPennant);
        // The last pennant highlights only the enabled exit doors and the end-level volume, and
        // plays one attention sound.
        EXPECT_TRUE(scene.m_bPennantCollected);
        EXPECT_TRUE(highlighted(0));
        EXPECT_FALSE(highlighted(1)) << "a disabled door";
        EXPECT_FALSE(highlighted(2)) << "a door that is no exit";
        EXPECT_TRUE(Object<game::EndLevelVolume>()->m_pHighlightAnim.Get()->IsVisible());
        EXPECT_EQ(attention + 1u, Plays("SFX_ExitAttention"));
        EXPECT_EQ(sceneId == 13u ? Lines{Say("GVNA157")} : Lines{}, Steps());
    }
}

// A frame takes 3276 raw off a timer: the 12-s door-voice timer runs out on
// the 241st frame of play.
TEST_F(A1SceneEndingsTest, TheEarlyExitReminderComesAtMostOncePer12SecondsOfPlay)
{
    Scene& scene = Quiet({PlayerSpawn(100, 150)}, {{kPennant, 300, 100, {}}}, 14);
    // Each call empties the sequencer, asks for the reminder and reports whether a GVNA155 line
    // was queued.
    auto reminded = [&scene]() {
        scene.m_Sequencer.Empty();
        scene.ExitDoorTooEarly();
        return !playtest::Steps(scene.m_Sequencer, "say GVNA155").empty();
    };
    EXPECT_FALSE(reminded()) << "not in the first 12 s of play";
    // 240 frames leave the timer just short of running out; the 241st frame runs it out.
    Frame(240);
    EXPECT_FALSE(reminded());
    Frame();
    EXPECT_TRUE(reminded());
    // These are the steps of the reminder that reminded() just queued.
    EXPECT_EQ((Lines{"call #1", "say GVNA155 c1 #1", "wait 1000 #1", "clear #0"}), Steps());
    // The timer is re-armed to its full period, so the next reminder again needs 241 frames of
    // play.
    EXPECT_TRUE(scene.m_IdlePennantTimer.m_bActive);
    EXPECT_EQ(scene.m_IdlePennantTimer.m_rPeriod, scene.m_IdlePennantTimer.m_rRemaining) << "counted again";
    EXPECT_FALSE(reminded()) << "straight after";

    // While play is paused, 300 frames pass without counting, so after resuming another 241 are
    // still needed.
    scene.PauseGameplay(false);
    Frame(300);
    scene.ResumeGameplay(false);
    EXPECT_FALSE(reminded()) << "frozen time does not count";
    Frame(241);
    EXPECT_TRUE(reminded());
}

TEST_F(A1SceneEndingsTest, AScareCardShowsItsCardWithItsLines)
{
    // Four card sequences, so that card index 3 can select "Card4".
    testsupport::AnimDescription cards = stealthbench::BenchAnimation({"Card1", "Card2", "Card3", "Card4"});
    ASSERT_TRUE(testsupport::WriteAnimFiles(m_device.TitlePath() + "/AnimData", "A1_ScareCards", cards));
    std::uint32_t const scareCard = ka::HashString("ScareCard");
    struct Case {
        bool flag;
        bool tutorialDue;
        bool skipTutorials;
        Lines tail;  // after the card's tutorial, before the card goes
    };
    // With flag set, GVNA146 closes the card; without it, a tutorial that is due and not skipped
    // ends the card directly, and otherwise the card shows for 3 s.
    Case const cases[] = {
        {true, true, false, {Say("GVNA146")}},
        {true, false, false, {Say("GVNA146")}},
        {false, true, false, {}},
        {false, false, false, {"wait 3000 #0"}},
        {false, true, true, {"wait 3000 #0"}},  // with "Skip Tutorials" the card shows 3 s
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << c.tutorialDue << c.skipTutorials);
        ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", c.skipTutorials);
        // Tutorials are re-armed for each case before one map entry is set due or not; the GVNA145
        // count below ties that entry to the card.
        playtest::RearmTutorials();
        game::A1Scene::s_FirstTutorialPerPowerMap[0x97A962E9u].first = c.tutorialDue;
        Scene& scene = Quiet({PlayerSpawn(100, 150)}, {}, 14);
        std::string const line = NextOf(game::A1Dialogue::Get()->m_ScareCardLines);

        // Card index 3 selects the fourth sequence, "Card4", which shows from frame 0 at once
        // while play pauses.
        scene.PickedUpCollectable(scareCard, 3u, c.flag);
        ka::TileAnimation* const card = scene.m_pScareCardsAnim;
        EXPECT_TRUE(card->IsVisible()) << "at once";
        EXPECT_EQ(card->GetTileAnimData()->GetSequenceIndexByName(ka::HashString("Card4")),
                  card->GetCurrentSequenceIndex());
        EXPECT_EQ(0u, card->GetCurrentFrame());
        EXPECT_TRUE(scene.m_bGameplayPaused);

        Lines const steps = Steps();
        // The card's line, the tail, and the hide and resume steps.
        ASSERT_GE(steps.size(), c.tail.size() + 3u);
        EXPECT_EQ(Say(line), steps.front());
        Lines expectedEnd = c.tail;
        expectedEnd.insert(expectedEnd.end(), {"hide #0", "resume 1 #0"});
        EXPECT_EQ(expectedEnd, Lines(steps.end() - static_cast<std::ptrdiff_t>(expectedEnd.size()), steps.end()));
        // The card's tutorial appears as exactly one step, and only when it is due and tutorials
        // are not skipped.
        bool const tutorialQueued = std::count(steps.begin(), steps.end(), "say GVNA145 c1 #1") == 1;
        EXPECT_EQ(c.tutorialDue && !c.skipTutorials, tutorialQueued);

        // The card goes and play resumes once the steps have run.
        Frame(200);
        EXPECT_FALSE(card->IsVisible());
        EXPECT_FALSE(scene.m_bGameplayPaused);
        EXPECT_FALSE(scene.m_bGameplayHeld);
    }
}

TEST_F(A1SceneEndingsTest, SouvenirsAndTokensLetPlayGoOn)
{
    // With tutorials skipped, the souvenir queues only its bank line.
    ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", true);
    Scene& scene = Quiet({PlayerSpawn(100, 150)}, {}, 14);
    std::string const line = NextOf(game::A1Dialogue::Get()->m_SouvenirLines);
    scene.PickedUpCollectable(ka::HashString("Souvenir"), 2u, true);
    EXPECT_EQ(Lines{Say(line)}, Steps());
    scene.m_Sequencer.Empty();
    // None of these three pickups queues a step or pauses play, and after all four pickups the
    // counter stands at 2.
    scene.PickedUpCollectable(ka::HashString("Token"), 0u, false);
    scene.PickedUpCollectable(ka::HashString("Token"), 5u, true);
    scene.PickedUpCollectable(ka::HashString("Collectable"), 0u, true);
    EXPECT_EQ(2u, scene.m_iCollectablesPickedUp);
    EXPECT_TRUE(Steps().empty());
    EXPECT_FALSE(scene.m_bGameplayPaused);

    ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", false);
    // With tutorials back on, a token raises the counter to 3 and also queues its tutorial,
    // GVNA147.
    scene.PickedUpCollectable(ka::HashString("Token"), 0u, false);
    EXPECT_EQ(3u, scene.m_iCollectablesPickedUp);
    EXPECT_EQ(Lines{"say GVNA147 c1 #1"}, playtest::Steps(scene.m_Sequencer, "say GVNA")) << "the token's tutorial";
}

TEST_F(A1SceneEndingsTest, TheMinigameDoorOpensAPopupUnlessMinigamesAreSkipped)
{
    game::GameSceneManager* const manager = game::GameSceneManager::Get();
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        ka::Settings::s_pSettings->SetBoolValue("Skip Minigames", skip);
        Scene& scene = Quiet({PlayerSpawn(100, 150)}, {}, 14);
        // Set to 1 beforehand so the test sees the door overwrite it: 2 when minigames are
        // skipped, 0 when the popup opens.
        manager->m_PopupResult = 1u;
        std::string const line = NextOf(game::A1Dialogue::Get()->m_ActivityDoorLines);
        AddDot(scene);

        FirePlayer(game::Player::kEventActivityDoor);
        // Either way the path is cleared and play is not held; only the popup pauses play.
        EXPECT_TRUE(scene.GetPlayer()->m_Path.empty());
        EXPECT_FALSE(scene.m_bGameplayHeld);
        if (skip) {
            EXPECT_EQ(Lines{Say(line)}, Steps());
            EXPECT_EQ(2u, manager->m_PopupResult) << "counted as won";
            EXPECT_FALSE(scene.m_bGameplayPaused);
        } else {
            EXPECT_EQ((Lines{Say(line), "popup #0"}), Steps());
            EXPECT_EQ(0u, manager->m_PopupResult);
            EXPECT_TRUE(scene.m_bGameplayPaused);
        }
    }
}

}  // namespace
