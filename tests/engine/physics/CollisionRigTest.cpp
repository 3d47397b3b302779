/*
 * Checks CollisionRig, which finds rectangles named by a base name and an index from 0 upward in a
 * tile animation. It makes one rectangle hull per rectangle in a pool and places those hulls on
 * the rectangles of the current frame. The fixture loads two animations from a test folder, and
 * every rig shares the same pool, owner and callback, which records its context and the hull
 * index. Counting stops at the first index with no rectangle, and a rectangle missing from a frame
 * switches its hull off. A disabled rig ignores updates, and collisions reach the callback only
 * for the rig's own hulls.
 */
#include "engine/physics/CollisionRig.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using animfolder::AddRect;
using animfolder::Description;
using animfolder::Sequence;
using namespace physicstest;

using testsupport::kNilRect;

// The collisions a rig reported: (context, hull index).
typedef std::vector<std::pair<void*, int>> Calls;

// The context is the Calls vector itself, so each entry pairs that vector's address with the hull
// index.
void RecordCall(void* context, int index, ka::CollisionInfo const&)
{
    static_cast<Calls*>(context)->push_back(std::make_pair(context, index));
}

// Compares edge by edge on raw values, so a failure names the wrong edge.
void ExpectRect(ka::Rectangle const& expected, ka::Rectangle const& actual)
{
    EXPECT_EQ(expected.left.GetRaw(), actual.left.GetRaw());
    EXPECT_EQ(expected.top.GetRaw(), actual.top.GetRaw());
    EXPECT_EQ(expected.right.GetRaw(), actual.right.GetRaw());
    EXPECT_EQ(expected.bottom.GetRaw(), actual.bottom.GetRaw());
}

ka::Rectangle Rect(int left, int top, int right, int bottom)
{
    return ka::Rectangle(Fixed(left), Fixed(top), Fixed(right), Fixed(bottom));
}

// "Strike": three frames of "Box0" at (0, 0)-(10, 10), "Box1" at
// (5, -5)-(20, 5) on frames 0 and 2 only, and a "Box3" that no count reaches.
// "Block": one frame of "Box0" at (90, 30)-(110, 50). Animations stand at the
// origin, so their rectangles are world rectangles.
class CollisionRigTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        testsupport::AnimSequence strike = Sequence("Strike", 3);
        AddRect(strike, "Box0", {0, 0, 10, 10});
        // Box1 gives one rectangle per frame, with kNilRect on frame 1, which the rig treats as
        // absent there.
        strike.rects.push_back({ka::HashString("Box1"), {{5, -5, 20, 5}, kNilRect, {5, -5, 20, 5}}});
        // Box2 is never given, so counting stops before Box3.
        AddRect(strike, "Box3", {0, 0, 1, 1});
        m_pStrike.reset(Add("Strike", Description({strike}))->CreateCellAnimation());
        testsupport::AnimSequence block = Sequence("Block", 1);
        AddRect(block, "Box0", {90, 30, 110, 50});
        m_pBlock.reset(Add("Block", Description({block}))->CreateCellAnimation());
    }
    void TearDown() override
    {
        m_pStrike.reset();
        m_pBlock.reset();
        AnimFolderTest::TearDown();
    }

    ka::PhysicsEngine m_Engine{Fixed(1), 16u};
    // Declared after the engine it takes its records from.
    ka::CollisionPool m_Pool{m_Engine, 0xFFFFFFFFu, false};
    TestOwner m_Owner;
    Calls m_Calls;
    std::unique_ptr<ka::TileAnimation> m_pStrike;
    std::unique_ptr<ka::TileAnimation> m_pBlock;
};

TEST_F(CollisionRigTest, CountsNumberedRectanglesUpToTheFirstMissing)
{
    // Names are looked up across every sequence and in any order, so Box0 in one sequence and
    // Box2, Box1 in another count 3. A gap at 2 cuts the count to 2, and a start at 1 cuts it to
    // 0.
    struct Case {
        char const* label;
        std::vector<std::vector<char const*>> sequences;  // rectangle names per sequence
        char const* base;
        int count;
    } const cases[] = {
        {"0, 1 and 3", {{"Box0", "Box1", "Box3"}}, "Box", 2},
        {"no rectangles", {{}}, "Box", 0},
        {"starting at 1", {{"Box1", "Box2"}}, "Box", 0},
        {"another base name", {{"Box0"}}, "Hit", 0},
        {"spread over sequences", {{"Box0"}, {"Box2", "Box1"}}, "Box", 3},
        {"ten digits at most", {{"Box0", "Box1", "Box2", "Box3", "Box4", "Box5", "Box6", "Box7", "Box8", "Box9"}},
         "Box", 10},
    };
    // Each animation gets a file name of its own.
    int file = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<testsupport::AnimSequence> sequences;
        for (std::vector<char const*> const& names : c.sequences) {
            sequences.push_back(Sequence(("S" + std::to_string(sequences.size())).c_str(), 1));
            for (char const* name : names) {
                AddRect(sequences.back(), name, {0, 0, 4, 4});
            }
        }
        std::unique_ptr<ka::TileAnimation> animation(
            Add("Count" + std::to_string(file++), Description(sequences))->CreateCellAnimation());
        // The rig lives for one iteration, and leaving scope takes its hulls out of the pool, as
        // the empty pool after the loop shows.
        ka::CollisionRig rig;
        rig.Initialize(animation.get(), c.base, &m_Pool, &RecordCall, &m_Calls, &m_Owner);
        EXPECT_EQ(c.count, rig.GetCount());
        EXPECT_EQ(static_cast<std::uint32_t>(c.count), m_Pool.GetHullCount());
        EXPECT_TRUE(rig.IsEnabled());
        for (int i = 0; i < c.count; ++i) {
            // New hulls stay switched off until the first UpdateRig.
            EXPECT_FALSE(rig.GetHullAtIndex(i)->IsCollidable()) << i;
        }
        // An index equal to the count gives null.
        EXPECT_EQ(nullptr, rig.GetHullAtIndex(c.count));
    }
    EXPECT_EQ(0u, m_Pool.GetHullCount());
}

TEST_F(CollisionRigTest, HullsAreCentredAndSizedOnTheirRectangles)
{
    ka::CollisionRig rig;
    rig.Initialize(m_pBlock.get(), "Box", &m_Pool, &RecordCall, &m_Calls, &m_Owner);
    ASSERT_EQ(1, rig.GetCount());
    // The block's rectangle, 90, 30 to 110, 50, puts the hull at its centre 100, 40. The z of 7
    // comes from the first argument, and the half depth of 2 is half the second argument, 4.
    rig.UpdateRig(Fixed(7), Fixed(4));
    ka::RectangleHull* const hull = rig.GetHullAtIndex(0);
    ExpectRaw(V3(U(100), U(40), U(7)), hull->GetParticle()->m_vPosition);
    EXPECT_EQ(Fixed(20), hull->GetWidth());
    EXPECT_EQ(Fixed(20), hull->GetHeight());
    EXPECT_EQ(Fixed(2), hull->GetHalfDepth());
    EXPECT_TRUE(hull->IsCollidable());
    EXPECT_EQ(std::make_pair(Fixed(20), Fixed(20)), rig.GetRigWidthHeight(0));
    ExpectRect(Rect(90, 30, 110, 50), rig.GetRigExtents(0));
}

TEST_F(CollisionRigTest, HullsSwitchOffAndOnWithTheirRectangles)
{
    ka::CollisionRig rig;
    rig.Initialize(m_pStrike.get(), "Box", &m_Pool, &RecordCall, &m_Calls, &m_Owner);
    ASSERT_EQ(2, rig.GetCount());
    ka::RectangleHull* const second = rig.GetHullAtIndex(1);
    struct Step {
        std::uint16_t frame;
        bool secondOn;
    } const steps[] = {{0, true}, {1, false}, {2, true}};
    for (Step const& s : steps) {
        SCOPED_TRACE(s.frame);
        // The dirty flag is cleared first, so each check sees only this update's marking.
        second->SetProjectionDirty(false);
        m_pStrike->SetCurrentFrame(s.frame);
        rig.UpdateRig(Fixed(0), Fixed(1));
        EXPECT_TRUE(rig.GetHullAtIndex(0)->IsCollidable());
        EXPECT_EQ(s.secondOn, second->IsCollidable());
        // Only a hull placed on a rectangle is marked for projection again, while the absent frame
        // leaves it clean and switched off.
        EXPECT_EQ(s.secondOn, second->IsProjectionDirty());
    }
    // Rectangle 1 was absent on frame 1: its last rectangle stays the one of frame 0.
    ExpectRect(Rect(5, -5, 20, 5), rig.GetRigExtents(1));
}

TEST_F(CollisionRigTest, MaximaCoverEveryHull)
{
    ka::CollisionRig empty;
    EXPECT_EQ(std::make_pair(Fixed(0), Fixed(0)), empty.GetMaxWidthHeight());
    ExpectRect(ka::Rectangle(), empty.GetMaxExtents());

    ka::CollisionRig rig;
    // A null pool is accepted here.
    rig.Initialize(m_pStrike.get(), "Box", nullptr, &RecordCall, &m_Calls, &m_Owner);
    rig.UpdateRig(Fixed(0), Fixed(1));
    // The update joins Box0 (0, 0 to 10, 10) and Box1 (5, -5 to 20, 5) into 0, -5 to 20, 10. The
    // widest is Box1 at 15, and both are 10 high.
    ExpectRect(Rect(0, -5, 20, 10), rig.GetMaxExtents());
    EXPECT_EQ(std::make_pair(Fixed(15), Fixed(10)), rig.GetMaxWidthHeight());
    // Out of range reads zero.
    ExpectRect(ka::Rectangle(), rig.GetRigExtents(2));
    EXPECT_EQ(std::make_pair(Fixed(0), Fixed(0)), rig.GetRigWidthHeight(200));
}

TEST_F(CollisionRigTest, DisabledRigIgnoresUpdatesAndEnablingPlacesAtOnce)
{
    ka::CollisionRig rig;
    rig.Initialize(m_pBlock.get(), "Box", nullptr, &RecordCall, &m_Calls, &m_Owner);
    rig.UpdateRig(Fixed(0), Fixed(1));
    ka::RectangleHull* const hull = rig.GetHullAtIndex(0);
    // Disable switches the hull off at once.
    rig.Disable();
    EXPECT_FALSE(hull->IsCollidable());

    m_pBlock->SetPosition(V3(U(10), 0, 0));
    // The animation moved by 10, but the disabled rig leaves its hull at 100.
    rig.UpdateRig(Fixed(0), Fixed(1));
    ExpectRaw(V3(U(100), U(40), 0), hull->GetParticle()->m_vPosition);
    EXPECT_FALSE(hull->IsCollidable());

    // Enable places the hull at once, at 110 with z 3, and switches it on.
    rig.Enable(Fixed(3), Fixed(1));
    ExpectRaw(V3(U(110), U(40), U(3)), hull->GetParticle()->m_vPosition);
    EXPECT_TRUE(hull->IsCollidable());
}

TEST_F(CollisionRigTest, CollisionsReachTheCallbackWithTheHullIndex)
{
    ka::CollisionPool walls(m_Engine, 0xFFFFFFFFu, false);
    m_Pool.interactsWith(walls, ka::InteractionType::Notify);
    m_Engine.AddPool(&m_Pool);
    m_Engine.AddPool(&walls);
    ka::Particle wallCentre = ParticleAt(U(15), 0);
    TestOwner wallOwner;
    // The wall spans 13 to 17 and -2 to 2, so Box1 (5 to 20, -5 to 5) meets it while Box0 (0 to
    // 10) does not.
    ka::RectangleHull wall(&wallCentre, Fixed(4), Fixed(4), Fixed(), Fixed(), nullptr, &wallOwner, Fixed(10));
    walls.addHull(&wall);
    {
        ka::CollisionRig rig;
        rig.Initialize(m_pStrike.get(), "Box", &m_Pool, &RecordCall, &m_Calls, &m_Owner);
        rig.UpdateRig(Fixed(0), Fixed(10));
        m_Engine.step(1);
        // Only box 1 reaches the wall.
        EXPECT_EQ((Calls{{&m_Calls, 1}}), m_Calls);

        m_Calls.clear();
        // The info names the wall, which is none of the rig's hulls, so the rig passes nothing on.
        ka::CollisionInfo foreign(wall, true, ka::InteractionType::Notify);
        rig.OnCollision(foreign);
        EXPECT_TRUE(m_Calls.empty());
    }
    // On leaving the scope, the rig took its hulls out of the pool.
    EXPECT_EQ(0u, m_Pool.GetHullCount());
    // The wall comes out and both pools leave the engine before these locals are destroyed.
    walls.removeHull(&wall);
    m_Engine.RemovePool(&m_Pool);
    m_Engine.RemovePool(&walls);
}

}  // namespace
