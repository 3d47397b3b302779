/*
 * Checks how the stealth scene is built, how it loads levels and how it comes down, using the
 * A1SceneTest fixture. Make builds a scene for a scene id, while SaveLevel writes a level file and
 * EnterLevel loads it. Each test then inspects the scene's fields, arenas, listener lists and
 * timers directly. Table tests map scene ids to level files, styles, leads and easy backgrounds.
 * Population tests check how enemies, props, trains and the fear meter are wired, in arena order.
 * Draw tests render one GL frame and read pixels back to see the light map darken everything
 * outside the level light.
 */
#include "game/stealth/A1Scene.h"

#include "engine/core/AgentFactoryManager.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/level/SpawnPointFactory.h"
#include "framework/level/StyleManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/A1Hud.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/Bed.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/Gong.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/Light.h"
#include "game/stealth/LightBuffer.h"
#include "game/stealth/Player.h"
#include "game/stealth/Train.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/A1SceneFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace stealthtest {
namespace {

// 16.16 fixed point: Fixed(x) holds the whole number x, and FromRaw takes the raw bits, so
// FromRaw(0x8000) is 0.5.
typedef ka::FixedPoint<long, 16u> Fixed;

// Element type ids that tag each saved entry, so the loaded level creates the matching agent or
// prop.
constexpr std::uint32_t kEnemy = game::EnemyFactory::kElementTypeId;
constexpr std::uint32_t kGong = game::GongFactory::kElementTypeId;
constexpr std::uint32_t kTrain = game::TrainFactory::kElementTypeId;
constexpr std::uint32_t kBed = game::BedFactory::kElementTypeId;
constexpr std::uint32_t kAlarm = game::ParentAlarmFactory::kElementTypeId;
constexpr std::uint32_t kDoor = game::ActivityDoorFactory::kElementTypeId;

// A point on the z = 0 plane from whole pixel coordinates, used both for agent positions and for
// light-buffer lookups.
ka::Vector3 At(int x, int y)
{
    return ka::Vector3(Fixed(x), Fixed(y), Fixed(0));
}

// Collects every agent of type T in the arena through GetAgentsByType. Tests index the result, so
// they rely on its order: enemies[0] is the enemy saved first.
template <typename T>
std::vector<T*> Agents(kafw::Arena* arena)
{
    std::vector<T*> found;
    arena->GetAgentsByType(found);
    return found;
}

// Copies the listener list of one EventSource base into a vector so EXPECT_EQ can compare it in
// order. The explicit cast makes the template argument pick which source's listeners are read.
template <typename T>
std::vector<ka::EventListener<T>*> Listeners(T* source)
{
    auto const& listeners = static_cast<ka::EventSource<T> const*>(source)->GetListeners();
    return std::vector<ka::EventListener<T>*>(listeners.begin(), listeners.end());
}

// Looks anim data up by name in the scene's map, so tests compare data pointers rather than names.
class A1SceneLevelTest : public A1SceneTest {
protected:
    ka::TileAnimData* Data(char const* name) { return m_pScene->GetAnimDataMap().GetAnimData(name); }
};

// Each row is one scene id with its level file, its style, whether Pello leads, and whether the
// normal difficulty uses an _Easy background. Ids 12 and 41 lie outside the table and give an
// empty file with style 3.
TEST_F(A1SceneLevelTest, LevelTableGivesFileStyleLeadAndEasyBackground)
{
    struct Case {
        std::uint32_t id;
        char const* file;
        std::uint32_t style;
        bool pello;
        bool easy;
    };
    Case const cases[] = {
        {12, "", 3, false, false},          {13, "A1_Level1", 1, true, false},  {14, "A1_Level2", 1, false, false},
        {16, "A1_Level4", 1, false, true},  {17, "A1_Level5", 1, true, true},   {18, "A1_Level6", 1, false, false},
        {20, "A1_Level8", 1, false, true},  {21, "A1_Level9", 2, true, false},  {22, "A1_Level10", 2, false, true},
        {28, "A1_Level16", 2, false, true}, {29, "A1_Level17", 3, true, false}, {36, "A1_Level24", 3, false, false},
        {37, "A1_Level1b", 1, true, false}, {38, "A1_Level1c", 1, false, false}, {39, "A1_Level8b", 1, true, true},
        {40, "A1_Level16b", 2, false, true}, {41, "", 3, false, false},
    };
    // Make(13) only supplies a scene to call the lookups on; each call is given the id under test.
    game::A1Scene& scene = Make(13);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.file, scene.GetLevelFunFile(c.id));
        EXPECT_EQ(c.style, game::A1Scene::LevelStyleOf(c.id));
        // The lead is checked only for ids 13 to 40, so ids 12 and 41 assert nothing about it.
        if (c.id >= 13 && c.id <= 40) {
            EXPECT_EQ(c.pello, game::A1Scene::PlayerIsPelloIn(c.id));
        }
        // Difficulty 0 appends _Easy only on rows marked easy, so id 16 gives A1_Level4_Easy.
        // Difficulty 1 gives the bare name, and an empty file stays empty on both difficulties.
        m_pManager->m_Difficulty = 0;
        EXPECT_EQ(std::string(c.file) + (c.easy ? "_Easy" : ""), scene.GetLevelBackgroundFile(c.id));
        m_pManager->m_Difficulty = 1;
        EXPECT_EQ(c.file, scene.GetLevelBackgroundFile(c.id)) << "no easy background on hard";
    }
}

TEST_F(A1SceneLevelTest, ConstructionBuildsLightMapAnimationsHudAndDialogue)
{
    // Cleared first, so the next check proves the constructor itself writes level 13's Pello lead
    // into the manager.
    m_pManager->m_bLeadIsPello = false;
    game::A1Scene& scene = Make(13);
    EXPECT_TRUE(scene.m_bPlayerIsPello);
    EXPECT_TRUE(m_pManager->m_bLeadIsPello) << "the lead is copied to the manager";
    EXPECT_EQ(1u, scene.m_iLevelStyle);
    EXPECT_TRUE(scene.m_bFirstVisit);
    EXPECT_NE(nullptr, game::A1Dialogue::Get());

    // A 480 x 272 screen gives a 240 x 136 light map at half scale.
    game::LightBuffer* const lights = scene.GetLightBuffer();
    ASSERT_NE(nullptr, lights);
    EXPECT_EQ(240u, lights->GetWidth());
    EXPECT_EQ(136u, lights->GetHeight());
    // The light map uses 16-bit RGB565 pixels.
    EXPECT_EQ(ka::PixelFormat::eRGB565, lights->GetFormat());
    // Raw 0x8000 is 0.5, the factor from screen pixels to light-map pixels on both axes.
    EXPECT_EQ(ka::Vector2(Fixed::FromRaw(0x8000), Fixed::FromRaw(0x8000)), scene.GetLightScale());
    ASSERT_NE(nullptr, scene.m_pLevelLight);
    EXPECT_EQ(&scene.m_LevelLightTexture, scene.m_pLevelLight->m_pTexture);
    // The level light sits at 120, 68, the middle of the 240 x 136 map, and its anchor is the same
    // point.
    EXPECT_EQ(ka::Vector2(Fixed(120), Fixed(68)), scene.m_pLevelLight->m_Anchor);
    EXPECT_EQ(ka::Vector2(Fixed(120), Fixed(68)), scene.m_pLevelLight->m_Position);
    EXPECT_TRUE(scene.m_pLevelLight->m_bEnabled);
    // The alarm light has its own texture and starts switched off.
    ASSERT_NE(nullptr, scene.m_pAlarmLight);
    EXPECT_EQ(&scene.m_AlarmTexture, scene.m_pAlarmLight->m_pTexture);
    EXPECT_FALSE(scene.m_pAlarmLight->m_bEnabled);

    // Each overlay animation the scene owns, with its expected data and draw depth. Every one
    // starts hidden and is registered with the world animation engine.
    struct Anim {
        char const* what;
        ka::TileAnimation* anim;
        char const* data;
        int depth;
    };
    Anim const anims[] = {
        {"popup", scene.m_pPopupAnim, "A1_PopUp_Brumm", 11},
        {"scare cards", scene.m_pScareCardsAnim, "A1_ScareCards", 11},
        {"tools", scene.m_pToolsPopupAnim, "A1_Popup_Tools", 10},
        {"stylus", scene.m_pStylusAnim, "Stylus_Tov", 0},
        {"dialog box", scene.m_pDialogBoxAnim, "A1_DialogBox", 0},
    };
    for (Anim const& a : anims) {
        SCOPED_TRACE(a.what);
        ASSERT_NE(nullptr, a.anim);
        EXPECT_EQ(Data(a.data), a.anim->GetTileAnimData());
        EXPECT_FALSE(a.anim->IsVisible());
        EXPECT_EQ(Fixed(a.depth), a.anim->GetDepth());
        EXPECT_TRUE(scene.GetWorldAnimationEngine().HasAnimation(a.anim));
    }
    // The popup is parked on its Up sequence at zero speed, so it stays still until something
    // plays it.
    EXPECT_EQ(ka::HashString("Up"), scene.m_pPopupAnim->m_uCurrentSequenceHash);
    EXPECT_EQ(Fixed(0), scene.m_pPopupAnim->GetCurrentSpeed()) << "held";
    EXPECT_EQ(ka::HashString("Congratulations"), scene.m_pDialogBoxAnim->m_uCurrentSequenceHash);
    EXPECT_EQ(Fixed::FromRaw(0xCCCC), scene.m_pStylusAnim->GetPlaybackSpeed());
    // The popup sits at 240, 136, the middle of the 480 x 272 screen.
    EXPECT_EQ(Fixed(240), scene.m_pPopupAnim->GetPosition().x);
    EXPECT_EQ(Fixed(136), scene.m_pPopupAnim->GetPosition().y);
    // Neither animation exists before a level is entered; later tests see EnterLevel create them.
    EXPECT_EQ(nullptr, scene.m_pUniversalHighlightAnim);
    EXPECT_EQ(nullptr, scene.m_pScreamCanisterAnim);

    // The HUD is a singleton. Without capability 4 it uses the A1_HUD_Tov data and shows the back
    // and hint buttons.
    game::A1Hud* const hud = game::A1Hud::Get();
    ASSERT_NE(nullptr, hud);
    EXPECT_EQ(Data("A1_HUD_Tov"), hud->m_pBackButton->GetTileAnimData());
    EXPECT_TRUE(hud->m_pBackButton->IsVisible());
    EXPECT_TRUE(hud->m_pHintButton->IsVisible());

    // The interaction range is held squared: 35 pixels gives 1225.
    EXPECT_EQ(35u * 35u, scene.m_iInteractionDistanceSq);
    // All three style names must already be registered with the style manager once construction is
    // done.
    for (char const* style : {"Simulator", "YUF", "Library"}) {
        EXPECT_NE(nullptr, kafw::StyleManager::sm_pInstance->GetStyle(ka::HashString(style))) << style;
    }
    // Running from construction: comments, monster calls and the door line's cool-down.
    EXPECT_TRUE(scene.m_CommentTimer.m_bActive);
    EXPECT_TRUE(scene.m_IdleMonsterSfxTimer.m_bActive);
    EXPECT_TRUE(scene.m_DoorVOTimer.m_bActive);
    // These four timers stay stopped until a level or an event starts them; for example, the
    // whistle timer starts only on a level with trains.
    for (ka::Timer const* stopped : {&scene.m_InteractCommentTimer, &scene.m_TrainWhistleTimer,
                                     &scene.m_IdlePennantTimer, &scene.m_LightHintTimer}) {
        EXPECT_FALSE(stopped->m_bActive);
    }

    // Light textures 0 to 2 are glow, train glow and alarm; index 3 is past the end and gives
    // null.
    EXPECT_EQ(&scene.m_GlowTexture, scene.GetLightTexture(0));
    EXPECT_EQ(&scene.m_TrainGlowTexture, scene.GetLightTexture(1));
    EXPECT_EQ(&scene.m_AlarmTexture, scene.GetLightTexture(2));
    EXPECT_EQ(nullptr, scene.GetLightTexture(3));
    // The scene has exactly one view, the scroller, and that view's camera is the scene's camera.
    EXPECT_EQ(&scene.GetScrollerView().GetCamera(), scene.GetCamera());
    EXPECT_EQ(1u, scene.GetNumViews());
}

// Level 14 has Brumm leading, so the partner Pello pops up instead. At difficulty 0 no log row is
// added. Remaking the scene at difficulty 1 on level 29, a style-3 level, adds at least one row.
TEST_F(A1SceneLevelTest, BrummLevelsPopUpPelloAndHardAwardsAnAchievement)
{
    std::size_t const rowsBefore = LogRows().size();
    game::A1Scene& scene = Make(14);
    EXPECT_FALSE(scene.m_bPlayerIsPello);
    EXPECT_FALSE(m_pManager->m_bLeadIsPello);
    EXPECT_EQ(Data("A1_PopUp_Pello"), scene.m_pPopupAnim->GetTileAnimData()) << "the partner pops up";
    EXPECT_EQ(rowsBefore, LogRows().size()) << "no achievement on the normal difficulty";
    m_pManager->m_Difficulty = 1;
    // Make(29) replaces m_pScene, so the style check below reads the level-29 scene.
    Make(29);
    EXPECT_GT(LogRows().size(), rowsBefore) << "achievement 10 on hard";
    EXPECT_EQ(3u, m_pScene->m_iLevelStyle);
}

// With platform capability 4 set, the HUD uses the A1_HUD_Glimmet data, hides back and hint, and
// shows pause.
TEST_F(A1SceneLevelTest, CapabilityFourChoosesTheOtherHudWithoutBackAndHint)
{
    PlatformControl::SetCapability(4, true);
    game::A1Scene& scene = Make(13);
    game::A1Hud* const hud = game::A1Hud::Get();
    ASSERT_NE(nullptr, hud);
    EXPECT_EQ(Data("A1_HUD_Glimmet"), hud->m_pPauseButton->GetTileAnimData());
    EXPECT_FALSE(hud->m_pBackButton->IsVisible());
    EXPECT_FALSE(hud->m_pHintButton->IsVisible());
    EXPECT_TRUE(hud->m_pPauseButton->IsVisible());
    (void)scene;
}

// Level 29 with a bed builds a fear meter. Resetting m_pScene destroys the scene, and that must
// also clear the dialogue and HUD singletons.
TEST_F(A1SceneLevelTest, DestructionTakesTheDialogueAndHudAlong)
{
    SaveLevel(29, {PlayerSpawn(60, 136)}, {{kBed, 300, 200, {}}});
    EnterLevel(29);
    ASSERT_NE(nullptr, m_pScene->m_pFearMeter);
    m_pScene.reset();
    EXPECT_EQ(nullptr, game::A1Dialogue::Get());
    EXPECT_EQ(nullptr, game::A1Hud::Get());
}

// After EnterLevel, every listed element factory must be registered with the scene's factory
// manager; a missing one is reported by its id in hex.
TEST_F(A1SceneLevelTest, EnterRegistersTheFactoriesAndSnapsTheCamera)
{
    SaveLevel(13, {PlayerSpawn(60, 136)}, {});
    game::A1Scene& scene = EnterLevel(13);
    std::uint32_t const ids[] = {
        kafw::SpawnPointFactory::kElementTypeId,         game::GraphPointFactory::kElementTypeId,
        game::EnemyPausePointFactory::kElementTypeId,    game::CandleFactory::kElementTypeId,
        game::TutorialTriggerFactory::kElementTypeId,    game::LevelDoorFactory::kElementTypeId,
        game::EndLevelVolumeFactory::kElementTypeId,     game::ParentAlarmFactory::kElementTypeId,
        game::BedFactory::kElementTypeId,                game::CollectableFactory::kElementTypeId,
        game::SpitballFactory::kElementTypeId,           game::BellBeltFactory::kElementTypeId,
        game::PennantFactory::kElementTypeId,            game::EnemyFactory::kElementTypeId,
        game::SimpleInteractableFactory::kElementTypeId, game::LightInteractableFactory::kElementTypeId,
        game::GongFactory::kElementTypeId,               game::BearRugFactory::kElementTypeId,
        game::PigFactory::kElementTypeId,                game::TrainFactory::kElementTypeId,
        game::ActivityDoorFactory::kElementTypeId,       game::SlidingLadderFactory::kElementTypeId,
    };
    for (std::uint32_t id : ids) {
        EXPECT_NE(nullptr, scene.GetAgentFactoryManagerPtr()->GetFactory(id)) << std::hex << id;
    }
    // Entering places the camera directly at the screen middle, 240, 136.
    EXPECT_EQ(At(240, 136), scene.GetScrollerView().GetCamera().GetPosition());
    // The play stopwatch is running from entry with no time and no frames counted, and a loadable
    // level reports no done reason.
    EXPECT_TRUE(scene.m_PlayStopWatch.m_bRunning);
    EXPECT_EQ(0u, scene.m_PlayStopWatch.m_uElapsedMs);
    EXPECT_EQ(0u, scene.m_PlayStopWatch.m_uFrameCount);
    EXPECT_TRUE(DoneReasons().empty());
}

// The level holds two lit enemies, the second with minimum mode 1, plus a gong and two trains in
// the automatic arena. Re-entering it at difficulties 0 and 1 checks the whole population both
// times.
TEST_F(A1SceneLevelTest, PopulationPlacesThePlayerAndWiresEnemiesToNoisyProps)
{
    using game::Enemy;
    SaveLevel(13,
              {PlayerSpawn(60, 136),
               {kEnemy, 200, 100, {{game::LightSourceBase::kKeyLight, 0u}}},
               {kEnemy, 300, 100, {{Enemy::kKeyMinimumMode, 1u}, {game::LightSourceBase::kKeyLight, 0u}}}},
              {{kGong, 100, 200, {}}, {kTrain, 200, 200, {}}, {kTrain, 300, 200, {}}});
    for (std::uint32_t difficulty : {0u, 1u}) {
        SCOPED_TRACE(difficulty);
        m_pManager->m_Difficulty = difficulty;
        game::A1Scene& scene = EnterLevel(13);

        game::Player* const player = scene.GetPlayer();
        ASSERT_NE(nullptr, player);
        EXPECT_EQ(Fixed(60), player->GetPosition().x);
        EXPECT_EQ(Fixed(136), player->GetPosition().y);
        EXPECT_TRUE(player->IsPello());
        EXPECT_EQ(Data("A1_Pello"), player->GetTileAnimation()->GetTileAnimData());
        // The player lives in the main arena, and its only listener is the scene.
        EXPECT_EQ(1u, Agents<game::Player>(scene.GetMainArena()).size()) << "the main arena holds the player";
        EXPECT_EQ((std::vector<ka::EventListener<game::Player>*>{&scene}), Listeners(player));

        std::vector<Enemy*> const enemies = Agents<Enemy>(scene.GetMainArena());
        ASSERT_EQ(2u, enemies.size());
        std::vector<game::Gong*> const gongs = Agents<game::Gong>(scene.GetAutomaticArena());
        ASSERT_EQ(1u, gongs.size());
        // The gong's listeners are the enemies, in the order the main arena returns them; trains
        // get no enemy listeners.
        EXPECT_EQ((std::vector<ka::EventListener<game::InteractableBase>*>{enemies[0], enemies[1]}),
                  Listeners<game::InteractableBase>(gongs[0]))
            << "enemies hear the gong in arena order";
        for (game::Train* train : scene.m_Trains) {
            EXPECT_TRUE(Listeners<game::InteractableBase>(train).empty()) << "trains make no noise enemies hear";
        }
        for (Enemy* enemy : enemies) {
            EXPECT_EQ((std::vector<ka::EventListener<Enemy>*>{&scene}), Listeners(enemy));
        }
        // The first enemy is enabled and lit at both difficulties. The enemy with minimum mode 1
        // is enabled, with its light on, only at difficulty 1.
        EXPECT_TRUE(enemies[0]->IsEnabled());
        EXPECT_TRUE(enemies[0]->IsOn());
        EXPECT_EQ(difficulty == 1u, enemies[1]->IsEnabled()) << "above the difficulty an enemy sits out";
        EXPECT_EQ(difficulty == 1u, enemies[1]->IsOn()) << "and its light is off";

        // Two trains whistle 2 then 1 (shuffling is off); the loop waits for a running train.
        EXPECT_EQ(2u, scene.m_Trains.size());
        EXPECT_EQ((std::vector<std::string>{"SFX_ToyTrainWhistle_02", "SFX_ToyTrainWhistle_01"}),
                  scene.m_TrainWhistles.GetItems());
        EXPECT_TRUE(scene.m_TrainWhistles.IsReset());
        EXPECT_TRUE(scene.m_TrainWhistleTimer.m_bActive);
        EXPECT_FALSE(scene.m_TrainLoopSound.IsPlaying());

        // Level 13 is style 1, whose idle and chase voice lists use the GVCP lines; the chase list
        // ends by reusing GVCP001.
        EXPECT_EQ((std::vector<std::string>{"GVCP001", "GVCP002", "GVCP003", "GVCP004"}),
                  scene.m_IdleMonsterLines.GetItems());
        EXPECT_EQ((std::vector<std::string>{"GVCP008", "GVCP009", "GVCP001"}), scene.m_ChaseLines.GetItems());
        // A level that is not a scare level runs the idle pennant timer, not the light hint timer,
        // and has no fear meter.
        EXPECT_TRUE(scene.m_IdlePennantTimer.m_bActive);
        EXPECT_FALSE(scene.m_LightHintTimer.m_bActive);
        EXPECT_FALSE(scene.m_bScareSimLevel);
        EXPECT_EQ(nullptr, scene.m_pFearMeter);

        // The universal highlight starts at the player's x and depth 296, loops its
        // MediumHighlight sequence, and leaves steps in the highlight sequencer.
        ka::TileAnimation* const highlight = scene.m_pUniversalHighlightAnim;
        ASSERT_NE(nullptr, highlight);
        EXPECT_EQ(Data("A1_UniversalHighlight"), highlight->GetTileAnimData());
        EXPECT_EQ(At(60, 136).x, highlight->GetPosition().x);
        EXPECT_EQ(Fixed(296), highlight->GetDepth());
        EXPECT_TRUE(highlight->m_bLooping);
        EXPECT_EQ(ka::HashString("MediumHighlight"), highlight->m_uCurrentSequenceHash);
        EXPECT_FALSE(scene.m_HighlightSequencer.IsEmpty());
    }
}

// Level 21 is style 2, so Pello still leads but the voice lines switch to the GVRE set. Level 14
// has Brumm leading and no enemies or trains, so every voice list and the whistle list stay empty,
// and the whistle timer never starts.
TEST_F(A1SceneLevelTest, VoiceListsFollowTheStyleAndStayEmptyWithoutEnemies)
{
    SaveLevel(21, {PlayerSpawn(60, 136), {kEnemy, 200, 100, {}}}, {});
    game::A1Scene& scene = EnterLevel(21);
    EXPECT_EQ(Data("A1_Pello"), scene.GetPlayer()->GetTileAnimation()->GetTileAnimData());
    EXPECT_EQ((std::vector<std::string>{"GVRE001", "GVRE002", "GVRE003", "GVRE004"}),
              scene.m_IdleMonsterLines.GetItems());
    EXPECT_EQ((std::vector<std::string>{"GVRE008", "GVRE009", "GVRE001"}), scene.m_ChaseLines.GetItems());

    SaveLevel(14, {PlayerSpawn(60, 136)}, {});
    game::A1Scene& brumm = EnterLevel(14);
    EXPECT_EQ(Data("A1_Brumm"), brumm.GetPlayer()->GetTileAnimation()->GetTileAnimData());
    EXPECT_EQ(0u, brumm.m_IdleMonsterLines.Size());
    EXPECT_EQ(0u, brumm.m_ChaseLines.Size());
    EXPECT_EQ(0u, brumm.m_TrainWhistles.Size());
    EXPECT_FALSE(brumm.m_TrainWhistleTimer.m_bActive);
}

// One whistle per train, counting down from the train count: 1 train gives 01, and 3 trains give
// 03, 02, 01. Four trains give no whistles at all, and the timer stays off.
TEST_F(A1SceneLevelTest, WhistlesByTrainCountAndNoTimerOnAnEmptyList)
{
    struct Case {
        int trains;
        std::vector<std::string> whistles;
    };
    Case const cases[] = {
        {1, {"SFX_ToyTrainWhistle_01"}},
        {3, {"SFX_ToyTrainWhistle_03", "SFX_ToyTrainWhistle_02", "SFX_ToyTrainWhistle_01"}},
        {4, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.trains);
        std::vector<Entry> trains;
        for (int i = 0; i < c.trains; ++i) {
            // Trains are placed 80 pixels apart starting at x = 60, all at y = 200.
            trains.push_back({kTrain, 60 + 80 * i, 200, {}});
        }
        SaveLevel(13, {PlayerSpawn(60, 136)}, trains);
        game::A1Scene& scene = EnterLevel(13);
        EXPECT_EQ(c.whistles, scene.m_TrainWhistles.GetItems());
        EXPECT_EQ(!c.whistles.empty(), scene.m_TrainWhistleTimer.m_bActive);
        // A minute of the timer never asks an empty list.
        for (int i = 0; i < 60; ++i) {
            scene.m_TrainWhistleTimer.Update(1000);
        }
    }
}

// Level 29 is a scare simulation level. With an alarm, two beds, a gong, a door and a train, it
// builds a fear meter at the screen middle. The meter is tied to the first bed in arena order, to
// the single alarm and to the scene's sequencer, and its only listener is the scene.
TEST_F(A1SceneLevelTest, ScareSimulationLevelsBuildTheFearMeter)
{
    SaveLevel(29, {PlayerSpawn(60, 136)},
              {{kAlarm, 50, 50, {}},
               {kBed, 300, 200, {}},
               {kGong, 100, 200, {}},
               {kDoor, 400, 100, {}},
               {kTrain, 200, 220, {}},
               {kBed, 350, 200, {}}});
    game::A1Scene& scene = EnterLevel(29);
    EXPECT_TRUE(scene.m_bScareSimLevel);
    game::FearMeter* const meter = scene.m_pFearMeter;
    ASSERT_NE(nullptr, meter);
    EXPECT_EQ(Data("A1_FearMeter"), meter->m_MeterAnim.GetTileAnimData());
    EXPECT_TRUE(meter->m_MeterAnim.IsVisible());
    EXPECT_EQ(Fixed(240), meter->m_MeterAnim.GetPosition().x);
    EXPECT_EQ(Fixed(136), meter->m_MeterAnim.GetPosition().y);
    EXPECT_EQ(&scene.m_Sequencer, meter->m_pSceneSequencer);
    std::vector<game::Bed*> const beds = Agents<game::Bed>(scene.GetAutomaticArena());
    EXPECT_EQ(beds.front(), meter->m_pBed) << "the first bed";
    EXPECT_EQ(1u, meter->m_ParentAlarms.size());
    EXPECT_TRUE(meter->m_bFirstFill);
    EXPECT_EQ((std::vector<ka::EventListener<game::FearMeter>*>{&scene}), Listeners(meter));

    // Three automatic-arena agents are InteractableBase props. Each lists the meter as a listener
    // exactly once, and each except a door or a train switches to the active highlight.
    std::vector<game::InteractableBase*> const props = Agents<game::InteractableBase>(scene.GetAutomaticArena());
    ASSERT_EQ(3u, props.size());
    for (game::InteractableBase* prop : props) {
        SCOPED_TRACE(prop->GetTypeInfo()->m_szName);
        std::vector<ka::EventListener<game::InteractableBase>*> const heard = Listeners(prop);
        EXPECT_EQ(1, std::count(heard.begin(), heard.end(), meter)) << "every prop reports to the meter";
        bool const exempt = ka::dynamic_downcast<game::ActivityDoor>(prop) != nullptr ||
                            ka::dynamic_downcast<game::Train>(prop) != nullptr;
        EXPECT_EQ(!exempt, prop->m_bUseActiveHighlight);
    }
    // On a scare level the light hint timer runs instead of the idle pennant timer, and the scream
    // canister exists but is hidden.
    EXPECT_TRUE(scene.m_LightHintTimer.m_bActive);
    EXPECT_FALSE(scene.m_IdlePennantTimer.m_bActive);
    ASSERT_NE(nullptr, scene.m_pScreamCanisterAnim);
    EXPECT_EQ(Data("A4_ScreamCanister"), scene.m_pScreamCanisterAnim->GetTileAnimData());
    EXPECT_FALSE(scene.m_pScreamCanisterAnim->IsVisible());
    EXPECT_TRUE(DoneReasons().empty());
}

// UnloadLevel drops the meter, player, trains and main arena. A second call on the unloaded scene
// keeps it unloaded and does nothing else.
TEST_F(A1SceneLevelTest, UnloadLevelTakesThePopulationDownOnce)
{
    SaveLevel(29, {PlayerSpawn(60, 136), {kEnemy, 200, 100, {}}}, {{kBed, 300, 200, {}}, {kGong, 100, 200, {}}});
    game::A1Scene& scene = EnterLevel(29);
    ASSERT_NE(nullptr, scene.m_pFearMeter);
    scene.UnloadLevel();
    EXPECT_FALSE(scene.IsLevelLoaded());
    EXPECT_EQ(nullptr, scene.m_pFearMeter);
    EXPECT_EQ(nullptr, scene.GetPlayer());
    EXPECT_TRUE(scene.m_Trains.empty());
    EXPECT_EQ(nullptr, scene.GetMainArena());
    scene.UnloadLevel();  // nothing loaded: nothing happens
    EXPECT_FALSE(scene.IsLevelLoaded());
}

// ResetEnemies puts each enemy back at its saved spawn, 200, 100 and 300, 120, and clears the
// light buffer so that the pixel read afterwards is the zero vector.
TEST_F(A1SceneLevelTest, ResetEnemiesPutsThemBackAndClearsTheLightMapToBlack)
{
    SaveLevel(13, {PlayerSpawn(60, 136), {kEnemy, 200, 100, {}}, {kEnemy, 300, 120, {}}}, {});
    game::A1Scene& scene = EnterLevel(13);
    std::vector<game::Enemy*> const enemies = Agents<game::Enemy>(scene.GetMainArena());
    ASSERT_EQ(2u, enemies.size());
    enemies[0]->SetPosition(At(10, 10));
    enemies[1]->SetPosition(At(20, 20));
    scene.GetLightBuffer()->SetClearColor(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)));
    // Confirms the white clear colour already shows at 400, 200, so the zero after the reset is
    // ResetEnemies' doing.
    ASSERT_GT(scene.GetLightBuffer()->GetPixelAt(At(400, 200)).x, Fixed(0));

    scene.ResetEnemies();
    EXPECT_EQ(Fixed(200), enemies[0]->GetPosition().x);
    EXPECT_EQ(Fixed(120), enemies[1]->GetPosition().y);
    EXPECT_EQ(ka::Vector3(), scene.GetLightBuffer()->GetPixelAt(At(400, 200)));
}

// Levels that cannot be played are reported and left for the level select.
TEST_F(A1SceneLevelTest, UnplayableLevelsLeaveWithReasonZero)
{
    // Each case is a level that cannot be played. It must print its own reason plus the shared
    // message, leave exactly one done reason of 0, and build no fear meter.
    struct Case {
        char const* what;
        std::uint32_t id;
        bool save;
        std::vector<Entry> global;
        std::vector<Entry> automatic;
        char const* line;
    };
    Case const cases[] = {
        {"no player spawn", 13, true, {{kEnemy, 100, 100, {}}}, {}, "no spawn point \"Player\""},
        {"scare level without a bed", 29, true, {PlayerSpawn(60, 136)}, {{kGong, 100, 200, {}}}, "has no bed"},
        {"no level file", 14, false, {}, {}, "not found"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal and debug lines are cleared each time, so Printed and DoneReasons see only
        // the current case.
        m_journal.entries.clear();
        PlatformControl::ClearDebugLines();
        // The no-file case skips saving, so level 14 is entered without a file written by this
        // test.
        if (c.save) {
            SaveLevel(c.id, c.global, c.automatic);
        }
        game::A1Scene& scene = EnterLevel(c.id);
        EXPECT_TRUE(Printed(c.line));
        EXPECT_TRUE(Printed("cannot be played"));
        EXPECT_EQ(std::vector<std::string>{"done 0"}, DoneReasons());
        EXPECT_EQ(nullptr, scene.m_pFearMeter);
        // Destroying the scene inside the loop checks teardown after a failed entry.
        m_pScene.reset();  // and it goes down cleanly
    }
}

// Only an automatic arena is written into A1_Level1, level 13's file. With no global arena no
// player is placed, and the scene leaves with reason 0.
TEST_F(A1SceneLevelTest, ALevelWithoutGlobalArenaIsLeftToo)
{
    testsupport::LevelTextWriter level;
    level.AddArena(testsupport::LevelTextWriter::kAutomaticArena, 0, kWidth, 0, kHeight);
    ASSERT_TRUE(level.Save(m_device.TitlePath() + "/Levels", "A1_Level1"));
    game::A1Scene& scene = EnterLevel(13);
    EXPECT_EQ(nullptr, scene.GetPlayer());
    EXPECT_EQ(std::vector<std::string>{"done 0"}, DoneReasons());
}

// Only a global arena holding the player spawn is written. The level loads with no automatic
// arena, and the player is still placed.
TEST_F(A1SceneLevelTest, ALevelWithoutPropsNeedsNoAutomaticArena)
{
    testsupport::LevelTextWriter::Arena global;
    global.right = kWidth;
    global.bottom = kHeight;
    global.entries = {PlayerSpawn(60, 136)};
    testsupport::LevelTextWriter level;
    level.AddArena(testsupport::LevelTextWriter::kGlobal, global);
    ASSERT_TRUE(level.Save(m_device.TitlePath() + "/Levels", "A1_Level1"));
    game::A1Scene& scene = EnterLevel(13);
    EXPECT_EQ(nullptr, scene.GetAutomaticArena());
    EXPECT_NE(nullptr, scene.GetPlayer());
    EXPECT_TRUE(DoneReasons().empty());
}

// A 320-pixel-wide device draws the plain stylus and a light map of half its size.
class A1SceneSmallScreenTest : public A1SceneLevelTest {
protected:
    A1SceneSmallScreenTest()
    {
        m_uScreenWidth = 320;
        m_uScreenHeight = 240;
    }
};

// A 320 x 240 screen picks the plain Stylus data and a 160 x 120 light map, still at scale 0.5.
TEST_F(A1SceneSmallScreenTest, StylusAndLightMapFollowTheScreen)
{
    game::A1Scene& scene = Make(13);
    EXPECT_EQ(Data("Stylus"), scene.m_pStylusAnim->GetTileAnimData());
    EXPECT_EQ(160u, scene.GetLightBuffer()->GetWidth());
    EXPECT_EQ(120u, scene.GetLightBuffer()->GetHeight());
    EXPECT_EQ(ka::Vector2(Fixed::FromRaw(0x8000), Fixed::FromRaw(0x8000)), scene.GetLightScale());
    // The level light stays at 120, 68, the same values as on the 480 x 272 screen, not the middle
    // of this 160 x 120 map.
    EXPECT_EQ(ka::Vector2(Fixed(120), Fixed(68)), scene.m_pLevelLight->m_Position) << "scale x 240, scale x 136";
}

class A1SceneDrawTest : public A1SceneLevelTest {
protected:
    // The scene's layers drawn once, after a light-map update centred on the screen.
    void DrawFrame(game::A1Scene& scene)
    {
        // The light map is refreshed around 120, 68. The frame is cleared to mid grey, which reads
        // about 128, between the >200 and <30 thresholds the tests use.
        scene.GetLightBuffer()->Update(ka::Vector2(Fixed(120), Fixed(68)));
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        scene.Draw(scene.GetScrollerView());
    }
    // Reads the red byte of one screen pixel. GL rows run bottom-up, so y is flipped: y = 0 reads
    // row kHeight - 1.
    static int Red(int x, int y)
    {
        std::uint8_t pixel[4] = {0, 0, 0, 0};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return pixel[0];
    }
};

// Under the level light the white background keeps its red above 200, for example at 60, 136. Far
// from the light, at 300, 136 and 470, 260, it drops below 30.
TEST_F(A1SceneDrawTest, TheLevelIsDarkOutsideItsLightAndLitInside)
{
    SaveLevel(13, {PlayerSpawn(60, 136)}, {});
    SaveLevelPictures(13, 120);
    game::A1Scene& scene = EnterLevel(13);
    ASSERT_TRUE(scene.IsLevelLoaded());
    DrawFrame(scene);
    EXPECT_GT(Red(60, 136), 200) << "the white background under the level light";
    EXPECT_GT(Red(200, 20), 200);
    EXPECT_LT(Red(300, 136), 30) << "darkened outside it";
    EXPECT_LT(Red(470, 260), 30);

    // The layers after the world blend normally again (the HUD, drawn last
    // through the render buffer, leaves blending switched off, as every
    // engine's draw does).
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(GL_SRC_ALPHA, source);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, destination);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

// UpdatePlayerLitState tests the light at the player's position; a position off the screen leaves
// the last result unchanged.
TEST_F(A1SceneDrawTest, ThePlayerIsLitOnlyInTheLightAndKeepsItsStateOffScreen)
{
    SaveLevel(13, {PlayerSpawn(60, 136)}, {});
    SaveLevelPictures(13, 120);
    game::A1Scene& scene = EnterLevel(13);
    scene.GetScrollerView().GetCamera().Update(0);  // as the view does each frame
    scene.GetLightBuffer()->Update(ka::Vector2(Fixed(120), Fixed(68)));
    game::Player* const player = scene.GetPlayer();
    ASSERT_NE(nullptr, player);
    EXPECT_FALSE(scene.m_bPlayerLit) << "unlit until the first test";

    struct Step {
        int x;
        int y;
        bool lit;
    };
    // Each step moves the player and tests again. The positions 480 and -1 lie just outside
    // columns 0..479, and 272 just below rows 0..271, so they keep the previous result. Row 271 is
    // still on screen and reads dark.
    Step const steps[] = {
        {60, 136, true},   // in the light
        {300, 136, false},  // in the dark
        {60, 136, true},
        {480, 136, true},   // just past the right edge: unchanged
        {-1, 136, true},    // left of the screen: unchanged
        {300, 271, false},
        {300, 272, false},  // below the screen: unchanged
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(testing::Message() << step.x << "," << step.y);
        player->SetPosition(At(step.x, step.y));
        scene.UpdatePlayerLitState();
        EXPECT_EQ(step.lit, scene.m_bPlayerLit);
    }
}

}  // namespace
}  // namespace stealthtest
