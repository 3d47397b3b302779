/*
 * Checks CollisionDetector. testIntervals measures how far one interval must move to leave
 * another, and test filters a pair, asks the second hull for the shape test, then runs resolve
 * handlers, the response and the notifiers. The DetectorPair fixture scripts b's contact, so sign
 * rules, interaction types, vetoes and notifier order can be pinned, while Listener writes every
 * handler and notifier call into one shared log. The last two tests use real box and circle hulls.
 */
#include "engine/physics/CollisionDetector.h"

#include "engine/core/TypeInfo.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/ResolveHandler.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace physicstest;

TEST(CollisionDetector, TestIntervalsGivesTheShorterWayOut)
{
    struct IntervalCase {
        std::int32_t iMin, iMax, jMin, jMax;
        std::int32_t expected;
    };
    IntervalCase const cases[] = {
        {0, U(10), U(10), U(20), 0},              // touching counts as apart
        {U(10), U(20), 0, U(10), 0},              // touching from the other side
        {0, U(10), U(11), U(20), 0},              // apart
        {0, U(10), U(9), U(20), -U(1)},
        {U(5), U(10), 0, U(20), -U(10)},          // -10 against 15
        {0, U(10), -U(5), U(5), U(5)},            // -15 against 5
        {0, U(10), -U(5), U(15), -U(15)},         // a tie goes toward minus
        {0, 1, 0, 1, -1},                         // the smallest overlap
    };
    for (IntervalCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.iMin << ", " << c.iMax << "] against [" << c.jMin << ", "
                                        << c.jMax << "]");
        ka::Interval const i{R(c.iMin), R(c.iMax)};
        ka::Interval const j{R(c.jMin), R(c.jMax)};
        EXPECT_EQ(c.expected, ka::CollisionDetector::testIntervals(i, j).GetRaw());
    }
}

// Records what the detector hands to handlers and notifiers.
class Listener : public ka::RTTIBase {
public:
    explicit Listener(std::vector<std::string>* log, char const* name) : m_pLog(log), m_szName(name) {}

    // Logs the call, keeps a copy of the record and stores the hull's position at call time, which
    // shows whether the response ran before the notifiers.
    void OnCollision(ka::CollisionInfo const& info)
    {
        m_pLog->push_back(std::string("notify ") + m_szName);
        m_Records.push_back(info);
        m_Positions.push_back(info.m_pSelf->getPosition());
    }
    // Returning false through m_bAgree vetoes the contact.
    bool OnResolve(ka::CollisionInfo const& info)
    {
        m_pLog->push_back(std::string("handler ") + m_szName);
        m_Records.push_back(info);
        return m_bAgree;
    }

    // Both hooks bind this listener to one of its member functions through the callback templates.
    ka::CollisionNotifier m_Notifier{this, &ka::HullCallback<Listener, &Listener::OnCollision>, nullptr};
    ka::ResolveHandler m_Handler{this, &ka::ResolveHandlerCallback<Listener, &Listener::OnResolve>};
    bool m_bAgree = true;
    std::vector<ka::CollisionInfo> m_Records;
    std::vector<ka::Vector3> m_Positions;

private:
    // A single log shared by both listeners records calls from both hulls in the order they
    // happen.
    std::vector<std::string>* m_pLog;
    char const* m_szName;
};

// Two scripted hulls side by side in x, overlapping in y; b's script decides
// the contact (a is moved by depth x normal to separate them).
class DetectorPair : public testing::Test {
protected:
    // Members are initialised in declaration order, so the log, particles and listeners exist
    // before the hulls that point at them; keep that order when adding members.
    DetectorPair()
        : m_ParticleA(MovingParticle(V3(0, 0, 0), V3(U(1), 0, 0)))
        , m_ParticleB(MovingParticle(V3(U(1), 0, 0), V3(-U(1), 0, 0)))
        , m_OwnerA(&m_Log, "a")
        , m_OwnerB(&m_Log, "b")
        , m_A(&m_ParticleA, Fixed(), Fixed(), &m_OwnerA.m_Notifier, &m_OwnerA, Fixed(1), false)
        , m_B(&m_ParticleB, Fixed(), Fixed(), &m_OwnerB.m_Notifier, &m_OwnerB, Fixed(1), false)
    {
        // By default b reports contact along +x with depth -0x8000 raw.
        m_B.Script(true, V3(U(1), 0, 0), -R(0x8000));
    }

    // a is always passed first, with pool a; b's collide counter shows that b runs the shape test.
    void Test(ka::InteractionType::eInteractionType type)
    {
        ka::CollisionDetector::test(m_A, m_B, m_Pools.a, m_Pools.b, type);
    }

    std::vector<std::string> m_Log;
    ka::Particle m_ParticleA;
    ka::Particle m_ParticleB;
    Listener m_OwnerA;
    Listener m_OwnerB;
    ProbeHull m_A;
    ProbeHull m_B;
    PoolPair m_Pools;
};

// A pair is tested only when both hulls are collidable, their y bands overlap, and either their
// owners differ or both hulls allow the same owner, where two null owners count as the same. b at
// y 2 minus one raw overlaps a at y 0, while y 2 only touches. A tested pair sets both resolved
// flags and, under Notify, logs one notification per hull.
TEST_F(DetectorPair, SkipsHullsSwitchedOffSharedOwnersAndPairsApartInY)
{
    struct SkipCase {
        char const* label;
        bool aOn, bOn;
        bool sameOwner;  // both hulls owned by a's owner, or both by none
        bool nullOwners;
        bool aSame, bSame;  // collides-with-same-owner flags
        std::int32_t bY;
        bool tested;
    };
    SkipCase const cases[] = {
        {"both on, different owners", true, true, false, false, false, false, 0, true},
        {"a switched off", false, true, false, false, false, false, 0, false},
        {"b switched off", true, false, false, false, false, false, 0, false},
        {"same owner", true, true, true, false, false, false, 0, false},
        {"both owners null", true, true, false, true, false, false, 0, false},
        {"same owner, only a allows it", true, true, true, false, true, false, 0, false},
        {"same owner, both allow it", true, true, true, false, true, true, 0, true},
        {"null owners, both allow it", true, true, false, true, true, true, 0, true},
        {"bands overlap in y", true, true, false, false, false, false, U(2) - 1, true},
        {"bands touch in y", true, true, false, false, false, false, U(2), false},
    };
    for (SkipCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::RTTIBase* const ownerB = c.nullOwners ? nullptr : (c.sameOwner ? &m_OwnerA : &m_OwnerB);
        ka::RTTIBase* const ownerA = c.nullOwners ? nullptr : &m_OwnerA;
        m_ParticleB.m_vPosition.y = R(c.bY);
        // Initialize with a null notifier keeps each listener's notifier linked and sets this
        // case's owner and same-owner flag.
        m_A.Initialize(&m_ParticleA, Fixed(), Fixed(), nullptr, ownerA, Fixed(1), c.aSame);
        m_B.Initialize(&m_ParticleB, Fixed(), Fixed(), nullptr, ownerB, Fixed(1), c.bSame);
        m_A.SetCollidable(c.aOn);
        m_B.SetCollidable(c.bOn);
        // Counters and flags are cleared for each case because the hulls outlive the loop.
        m_B.m_iCollideCalls = 0;
        m_A.SetResolved(false);
        m_B.SetResolved(false);
        m_Log.clear();

        Test(ka::InteractionType::Notify);
        EXPECT_EQ(c.tested ? 1 : 0, m_B.m_iCollideCalls);
        EXPECT_EQ(c.tested, m_A.IsResolved());
        EXPECT_EQ(c.tested, m_B.IsResolved());
        EXPECT_EQ(c.tested ? 2u : 0u, m_Log.size());
    }
}

// With no contact, b's collide still runs once, but no flag, handler, response or notifier
// follows.
TEST_F(DetectorPair, NoContactFromTheShapeTestChangesNothing)
{
    m_B.Script(false, V3(U(1), 0, 0), Fixed(1));
    Test(ka::InteractionType::ResolveAndNotify);
    EXPECT_EQ(1, m_B.m_iCollideCalls);
    EXPECT_FALSE(m_A.IsResolved());
    EXPECT_FALSE(m_B.IsResolved());
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(0, m_A.m_iResolveCalls + m_B.m_iResolveCalls);
}

// Each record gets the scripted normal when depth is negative and its negation otherwise, with b's
// record opposite to a's; axis and depth are copied unchanged into both. With normal (1, 0, 0) and
// depth -0x8000, a moves by depth times normal toward minus x, so its normal (1, 0, 0) points at b
// at x 1.
TEST_F(DetectorPair, EachRecordsNormalPointsFromItsHullTowardTheOther)
{
    struct SignCase {
        char const* label;
        ka::Vector3 normal;
        std::int32_t depth;
        ka::Vector3 normalOfA;
    };
    SignCase const cases[] = {
        {"negative depth: a moves along minus n", V3(U(1), 0, 0), -0x8000, V3(U(1), 0, 0)},
        {"positive depth: a moves along n", V3(U(1), 0, 0), 0x8000, V3(-U(1), 0, 0)},
        {"zero depth counts as positive", V3(0, U(1), 0), 0, V3(0, -U(1), 0)},
    };
    for (SignCase const& c : cases) {
        SCOPED_TRACE(c.label);
        m_OwnerA.m_Records.clear();
        m_OwnerB.m_Records.clear();
        m_B.Script(true, c.normal, R(c.depth));
        Test(ka::InteractionType::Notify);
        ASSERT_EQ(1u, m_OwnerA.m_Records.size());
        ASSERT_EQ(1u, m_OwnerB.m_Records.size());
        ka::CollisionInfo const& a = m_OwnerA.m_Records[0];
        ka::CollisionInfo const& b = m_OwnerB.m_Records[0];

        ExpectRaw(c.normalOfA, a.m_vNormal);
        ExpectRaw(-c.normalOfA, b.m_vNormal);
        for (ka::CollisionInfo const* record : {&a, &b}) {
            ExpectRaw(ka::Vector2(c.normal.x, c.normal.y), record->m_vAxis);
            EXPECT_EQ(c.depth, record->m_rDepth.GetRaw());
            EXPECT_TRUE(record->m_bCollided);
            EXPECT_EQ(ka::InteractionType::Notify, record->m_eType);
        }
        // Self, other and pools swap between the two records, and each record carries its own
        // particle's velocity.
        EXPECT_EQ(&m_A, a.m_pSelf);
        EXPECT_EQ(&m_B, a.m_pOther);
        EXPECT_EQ(&m_Pools.a, a.m_pSelfPool);
        EXPECT_EQ(&m_Pools.b, a.m_pOtherPool);
        EXPECT_EQ(&m_B, b.m_pSelf);
        EXPECT_EQ(&m_A, b.m_pOther);
        EXPECT_EQ(&m_Pools.b, b.m_pSelfPool);
        EXPECT_EQ(&m_Pools.a, b.m_pOtherPool);
        ExpectRaw(V3(U(1), 0, 0), a.m_vVelocity);
        ExpectRaw(V3(-U(1), 0, 0), b.m_vVelocity);
    }
}

// Resolve moves the particles without notifying, Notify only notifies, and ResolveAndNotify does
// both, notifying after the move.
TEST_F(DetectorPair, InteractionTypeChoosesResponseAndNotifications)
{
    struct TypeCase {
        ka::InteractionType::eInteractionType type;
        bool resolves;
        std::vector<std::string> log;
    };
    TypeCase const cases[] = {
        {ka::InteractionType::Resolve, true, {}},
        {ka::InteractionType::Notify, false, {"notify a", "notify b"}},
        {ka::InteractionType::ResolveAndNotify, true, {"notify a", "notify b"}},
    };
    for (TypeCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // Particles are rebuilt for each case because a resolving type moves them.
        m_ParticleA = MovingParticle(V3(0, 0, 0), V3(U(1), 0, 0));
        m_ParticleB = MovingParticle(V3(U(1), 0, 0), V3(-U(1), 0, 0));
        m_OwnerA.m_Positions.clear();
        m_Log.clear();
        Test(c.type);
        EXPECT_EQ(c.log, m_Log);
        // Equal masses share the correction (-0.5, 0): a moves -0.25, b +0.25.
        ExpectRaw(c.resolves ? V3(-0x4000, 0, 0) : V3(0, 0, 0), m_ParticleA.m_vPosition);
        ExpectRaw(c.resolves ? V3(U(1) + 0x4000, 0, 0) : V3(U(1), 0, 0), m_ParticleB.m_vPosition);
        if (!m_OwnerA.m_Positions.empty()) {
            // Notifiers see corrected positions but the velocities from before.
            ExpectRaw(m_ParticleA.m_vPosition, m_OwnerA.m_Positions.back());
            ExpectRaw(V3(U(1), 0, 0), m_OwnerA.m_Records.back().m_vVelocity);
        }
    }
}

// Handlers run before notifiers, a's first; the first false return stops the remaining handlers,
// the response and every notifier, yet both resolved flags are already set.
TEST_F(DetectorPair, AVetoStopsResponseAndNotificationsAfterTheFlagsAreSet)
{
    struct VetoCase {
        char const* label;
        bool aAgrees;
        bool bAgrees;
        std::vector<std::string> log;
    };
    VetoCase const cases[] = {
        {"both agree", true, true, {"handler a", "handler b", "notify a", "notify b"}},
        {"a vetoes: b is not asked", false, true, {"handler a"}},
        {"b vetoes", true, false, {"handler a", "handler b"}},
    };
    for (VetoCase const& c : cases) {
        SCOPED_TRACE(c.label);
        // Only a's particle is rebuilt; the response moves b along x alone, so the y bands still
        // overlap in later cases.
        m_ParticleA = MovingParticle(V3(0, 0, 0), V3(U(1), 0, 0));
        m_A.SetResolveHandler(&m_OwnerA.m_Handler);
        m_B.SetResolveHandler(&m_OwnerB.m_Handler);
        m_OwnerA.m_bAgree = c.aAgrees;
        m_OwnerB.m_bAgree = c.bAgrees;
        m_A.SetResolved(false);
        m_B.SetResolved(false);
        m_Log.clear();
        Test(ka::InteractionType::ResolveAndNotify);
        EXPECT_EQ(c.log, m_Log);
        EXPECT_TRUE(m_A.IsResolved());
        EXPECT_TRUE(m_B.IsResolved());
        bool const resolved = c.aAgrees && c.bAgrees;
        // a's response runs once, and only when both handlers agree.
        EXPECT_EQ(resolved ? 1 : 0, m_A.m_iResolveCalls);
        m_A.m_iResolveCalls = 0;
    }
}

// a's notifiers run newest first and before b's; silent has no object, so it is skipped even
// though it was added last.
TEST_F(DetectorPair, NotifiersRunNewestFirstAndThoseWithoutObjectAreSkipped)
{
    Listener later(&m_Log, "a2");
    ka::CollisionNotifier silent{nullptr, &ka::HullCallback<Listener, &Listener::OnCollision>, nullptr};
    m_A.AddNotifier(&later.m_Notifier);
    m_A.AddNotifier(&silent);
    Test(ka::InteractionType::Notify);
    EXPECT_EQ((std::vector<std::string>{"notify a2", "notify a", "notify b"}), m_Log);
    ASSERT_EQ(1u, later.m_Records.size());
    EXPECT_EQ(&m_A, later.m_Records[0].m_pSelf);
}

// Real shapes: whichever hull runs the sweep, its record's normal points at the other.
TEST(CollisionDetector, DoubleDispatchKeepsNormalsPointingAtTheOtherHull)
{
    std::vector<std::string> log;
    Listener boxOwner(&log, "box");
    Listener circleOwner(&log, "circle");
    ka::Particle boxParticle = MovingParticle(V3(0, 0, 0), V3(0, 0, 0));
    ka::Particle circleParticle = MovingParticle(V3(U(3), 0, 0), V3(0, 0, 0));
    ka::RectangleHull box(&boxParticle, Fixed(4), Fixed(4), Fixed(), Fixed(), &boxOwner.m_Notifier, &boxOwner,
                          Fixed(1));
    ka::CircleHull circle(&circleParticle, Fixed(2), Fixed(), Fixed(), &circleOwner.m_Notifier, &circleOwner,
                          Fixed(1));
    PoolPair pools;

    ka::CollisionDetector::test(box, circle, pools.a, pools.b, ka::InteractionType::Notify);
    ka::CollisionDetector::test(circle, box, pools.a, pools.b, ka::InteractionType::Notify);
    ASSERT_EQ(2u, boxOwner.m_Records.size());
    ASSERT_EQ(2u, circleOwner.m_Records.size());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "box sweeps" : "circle sweeps");
        ExpectRaw(V3(U(1), 0, 0), boxOwner.m_Records[i].m_vNormal);
        ExpectRaw(V3(-U(1), 0, 0), circleOwner.m_Records[i].m_vNormal);
        EXPECT_EQ(-U(1), boxOwner.m_Records[i].m_rDepth.GetRaw());
    }
    ExpectRaw(V2(U(1), 0), boxOwner.m_Records[0].m_vAxis);
    ExpectRaw(V2(-U(1), 0), boxOwner.m_Records[1].m_vAxis);
}

TEST(CollisionDetector, PointOfIntersectionIsTheMiddleOfTheOverlap)
{
    ka::Particle otherParticle;
    otherParticle.m_vPosition = V3(0, 0, U(5));
    ka::Particle selfParticle;
    selfParticle.m_vPosition = V3(U(3), 0, U(3));
    ka::RectangleHull other(&otherParticle, Fixed(4), Fixed(4), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    ka::RectangleHull self(&selfParticle, Fixed(4), Fixed(4), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));

    // The record is built by hand, with other and axis assigned directly, so only
    // getPointOfIntersection is exercised.
    ka::CollisionInfo info(self, true, ka::InteractionType::Notify);
    info.m_pOther = &other;
    info.m_vAxis = V2(U(1), 0);
    // Along x the overlap is [1, 2]; along (0, -1) both span [-2, 2]; z just before the nearer hull.
    ExpectRaw(V3(0x18000, 0, U(2)), ka::CollisionDetector::getPointOfIntersection(info));

    // Raising self to the other's z moves the point's z from 2 to 4, and the flipped axis leaves x
    // at 1.5, since the middle of the overlap does not depend on the axis sign.
    selfParticle.m_vPosition.z = R(U(5));
    info.m_vAxis = V2(-U(1), 0);
    ExpectRaw(V3(0x18000, 0, U(4)), ka::CollisionDetector::getPointOfIntersection(info));
}

}  // namespace
