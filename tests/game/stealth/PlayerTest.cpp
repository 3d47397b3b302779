// The player on the stealth bench: what it reads and builds, its headings and
// depth, what it does when it walks into things, its actions on props and
// enemies, and its throws.
#include "game/stealth/Player.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameBadge.h"
#include "game/shell/GameSaveGameData.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/A1Hud.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/Bed.h"
#include "engine/physics/CollisionInfo.h"
#include "game/stealth/BellBelt.h"
#include "game/stealth/Candle.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/Gong.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/LightInteractable.h"
#include "game/stealth/LightSourceBase.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Pig.h"
#include "game/stealth/Spitball.h"
#include "tests/game/stealth/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using playerbench::PlayerFixture;
// A level entry: element type, x, y and its keyed values.
typedef testsupport::LevelTextWriter::Entry Entry;
typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kSpitball = game::SpitballFactory::kElementTypeId;
constexpr std::uint32_t kBellBelt = game::BellBeltFactory::kElementTypeId;
constexpr std::uint32_t kPennant = game::PennantFactory::kElementTypeId;
constexpr std::uint32_t kBed = game::BedFactory::kElementTypeId;
constexpr std::uint32_t kLamp = game::LightInteractableFactory::kElementTypeId;
constexpr std::uint32_t kDoor = game::ActivityDoorFactory::kElementTypeId;
constexpr std::uint32_t kRug = game::BearRugFactory::kElementTypeId;
constexpr std::uint32_t kPig = game::PigFactory::kElementTypeId;
constexpr std::uint32_t kCandle = game::CandleFactory::kElementTypeId;
constexpr std::uint32_t kGong = game::GongFactory::kElementTypeId;
constexpr std::uint32_t kEnemy = game::EnemyFactory::kElementTypeId;

// The candle tests rely on an entry built this way starting lit: one puts it out with a hit, and
// the other has to call TurnOff first.
Entry Lit(std::uint32_t type, int x, int y)
{
    return Entry{type, x, y, {{game::LightSourceBase::kKeyLight, 0u}}};
}

// The hash of the sequence on the character's main animation.
std::uint32_t Showing(ka::Character& character)
{
    return character.GetTileAnimation()->m_uCurrentSequenceHash;
}

class PlayerTest : public PlayerFixture {
protected:
    // Walks the player right along y to x, stroking 12 pixels per held touch.
    void WalkRightTo(int x)
    {
        // Points start 12 past the current x and step by 12 while they stay at or below x. From 60
        // to 240 that gives 72, 84 … 240, 15 points. A target closer than 12 gives an empty
        // stroke.
        std::vector<ka::Vector2> points;
        ka::Vector2 const from = PlayerAt();
        for (int at = from.x.ToInt() + 12; at <= x; at += 12) {
            points.push_back(ka::Vector2(Fixed(at), from.y));
        }
        Stroke(points);
        // The helper returns once the path is used up; a failed ASSERT here leaves only the
        // helper, not the test.
        ASSERT_TRUE(FramesUntil([this] { return ThePlayer().m_Path.empty(); }));
    }
    // The player picks the spitball up where it lies.
    game::Spitball& Carry()
    {
        // Takes the level's spitball and picks it up directly, wherever it lies, without walking
        // to it.
        game::Spitball& spitball = *Object<game::Spitball>();
        ThePlayer().TouchPickup(&spitball);
        return spitball;
    }
    // Frames until the throw has left the hand.
    bool Thrown(game::Spitball& spitball)
    {
        // True once the spitball is in flight, with at most 20 frames allowed.
        return FramesUntil([&spitball] { return spitball.IsFired(); }, 20);
    }
};

// ---- Construction ------------------------------------------------------------

TEST_F(PlayerTest, IdleListsByLeadAndLevelStyle)
{
    struct Case {
        std::uint32_t sceneId;
        bool pello;
        std::vector<char const*> idles;
    };
    // Scenes 13 and 21 have Pello as the lead and 14 and 22 do not, and the idle lists differ with
    // the lead and the scene.
    Case const cases[] = {
        {13, true, {"Idle1", "Idle2"}},
        {21, true, {"Idle3", "Idle1", "Idle2"}},
        {14, false, {"Idle2", "Idle3", "Idle4"}},
        {22, false, {"Idle1", "Idle2", "Idle3", "Idle4"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.sceneId);
        game::Player& player = EnterWithPlayer(100, 150, {}, {}, {}, c.sceneId);
        EXPECT_EQ(c.pello, player.IsPello());
        std::vector<std::uint32_t> expected;
        for (char const* name : c.idles) {
            expected.push_back(ka::HashString(name));
        }
        EXPECT_EQ(expected, player.m_IdleSequences.GetItems()) << "shuffling is off";
        EXPECT_TRUE(player.m_IdleSequences.IsReset()) << "reset (and shuffled) once";
        // A new player starts facing right and in the idle state.
        EXPECT_EQ(game::kOrientationRight, Showing(player));
        EXPECT_EQ(game::Player::kStateIdle, player.GetStateId());
    }
}

TEST_F(PlayerTest, SettingsAreReadOnceAtConstruction)
{
    game::Player& player = EnterWithPlayer(100, 150, {});
    // The raw value 0x28000 is 2.5, the move speed the bench settings give.
    EXPECT_EQ(Fixed::FromRaw(0x28000), player.m_MoveSpeed);
    // The bell belt distances are kept squared: 50 × 50 is 2500 and 35 × 35 is 1225.
    EXPECT_EQ(2500u, player.m_uBellBeltUsageDistSq);
    EXPECT_EQ(1225u, player.m_uBellBeltAutoDistSq);
    // Settings changed after construction do not reach an existing player.
    ka::Settings::s_pSettings->SetRealValue("PlayerMoveSpeed", Fixed(4));
    ka::Settings::s_pSettings->SetU32Value("BellBeltUsageDistance", 10u);
    EXPECT_EQ(Fixed::FromRaw(0x28000), player.m_MoveSpeed);
    EXPECT_EQ(2500u, player.m_uBellBeltUsageDistSq);
    // The settings object is global, so its values are put back for any player built later.
    ka::Settings::s_pSettings->SetRealValue("PlayerMoveSpeed", Fixed::FromRaw(0x28000));
    ka::Settings::s_pSettings->SetU32Value("BellBeltUsageDistance", 50u);
}

// ---- Headings and depth ------------------------------------------------------------

TEST_F(PlayerTest, HeadingsChooseTheDirectionBase)
{
    struct Case {
        double degrees;
        bool fourWay;
        std::uint32_t base;
    };
    // Positive angles turn down the screen. Eight-way sectors are 45° wide, centred on each
    // heading, and an angle exactly on a boundary stays with the sector nearer 0°, so 22.5 is
    // right and 22.6 is down-right. Four-way boundaries lie at ±45° and ±135°, and ±180 is left in
    // both modes.
    Case const cases[] = {
        {22.5, false, game::kOrientationRight},     {22.6, false, game::kOrientationDownRight},
        {-22.5, false, game::kOrientationRight},    {-22.6, false, game::kOrientationUpRight},
        {67.5, false, game::kOrientationDownRight}, {67.6, false, game::kOrientationDown},
        {157.5, false, game::kOrientationDownLeft}, {157.6, false, game::kOrientationLeft},
        {-112.5, false, game::kOrientationUp},      {-112.6, false, game::kOrientationUpLeft},
        {180, false, game::kOrientationLeft},       {-180, false, game::kOrientationLeft},
        {45, true, game::kOrientationRight},        {45.1, true, game::kOrientationDown},
        {-45, true, game::kOrientationRight},       {-45.1, true, game::kOrientationUp},
        {135, true, game::kOrientationDown},        {135.1, true, game::kOrientationLeft},
        {180, true, game::kOrientationLeft},        {-180, true, game::kOrientationLeft},
    };
    game::Player& player = EnterWithPlayer(100, 150, {});
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << (c.fourWay ? " four-way" : " eight-way"));
        // Cleared, so each case has to set the base itself and cannot pass by keeping the previous
        // case's value.
        player.m_uBaseSequence = 0u;
        // Degrees become raw fixed point by scaling by 65536 and rounding; for example, 22.6 gives
        // 1481114.
        player.SetDirection(Fixed::FromRaw(static_cast<std::int32_t>(std::lround(c.degrees * 65536.0))), c.fourWay);
        EXPECT_EQ(c.base, player.m_uBaseSequence);
        EXPECT_EQ(c.base, Showing(player)) << "started from frame 0";
        EXPECT_EQ(0u, player.GetTileAnimation()->GetCurrentFrame());
    }
}

TEST_F(PlayerTest, TheSameHeadingResumesAStoppedWalkWhereItStopped)
{
    game::Player& player = EnterWithPlayer(100, 150, {});
    ka::TileAnimation& walk = *player.GetTileAnimation();
    struct Case {
        char const* what;
        bool held;
        int frame;
        int expected;
    };
    // The right walk's last frame is 2. A walk held there goes back to frame 0, while a walk held
    // or running mid-cycle keeps its frame.
    Case const cases[] = {
        {"held mid-cycle", true, 1, 1},
        {"held on the last frame", true, 2, 0},
        {"running", false, 1, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.held) {
            walk.Hold(game::kOrientationRight, c.frame, false, false);
        } else {
            walk.Play(game::kOrientationRight, c.frame, false, false);
        }
        // Ten degrees lies inside the right sector, so the heading is unchanged.
        player.SetDirection(Fixed(10), false);
        EXPECT_EQ(game::kOrientationRight, walk.m_uCurrentSequenceHash);
        EXPECT_EQ(c.expected, walk.GetCurrentFrame());
        EXPECT_NE(Fixed(), walk.GetCurrentSpeed()) << "running again";
    }
}

TEST_F(PlayerTest, DepthFollowsTheRuleFromTheHullsHeight)
{
    game::Player& player = EnterWithPlayer(100, 150, {});
    Frame();
    // The origin's y of 150 minus 8 gives 142.
    EXPECT_EQ(Fixed(142), player.m_Hull.getPosition().y) << "the hull's centre, 8 above the origin";
    EXPECT_EQ(game::DepthOfCentre(Fixed(142)), player.GetDepth());
    // The radius is the length of (8, 8), about 11.3, reaching the corners of the 16-wide
    // rectangle.
    EXPECT_EQ(ka::Vector2(Fixed(8), Fixed(8)).magnitude(), player.m_Hull.GetRadius())
        << "through the collision rectangle's corners";
    EXPECT_EQ(player.GetDepth(), player.m_pIdlesAnim->GetDepth()) << "both animations move";
}

// ---- Walking into things ----------------------------------------------------------

TEST_F(PlayerTest, WalkingCollectsTheFirstSpitballAndBeltAndEveryPennant)
{
    // The player starts at x 60, with the items lined up at 100, 140, 180 and 220 on its row, all
    // of them before the walk ends at 240.
    game::Player& player = EnterWithPlayer(60, 150, {{kSpitball, 100, 150, {}},
                                               {kBellBelt, 140, 150, {}},
                                               {kPennant, 180, 150, {}},
                                               {kBellBelt, 220, 150, {}}});
    game::A1Hud* const hud = game::A1Hud::Get();
    // Hidden first, so the test can see the pickups show them again.
    hud->m_pSpitballIcon->SetVisible(false);
    hud->m_pBellBeltIcon->SetVisible(false);
    WalkRightTo(240);
    game::Spitball* const spitball = Object<game::Spitball>();
    std::vector<game::BellBelt*> const belts = Objects<game::BellBelt>();
    EXPECT_EQ(spitball, player.m_pSpitball);
    EXPECT_TRUE(spitball->IsCollected());
    // Only one belt is carried; the second one, at 220, stays enabled where it lies.
    EXPECT_EQ(belts[0], player.m_pBellBelt) << "a second belt is left lying";
    EXPECT_TRUE(belts[1]->IsEnabled());
    EXPECT_TRUE(hud->m_pSpitballIcon->IsVisible());
    EXPECT_TRUE(hud->m_pBellBeltIcon->IsVisible());
    EXPECT_EQ(1u, m_Events.Count(game::Player::kEventPennant));
}

TEST_F(PlayerTest, TheFirstSpitballAndBeltAskForTheirTutorials)
{
    // The items are out of reach, so nothing is collected except through the direct TouchPickup
    // calls.
    game::Player& player = EnterWithPlayer(60, 150, {{kSpitball, 300, 150, {}}, {kBellBelt, 340, 150, {}}});
    for (std::uint32_t id : {game::Player::kTutorialSpitball, game::Player::kTutorialBellBelt}) {
        ArmTutorial(id);
    }
    // Both ids are checked as literal values, so changing either constant fails here.
    EXPECT_EQ(0xF0960D9Cu, game::Player::kTutorialSpitball);
    EXPECT_EQ(0xF7D38927u, game::Player::kTutorialBellBelt);
    player.TouchPickup(Object<game::Spitball>());
    EXPECT_TRUE(TutorialSpent(game::Player::kTutorialSpitball));
    EXPECT_FALSE(TutorialSpent(game::Player::kTutorialBellBelt));
    player.TouchPickup(Object<game::BellBelt>());
    EXPECT_TRUE(TutorialSpent(game::Player::kTutorialBellBelt));
}

TEST_F(PlayerTest, ThePlayerTakesNoPickupThatRefusesCollection)
{
    game::Player& player = EnterWithPlayer(60, 150, {{kSpitball, 300, 150, {}}});
    game::Spitball* const spitball = Object<game::Spitball>();
    // A spitball in flight is no longer collectable when the player touches it.
    spitball->FireAt(ka::Vector2(Fixed(300), Fixed(100)), ka::Vector2(Fixed(300), Fixed(50)));
    player.TouchPickup(spitball);
    EXPECT_EQ(nullptr, player.m_pSpitball) << "a flying spitball is nobody's";
}

TEST_F(PlayerTest, WalkingIntoTheBedTellsTheScene)
{
    game::Player& player = EnterWithPlayer(60, 150, {{kBed, 120, 150, {}}});
    game::Bed* const bed = Object<game::Bed>();
    // A notify collision with the bed's hull, passed straight to the player as the physics step
    // would.
    player.OnCollision(ka::CollisionInfo(*bed->GetCollisionHull(), true, ka::InteractionType::Notify));
    // Exactly one event is recorded, and it is the bed's.
    EXPECT_EQ(std::vector<std::uint32_t>{game::Player::kEventBed}, m_Events.types);
}

TEST_F(PlayerTest, TouchingAPigStartsItOtherPropsOnlyWhenThePathLeadsThere)
{
    // The pig carries patrol path 0, and the level is given one straight path.
    game::Player& player = EnterWithPlayer(60, 150, {{kPig, 120, 150, {{game::kKeyPatrolPath, 0u}}},
                                                     {kLamp, 180, 150, {}}}, {}, {}, kFirstLevelId,
                                           {Straight(120, 300, 150)});
    game::Pig* const pig = Object<game::Pig>();
    game::LightInteractable* const lamp = Object<game::LightInteractable>();
    // Both props are touched directly, without any path leading to them.
    for (game::InteractableBase* prop : {static_cast<game::InteractableBase*>(pig),
                                         static_cast<game::InteractableBase*>(lamp)}) {
        player.OnCollision(ka::CollisionInfo(*prop->GetCollisionHull(), true, ka::InteractionType::Notify));
    }
    EXPECT_EQ(ka::HashString("Jump"), Showing(*pig)) << "a pig jumps off when touched";
    // The lamp is left idle, since a touch activates only a prop the path was aimed at.
    EXPECT_EQ(game::InteractableBase::kStateIdle, lamp->m_StateMachine.GetCurrentState()->GetId());
    EXPECT_TRUE(m_Events.types.empty());
}

// The pig's circle lies at its depth as the player's does (circles meet in
// three dimensions), so walking into a pig sets it off wherever the two meet
// on the screen, through the physics step and without the path leading there.
TEST_F(PlayerTest, WalkingIntoAPigSetsItOffAtAnyHeight)
{
    struct Case {
        int y;
        int walkTo;
        bool setOff;
    };
    // The pig stands at x 150; both circles have a radius of about 11.3.
    Case const cases[] = {
        {60, 132, true}, {150, 132, true}, {250, 132, true}, {150, 108, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << ", walking to " << c.walkTo);
        EnterWithPlayer(60, c.y, {{kPig, 150, c.y, {{game::kKeyPatrolPath, 0u}}}}, {}, {}, kFirstLevelId,
                        {Straight(150, 300, c.y)});
        game::Pig* const pig = Object<game::Pig>();
        // Events recorded on entry are dropped before the walk.
        m_Events.types.clear();
        WalkRightTo(c.walkTo);
        // One more frame lets the physics step handle the contact.
        Frame();
        EXPECT_FALSE(pig->m_bPathTarget);
        // Either the jump sequence or the activated state counts as set off.
        bool const setOff = Showing(*pig) == ka::HashString("Jump") ||
                            StateOf(*pig) == game::InteractableBase::kStateActivated;
        EXPECT_EQ(c.setOff, setOff);
        EXPECT_TRUE(m_Events.types.empty()) << "a touch, not an activation by the player";
    }
}

TEST_F(PlayerTest, AReachedPropIsActivatedAndARugHidesThePlayer)
{
    struct Case {
        std::uint32_t type;
        std::uint32_t state;
        std::uint32_t event;
    };
    Case const cases[] = {
        {kLamp, game::Player::kStateIdle, game::Player::kEventInteractable},
        {kRug, game::Player::kStateBearRug, 0u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type == kRug ? "rug" : "lamp");
        // The prop sits 8 below the player's row, at 130,158.
        game::Player& player = EnterWithPlayer(60, 150, {{c.type, 130, 158, {}}});
        m_Events.types.clear();
        // Aimed past the prop: the dots head for its hull until one lands on it.
        game::InteractableBase* const prop = Object<game::InteractableBase>();
        // A triggered touch on the player itself starts the stroke.
        player.OnTriggeredTouch(PlayerAt());
        // At most 10 held touches, stopping once the last dot carries an interactable.
        for (int i = 0; i < 10 && (player.m_Path.empty() || player.m_Path.back()->m_pInteractable == nullptr); ++i) {
            player.OnHeldTouch(ka::Vector2(Fixed(150), Fixed(150)));
        }
        player.OnReleasedTouch(ka::Vector2(Fixed(150), Fixed(150)));
        // Reaching the prop through a path marks it as the path target, and using the path up
        // clears the mark.
        ASSERT_TRUE(prop->m_bPathTarget);
        ASSERT_EQ(prop, player.m_Path.back()->m_pInteractable);
        EXPECT_TRUE(FramesUntil([&player] { return player.m_Path.empty(); }));
        EXPECT_FALSE(prop->m_bPathTarget);
        EXPECT_EQ(c.state, player.GetStateId());
        // An event of 0 marks the rug case, which hides the player instead of reporting.
        if (c.event != 0u) {
            EXPECT_EQ(1u, m_Events.Count(c.event));
            EXPECT_EQ(game::InteractableBase::kStateActivated, prop->m_StateMachine.GetCurrentState()->GetId());
        } else {
            EXPECT_TRUE(m_Events.types.empty());
            EXPECT_EQ(ka::HashString("Pello"), Showing(*prop)) << "the rug shows the lead";
        }
    }
}

// ---- Actions ---------------------------------------------------------------------------

TEST_F(PlayerTest, ActivatingAPropTurnsFourWaysTowardsItAndTellsTheScene)
{
    struct Case {
        char const* what;
        std::uint32_t type;
        int x;
        int y;
        bool busy;
        std::uint32_t event;
        std::uint32_t base;
    };
    // From the player at 100,150, the lamp is 10 right and 70 down, so four-way gives down; the
    // door is 80 left and 10 up, so it gives left. A busy lamp keeps the starting right heading.
    Case const cases[] = {
        {"lamp below", kLamp, 110, 220, false, game::Player::kEventInteractable, game::kOrientationDown},
        {"door on the left", kDoor, 20, 140, false, game::Player::kEventActivityDoor, game::kOrientationLeft},
        {"busy lamp", kLamp, 110, 220, true, 0u, game::kOrientationRight},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::Player& player = EnterWithPlayer(100, 150, {{c.type, c.x, c.y, {}}});
        game::InteractableBase* const prop = Object<game::InteractableBase>();
        if (c.busy) {
            // Activated beforehand, so the player finds the lamp busy.
            prop->Activate(nullptr);
        }
        m_Events.types.clear();
        player.ActivateObject(prop);
        EXPECT_EQ(c.base, player.m_uBaseSequence);
        if (c.event == 0u) {
            EXPECT_TRUE(m_Events.types.empty());
            EXPECT_EQ("", player.m_AnimSuffix);
            EXPECT_EQ(1, Played("SFX_InactiveObject"));
            continue;
        }
        EXPECT_EQ(std::vector<std::uint32_t>{c.event}, m_Events.types);
        EXPECT_EQ("_Activate", player.m_AnimSuffix);
        // The shown sequence is the base heading's hash with the suffix appended.
        EXPECT_EQ(ka::HashAppend(c.base, "_Activate"), Showing(player));
        EXPECT_EQ(0, Played("SFX_InactiveObject"));
        if (c.event == game::Player::kEventInteractable) {
            // The activation plays out (a door pauses play for its minigame).
            EXPECT_TRUE(FramesUntil([&player] { return player.m_AnimSuffix.empty(); }, 40));
        }
    }
}

TEST_F(PlayerTest, TheBeltGoesToATappedEnemyBelow50PixelsAndANearOneBelow35)
{
    struct Case {
        bool automatic;
        double dx;
        bool taken;
    };
    // Both limits are strict: a squared distance of 49.99 × 49.99 is about 2499, below 2500, while
    // 50 × 50 is not below it; the same holds for 35 against 1225.
    Case const cases[] = {
        {false, 49.99, true}, {false, 50.0, false}, {true, 34.99, true}, {true, 35.0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << (c.automatic ? " automatic" : " tapped"));
        // The belt and enemy start far away, so nothing happens until the enemy is moved.
        game::Player& player = EnterWithPlayer(100, 150, {{kBellBelt, 300, 250, {}}}, {{kEnemy, 400, 40, {}}});
        game::Enemy* const enemy = Object<game::Enemy>();
        player.TouchPickup(Object<game::BellBelt>());
        ASSERT_NE(nullptr, player.m_pBellBelt);
        // The enemy goes on the player's row at x 100 + dx, keeping its depth, so dx is the whole
        // distance.
        enemy->SetPosition(ka::Vector3(Fixed::FromRaw(static_cast<std::int32_t>(std::lround((100 + c.dx) * 65536.0))),
                                       Fixed(150), enemy->GetDepth()));
        player.UseBellBeltOn(enemy, c.automatic);
        EXPECT_EQ(c.taken, player.m_pBellBelt == nullptr);
        EXPECT_EQ(c.taken ? 1u : 0u, m_Events.Count(game::Player::kEventBellBelt));
        // Handing over the belt also hides its HUD icon.
        EXPECT_EQ(!c.taken, game::A1Hud::Get()->m_pBellBeltIcon->IsVisible());
        m_Events.types.clear();
    }
}

// ---- Throws ----------------------------------------------------------------------------

TEST_F(PlayerTest, AThrowIsAimedOnlyInTheIdleStateWithACollectedSpitballAndNoThrowUnderWay)
{
    game::Player& player = EnterWithPlayer(100, 150, {{kSpitball, 300, 250, {}}, {kRug, 20, 250, {}}});
    game::Spitball& spitball = *Object<game::Spitball>();
    ka::Vector2 const right(Fixed(300), Fixed(142));
    ka::Vector2 const below(Fixed(100), Fixed(250));

    // The pointer is set without a pickup, so the spitball counts as carried but not collected.
    player.m_pSpitball = &spitball;  // not collected yet
    player.FireSpitballAt(right, true);
    EXPECT_EQ("", player.m_AnimSuffix);
    EXPECT_EQ(0, Played("GVNA169")) << "something is carried";

    player.m_pSpitball = nullptr;
    player.TouchPickup(&spitball);
    // The spitball is now collected, but the player is hidden.
    player.HideUnder(Object<game::BearRug>());
    player.FireSpitballAt(right, true);
    EXPECT_EQ("", player.m_AnimSuffix) << "not from under the rug";
    // Back to idle, so the next throw is allowed.
    player.SwitchToState(game::Player::kStateIdle);

    player.FireSpitballAt(below, false);
    EXPECT_EQ("_Spitball", player.m_AnimSuffix);
    EXPECT_EQ(below, player.m_SpitballTarget);
    // Aimed straight down from the player, the throw takes the eight-way down heading with the
    // spitball suffix.
    EXPECT_EQ(ka::HashAppend(game::kOrientationDown, "_Spitball"), Showing(player)) << "eight-way";
    player.FireSpitballAt(right, false);
    EXPECT_EQ(below, player.m_SpitballTarget) << "a throw under way is not re-aimed";
}

TEST_F(PlayerTest, TheThrowLeavesFromTheSpitballPointAtTheSpitballSpeed)
{
    game::Player& player = EnterWithPlayer(100, 150, {{kSpitball, 300, 250, {}}});
    game::Spitball& spitball = Carry();
    ka::Vector2 const from(Fixed(100 + playerbench::kThrowPointX), Fixed(150 + playerbench::kThrowPointY));
    // The target is level with the throw point, so the whole speed goes sideways.
    player.FireSpitballAt(ka::Vector2(Fixed(400), from.y), false);
    ASSERT_TRUE(Thrown(spitball));
    EXPECT_EQ(1, Played("SFX_Spitball"));
    ka::Vector3 const velocity = spitball.GetVelocity();
    EXPECT_NEAR(7.0, velocity.x.ToFloat(), 0.02) << "\"SpitballMoveSpeed\" 7.0";
    EXPECT_EQ(Fixed(), velocity.y);
    // With no vertical speed, y stays at the throw point's.
    EXPECT_EQ(from.y, spitball.GetPosition().y);
    EXPECT_EQ(&spitball, player.m_pSpitball) << "carried while it flies";
    EXPECT_TRUE(spitball.GetTileAnimation()->IsVisible());
}

TEST_F(PlayerTest, AMissComesBackSilentlyAndCanBeThrownAgainInAnyDirection)
{
    // Straight up (no sideways speed) and to the right, each into a wall.
    struct Case {
        char const* what;
        ka::Vector2 target;
    };
    Case const cases[] = {
        {"right", ka::Vector2(Fixed(300), Fixed(140))},
        {"straight up", ka::Vector2(Fixed(100 + playerbench::kThrowPointX), Fixed(10))},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::Player& player = EnterWithPlayer(100, 150, {{kSpitball, 300, 250, {}}}, {},
                                         {{150, 60, 160, 240}, {40, 90, 240, 100}});
        game::Spitball& spitball = Carry();
        for (int throwNumber = 0; throwNumber < 2; ++throwNumber) {
            SCOPED_TRACE(throwNumber);
            // Waits for the previous throw's animation to end before aiming again.
            ASSERT_TRUE(FramesUntil([&player] { return player.m_AnimSuffix.empty(); }, 40));
            player.FireSpitballAt(c.target, false);
            ASSERT_TRUE(Thrown(spitball));
            Frame();
            EXPECT_EQ(&spitball, player.m_pSpitball) << "still carried in flight";
            // A miss brings the spitball back as collected, within 40 frames.
            ASSERT_TRUE(FramesUntil([&spitball] { return spitball.IsCollected(); }, 40));
            EXPECT_EQ(&spitball, player.m_pSpitball) << "back in hand";
            EXPECT_FALSE(spitball.GetTileAnimation()->IsVisible());
        }
        EXPECT_EQ(1, Played("SFX_SouvenirCollect")) << "only the first pick-up is heard";
    }
}

TEST_F(PlayerTest, ALitCandlePutOutCountsTowardsBadgeOne)
{
    struct Case {
        std::uint32_t before;
        bool badge;
    };
    // With 4 hits saved, this hit makes 5, which earns badge 1; a first hit does not.
    Case const cases[] = {{0u, false}, {4u, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.before);
        game::Player& player = EnterWithPlayer(100, 150, {{kSpitball, 300, 250, {}}, Lit(kCandle, 200, 148)});
        Save(game::GameSaveGameData::kSpitballHits, c.before);
        game::Spitball& spitball = Carry();
        game::Candle* const candle = Object<game::Candle>();
        // Baselines are taken so the checks count only what this throw adds.
        std::size_t const fear = m_pScene->m_ScareItems.size();
        int const sounds = Played("SFX_SpitballCandleOut");
        // The throw along y 140 passes the candle at 200,148.
        player.FireSpitballAt(ka::Vector2(Fixed(300), Fixed(140)), false);
        // A spent spitball is let go, which clears the player's pointer.
        ASSERT_TRUE(FramesUntil([&player] { return player.m_pSpitball == nullptr; }, 40)) << "spent, let go";
        EXPECT_FALSE(candle->IsOn());
        EXPECT_EQ(fear + 1u, m_pScene->m_ScareItems.size());
        EXPECT_EQ(sounds + 1, Played("SFX_SpitballCandleOut"));
        // The saved hit count rises by one.
        EXPECT_EQ(c.before + 1u, Saved(game::GameSaveGameData::kSpitballHits));
        EXPECT_EQ(c.badge, HasBadge(game::GameBadge::eGameBadge1));
        EXPECT_TRUE(spitball.IsFired());
        EXPECT_FALSE(spitball.GetTileAnimation()->IsVisible());
        EXPECT_FALSE(game::A1Hud::Get()->m_pSpitballIcon->IsVisible());
    }
}

TEST_F(PlayerTest, ACandleAlreadyOutStopsTheSpitballButIsNotPutOutAgain)
{
    game::Player& player = EnterWithPlayer(100, 150, {{kSpitball, 300, 250, {}}, Lit(kCandle, 200, 148)});
    Save(game::GameSaveGameData::kSpitballHits, 2u);
    game::Candle* const candle = Object<game::Candle>();
    // The candle starts lit, so it is put out before the throw.
    candle->TurnOff();
    std::size_t const fear = m_pScene->m_ScareItems.size();
    game::Spitball& spitball = Carry();
    player.FireSpitballAt(ka::Vector2(Fixed(300), Fixed(140)), false);
    ASSERT_TRUE(FramesUntil([&player] { return player.m_pSpitball == nullptr; }, 40)) << "stopped, spent";
    EXPECT_EQ(fear, m_pScene->m_ScareItems.size()) << "no second fear step";
    EXPECT_EQ(2u, Saved(game::GameSaveGameData::kSpitballHits)) << "no second count";
    EXPECT_EQ(0, Played("SFX_SpitballCandleOut"));
    EXPECT_TRUE(spitball.IsFired());
    // The spitball is stopped dead at the candle rather than passing through it.
    EXPECT_EQ(ka::Vector3(), spitball.GetVelocity());
}

TEST_F(PlayerTest, AGongHitSoundsTheGongAndSpendsTheSpitball)
{
    game::Player& player = EnterWithPlayer(100, 150, {{kSpitball, 300, 250, {}}, {kGong, 200, 150, {}}});
    game::Gong* const gong = Object<game::Gong>();
    game::Spitball& spitball = Carry();
    player.FireSpitballAt(ka::Vector2(Fixed(300), Fixed(140)), false);
    ASSERT_TRUE(FramesUntil([&player] { return player.m_pSpitball == nullptr; }, 40));
    // A hit activates the gong and starts its inactive timer.
    EXPECT_EQ(game::InteractableBase::kStateActivated, gong->m_StateMachine.GetCurrentState()->GetId());
    EXPECT_TRUE(gong->m_InactiveTimer.m_bActive);
    EXPECT_TRUE(spitball.IsFired());
    // Spent for the level: the respawn is never started.
    Frame(400);
    EXPECT_TRUE(spitball.IsFired());
    EXPECT_FALSE(spitball.GetTileAnimation()->IsVisible());
}

TEST_F(PlayerTest, AnEmptyHandVoicesOnlyWhenAsked)
{
    game::Player& player = EnterWithPlayer(100, 150, {});
    // With no spitball, a throw does nothing, and the voice line plays only when asked for.
    player.FireSpitballAt(ka::Vector2(Fixed(300), Fixed(140)), false);
    EXPECT_EQ(0, Played("GVNA169"));
    player.FireSpitballAt(ka::Vector2(Fixed(300), Fixed(140)), true);
    EXPECT_EQ(1, Played("GVNA169"));
    EXPECT_EQ("", player.m_AnimSuffix);
}

}  // namespace
