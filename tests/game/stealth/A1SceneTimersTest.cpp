// The level timers, comments and chase music of the stealth scene on the
// stealth bench (a frame is 50 ms: a 20-s timer fires on frame 401).
#include "game/stealth/A1Scene.h"

#include "engine/core/RandomExhaustiveBase.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/Camera.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/Light.h"
#include "game/stealth/LightSourceBase.h"
#include "game/stealth/Player.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/A1ScenePlaySupport.h"
#include "tests/support/StealthBench.h"

#include <gtest/gtest.h>

namespace {

using stealthbench::BenchLevel;
using stealthbench::PlayerSpawn;
// One level-file element: a type id, x, y and key/value properties.
typedef testsupport::LevelTextWriter::Entry Entry;
// 16.16 fixed point; timer periods and remaining times are compared in whole seconds.
typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kEnemy = game::EnemyFactory::kElementTypeId;
constexpr std::uint32_t kTrain = game::TrainFactory::kElementTypeId;

// An enemy entry carrying the light key with value 0; the chase tests swap the texture of the
// light it gets.
Entry LitEnemy(int x, int y)
{
    return Entry{kEnemy, x, y, {{game::LightSourceBase::kKeyLight, 0u}}};
}

class A1SceneTimersTest : public playtest::PlayFlowTest {
protected:
    // Counts audio-log entries whose file contains "/name.", so GVCP001 matches GVCP001.ogg in any
    // folder but not GVCP0010.
    static std::size_t Plays(std::string const& name)
    {
        std::size_t count = 0;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            count += play.file.find("/" + name + ".") != std::string::npos ? 1u : 0u;
        }
        return count;
    }
    // Reads the live Background Music Level setting, which the scene changes when a chase starts
    // and ends.
    static std::uint32_t MusicLevel() { return ka::Settings::s_pSettings->GetU32Value("Background Music Level"); }
    // The qualified call reaches FireEvent on the Enemy event source and passes 0 as the second
    // argument.
    static void Fire(game::Enemy* enemy, std::uint32_t event) { enemy->ka::EventSource<game::Enemy>::FireEvent(event, 0u); }
};

// The first line comes on frame 401. The sequencer is then emptied, and the timer is stepped one
// second at a time through eight periods. Each period lies between 15 and 45 s and adds exactly
// one step on its last second.
TEST_F(A1SceneTimersTest, TheFirstCommentComesAfter20SecondsThenEvery15To45)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    game::A1Dialogue* const dialogue = game::A1Dialogue::Get();
    Frame(400);
    EXPECT_EQ(0u, dialogue->m_IdleCommentLines.GetHandedOut());
    Frame();
    ASSERT_EQ(1u, dialogue->m_IdleCommentLines.GetHandedOut());
    scene.m_Sequencer.Empty();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Fixed const period = scene.m_CommentTimer.m_rPeriod;
        EXPECT_GE(period, Fixed(15));
        EXPECT_LE(period, Fixed(45));
        EXPECT_EQ(period, scene.m_CommentTimer.m_rRemaining) << "the next comment waits a whole new period";
        // Stepping period - 1 seconds adds nothing; the final update fires, so a 30-s period fires
        // on its 30th.
        for (int second = 1; second < period.ToInt(); ++second) {
            scene.m_CommentTimer.Update(1000u);
        }
        EXPECT_EQ(static_cast<std::size_t>(i), Steps().size());
        scene.m_CommentTimer.Update(1000u);
        EXPECT_EQ(static_cast<std::size_t>(i + 1), Steps().size()) << "one more line";
    }
}

// The first interactable event hands out a line and starts a 10-s cool-down. 199 frames, 9.95 s,
// still block the next line, and 2 more frames, 10.05 s, let it through.
TEST_F(A1SceneTimersTest, InteractionCommentsAtMostEvery10SecondsOrTheirTutorial)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    game::A1Dialogue* const dialogue = game::A1Dialogue::Get();
    game::Player* const player = scene.GetPlayer();
    player->ka::EventSource<game::Player>::FireEvent(game::Player::kEventInteractable, 0u);
    EXPECT_EQ(1u, dialogue->m_InteractionLines.GetHandedOut());
    EXPECT_TRUE(scene.m_InteractCommentTimer.m_bActive);
    Frame(199);
    player->ka::EventSource<game::Player>::FireEvent(game::Player::kEventInteractable, 0u);
    EXPECT_EQ(1u, dialogue->m_InteractionLines.GetHandedOut()) << "silent within 10 s";
    Frame(2);
    player->ka::EventSource<game::Player>::FireEvent(game::Player::kEventInteractable, 0u);
    EXPECT_EQ(2u, dialogue->m_InteractionLines.GetHandedOut());

    scene.m_Sequencer.Empty();
    // With the sequencer emptied and a comment pending, the event plays the tutorial line GVNA119
    // instead of a bank line, so the hand-out count stays at 2.
    scene.m_bInteractCommentPending = true;
    player->ka::EventSource<game::Player>::FireEvent(game::Player::kEventInteractable, 0u);
    EXPECT_EQ(2u, dialogue->m_InteractionLines.GetHandedOut());
    EXPECT_EQ("say GVNA119 c1 #1", Steps().at(1)) << "tutorial 0xA7A8872F instead";
}

TEST_F(A1SceneTimersTest, TheBellBeltLineIsTheLeadsOwn)
{
    struct Case {
        std::uint32_t sceneId;
        char const* line;
    };
    // Pello leads level 13 and Brumm leads level 14, so the bell belt event says each lead's own
    // line.
    for (Case const& c : {Case{13, "say GVPL082 c1 #0"}, Case{14, "say GVBR056 c1 #0"}}) {
        SCOPED_TRACE(c.sceneId);
        Scene& scene = Play({PlayerSpawn(100, 150)}, {}, c.sceneId);
        scene.GetPlayer()->ka::EventSource<game::Player>::FireEvent(game::Player::kEventBellBelt, 0u);
        EXPECT_EQ(std::vector<std::string>{c.line}, Steps());
    }
}

// With an enemy present, the monster's call plays between frames 299 and 301, at 15 s. The single
// train whistles by frame 401, at 20 s.
TEST_F(A1SceneTimersTest, TrainsWhistleAndMonstersMutterOnlyWhereThereAreAny)
{
    WriteOgg("SFX_ToyTrainWhistle_01.ogg", 100);
    WriteOgg("GVCP001.ogg", 100);
    Play({PlayerSpawn(100, 150), {kEnemy, 200, 100, {}}}, {{kTrain, 60, 200, {}}});
    Frame(299);
    EXPECT_EQ(0u, Plays("GVCP001"));
    Frame(2);
    EXPECT_EQ(1u, Plays("GVCP001")) << "the monster's first call after 15 s";
    Frame(100);
    EXPECT_EQ(1u, Plays("SFX_ToyTrainWhistle_01")) << "the whistle after 20 s";

    // A level with neither enemies nor trains adds neither sound over 1000 frames, 50 s, and its
    // whistle timer stays off.
    Scene& quiet = Play({PlayerSpawn(100, 150)}, {});
    Frame(1000);
    EXPECT_FALSE(quiet.m_TrainWhistleTimer.m_bActive);
    EXPECT_EQ(1u, Plays("SFX_ToyTrainWhistle_01"));
    EXPECT_EQ(1u, Plays("GVCP001"));
}

// The pennant timer fires on frame 401 and queues a call, a 2.5-s wait and a clear. After
// PauseGameplay(false) its remaining time stays fixed over 500 frames.
TEST_F(A1SceneTimersTest, IdlePennantsAreHighlightedEvery20Seconds)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    Frame(400);
    EXPECT_TRUE(Steps().empty());
    Frame();
    EXPECT_EQ((std::vector<std::string>{"call #1", "wait 2500 #1", "clear #0"}), Steps());
    scene.PauseGameplay(false);
    Fixed const remaining = scene.m_IdlePennantTimer.m_rRemaining;
    Frame(500);
    EXPECT_EQ(remaining, scene.m_IdlePennantTimer.m_rRemaining) << "not during a freeze";
}

// Two enemies chase: the theme starts once and stops only when both give up.
TEST_F(A1SceneTimersTest, TheChaseThemeRunsWhileAnyEnemyChases)
{
    // Three lit enemies, so each light's texture can be checked; the music level starts at 85.
    Scene& scene = Play({PlayerSpawn(100, 150), LitEnemy(200, 100), LitEnemy(300, 100), LitEnemy(150, 60)}, {});
    std::vector<game::Enemy*> const enemies = Objects<game::Enemy>();
    ASSERT_EQ(3u, enemies.size());
    ASSERT_TRUE(enemies[0]->HasLight());
    EXPECT_EQ(85u, MusicLevel());

    // The first chase start queues the chase line, the sting without waiting, a 1-s wait and then
    // the chase music. It also raises the music level to 95 and gives that enemy the alarm
    // texture.
    Fire(enemies[0], game::Enemy::kEventChaseStart);
    std::vector<std::string> const start = {"say GVCP008 c10 #0", "say SFX_Grimbolt_LIB_T c10 nowait #0",
                                            "wait 1000 #0", "music MUS_Grimbolt_LIB_B #0"};
    EXPECT_EQ(start, Steps());
    EXPECT_EQ(95u, MusicLevel());
    EXPECT_EQ(&scene.m_AlarmTexture, enemies[0]->GetLight()->m_pTexture);
    // Later starts, including a repeat from enemy 0, add no steps, and the chasing set holds 2, so
    // a duplicate start is not counted twice.
    Fire(enemies[1], game::Enemy::kEventChaseStart);
    Fire(enemies[0], game::Enemy::kEventChaseStart);
    EXPECT_EQ(start, Steps()) << "started once";
    EXPECT_EQ(2u, scene.m_ChasingEnemies.size());

    // Ending the chase for enemy 2, which never chased, and for enemy 0 leaves enemy 1 chasing, so
    // the music stays. Both enemies get the glow texture back.
    Fire(enemies[2], game::Enemy::kEventChaseEnd);
    Fire(enemies[0], game::Enemy::kEventChaseEnd);
    EXPECT_EQ(start, Steps()) << "one still chases";
    EXPECT_EQ(&scene.m_GlowTexture, enemies[0]->GetLight()->m_pTexture);
    EXPECT_EQ(&scene.m_GlowTexture, enemies[2]->GetLight()->m_pTexture);
    // When the last chaser gives up, the level's A music plays and the music level drops to 80.
    Fire(enemies[1], game::Enemy::kEventChaseEnd);
    EXPECT_EQ("music MUS_Grimbolt_LIB_A #0", Steps().back());
    EXPECT_EQ(80u, MusicLevel());

    // With no chaser at all a chase end plays the level music again.
    scene.m_Sequencer.Empty();
    Fire(enemies[2], game::Enemy::kEventChaseEnd);
    EXPECT_EQ(std::vector<std::string>{"music MUS_Grimbolt_LIB_A #0"}, Steps());
}

// Level 21, style 2, uses the ZAV set, and level 29, style 3, has no spoken chase line. A pending
// chase comment adds GVNA158 after the start steps and clears its flag.
TEST_F(A1SceneTimersTest, ChaseMusicByStyleWaitsForTheScriptAhead)
{
    struct Case {
        std::uint32_t sceneId;
        std::vector<std::string> start;
        char const* stop;
    };
    Case const cases[] = {
        {21,
         {"say GVRE008 c10 #0", "say SFX_Grimbolt_ZAV_T c10 nowait #0", "wait 1000 #0", "music MUS_Grimbolt_ZAV_B #0"},
         "music MUS_Grimbolt_ZAV_A #0"},
        {29, {"say SFX_Grimbolt_01T c10 nowait #0", "wait 1000 #0", "music MUS_Grimbolt_01B #0"},
         "music MUS_Grimbolt_01A #0"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.sceneId);
        Scene& scene = Play({PlayerSpawn(100, 150), {kEnemy, 200, 100, {}}},
                            {{game::BedFactory::kElementTypeId, 300, 200, {}}}, c.sceneId);
        game::Enemy* const enemy = Object<game::Enemy>();
        scene.m_bChaseCommentPending = true;
        Fire(enemy, game::Enemy::kEventChaseStart);
        std::vector<std::string> expected = c.start;
        expected.push_back("say GVNA158 c1 #0");
        EXPECT_EQ(expected, Steps()) << "the pending chase comment follows";
        EXPECT_FALSE(scene.m_bChaseCommentPending);
        Fire(enemy, game::Enemy::kEventChaseEnd);
        EXPECT_EQ(c.stop, Steps().back());
    }

    // The music steps run in their turn.
    WriteOgg("MUS_Grimbolt_01B.ogg", 5000);
    m_pScene->m_Sequencer.Empty();
    // Frames run until the sequencer empties, at most 60 frames or 3 s, after which
    // MUS_Grimbolt_01B is the background music.
    m_pScene->StartChaseMusic();
    for (int i = 0; i < 60 && !m_pScene->m_Sequencer.IsEmpty(); ++i) {
        Frame();
    }
    EXPECT_EQ("MUS_Grimbolt_01B", ka::SoundManager::sm_pInstance->GetBackgroundMusic()->GetName());
}

// CommentComplete queues show, Up, one sequence named by the popup comment bank's line, Down and
// hide. The third step is only checked to be an anim step.
TEST_F(A1SceneTimersTest, CommentCompletePlaysUpTheBanksSequenceAndDown)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    std::string const line = game::A1Dialogue::Get()->m_PopupCommentLines.GetItems().front();
    scene.CommentComplete();
    std::vector<std::string> const steps = Steps();
    ASSERT_EQ(5u, steps.size());
    EXPECT_EQ("show #0", steps[0]);
    EXPECT_EQ("anim Up f0 #0", steps[1]);
    EXPECT_EQ(0u, steps[2].find("anim ")) << "the sequence named by the bank's line " << line;
    EXPECT_EQ("anim Down f0 #0", steps[3]);
    EXPECT_EQ("hide #0", steps[4]);
}

}  // namespace
