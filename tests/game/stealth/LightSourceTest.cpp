/*
 * Tests the light-bearing level objects (candles, lamps and parent alarms) and the lookup of the
 * stealth scene's services from a context pool. Most tests build a level from entries through
 * Enter, fetch the objects it made and check each one's light: its texture, its enabled and dirty
 * flags and its position. They also check the animation sequences and the scene's fear-meter log.
 * Frame advances the bench one frame or a given number of frames. Timings and positions are
 * compared in raw 16.16 units.
 */
#include "game/stealth/LightSourceBase.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/core/Scene.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/Candle.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Light.h"
#include "game/stealth/LightBuffer.h"
#include "game/stealth/LightInteractable.h"
#include "game/stealth/ParentAlarm.h"
#include "game/stealth/StealthSceneServices.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/StealthBench.h"

#include <gtest/gtest.h>

namespace {

// The attribute key whose value picks a light texture index: in these tests 0 gives the glow
// texture, 1 the train glow texture, and 3 and 5 give none.
constexpr std::uint32_t kLight = game::LightSourceBase::kKeyLight;

// A scene of another kind than the stealth level, without views.
class OtherScene : public ka::Scene {
public:
    // The scene only has to exist and be handed to a pool, so that StealthSceneServices::Of can
    // inspect its type; these tests ask it for no view.
    std::uint32_t GetNumViews() override { return 0u; }
    ka::Window* GetView(std::uint32_t) override { return nullptr; }
};

// Adds to the bench a level entry helper and a count of printed diagnostics.
class LightSourceTest : public stealthbench::StealthBench {
protected:
    // A style-3 level (where alarms and candles belong) holding these entries.
    void Enter(std::vector<testsupport::LevelTextWriter::Entry> const& entries)
    {
        // The player spawns from the global list at (240, 136); the tested objects come from the
        // automatic list.
        stealthbench::BenchLevel level;
        level.global = {stealthbench::PlayerSpawn(240, 136)};
        level.automatic = entries;
        EnterLevel(level, 29u);
    }
    // Counts matching lines, not occurrences: a line holding the text twice adds 1, so "light
    // texture" printed once for each of two bad indices gives 2.
    static std::size_t Printed(std::string const& text)
    {
        std::size_t count = 0;
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            count += line.find(text) != std::string::npos ? 1u : 0u;
        }
        return count;
    }
};

// The candle comes from a level entry with light index 0, so its light uses the scene's glow
// texture.
TEST_F(LightSourceTest, CandleGlowsFromTheStartAndASpitballPutsItOutForGood)
{
    Enter({{game::CandleFactory::kElementTypeId, 100, 100, {{kLight, 0u}}}});
    game::Candle* const candle = Object<game::Candle>();
    ASSERT_NE(nullptr, candle->GetLight());
    EXPECT_EQ(&m_pScene->m_GlowTexture, candle->GetLight()->m_pTexture);
    EXPECT_TRUE(candle->IsOn());
    ka::TileAnimation* const animation = candle->GetTileAnimation();
    EXPECT_EQ(ka::HashString("CandleOn"), animation->m_uCurrentSequenceHash);
    EXPECT_TRUE(animation->m_bLooping);
    EXPECT_EQ(game::kOriginPoint, candle->GetRegistration());
    EXPECT_TRUE(animation->IsVisible());

    // Turning off marks the light dirty so its area is repainted, logs one fear rise of 2 and
    // swaps the looping "CandleOn" sequence for a one-shot "CandleOff".
    candle->TurnOff();
    EXPECT_FALSE(candle->IsOn());
    EXPECT_TRUE(candle->GetLight()->m_bDirty) << "the glow's place is repainted";
    EXPECT_EQ((std::vector<std::int32_t>{2}), m_pScene->m_ScareItems) << "the fear meter rises by 2";
    EXPECT_EQ(ka::HashString("CandleOff"), animation->m_uCurrentSequenceHash);
    EXPECT_FALSE(animation->m_bLooping);
    Frame(10);
    EXPECT_TRUE(animation->IsAnimEnded()) << "played once";
    // A one-shot sequence that has ended stays on its last frame, index kBenchFrames - 1, rather
    // than wrapping to 0.
    EXPECT_EQ(stealthbench::kBenchFrames - 1, animation->GetCurrentFrame()) << "rests on its last frame";
    EXPECT_FALSE(candle->IsOn());
}

// Of returns the level only when the pool's scene is a stealth level: both a pool without a scene
// and a pool whose scene is an OtherScene give null.
TEST_F(LightSourceTest, OnlyALevelsOwnPoolReachesItsServices)
{
    Enter({});
    game::StealthSceneServices* const level = m_pScene.get();
    EXPECT_EQ(level, game::StealthSceneServices::Of(Pool()));
    ka::ContextPool sceneless;
    EXPECT_EQ(nullptr, game::StealthSceneServices::Of(sceneless)) << "a pool of no scene";
    // The scene's type record decides, not the mere presence of a scene.
    OtherScene other;
    ka::ContextPool elsewhere;
    elsewhere.m_pScene = &other;
    EXPECT_EQ(nullptr, game::StealthSceneServices::Of(elsewhere)) << "a pool of a scene that is no stealth level";
}

// Enable(true) restores the light and collision but leaves the animation on "CandleOff". The
// single entry 2 in the fear log is the one from TurnOff, so enabling logs no new rise.
TEST_F(LightSourceTest, CandleEnableSwitchesOnlyTheLightAndThePools)
{
    Enter({{game::CandleFactory::kElementTypeId, 100, 100, {{kLight, 0u}}}});
    game::Candle* const candle = Object<game::Candle>();
    candle->TurnOff();
    candle->Enable(false);
    EXPECT_FALSE(candle->IsOn());
    EXPECT_FALSE(candle->IsCollidable());
    candle->Enable(true);
    EXPECT_TRUE(candle->IsOn()) << "the light only";
    EXPECT_EQ(ka::HashString("CandleOff"), candle->GetTileAnimation()->m_uCurrentSequenceHash);
    EXPECT_TRUE(candle->IsCollidable());
    EXPECT_EQ((std::vector<std::int32_t>{2}), m_pScene->m_ScareItems) << "enabling scares nobody";
}

// The lamp is built by hand, outside any level. Each kLight action adds a light, and GetLight
// returns the latest one.
TEST_F(LightSourceTest, ASecondLightAttributeAddsASecondLightThatTurnOffDarkensAlone)
{
    Enter({});
    game::LightInteractable lamp(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_Light"));
    EXPECT_TRUE(lamp.HandleAction(kLight, 0u));
    game::Light* const first = lamp.GetLight();
    EXPECT_TRUE(lamp.HandleAction(kLight, 1u));
    game::Light* const second = lamp.GetLight();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(first, second);
    // Index 1 selects the train glow texture.
    EXPECT_EQ(&m_pScene->m_TrainGlowTexture, second->m_pTexture);
    EXPECT_TRUE(first->m_bEnabled && second->m_bEnabled) << "a new light is on";
    // TurnOff and IsOn act on the latest light only; the first light keeps its enabled flag.
    lamp.TurnOff();
    EXPECT_FALSE(second->m_bEnabled);
    EXPECT_TRUE(first->m_bEnabled) << "the earlier light stays as it was";
    EXPECT_FALSE(lamp.IsOn());
}

// A light's position is the object's map position scaled per axis by GetLightScale, so (100, 100)
// becomes (100 * scale.x, 100 * scale.y).
TEST_F(LightSourceTest, LightFollowsItsObjectOnlyWhenItsMapPositionChanges)
{
    Enter({{game::LightInteractableFactory::kElementTypeId, 100, 100, {{kLight, 0u}}}});
    game::LightInteractable* const lamp = Object<game::LightInteractable>();
    game::Light* const light = lamp->GetLight();
    ka::Vector2 const scale = m_pScene->GetLightScale();
    EXPECT_EQ(ka::Vector2(Fixed(100) * scale.x, Fixed(100) * scale.y), light->m_Position);

    // Updating the light buffer clears the dirty flag, so the checks that follow see only what the
    // moves themselves mark.
    m_pScene->GetLightBuffer()->Update(ka::Vector2());
    ASSERT_FALSE(light->m_bDirty);
    // Only x and y reach the light, so changing the depth alone from 20 to 57 leaves it clean.
    lamp->SetLightPosition(ka::Vector3(Fixed(100), Fixed(100), Fixed(57)));
    EXPECT_FALSE(light->m_bDirty) << "the same map position, whatever the depth";
    lamp->SetPosition(ka::Vector3(Fixed(130), Fixed(90), Fixed(20)));
    EXPECT_TRUE(light->m_bDirty);
    EXPECT_EQ(ka::Vector2(Fixed(130) * scale.x, Fixed(90) * scale.y), light->m_Position);

    struct Case {
        double x, y;
    };
    Case const cases[] = {{130.0, 90.0}, {0.0, 0.0}, {479.5, 271.25}, {33.3, 17.7}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // FromScaledDouble takes the raw 16.16 value as a double, so 479.5 becomes 479.5 * 65536 =
        // 31424512.
        ka::Vector3 const p(Fixed::FromScaledDouble(c.x * 65536.0), Fixed::FromScaledDouble(c.y * 65536.0), Fixed(9));
        // Setting multiplies by the light scale and reading divides back, so rounding may move x
        // and y by a few raw units and z comes back as 0.
        lamp->SetLightPosition(p);
        ka::Vector3 const back = lamp->GetLightPosition();
        // One 16.16 product and one quotient: within a few raw units.
        EXPECT_NEAR(p.x.GetRaw(), back.x.GetRaw(), 4);
        EXPECT_NEAR(p.y.GetRaw(), back.y.GetRaw(), 4);
        EXPECT_EQ(Fixed(0), back.z);
    }
}

// Mended: an index without a texture used to add a light that could never be
// painted nor repainted, yet every switch and move invalidated it. Such an
// index now adds no light; an earlier light stays the object's.
TEST_F(LightSourceTest, LightIndexWithoutTextureAddsNoLight)
{
    // The first lamp has only index 5, which has no texture. The second has index 0 and then index
    // 3, which also has none.
    Enter({{game::LightInteractableFactory::kElementTypeId, 100, 100, {{kLight, 5u}}},
           {game::LightInteractableFactory::kElementTypeId, 200, 100, {{kLight, 0u}, {kLight, 3u}}}});
    // One diagnostic is printed for each index that has no texture.
    EXPECT_EQ(2u, Printed("light texture"));
    game::LightInteractable* const dark = Object<game::LightInteractable>(0);
    EXPECT_EQ(nullptr, dark->GetLight());
    EXPECT_FALSE(dark->IsOn());
    // With no light, switching on and moving do nothing visible: IsOn stays false and the light
    // position stays at zero.
    dark->TurnOn();
    dark->SetPosition(ka::Vector3(Fixed(10), Fixed(10), Fixed(20)));
    EXPECT_FALSE(dark->IsOn());
    EXPECT_EQ(ka::Vector3(), dark->GetLightPosition());

    game::LightInteractable* const lamp = Object<game::LightInteractable>(1);
    ASSERT_NE(nullptr, lamp->GetLight());
    // Index 3 added nothing, so GetLight still returns the glow light from index 0 and it stays
    // on.
    EXPECT_EQ(&m_pScene->m_GlowTexture, lamp->GetLight()->m_pTexture) << "the earlier light stays";
    EXPECT_TRUE(lamp->IsOn());
    EXPECT_EQ(nullptr, m_pScene->GetLightTexture(3u));
}

// Down gives -180 degrees, Left -90 and Right 90; the other two values give no turn.
TEST_F(LightSourceTest, ParentAlarmTurnsByItsOrientation)
{
    struct Case {
        std::uint32_t value;
        double degrees;
    };
    Case const cases[] = {{game::kOrientationDown, -180.0},
                          {game::kOrientationLeft, -90.0},
                          {game::kOrientationRight, 90.0},
                          {0x005975aau, 0.0},  // "Up"
                          {0x22a6c07bu, 0.0}}; // a diagonal
    std::vector<testsupport::LevelTextWriter::Entry> entries;
    for (Case const& c : cases) {
        entries.push_back({game::ParentAlarmFactory::kElementTypeId, 100, 100, {{game::kKeyOrientation, c.value}}});
    }
    Enter(entries);
    // The check below pairs alarms[i] with cases[i], so it relies on Objects returning the alarms
    // in entry order.
    std::vector<game::ParentAlarm*> const alarms = Objects<game::ParentAlarm>();
    ASSERT_EQ(5u, alarms.size());
    for (std::size_t i = 0; i < alarms.size(); ++i) {
        SCOPED_TRACE(cases[i].degrees);
        // Compared in raw units: -180 degrees is -180 * 65536 = -11796480.
        EXPECT_EQ(Fixed::FromScaledDouble(cases[i].degrees * 65536.0), alarms[i]->GetTileAnimation()->GetZRotation());
        // HandleAction reports every orientation value as handled, including those that turn
        // nothing.
        EXPECT_TRUE(alarms[i]->HandleAction(game::kKeyOrientation, cases[i].value)) << "always taken";
    }
}

// The alarm is an Entity and not a Character. Its light uses the alarm texture and stays dark
// while its repeating timer is inactive.
TEST_F(LightSourceTest, ParentAlarmIsDarkThenBlinksEvery22937RawWhileItsTimerRuns)
{
    Enter({{game::ParentAlarmFactory::kElementTypeId, 240, 136, {}}});
    game::ParentAlarm* const alarm = Object<game::ParentAlarm>();
    EXPECT_EQ(&ka::Entity::typeInfo, game::ParentAlarm::typeInfo.m_pParent);
    EXPECT_EQ(nullptr, ka::dynamic_downcast<ka::Character>(static_cast<ka::Agent*>(alarm)));
    EXPECT_EQ(22937, alarm->m_LightTimer.m_rPeriod.GetRaw());
    EXPECT_TRUE(alarm->m_LightTimer.m_bRepeat);
    EXPECT_FALSE(alarm->m_LightTimer.m_bActive);
    EXPECT_EQ(&m_pScene->m_AlarmTexture, alarm->GetLight()->m_pTexture);
    Frame(20);
    EXPECT_FALSE(alarm->IsOn()) << "dark until the alarm";
    EXPECT_EQ(ka::HashString("Off"), alarm->GetTileAnimation()->m_uCurrentSequenceHash);

    // As the fear meter raises the alarm: 7 frames are 22932 raw, the 8th toggles.
    alarm->m_LightTimer.m_rRemaining = alarm->m_LightTimer.m_rPeriod;
    alarm->m_LightTimer.m_bActive = true;
    std::vector<int> toggles;
    bool on = alarm->IsOn();
    // At 3276 raw per frame, 7 frames are 22932, 5 short of 22937, so each 8th frame crosses zero.
    // The timer refills, which gives toggles at 8, 16 and 24. Three toggles from dark leave the
    // lamp lit.
    for (int frame = 1; frame <= 24; ++frame) {
        Frame();
        if (alarm->IsOn() != on) {
            on = alarm->IsOn();
            toggles.push_back(frame);
        }
    }
    EXPECT_EQ((std::vector<int>{8, 16, 24}), toggles);
    EXPECT_TRUE(alarm->IsOn());
    EXPECT_EQ(ka::HashString("On"), alarm->GetTileAnimation()->m_uCurrentSequenceHash);
    // As the alarm ends: timer stopped, lamp dark whatever it showed.
    alarm->m_LightTimer.m_bActive = false;
    alarm->TurnOff();
    Frame(20);
    EXPECT_FALSE(alarm->IsOn());
}

}  // namespace
