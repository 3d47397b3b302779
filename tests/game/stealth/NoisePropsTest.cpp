// The props whose noise enemies hear: noise toys, gong and sliding ladder.
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "game/shell/GameBadge.h"
#include "game/shell/GameSaveGameData.h"
#include "game/stealth/Gong.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/SimpleInteractable.h"
#include "game/stealth/SlidingLadder.h"
#include "tests/game/stealth/PropFixture.h"

#include <gtest/gtest.h>

namespace {

using game::GameSaveGameData;
using game::InteractableBase;

constexpr std::uint32_t kToy = game::SimpleInteractableFactory::kElementTypeId;
constexpr std::uint32_t kGong = game::GongFactory::kElementTypeId;
constexpr std::uint32_t kLadder = game::SlidingLadderFactory::kElementTypeId;
// State ids, read through StateOf and also logged as event types by propbench::EventLog.
constexpr std::uint32_t kActivated = InteractableBase::kStateActivated;
constexpr std::uint32_t kIdle = InteractableBase::kStateIdle;

// Adds a helper that ends a prop's cool-down without running frames.
class NoisePropsTest : public propbench::PropFixture {
protected:
    // The cool-down over: the prop back in "Idle".
    static void CoolDown(InteractableBase& prop)
    {
        // The timer is stopped first so that it cannot fire again after the forced return.
        prop.m_InactiveTimer.m_bActive = false;
        // Calls the timer handler directly, which takes the prop back to "Idle" at once.
        prop.OnInactiveTimer(0u);
    }
};

// Each known kind gets its own sound and a fear value of 2. An unknown kind gets an empty sound
// name and a fear value of 0, yet it still activates, fires its event and adds to the saved count.
TEST_F(NoisePropsTest, ToysMakeTheirKindsNoiseAndEveryUseCounts)
{
    struct Case {
        std::uint32_t kind;
        char const* sound;  // null: an unknown kind
    };
    Case const cases[] = {
        {0x0d40ea0eu, "SFX_SqueakyGlobe"}, {0x0059756fu, "SFX_TVJibberish"},  {0x0d0f5e25u, "SFX_RubberDucky"},
        {0x0e09672bu, "SFX_ToyRobot"},     {0xe892c632u, "SFX_TinnyMonster"}, {0x0e01c194u, "SFX_EerieRiff"},
        {0x12345678u, nullptr},
    };
    std::vector<Entry> entries;
    for (Case const& c : cases) {
        // entries.size() is read before the push, so the toys stand 50 apart at x = 40, 90, ...
        // 340, and Objects is expected to return them in that order.
        entries.push_back({kToy, 40 + 50 * static_cast<std::int32_t>(entries.size()), 200, {{game::kKeyType, c.kind}}});
    }
    Enter(entries);
    std::vector<game::SimpleInteractable*> const toys = Objects<game::SimpleInteractable>();
    ASSERT_EQ(7u, toys.size());
    for (std::size_t i = 0; i < toys.size(); ++i) {
        Case const& c = cases[i];
        SCOPED_TRACE(c.kind);
        game::SimpleInteractable& toy = *toys[i];
        EXPECT_TRUE(toy.m_bAlertsEnemies);
        EXPECT_EQ(c.sound != nullptr ? c.sound : "", toy.m_SoundName);
        EXPECT_EQ(c.sound != nullptr ? 2 : 0, toy.m_iFearValue);
        EXPECT_EQ(kIdle, StateOf(toy));
        propbench::EventLog events;
        // The call names the EventSource<InteractableBase> base, so the log hears this prop's
        // state events; the listener is removed again before the next toy.
        toy.ka::EventSource<InteractableBase>::AddListener(&events);

        toy.Activate(nullptr);
        EXPECT_EQ(kActivated, StateOf(toy));
        if (c.sound != nullptr) {
            EXPECT_EQ(kActivated, SequenceOf(toy));
            EXPECT_EQ(1, Played(c.sound));
        }
        EXPECT_EQ(std::vector<std::uint32_t>{kActivated}, events.types) << "an unknown kind still fires";
        // Every toy adds one whatever its kind, so after toy i the count is i + 1, counted from 0
        // at Enter.
        EXPECT_EQ(i + 1, Saved(GameSaveGameData::kPropsActivated)) << "and still counts";
        toy.ka::EventSource<InteractableBase>::RemoveListener(&events);
    }
    // Six known kinds play one sound each; the seventh adds nothing to the audio log.
    EXPECT_EQ(static_cast<int>(PlatformControl::GetAudioLog().size()), 6) << "the unknown kind is silent";
}

// The badge is given only when an activation takes the saved count to 20, that is from 19.
TEST_F(NoisePropsTest, TheToyBadgeComesWhenTheSavedCountReachesTwentyExactly)
{
    Enter({{kToy, 100, 200, {{game::kKeyType, 0x0d40ea0eu}}}});
    game::SimpleInteractable& toy = *Object<game::SimpleInteractable>();
    struct Case {
        std::uint32_t before;
        bool badge;
    };
    // From 25 the mark is passed: no badge, though none was ever given.
    Case const cases[] = {{25u, false}, {18u, false}, {19u, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.before);
        Save(GameSaveGameData::kPropsActivated, c.before);
        // Each case needs the toy back in "Idle", because an activation counts only from there.
        CoolDown(toy);
        toy.Activate(nullptr);
        EXPECT_EQ(c.before + 1u, Saved(GameSaveGameData::kPropsActivated));
        EXPECT_EQ(c.badge, HasBadge(game::GameBadge::eGameBadge9));
    }
}

// Right turns the art by 90 degrees, Left by -90 and Up by 180; Down and a diagonal leave it at 0.
TEST_F(NoisePropsTest, ToyOrientationTurnsTheArtAndALateKindChangesNoSound)
{
    Enter({});
    struct Case {
        std::uint32_t value;
        int degrees;
    };
    Case const cases[] = {{game::kOrientationRight, 90},
                          {game::kOrientationLeft, -90},
                          {game::kOrientationUp, 180},
                          {game::kOrientationDown, 0},
                          {game::kOrientationUpLeft, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value);
        game::SimpleInteractable toy(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_Globe"));
        EXPECT_TRUE(toy.HandleAction(game::kKeyOrientation, c.value));
        // Fixed(c.degrees) builds the whole number of degrees, so 90 is 90 * 65536 raw.
        EXPECT_EQ(Fixed(c.degrees), toy.GetTileAnimation()->GetZRotation());
    }
    game::SimpleInteractable late(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_Globe"));
    // Init runs before the kind is set, so the later type action leaves the toy without a sound
    // and with a fear value of 0: the kind must come before Init.
    late.Init();
    late.HandleAction(game::kKeyType, 0x0d40ea0eu);
    EXPECT_EQ("", late.m_SoundName);
    EXPECT_EQ(0, late.m_iFearValue);
}

// Up and Down give the "_H" art and Left and Right give "_V"; diagonals give "_D". Up adds a
// vertical flip, Right a horizontal flip, and the two diagonals facing up or right combine them.
// An unknown value falls back to "_H" without flips.
TEST_F(NoisePropsTest, GongArtAndFlipsFollowTheOrientation)
{
    Enter({});
    struct Case {
        std::uint32_t value;
        char const* suffix;
        bool hFlip;
        bool vFlip;
    };
    Case const cases[] = {
        {game::kOrientationDown, "_H", false, false},     {game::kOrientationUp, "_H", false, true},
        {game::kOrientationLeft, "_V", false, false},     {game::kOrientationRight, "_V", true, false},
        {game::kOrientationDownLeft, "_D", false, false}, {game::kOrientationDownRight, "_D", true, false},
        {game::kOrientationUpLeft, "_D", false, true},    {game::kOrientationUpRight, "_D", true, true},
        {0x12345678u, "_H", false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value);
        game::Gong gong(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_Gong"));
        // The orientation is set before Init, which chooses the suffix and the flips.
        EXPECT_TRUE(gong.HandleAction(game::kKeyOrientation, c.value));
        gong.Init();
        EXPECT_EQ(c.suffix, gong.m_ArtSuffix);
        ka::TileAnimation* const art = gong.GetTileAnimation();
        EXPECT_EQ(ka::HashString((std::string("Idle") + c.suffix).c_str()), art->m_uCurrentSequenceHash);
        EXPECT_EQ(c.hFlip, art->GetHFlip());
        EXPECT_EQ(c.vFlip, art->GetVFlip());
        // Activation plays "Activated" plus the same suffix and keeps the flips Init chose.
        gong.Activate(nullptr);
        EXPECT_EQ(ka::HashString((std::string("Activated") + c.suffix).c_str()), art->m_uCurrentSequenceHash);
        EXPECT_EQ(c.hFlip, art->GetHFlip()) << "flips kept";
    }
}

// The gong is registered in the "Gong" collision pool and carries a fear value of 2.
TEST_F(NoisePropsTest, SpitballHitsSoundTheGongAgainAndLeaveTwoSecondsOfCoolDown)
{
    Enter({{kGong, 100, 200, {}}});
    game::Gong& gong = *Object<game::Gong>();
    EXPECT_EQ(1u, m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("Gong"))->GetHullCount());
    EXPECT_EQ(2, gong.m_iFearValue);
    propbench::EventLog events;
    gong.ka::EventSource<InteractableBase>::AddListener(&events);
    // The highlight is made visible so the check further down can show that a hit leaves it alone.
    gong.m_Highlight->SetVisible(true);

    // Each hit plays the gong sound and fires an activated event, whether the gong is idle or
    // already cooling down.
    gong.SpitballHit();  // from "Idle"
    EXPECT_EQ(1, Played("SFX_GongShow"));
    // 0x20000 is 2.0 s in 16.16.
    EXPECT_EQ(0x20000, gong.m_InactiveTimer.m_rRemaining.GetRaw());
    Frame(5);
    gong.SpitballHit();  // while "Activated" and cooling down
    gong.SpitballHit();
    EXPECT_EQ(kActivated, StateOf(gong));
    EXPECT_EQ(3, Played("SFX_GongShow"));
    EXPECT_EQ((std::vector<std::uint32_t>{kActivated, kActivated, kActivated}), events.types);
    EXPECT_TRUE(gong.m_InactiveTimer.m_bActive);
    // Every hit sets the remaining time back to the full 2.0 s, so the cool-down counts from the
    // last hit and not from the first.
    EXPECT_EQ(0x20000, gong.m_InactiveTimer.m_rRemaining.GetRaw()) << "the remaining cool-down is 2.0 s again";
    EXPECT_NE(0x20000, gong.m_InactiveTimer.m_rPeriod.GetRaw()) << "its period is unchanged";
    EXPECT_TRUE(gong.m_Highlight->IsVisible()) << "a hit leaves the ring alone";
    // 2.0 s is 40 frames and a little.
    Frame(40);
    EXPECT_EQ(kActivated, StateOf(gong));
    Frame(1);
    EXPECT_EQ(kIdle, StateOf(gong));
    // Disabling removes its hull from the "Gong" pool.
    gong.Enable(false);
    EXPECT_EQ(0u, m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("Gong"))->GetHullCount());
    gong.ka::EventSource<InteractableBase>::RemoveListener(&events);
}

TEST_F(NoisePropsTest, LadderSlidesToItsOtherPlaceAndMakesItsNoiseAtTheEnd)
{
    // The start place and size values select the "_A" place and the "_Lg" art, as the idle
    // sequence below confirms.
    Enter({{kLadder,
            100,
            200,
            {{game::kKeyOrientation, game::kOrientationRight},
             {game::SlidingLadder::kKeyStartPlace, 0x0d28bed0u},
             {game::SlidingLadder::kKeySize, 0x0d9569d0u}}}});
    game::SlidingLadder& ladder = *Object<game::SlidingLadder>();
    EXPECT_EQ(ka::HashString("Idle_V_A_Lg"), SequenceOf(ladder));
    EXPECT_EQ(2, ladder.m_iFearValue);
    EXPECT_TRUE(ladder.m_bAlertsEnemies);
    propbench::EventLog events;
    ladder.ka::EventSource<InteractableBase>::AddListener(&events);

    struct Slide {
        char const* place;
        int x;
    };
    // The first slide moves the ladder kLadderReach to the right and ends on "_B"; the second
    // brings it back to x = 100 and "_A".
    Slide const slides[] = {{"_B", 100 + stealthbench::kLadderReach}, {"_A", 100}};
    for (Slide const& slide : slides) {
        SCOPED_TRACE(slide.place);
        CoolDown(ladder);
        // The slide animation is named after the place it leaves, so the variant is read before
        // activating.
        std::string const from = ladder.m_Variant;
        ladder.Activate(nullptr);
        EXPECT_EQ(ka::HashString(("Activated_V" + from + "_Lg").c_str()), SequenceOf(ladder));
        EXPECT_TRUE(ladder.m_RollSound.IsPlaying());
        EXPECT_TRUE(events.types.empty()) << "no noise until the slide ends";
        // The loop is bounded, so a slide that never ends fails the checks below instead of
        // hanging.
        for (int i = 0; i < 10 && StateOf(ladder) == kActivated; ++i) {
            Frame();
        }
        EXPECT_EQ(kIdle, StateOf(ladder));
        EXPECT_EQ(slide.place, ladder.m_Variant);
        EXPECT_EQ(ka::HashString((std::string("Idle_V") + slide.place + "_Lg").c_str()), SequenceOf(ladder));
        EXPECT_EQ(Fixed(slide.x), ladder.GetPosition().x);
        EXPECT_EQ(Fixed(slide.x), ladder.GetCollisionHull()->getPosition().x) << "the hull follows";
        // The single activated event arrives only when the slide ends, together with the clang.
        // The roll sound has stopped by then.
        EXPECT_EQ(std::vector<std::uint32_t>{kActivated}, events.types);
        EXPECT_FALSE(ladder.m_RollSound.IsPlaying()) << "the roll stops before the clang";
        EXPECT_EQ(1, Played("SFX_LadderClang"));
        events.types.clear();
        // The clang is allowed to finish and the audio log is cleared, so the next slide counts
        // its own clang from 0.
        Frame(10);  // the clang plays out
        PlatformControl::ClearAudioLog();
    }
    ladder.ka::EventSource<InteractableBase>::RemoveListener(&events);
}

// Each attribute set leads to one idle name and one pair of flips. The name is built from an
// orientation part, a place part and a size part. A diagonal orientation with unknown values gives
// plain "Idle", yet HandleAction still reports all three as handled.
TEST_F(NoisePropsTest, LadderAttributesChooseTheSuffixesAndFlips)
{
    Enter({});
    constexpr std::uint32_t kPlace = game::SlidingLadder::kKeyStartPlace;
    constexpr std::uint32_t kSize = game::SlidingLadder::kKeySize;
    struct Case {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> attributes;
        char const* idle;
        bool hFlip;
        bool vFlip;
    };
    Case const cases[] = {
        {{}, "Idle", false, false},
        {{{game::kKeyOrientation, game::kOrientationLeft}, {kSize, 0x0e1a623eu}}, "Idle_V_Sm", true, false},
        {{{game::kKeyOrientation, game::kOrientationDown}, {kPlace, 0x7c8d13c5u}}, "Idle_H_B", false, true},
        {{{game::kKeyOrientation, game::kOrientationUp}, {kPlace, 0x0d28bed0u}, {kSize, 0x0d9569d0u}},
         "Idle_H_A_Lg", false, false},
        {{{game::kKeyOrientation, game::kOrientationUpLeft}, {kPlace, 1u}, {kSize, 2u}}, "Idle", false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.idle);
        game::SlidingLadder ladder(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_Ladder"));
        for (auto const& attribute : c.attributes) {
            // Every attribute, known value or not, is reported as handled.
            EXPECT_TRUE(ladder.HandleAction(attribute.first, attribute.second));
        }
        ladder.Init();
        EXPECT_EQ(ka::HashString(c.idle), SequenceOf(ladder));
        EXPECT_EQ(c.hFlip, ladder.GetTileAnimation()->GetHFlip());
        EXPECT_EQ(c.vFlip, ladder.GetTileAnimation()->GetVFlip());
    }
    // Without a start place the first slide ends on "_A".
    game::SlidingLadder ladder(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_Ladder"));
    ladder.Init();
    ladder.Activate(nullptr);
    // Calling the activated state's OnAnimEnd directly ends the slide without running frames.
    ladder.m_ActivatedState.OnAnimEnd();
    EXPECT_EQ("_A", ladder.m_Variant);
}

}  // namespace
