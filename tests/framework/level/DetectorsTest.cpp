/*
 * Checks four helpers against hand-made contacts and hulls: a surface detector that reads contact
 * normals on a body and an edge probe, a ladder detector that decides whether and where a
 * character can mount, a sight helper with box, ray and blind modes, and a target detector that
 * picks a candidate from an agent container. The detectors hang notifiers on a hull's notifier
 * list. Notify feeds them a collision record the same way the physics step does, so each case can
 * build one contact and read the detector's flags straight after. Destroying or disabling a
 * detector must take its notifier off the hull again.
 */
#include "framework/level/LadderDetector.h"
#include "framework/level/SightHelper.h"
#include "framework/level/SurfaceDetector.h"
#include "framework/level/TargetDetector.h"

#include "engine/core/AgentContainer.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionPool.h"
#include "tests/framework/level/KitFixture.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

// A unit component for contact normals; y grows downward, so +1 in y points at a floor below.
const Fixed kOne = Fixed(1);

// Hands the record to every notifier of the hull, as the physics step does.
void Notify(ka::AbstractHull& hull, ka::CollisionInfo const& info)
{
    // The notifiers form a singly linked list through m_pNext, and each callback receives its own
    // registered object along with the shared record.
    for (ka::CollisionNotifier* n = hull.GetNotifiers(); n != nullptr; n = n->m_pNext) {
        n->m_pCallback(n->m_pObject, info);
    }
}

// An agent that holds agents, as arenas do.
class Holder : public ka::Agent, public ka::AgentContainer {
public:
    // The container is given this agent as its owner; the target detector tests find their
    // candidates among the characters added to it.
    explicit Holder(ka::ContextPool& pool) : ka::Agent(pool), ka::AgentContainer(this) {}
    void Update(std::uint32_t) override {}
};

typedef KitTest SurfaceDetectorTest;

TEST_F(SurfaceDetectorTest, EachSignOfTheNormalSetsItsFlagAndZeroSetsNone)
{
    struct Case {
        char const* label;
        Fixed x;
        Fixed y;
        bool ceiling, ground, left, right;
    } const cases[] = {
        {"zero", Fixed(), Fixed(), false, false, false, false},
        {"floor below", Fixed(), kOne, false, true, false, false},
        {"ceiling above", Fixed(), -kOne, true, false, false, false},
        {"wall left", -kOne, Fixed(), false, false, true, false},
        {"corner below right", kOne, kOne, false, true, false, true},
    };
    Block body(Fixed(), Fixed(), Fixed(20), Fixed(40));
    Block floor(Fixed(), Fixed(30), Fixed(100), Fixed(10));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // A new detector for each case keeps flags from carrying over, and its destruction at the
        // end of the iteration unlinks it from the body's hull.
        kafw::SurfaceDetector detector(&body.hull, nullptr);
        // Only the normal's signs matter here: positive y sets ground, negative y sets ceiling,
        // negative x sets left, positive x sets right, and a diagonal sets two flags at once.
        Notify(body.hull, Contact(body.hull, floor.hull, Pool("Platform"), c.x, c.y));
        EXPECT_EQ(c.ceiling, detector.IsTouchingCeiling());
        EXPECT_EQ(c.ground, detector.IsOnGround());
        EXPECT_EQ(c.left, detector.IsTouchingLeft());
        EXPECT_EQ(c.right, detector.IsTouchingRight());
        // With no probe hull passed in, the edge probe always reads as free.
        EXPECT_TRUE(detector.IsEdgeProbeFree());
    }
    EXPECT_EQ(nullptr, body.hull.GetNotifiers()) << "the detector unlinks itself";
}

TEST_F(SurfaceDetectorTest, AProbeOnTheFloorIsNotFreeForThatFrameOnly)
{
    Block body(Fixed(100), Fixed(), Fixed(20), Fixed(40));
    Block probe(Fixed(90), Fixed(25), Fixed(4), Fixed(4));
    Block floor(Fixed(100), Fixed(30), Fixed(100), Fixed(10));
    kafw::SurfaceDetector detector(&body.hull, &probe.hull);
    EXPECT_TRUE(detector.IsEdgeProbeFree());
    // The contact goes to the probe's hull, so it only affects the probe-free flag.
    Notify(probe.hull, Contact(probe.hull, floor.hull, Pool("Platform"), Fixed(), kOne));
    EXPECT_FALSE(detector.IsEdgeProbeFree());
    EXPECT_FALSE(detector.IsOnGround()) << "the probe's contacts are not the body's";
    // ClearData resets the per-frame contact state, so the probe is free again until the next
    // contact.
    detector.ClearData();
    EXPECT_TRUE(detector.IsEdgeProbeFree());

    // The probe's side is only worked out in Update; here the probe at x 90 is left of the body at
    // 100.
    detector.Update(16u);
    EXPECT_TRUE(detector.IsProbeLeft());
    EXPECT_FALSE(detector.IsProbeRight());
    // Moving the probe's particle has no effect until the next Update.
    probe.particle.m_vPosition.x = Fixed(100);
    detector.Update(16u);
    EXPECT_FALSE(detector.IsProbeLeft());
    EXPECT_TRUE(detector.IsProbeRight()) << "level with the body counts as right";
}

typedef KitTest LadderDetectorTest;

TEST_F(LadderDetectorTest, MountsWithinReachFromTheTopTheBottomOrAnywhereWhenAllowed)
{
    // The ladder spans x 90..110, y 50..150; the character's hull is 10 x 20.
    struct Case {
        char const* label;
        char const* pool;
        // The block below centres the character's hull at feet - 10, so with a height of 20 its
        // bottom edge sits exactly at the feet.
        Fixed dx;  // of the character's particle from the ladder's centre line
        Fixed feet;
        bool anywhere;
        bool available;
        std::uint32_t position;
        bool touched;
    } const cases[] = {
        {"feet exactly 10.0 below the top", "Ladder", Fixed(), Fixed(60), false, true, 0u, true},
        {"14.9 to the side", "Ladder", Fixed::FromRaw(976486), Fixed(55), false, true, 0u, true},
        {"15.0 to the side", "Ladder", Fixed(15), Fixed(55), false, false, 2u, true},
        {"15.0 to the other side", "Ladder", Fixed(-15), Fixed(55), false, false, 2u, true},
        {"near the bottom", "Ladder", Fixed(), Fixed(140), false, true, 1u, true},
        {"in between", "Ladder", Fixed(), Fixed(100), false, false, 2u, true},
        {"in between, anywhere", "Ladder", Fixed(), Fixed(100), true, true, 2u, true},
        {"not a ladder", "Other", Fixed(), Fixed(60), false, false, 2u, false},
    };
    Block ladder(Fixed(100), Fixed(100), Fixed(20), Fixed(100));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        Block self(Fixed(100) + c.dx, c.feet - Fixed(10), Fixed(10), Fixed(20));
        kafw::LadderDetector detector;
        // Only contacts with hulls from the Ladder pool count; the Other case leaves the detector
        // untouched.
        detector.Initialise(&self.hull, Pool("Ladder"));
        detector.SetMountAnywhere(c.anywhere);
        // The contact state is cleared before notifying, as at the start of a frame.
        detector.ClearData();
        Notify(self.hull, Contact(self.hull, ladder.hull, Pool(c.pool)));
        EXPECT_EQ(c.available, detector.IsLadderAvailable());
        EXPECT_EQ(c.position, detector.GetMountPosition());
        EXPECT_EQ(c.touched, detector.WasTouched());
        // No character in this test is mounted, so each one reads as off the ladder.
        EXPECT_TRUE(detector.IsOffLadder());
    }
}

TEST_F(LadderDetectorTest, AMountedCharacterStaysOnWhileWithinTheSpan)
{
    struct Case {
        char const* label;
        Fixed feet;
        bool offLadder;
    } const cases[] = {
        {"within", Fixed(100), false},
        {"hull top 4 above the ladder's top", Fixed(66), false},
        {"hull top 5 above the ladder's top", Fixed(65), true},
        {"feet 5 below the ladder's bottom", Fixed(155), true},
    };
    Block ladder(Fixed(100), Fixed(100), Fixed(20), Fixed(100));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        Block self(Fixed(100), c.feet - Fixed(10), Fixed(10), Fixed(20));
        kafw::LadderDetector detector;
        detector.Initialise(&self.hull, Pool("Ladder"));
        detector.SetMounted(true);
        detector.ClearData();
        Notify(self.hull, Contact(self.hull, ladder.hull, Pool("Ladder")));
        EXPECT_EQ(c.offLadder, detector.IsOffLadder());
        // A mounted character never has a ladder reported as available.
        EXPECT_FALSE(detector.IsLadderAvailable());
        // The ladder's centre and its top and bottom edges are read from the contacted hull: x
        // 100, y 100, top 50, bottom 150.
        EXPECT_EQ(Fixed(100), detector.GetLadderHorizontalCenter());
        EXPECT_EQ(Fixed(100), detector.GetLadderVerticalCenter());
        EXPECT_EQ(Fixed(50), detector.GetLadderTop());
        EXPECT_EQ(Fixed(150), detector.GetLadderBottom());
    }
}

TEST_F(LadderDetectorTest, EnablingLinksOnceAndDestructionUnlinks)
{
    Block self(Fixed(), Fixed(), Fixed(10), Fixed(20));
    {
        kafw::LadderDetector detector;
        // Enabling before any hull is set does not take effect yet, but Initialise then applies it
        // and links the notifier.
        detector.SetEnabled(true);
        EXPECT_FALSE(detector.IsEnabled()) << "no hull yet";
        detector.Initialise(&self.hull, Pool("Ladder"));
        EXPECT_TRUE(detector.IsEnabled());
        ASSERT_NE(nullptr, self.hull.GetNotifiers());
        detector.SetEnabled(false);
        EXPECT_EQ(nullptr, self.hull.GetNotifiers());
        // The detector is left enabled, so the check after the scope shows that the destructor
        // unlinks it.
        detector.SetEnabled(true);
    }
    EXPECT_EQ(nullptr, self.hull.GetNotifiers());
}

class SightTest : public KitTest {
protected:
    // Looker at (100, 100) facing right, hull 20 wide (half width 10).
    void SetUp() override
    {
        KitTest::SetUp();
        // The looker is created facing right, at (100, 100), with a hull 20 wide.
        m_pLooker = &MakeCharacter(V3(Fixed(100), Fixed(100)));
    }

    ProbeCharacter* m_pLooker = nullptr;
};

TEST_F(SightTest, TheBoxLooksAheadWithTheFrontReachAndBehindWithTheBack)
{
    struct Case {
        char const* label;
        kafw::Facing::eFacing facing;
        int x, y;  // the target's position
        std::int32_t front, back;
        bool seen;
    } const cases[] = {
        {"straight above, blind behind", kafw::Facing::eRight, 100, 60, 100, 0, false},
        {"straight above, back reach", kafw::Facing::eRight, 100, 60, 100, 5, true},
        {"ahead at the front reach", kafw::Facing::eRight, 130, 100, 20, 0, true},
        {"ahead past the front reach", kafw::Facing::eRight, 131, 100, 20, 0, false},
        {"ahead, facing left", kafw::Facing::eLeft, 70, 100, 20, 0, true},
        {"behind, facing left", kafw::Facing::eLeft, 130, 100, 20, 0, false},
        {"behind within the back reach", kafw::Facing::eRight, 80, 100, 5, 10, true},
        {"below past the front reach, even behind", kafw::Facing::eRight, 90, 121, 20, 100, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case makes a new target; earlier targets stay in the scene, but only the one set on
        // the helper is checked.
        ProbeCharacter& target = MakeCharacter(V3(Fixed(c.x), Fixed(c.y)));
        m_pLooker->SetDirection(c.facing);
        kafw::SightHelper sight(m_pLooker);
        sight.SetMode(kafw::SightHelper::kBox);
        sight.SetTarget(&target);
        sight.SetReach(c.front, c.back);
        EXPECT_EQ(c.seen, sight.CanSee());
    }
}

TEST_F(SightTest, TheRaySeesWithinRangeUnlessAHullIsInTheWay)
{
    ProbeCharacter& target = MakeCharacter(V3(Fixed(160), Fixed(100)));
    ka::CollisionPool* const walls = Pool("Platform");
    Block wall(Fixed(130), Fixed(80), Fixed(4), Fixed(100));

    // The target at 160 is exactly 60 away, so it sits right at this range.
    kafw::SightHelper sight(m_pLooker, Fixed(60));
    EXPECT_EQ(kafw::SightHelper::kRay, sight.GetMode());
    sight.SetTarget(&target);
    sight.GetRay().addToIntersectableVector(walls);
    // The ray is only built by the first CanSee, not by setting the target or adding pools.
    EXPECT_FALSE(sight.IsRayInitialised());
    EXPECT_TRUE(sight.CanSee());
    EXPECT_TRUE(sight.IsRayInitialised());

    // The wall spans x 128 to 132, between the looker and the target, and once it is added to the
    // pool it blocks the ray.
    walls->addHull(&wall.hull);
    EXPECT_FALSE(sight.CanSee());
    // At a range of 59 the target at 60 is out of reach even before any wall is considered.
    sight.SetRange(Fixed(59));
    EXPECT_FALSE(sight.CanSee()) << "out of range";
    walls->removeHull(&wall.hull);

    sight.SetMode(kafw::SightHelper::kBlind);
    EXPECT_FALSE(sight.CanSee());
    // Built without a range, the helper starts blind with a range of zero.
    kafw::SightHelper blind(m_pLooker);
    EXPECT_EQ(kafw::SightHelper::kBlind, blind.GetMode());
    EXPECT_EQ(Fixed(), blind.GetRange());
}

TEST_F(SightTest, AnInstantRayReportsAFreePathAndTheCrossing)
{
    ka::CollisionPool* const walls = Pool("Platform");
    Block wall(Fixed(50), Fixed(), Fixed(10), Fixed(100));
    walls->addHull(&wall.hull);
    ka::Vector3 hit;
    // The call returns false when the path is blocked; the wall spans x 45 to 55, so the reported
    // crossing is its near face at 45.
    EXPECT_FALSE(kafw::SightHelper::InstantRayCheck(V3(Fixed(), Fixed()), V3(Fixed(100), Fixed()), walls, &hit,
                                                    nullptr));
    EXPECT_EQ(Fixed(45), hit.x);
    EXPECT_TRUE(kafw::SightHelper::InstantRayCheck(V3(Fixed(), Fixed()), V3(Fixed(40), Fixed()), walls, nullptr,
                                                   nullptr));
    std::vector<ka::CollisionPool*> none;
    // With no pools to test, every path is free.
    EXPECT_TRUE(kafw::SightHelper::InstantRayCheck(V3(Fixed(), Fixed()), V3(Fixed(100), Fixed()), none, nullptr,
                                                   nullptr));
    walls->removeHull(&wall.hull);
}

class TargetDetectorTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_pHolder.reset(new Holder(m_Pool));
        // The owner stands at the origin inside the holder; the later picks show the detector
        // passing over it even though it is the closest character.
        m_pOwner = &Add(0, 0);
    }
    void TearDown() override
    {
        // The holder is emptied before it is destroyed, and both happen before the base teardown.
        m_pHolder->RemoveAllAgents();
        m_pHolder.reset();
        KitTest::TearDown();
    }

    ProbeCharacter& Add(int x, int y)
    {
        ProbeCharacter& character = MakeCharacter(V3(Fixed(x), Fixed(y)));
        m_pHolder->DoAddAgent(&character);
        return character;
    }

    std::unique_ptr<Holder> m_pHolder;
    ProbeCharacter* m_pOwner = nullptr;
};

TEST_F(TargetDetectorTest, PicksTheClosestLivingEnabledCandidateAndKeepsTheFirstOfEqualOnes)
{
    ProbeCharacter& first = Add(10, 0);
    ProbeCharacter& second = Add(-10, 0);
    ProbeCharacter& far = Add(40, 0);
    kafw::TargetDetector detector(*m_pOwner, Fixed(50), false);
    detector.AddTargetType(kafw::PlatformerCharacter::typeInfo);
    // first and second are both 10 away, and the one added first wins the tie.
    EXPECT_EQ(&first, detector.GetTarget());

    // A candidate with zero health is skipped, and so is a disabled one, which leaves far at 40,
    // still inside the range of 50.
    first.SetHealth(0);
    EXPECT_EQ(&second, detector.GetTarget());
    second.Enable(false);
    EXPECT_EQ(&far, detector.GetTarget());

    kafw::TargetDetector shortSighted(*m_pOwner, Fixed(39), false);
    shortSighted.AddTargetType(kafw::PlatformerCharacter::typeInfo);
    // At a range of 39, the candidate at 40 is just out of reach.
    EXPECT_EQ(nullptr, shortSighted.GetTarget());

    kafw::TargetDetector otherTypes(*m_pOwner, Fixed(50), false);
    otherTypes.AddTargetType(ka::StateBase::typeInfo);
    EXPECT_EQ(nullptr, otherTypes.GetTarget());

    // Once fixed targeting is enabled, the fixed target is returned in place of the search result.
    detector.SetFixedTarget(&second);
    detector.EnableTargetFixed(true);
    EXPECT_EQ(&second, detector.GetTarget());
}

TEST_F(TargetDetectorTest, NotAboveSkipsCandidatesHigherThanTheOwner)
{
    // This character at y -5 is above the owner, since y grows downward, so with notAbove set it
    // is passed over for the one below at 20 even though that one is farther away.
    Add(0, -5);
    ProbeCharacter& below = Add(0, 20);
    kafw::TargetDetector detector(*m_pOwner, Fixed(50), true);
    detector.AddTargetType(ka::Character::typeInfo);
    EXPECT_EQ(&below, detector.GetTarget());
}

TEST_F(TargetDetectorTest, WithASightHelperItUsesTheHelpersRangeAndRestoresItsTarget)
{
    ProbeCharacter& near = Add(30, 0);
    ProbeCharacter& kept = Add(200, 0);
    kafw::SightHelper sight(m_pOwner, Fixed(50));
    sight.SetTarget(&kept);
    kafw::TargetDetector detector(*m_pOwner, &sight, false);
    // With a sight helper, the detector's own range reads -1 and the helper's range of 50 is used
    // instead: near at 30 is found, and kept at 200 is out of reach.
    EXPECT_EQ(Fixed(-1), detector.GetRange());
    detector.AddTargetType(kafw::PlatformerCharacter::typeInfo);
    EXPECT_EQ(&near, detector.GetTarget());
    // The search aims the helper at each candidate, then puts back the target it had before.
    EXPECT_EQ(&kept, sight.GetTarget());

    ka::CollisionPool* const walls = Pool("Platform");
    sight.GetRay().addToIntersectableVector(walls);
    // The wall spans x 13 to 17 and y -70 to 30, crossing the ray from the origin to near at 30.
    Block wall(Fixed(15), Fixed(-20), Fixed(4), Fixed(100));
    walls->addHull(&wall.hull);
    EXPECT_EQ(nullptr, detector.GetTarget()) << "the wall hides the only one in range";
    walls->removeHull(&wall.hull);
}

TEST_F(TargetDetectorTest, TheHelpersRayIsAimedAtEachCandidateInTurn)
{
    // The visible one comes first; the closer one is behind a wall. A ray
    // left aimed at the first would pass the second as seen.
    ProbeCharacter& visible = Add(40, 0);
    Add(-20, 0);
    ka::CollisionPool* const walls = Pool("Platform");
    Block wall(Fixed(-10), Fixed(-20), Fixed(4), Fixed(100));
    walls->addHull(&wall.hull);
    kafw::SightHelper sight(m_pOwner, Fixed(50));
    sight.GetRay().addToIntersectableVector(walls);
    kafw::TargetDetector detector(*m_pOwner, &sight, false);
    detector.AddTargetType(kafw::PlatformerCharacter::typeInfo);
    EXPECT_EQ(&visible, detector.GetTarget());
    // The helper had no target before the search, and it is left with none afterwards.
    EXPECT_EQ(nullptr, sight.GetTarget());
    EXPECT_FALSE(sight.IsRayInitialised()) << "it was not aimed before the search";
    walls->removeHull(&wall.hull);
}

}  // namespace
}  // namespace kittest
