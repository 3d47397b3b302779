// The path the child draws for the player, on the stealth bench: where a
// stroke may start, how held touches become dots (too close, under the
// stylus, 11-pixel steps), snapping onto props, walls, rugs, the 45-dot
// limit, the dots' looks, and when a dot counts as reached.
#include "game/stealth/PlayerPath.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/LightInteractable.h"
#include "game/stealth/Player.h"
#include "game/stealth/SlidingLadder.h"
#include "game/stealth/StealthUnits.h"
#include "tests/game/stealth/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using game::PathPoint;
// 16.16 fixed point, matching the raw values At produces.
typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kLamp = game::LightInteractableFactory::kElementTypeId;
constexpr std::uint32_t kDoor = game::ActivityDoorFactory::kElementTypeId;
constexpr std::uint32_t kRug = game::BearRugFactory::kElementTypeId;
constexpr std::uint32_t kLadder = game::SlidingLadderFactory::kElementTypeId;
constexpr std::uint32_t kDot = ka::HashString("Dot");
constexpr std::uint32_t kEnd = ka::HashString("End");
// The two depths a dot can have: plain, or on a targeted prop.
const Fixed kPlainDepth(294);
const Fixed kTargetDepth(20);

class PlayerPathTest : public playerbench::PlayerFixture {
protected:
    // The player at (100, 150) with the props; its origin is where a path starts.
    game::Player& Enter(std::vector<Entry> const& automatic = {}, std::vector<playerbench::Wall> const& walls = {})
    {
        return EnterWithPlayer(100, 150, automatic, {}, walls);
    }
    // Builds a dot in the scene's pool at a position given in pixels, for tests that push dots
    // into m_Path directly instead of stroking.
    PathPoint* DotAt(double x, double y) { return new PathPoint(Pool(), At(x, y)); }
    static std::uint32_t Look(PathPoint const& dot) { return dot.m_pAnim->m_uCurrentSequenceHash; }
    static Fixed Depth(PathPoint const& dot) { return dot.m_pAnim->GetDepth(); }
};

TEST_F(PlayerPathTest, AStrokeStartsNextToThePlayerOrContinuesFromTheLastDot)
{
    struct Case {
        char const* what;
        double x;
        double y;
        bool drawing;
        bool replaced;
    };
    // Whole pixels: a difference of -24.5 is -25.
    Case const cases[] = {
        {"d2 617 from the player", 116, 169, true, true},
        {"d2 625 from the player", 124, 157, false, false},
        {"24.5 pixels left of the player", 75.5, 150, false, false},
        {"d2 397 from the last dot", 206, 219, true, false},
        {"d2 400 from the last dot", 220, 200, false, false},
    };
    // Squared distances from the player at (100, 150) and from the last dot at (200, 200): a touch
    // below 625 from the player starts a new stroke and drops both dots, one below 400 from the
    // last dot continues and keeps them, and any other touch leaves drawing off.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::Player& player = Enter();
        player.m_Path.push_back(DotAt(180, 170));
        player.m_Path.push_back(DotAt(200, 200));
        player.OnTriggeredTouch(At(c.x, c.y));
        EXPECT_EQ(c.drawing, player.m_bDrawing);
        EXPECT_EQ(c.replaced ? 0u : 2u, player.m_Path.size());
    }
}

TEST_F(PlayerPathTest, HeldTouchesIgnoreNearPointsTakeMidOnesAndStepElevenPixelsTowardsFarOnes)
{
    struct Case {
        int dx;
        int dy;
        bool dot;
    };
    Case const cases[] = {
        {6, 9, false},   // d2 117
        {11, 0, true},   // 121: under the stylus
        {17, 3, true},   // 298: under the stylus
        {16, 7, true},   // 305: 11 pixels towards it
        {-60, 80, true}, // 10000
    };
    // Squared lengths: up to 120 adds no dot, 121 to 300 puts the dot right under the stylus, and
    // beyond 300 puts it 11 pixels towards the touch.
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        game::Player& player = Enter();
        ka::Vector2 const from = PlayerAt();
        ka::Vector2 const target = from + ka::Vector2(Fixed(c.dx), Fixed(c.dy));
        EXPECT_TRUE(player.AttemptMovePoint(target));
        ASSERT_EQ(c.dot ? 1u : 0u, player.m_Path.size());
        if (!c.dot) {
            continue;
        }
        PathPoint const& dot = *player.m_Path.back();
        double const length = std::sqrt(static_cast<double>(c.dx * c.dx + c.dy * c.dy));
        if (length * length <= 300.0) {
            EXPECT_EQ(target, static_cast<ka::Vector2 const&>(dot));
        } else {
            // 11 pixels along, to within the rounding of the 16.16 step.
            for (int axis = 0; axis < 2; ++axis) {
                // The expected raw coordinate, 11 pixels along the unit direction; for (-60, 80),
                // with length 100, that is -6.6 pixels in x and +8.8 in y, allowed to differ by 12
                // raw units.
                double const want = (axis == 0 ? from.x : from.y).GetRaw() + 11.0 * 65536.0 * (axis == 0 ? c.dx : c.dy) / length;
                double const got = (axis == 0 ? dot.x : dot.y).GetRaw();
                EXPECT_NEAR(want, got, 12.0) << "axis " << axis;
            }
        }
        // A lone dot is the last one, so it shows "End" at the plain depth.
        EXPECT_EQ(kEnd, Look(dot));
        EXPECT_EQ(kPlainDepth, Depth(dot));
    }
}

TEST_F(PlayerPathTest, OnlyTheLastDotAndDotsOnPropsShowTheEnd)
{
    game::Player& player = Enter({{kLamp, 160, 158, {}}});
    player.OnTriggeredTouch(PlayerAt());
    // Up to ten held touches at (170, 150) step towards the lamp at (160, 158) until the newest
    // dot snaps onto it; its hull sits 8 above the lamp's origin, at (160, 150).
    for (int i = 0; i < 10 && (player.m_Path.empty() || player.m_Path.back()->m_pInteractable == nullptr); ++i) {
        player.OnHeldTouch(ka::Vector2(Fixed(170), Fixed(150)));
    }
    game::InteractableBase* const lamp = Object<game::InteractableBase>();
    ASSERT_GE(player.m_Path.size(), 2u);
    PathPoint const& onLamp = *player.m_Path.back();
    EXPECT_EQ(lamp, onLamp.m_pInteractable);
    EXPECT_EQ(ka::Vector2(Fixed(160), Fixed(150)), static_cast<ka::Vector2 const&>(onLamp)) << "the lamp's hull";
    EXPECT_TRUE(lamp->m_bPathTarget);
    EXPECT_EQ(kEnd, Look(onLamp));
    EXPECT_EQ(kTargetDepth, Depth(onLamp));
    // Every dot before the lamp's shows "Dot" at the plain depth.
    for (std::size_t i = 0; i + 1 < player.m_Path.size(); ++i) {
        EXPECT_EQ(kDot, Look(*player.m_Path[i])) << i;
        EXPECT_EQ(kPlainDepth, Depth(*player.m_Path[i])) << i;
    }

    // A point on a lamp that a dot already targets is refused, all three ways.
    std::size_t const dots = player.m_Path.size();
    EXPECT_FALSE(player.AttemptMovePoint(ka::Vector2(Fixed(155), Fixed(146))));
    player.OnHeldTouch(ka::Vector2(Fixed(155), Fixed(146)));
    EXPECT_EQ(dots, player.m_Path.size());

    // Going on past it keeps the lamp's dot as it is.
    player.OnHeldTouch(ka::Vector2(Fixed(160), Fixed(180)));
    ASSERT_EQ(dots + 1u, player.m_Path.size());
    EXPECT_EQ(kEnd, Look(onLamp));
    EXPECT_EQ(lamp, onLamp.m_pInteractable);

    // Clearing the path frees the lamp.
    player.ClearMoveQueue();
    // Clearing the queue also clears the lamp's target flag.
    EXPECT_FALSE(lamp->m_bPathTarget);
}

TEST_F(PlayerPathTest, ActivityDoorsAreSnappedOntoFromFurtherAwayAndThroughWalls)
{
    struct Case {
        char const* what;
        std::uint32_t type;
        int x;
        bool wall;
        bool onProp;   // the dot lands on the prop's hull
        std::size_t dots;
    };
    // The player's origin is (100, 150) and the hulls sit 8 above y 158, at y 150: x 120 is d2 400
    // and x 116 is d2 256; the wall spans x 106 to 110 between them.
    Case const cases[] = {
        {"door at d2 400", kDoor, 120, false, true, 1},
        {"lamp at d2 400: a step", kLamp, 120, false, false, 1},
        {"door behind a wall", kDoor, 120, true, true, 1},
        {"lamp stepped behind a wall", kLamp, 120, true, false, 0},
        {"ladder behind a wall", kLadder, 116, true, true, 1},
        {"lamp behind a wall", kLamp, 116, true, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<playerbench::Wall> walls;
        if (c.wall) {
            walls.push_back({106, 100, 110, 200});
        }
        // Each case enters a fresh level, with the wall added only when the case asks for it.
        game::Player& player = Enter({{c.type, c.x, 158, {}}}, walls);
        game::InteractableBase* const prop = Object<game::InteractableBase>();
        ka::Vector2 const hull(prop->GetCollisionHull()->getPosition().x, prop->GetCollisionHull()->getPosition().y);
        player.OnTriggeredTouch(PlayerAt());
        // The held touch lands exactly on the prop's hull, so any snapped dot must equal that
        // point.
        player.OnHeldTouch(hull);
        ASSERT_EQ(c.dots, player.m_Path.size());
        if (c.dots == 0u) {
            continue;
        }
        PathPoint const& dot = *player.m_Path.back();
        EXPECT_EQ(c.onProp ? prop : nullptr, dot.m_pInteractable);
        EXPECT_EQ(c.onProp, static_cast<ka::Vector2 const&>(dot) == hull);
        EXPECT_EQ(c.onProp, prop->m_bPathTarget);
    }
}

TEST_F(PlayerPathTest, AStrokeIntoAWallSlidesAlongIt)
{
    // The wall from x 106 to 110 lies between the player at x 100 and the touches at x 115.
    game::Player& player = Enter({}, {{106, 100, 110, 200}});
    player.OnTriggeredTouch(PlayerAt());
    player.OnHeldTouch(ka::Vector2(Fixed(115), Fixed(150)));
    EXPECT_TRUE(player.m_Path.empty()) << "behind the wall; the sideways try is too close";
    player.OnHeldTouch(ka::Vector2(Fixed(115), Fixed(165)));
    ASSERT_EQ(1u, player.m_Path.size());
    // The blocked x part of the move is dropped, leaving only the 15-pixel move in y.
    EXPECT_EQ(ka::Vector2(Fixed(100), Fixed(165)), static_cast<ka::Vector2 const&>(*player.m_Path.back()))
        << "along the wall";
}

TEST_F(PlayerPathTest, AStrokeStopsAt45DotsUntilTheNextTouch)
{
    game::Player& player = Enter();
    ka::Vector2 const from = PlayerAt();
    // A point 12 pixels right, d2 144, far enough from the last dot each time, so alternating
    // touches add one dot each.
    ka::Vector2 const aside = from + ka::Vector2(Fixed(12), Fixed());
    player.OnTriggeredTouch(from);
    for (int i = 0; i < 45; ++i) {
        player.OnHeldTouch(i % 2 == 0 ? aside : from);
    }
    EXPECT_EQ(45u, player.m_Path.size());
    EXPECT_TRUE(player.m_bDrawing);
    // The 46th touch adds no dot; it ends drawing.
    player.OnHeldTouch(from);
    EXPECT_FALSE(player.m_bDrawing) << "the 46th ends the stroke";
    player.OnHeldTouch(aside);
    EXPECT_EQ(45u, player.m_Path.size()) << "stopped until the next touch";
    // A new trigger at the player is d2 0 from it, so the old path is dropped and the next touch
    // adds the first dot.
    player.OnTriggeredTouch(from);
    player.OnHeldTouch(aside);
    EXPECT_EQ(1u, player.m_Path.size()) << "a new stroke from the player";
}

TEST_F(PlayerPathTest, DrawingOnPastARugGivesItUp)
{
    // The rug's hull is at (115, 150), so the first touch snaps onto it and becomes the player's
    // rug dot.
    game::Player& player = Enter({{kRug, 115, 158, {}}});
    game::BearRug* const rug = Object<game::BearRug>();
    player.OnTriggeredTouch(PlayerAt());
    player.OnHeldTouch(ka::Vector2(Fixed(115), Fixed(150)));
    ASSERT_EQ(1u, player.m_Path.size());
    PathPoint* const rugDot = player.m_Path.back();
    EXPECT_EQ(rugDot, player.m_pRugPoint);
    EXPECT_EQ(rug, rugDot->m_pInteractable);

    // On the rug itself: a plain dot; the rug stays targeted.
    player.OnHeldTouch(At(107.5, 142.5));
    ASSERT_EQ(2u, player.m_Path.size());
    EXPECT_EQ(nullptr, player.m_Path.back()->m_pInteractable);
    EXPECT_EQ(rugDot, player.m_pRugPoint);

    // Off the rug, out of its reach: given up.
    player.OnHeldTouch(ka::Vector2(Fixed(107), Fixed(120)));
    player.OnHeldTouch(ka::Vector2(Fixed(107), Fixed(110)));
    EXPECT_EQ(nullptr, player.m_pRugPoint);
    EXPECT_FALSE(rug->m_bPathTarget);
    // The given-up dot loses its prop and turns into a plain "Dot" at the plain depth.
    EXPECT_EQ(nullptr, rugDot->m_pInteractable);
    EXPECT_EQ(kDot, Look(*rugDot));
    EXPECT_EQ(kPlainDepth, Depth(*rugDot));

    // The player then walks over the rug without hiding.
    EXPECT_TRUE(FramesUntil([&player] { return player.m_Path.empty(); }));
    EXPECT_EQ(game::Player::kStateIdle, player.GetStateId());
}

TEST_F(PlayerPathTest, TheRugDotGoesWithItsDot)
{
    struct Case {
        char const* what;
        bool cleared;  // else reached while the rug cools down
    };
    for (Case const& c : {Case{"cleared", true}, Case{"reached", false}}) {
        SCOPED_TRACE(c.what);
        game::Player& player = Enter({{kRug, 115, 158, {}}});
        game::BearRug* const rug = Object<game::BearRug>();
        player.OnTriggeredTouch(PlayerAt());
        player.OnHeldTouch(ka::Vector2(Fixed(115), Fixed(150)));
        ASSERT_NE(nullptr, player.m_pRugPoint);
        ASSERT_TRUE(player.m_bDrawing) << "the stylus stays down";
        if (c.cleared) {
            player.ClearMoveQueue();
        } else {
            // The rug is activated and its inactive timer forced on, so it is cooling down when
            // the player reaches it.
            rug->Activate(nullptr);
            rug->m_InactiveTimer.m_bActive = true;
            player.TouchInteractable(rug);
            EXPECT_EQ(game::Player::kStateIdle, player.GetStateId()) << "a cooling rug does not hide";
        }
        EXPECT_TRUE(player.m_Path.empty());
        EXPECT_EQ(nullptr, player.m_pRugPoint);
        // The stroke goes on away from every prop: no rug dot to give up.
        player.OnHeldTouch(ka::Vector2(Fixed(100), Fixed(120)));
        ASSERT_EQ(1u, player.m_Path.size());
        EXPECT_EQ(nullptr, player.m_Path.back()->m_pInteractable);
        EXPECT_FALSE(rug->m_bPathTarget);
    }
}

TEST_F(PlayerPathTest, TheLastDotIsReachedBelow40AndEarlierOnesBelow50)
{
    struct Case {
        double dx;
        double dy;
        std::size_t dots;
        bool reached;
    };
    // Squared distances from the player at (100, 150): a lone last dot counts as reached below 40
    // (37 but not 40), an earlier dot below 50 (49 but not 50).
    Case const cases[] = {
        {6, 1, 1, true},   // 37
        {6, 2, 1, false},  // 40
        {7, 0, 2, true},   // 49
        {7, 1, 2, false},  // 50
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " of " << c.dots);
        game::Player& player = Enter();
        // The idle timer is set to 1, so finding it back at 8 shows that reaching the last dot
        // restarted a full idle period.
        player.m_IdleState.m_IdleTimer.m_rRemaining = Fixed(1);
        player.m_Path.push_back(DotAt(100 + c.dx, 150 + c.dy));
        if (c.dots == 2u) {
            player.m_Path.push_back(DotAt(180, 150));
        }
        // One path-following step, after which at most the first dot is gone.
        player.FollowPath(50u);
        EXPECT_EQ(c.reached ? c.dots - 1u : c.dots, player.m_Path.size());
        if (c.dots == 1u) {
            EXPECT_EQ(c.reached, player.m_IdleState.m_IdleTimer.m_rRemaining == Fixed(8)) << "a full idle period";
            EXPECT_EQ(c.reached, player.GetVelocity() == ka::Vector3());
        }
    }
}

TEST_F(PlayerPathTest, ADotOnATargetedPropIsLeftOnlyByTouchingTheProp)
{
    // The lamp is far away at (300, 250), so the player does not touch it, while the dot at (103,
    // 150) is only d2 9 from the player.
    game::Player& player = Enter({{kLamp, 300, 250, {}}});
    game::InteractableBase* const lamp = Object<game::InteractableBase>();
    PathPoint* const dot = DotAt(103, 150);
    dot->SetInteractable(lamp);
    lamp->m_bPathTarget = true;
    player.m_Path.push_back(dot);
    player.FollowPath(50u);
    EXPECT_EQ(1u, player.m_Path.size()) << "reached, but its prop is still ahead";
    // Once the lamp is no longer targeted, the same reached dot is dropped.
    lamp->m_bPathTarget = false;
    player.FollowPath(50u);
    EXPECT_TRUE(player.m_Path.empty());
}

TEST_F(PlayerPathTest, ThePlayerWalksItsPathDotByDotFacingItsWay)
{
    game::Player& player = Enter();
    // Four dots 12 pixels apart: two to the right, then two down.
    Stroke({ka::Vector2(Fixed(112), Fixed(150)), ka::Vector2(Fixed(124), Fixed(150)),
            ka::Vector2(Fixed(124), Fixed(162)), ka::Vector2(Fixed(124), Fixed(174))});
    ASSERT_EQ(4u, player.m_Path.size());
    Frame();
    // After the first frame the player faces right, moving in x at its full move speed.
    EXPECT_EQ(game::kOrientationRight, player.m_uBaseSequence);
    EXPECT_NEAR(player.m_MoveSpeed.ToFloat(), player.GetVelocity().x.ToFloat(), 0.001);
    // Once at most two dots are left, the next one lies below, so one frame later the player faces
    // down.
    ASSERT_TRUE(FramesUntil([&player] { return player.m_Path.size() <= 2u; }));
    Frame();
    EXPECT_EQ(game::kOrientationDown, player.m_uBaseSequence);
    ASSERT_TRUE(FramesUntil([&player] { return player.m_Path.empty(); }));
    EXPECT_EQ(ka::Vector3(), player.GetVelocity());
    // The walk ends below d2 40 of the last dot, the reach limit for a last dot.
    EXPECT_LT(game::SquaredPixelDistance(PlayerAt(), ka::Vector2(Fixed(124), Fixed(174))), 40u);
}

}  // namespace
