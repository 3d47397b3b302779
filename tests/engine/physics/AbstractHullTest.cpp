/*
 * Checks the hull base class through ProbeHull from the shared test support. It covers the z depth
 * band, the singly linked notifier list kept by AddNotifier and RemoveNotifier, what Initialize
 * resets or keeps, when the projection dirty flag is raised, how resolveCollision moves the
 * particle, and the edge queries. Each test builds its own particles and hulls, so no state
 * carries from one test to the next.
 */
#include "engine/physics/AbstractHull.h"

#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/ResolveHandler.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace physicstest;

// Walks from GetNotifiers along m_pNext so list order can be compared as a vector; the cap of 16
// entries turns a list closed into a loop into a failed comparison instead of a hang.
std::vector<ka::CollisionNotifier*> Linked(ka::AbstractHull const& hull)
{
    std::vector<ka::CollisionNotifier*> order;
    for (ka::CollisionNotifier* n = hull.GetNotifiers(); n != nullptr && order.size() < 16; n = n->m_pNext) {
        order.push_back(n);
    }
    return order;
}

// The band is z minus and plus half the depth: at z 2 with depth 10 it runs from -3 to 7, and an
// odd raw depth of 3 halves to 1 raw, so that band is z plus or minus one raw unit.
TEST(AbstractHull, DepthBandIsPositionZPlusMinusHalfTheDepth)
{
    ka::Particle particle;
    particle.m_vPosition = V3(0, 0, U(2));
    ProbeHull built(&particle, Fixed(), Fixed(), nullptr, nullptr, Fixed(10), false);
    ProbeHull odd(&particle, Fixed(), Fixed(), nullptr, nullptr, R(3), false);
    ProbeHull byDefault;
    ka::Particle origin;
    ProbeHull initialised;
    initialised.Initialize(&origin, Fixed(), Fixed(), nullptr, nullptr, Fixed(6), false);

    struct BandCase {
        char const* label;
        ka::AbstractHull const* hull;
        std::int32_t min;
        std::int32_t max;
    };
    BandCase const cases[] = {
        {"depth 10 at z 2", &built, -U(3), U(7)},
        {"odd raw depth 3 keeps raw 1", &odd, U(2) - 1, U(2) + 1},
        {"default hull at z 0 spans 1000", &byDefault, -U(500), U(500)},
        {"Initialize with depth 6", &initialised, -U(3), U(3)},
    };
    for (BandCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Interval const band = c.hull->GetProjectionZ();
        EXPECT_EQ(c.min, band.min.GetRaw());
        EXPECT_EQ(c.max, band.max.GetRaw());
    }
}

// AddNotifier puts each new notifier at the head, so the walk sees them newest first.
TEST(AbstractHull, NotifiersAreLinkedNewestFirst)
{
    ka::CollisionNotifier a{nullptr, nullptr, nullptr};
    ka::CollisionNotifier b{nullptr, nullptr, nullptr};
    ka::CollisionNotifier c{nullptr, nullptr, nullptr};
    ProbeHull hull;
    hull.AddNotifier(&a);
    hull.AddNotifier(&b);
    EXPECT_EQ((std::vector<ka::CollisionNotifier*>{&b, &a}), Linked(hull));

    hull.RemoveNotifier(&c);
    EXPECT_EQ((std::vector<ka::CollisionNotifier*>{&b, &a}), Linked(hull));

    // Adding a linked notifier again would close the list into a loop.
    hull.AddNotifier(&b);
    // a sits behind b, not at the head, yet it is still rejected, so the duplicate check looks
    // past the first entry; a null notifier is ignored too.
    hull.AddNotifier(&a);
    hull.AddNotifier(nullptr);
    EXPECT_EQ((std::vector<ka::CollisionNotifier*>{&b, &a}), Linked(hull));

    hull.AddNotifier(&c);
    // With c added the list is c, b, a; removing b from the middle joins c straight to a.
    hull.RemoveNotifier(&b);
    EXPECT_EQ((std::vector<ka::CollisionNotifier*>{&c, &a}), Linked(hull));
    EXPECT_EQ(&a, b.m_pNext) << "a removed notifier keeps its own link";
}

// Initialize links a non-null notifier in front of those already present instead of replacing
// them, clears the resolve handler and the resolved flag, and takes the same-owner flag from its
// last argument.
TEST(AbstractHull, InitializeAddsANotifierAndResetsThePassState)
{
    ka::CollisionNotifier first{nullptr, nullptr, nullptr};
    ka::CollisionNotifier second{nullptr, nullptr, nullptr};
    ka::ResolveHandler handler{nullptr, nullptr};
    ka::Particle particle;
    ProbeHull hull(&particle, Fixed(), Fixed(), &first, nullptr, Fixed(1), false);

    hull.SetResolveHandler(&handler);
    hull.SetResolved(true);
    hull.Initialize(&particle, Fixed(), Fixed(), nullptr, nullptr, Fixed(1), true);
    EXPECT_EQ((std::vector<ka::CollisionNotifier*>{&first}), Linked(hull));
    EXPECT_EQ(nullptr, hull.GetResolveHandler());
    EXPECT_FALSE(hull.IsResolved());
    EXPECT_TRUE(hull.CollidesWithSameOwner());

    hull.Initialize(&particle, Fixed(), Fixed(), &second, nullptr, Fixed(1), false);
    EXPECT_EQ((std::vector<ka::CollisionNotifier*>{&second, &first}), Linked(hull));
}

// A new collidable hull starts with dirty projections; after that the flag is raised only on a
// switch from not collidable to collidable, whether by SetCollidable(true) or by Initialize.
TEST(AbstractHull, ProjectionsTurnDirtyOnlyWhenCollisionIsSwitchedBackOn)
{
    ka::Particle particle;
    ProbeHull hull(&particle, Fixed(), Fixed(), nullptr, nullptr, Fixed(1), false);
    EXPECT_TRUE(hull.IsProjectionDirty());
    EXPECT_TRUE(hull.IsCollidable());

    hull.SetProjectionDirty(false);
    hull.SetCollidable(true);
    EXPECT_FALSE(hull.IsProjectionDirty()) << "already on";
    hull.Initialize(&particle, Fixed(), Fixed(), nullptr, nullptr, Fixed(1), false);
    EXPECT_FALSE(hull.IsProjectionDirty()) << "Initialize of a collidable hull";

    hull.SetCollidable(false);
    EXPECT_FALSE(hull.IsProjectionDirty());
    EXPECT_FALSE(hull.IsCollidable());
    hull.SetCollidable(true);
    EXPECT_TRUE(hull.IsProjectionDirty());

    hull.SetProjectionDirty(false);
    hull.SetCollidable(false);
    hull.Initialize(&particle, Fixed(), Fixed(), nullptr, nullptr, Fixed(1), false);
    EXPECT_TRUE(hull.IsProjectionDirty()) << "Initialize switches a hull that was off back on";
    EXPECT_TRUE(hull.IsCollidable());
}

// resolveCollision adds the offset to the position and sets the previous position to the new
// position minus the velocity, so the zero offset case ends with previous at (4, 5, 0). m_bMoved
// is set only for a non-zero offset, even one in z alone, and a fixed particle keeps both
// positions.
TEST(AbstractHull, ResolveCollisionMovesByOffsetAndSetsTheVelocity)
{
    struct ResponseCase {
        char const* label;
        bool fixed;
        ka::Vector3 offset;
        ka::Vector3 velocity;
        ka::Vector3 position;
        ka::Vector3 previous;
        bool moved;
    };
    ResponseCase const cases[] = {
        {"zero offset", false, V3(0, 0, 0), V3(U(1), 0, 0), V3(U(5), U(5), 0), V3(U(4), U(5), 0), false},
        {"offset in x", false, V3(-U(2), 0, 0), V3(0, 0, 0), V3(U(3), U(5), 0), V3(U(3), U(5), 0), true},
        {"offset in z alone", false, V3(0, 0, U(1)), V3(0, 0, 0), V3(U(5), U(5), U(1)), V3(U(5), U(5), U(1)), true},
        {"fixed particle", true, V3(U(1), U(1), 0), V3(U(1), 0, 0), V3(U(5), U(5), 0), V3(U(5), U(5), 0), false},
    };
    for (ResponseCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle particle = MovingParticle(V3(U(5), U(5), 0), V3(0, 0, 0));
        particle.m_bFixed = c.fixed;
        ProbeHull hull(&particle, Fixed(), Fixed(), nullptr, nullptr, Fixed(1), false);
        hull.resolveCollision(c.offset, c.velocity, V3(U(1), 0, 0), Fixed(3), Fixed(-1));
        ExpectRaw(c.position, particle.m_vPosition);
        ExpectRaw(c.previous, particle.m_vPreviousPosition);
        EXPECT_EQ(c.moved, particle.m_bMoved);
    }
}

// The base class has no extent of its own: left and right both answer the centre's x, and top and
// bottom its y.
TEST(AbstractHull, BaseEdgeQueriesAnswerTheCentre)
{
    ka::Particle particle;
    particle.m_vPosition = V3(U(3), U(4), U(9));
    ProbeHull hull(&particle, Fixed(), Fixed(), nullptr, nullptr, Fixed(1), false);
    EXPECT_EQ(U(3), hull.GetLeft().GetRaw());
    EXPECT_EQ(U(3), hull.GetRight().GetRaw());
    EXPECT_EQ(U(4), hull.GetTop().GetRaw());
    EXPECT_EQ(U(4), hull.GetBottom().GetRaw());
}

}  // namespace
