/*
 * Checks CollisionPool, which keeps its hulls as a doubly linked list of projection records taken
 * from the engine, behind a head record. It sweeps that list to find touching pairs within the
 * pool or against a partner pool. Hulls added with addHull wait unsorted at the front until
 * projectPool sorts the list by x min, so most tests call projectPool before sweeping. ListOf
 * walks a list and checks its back links and count. PoolTest gives each test an engine with 16
 * records, a plain pool and probe hulls on particles that never move in memory. Other tests cover
 * removal and addition during a step, traces, bounding boxes, drawing and interaction lists.
 */
#include "engine/physics/CollisionPool.h"

#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/ProjectedHull.h"
#include "engine/physics/RectangleHull.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace physicstest;

// The hulls of a pool's list in order, checking on the way that every
// record's previous link points at the record before it.
std::vector<ka::AbstractHull*> ListOf(ka::CollisionPool& pool)
{
    std::vector<ka::AbstractHull*> hulls;
    // The head record is the expected back link of the first real record.
    ka::ProjectedHull* previous = pool.GetHead();
    for (ka::ProjectedHull* record = pool.GetFirst(); record != nullptr; record = record->m_pNext) {
        EXPECT_EQ(previous, record->m_pPrevious);
        hulls.push_back(record->m_pHull);
        previous = record;
    }
    // The walk must reach exactly as many records as the pool counts.
    EXPECT_EQ(hulls.size(), pool.GetHullCount());
    return hulls;
}

// A pool on an engine, with named probe hulls (extent +/- 1.0 around their
// particles) made on request.
class PoolTest : public testing::Test {
protected:
    // Deques keep earlier elements in place on push_back, so the hull's particle pointer and the
    // pool's hull pointer stay valid as more are made, whereas a vector could reallocate and leave
    // them dangling.
    NamedHull& Hull(char const* name, std::int32_t x, std::int32_t y = 0)
    {
        m_Particles.push_back(ParticleAt(x, y));
        m_Hulls.emplace_back(&m_Log, name, &m_Particles.back());
        return m_Hulls.back();
    }

    std::vector<std::string> m_Log;
    std::deque<ka::Particle> m_Particles;
    std::deque<NamedHull> m_Hulls;
    ka::PhysicsEngine m_Engine{Fixed(1), 16u};
    // Declared last, the pool is destroyed first, while the engine it returns records to and the
    // hulls it lists still exist.
    ka::CollisionPool m_Pool{m_Engine, 0xFF000000u, false};
};

TEST_F(PoolTest, AddedHullsWaitAtTheFrontUntilThePassSortsThem)
{
    NamedHull& h1 = Hull("h1", U(5));
    NamedHull& h2 = Hull("h2", U(1));
    NamedHull& h3 = Hull("h3", U(5));
    m_Pool.addHull(&h1);
    m_Pool.addHull(&h2);
    m_Pool.addHull(&h3);
    // Each addHull links its record at the front, so the list reads in reverse order of addition.
    EXPECT_EQ((std::vector<ka::AbstractHull*>{&h3, &h2, &h1}), ListOf(m_Pool));
    // The head record's x min is -32000, below any hull here, so sorting never moves a record in
    // front of it.
    EXPECT_EQ(-U(32000), m_Pool.GetHead()->m_rXMin.GetRaw());
    // h3 stands at 5 with extent 1, so its x min is 4.
    EXPECT_EQ(U(4), m_Pool.GetFirst()->m_rXMin.GetRaw());
    EXPECT_TRUE(h1.IsProjectionDirty());
    // Three of the engine's 16 records are in use.
    EXPECT_EQ(13u, m_Engine.GetFreeProjectionCount());

    m_Pool.projectPool();
    // By x min h2 leads with 0, while h3 and h1 both have 4 and keep their front-inserted order,
    // h3 before h1.
    EXPECT_EQ((std::vector<ka::AbstractHull*>{&h2, &h3, &h1}), ListOf(m_Pool));  // equal keys keep their order
    EXPECT_FALSE(h1.IsProjectionDirty());
    // After the pass every record's saved links equal its live ones, the head's included.
    for (ka::ProjectedHull* r = m_Pool.GetHead(); r != nullptr; r = r->m_pNext) {
        EXPECT_EQ(r->m_pNext, r->m_pSavedNext);
        EXPECT_EQ(r->m_pPrevious, r->m_pSavedPrevious);
    }
}

// Hand-made lists for the two sorts: keys in list order, and the order of the
// records (by their index) afterwards.
TEST(ProjectedHull, InsertionSortsAreStable)
{
    struct SortCase {
        char const* label;
        bool byY;  // y_insertion_sort on y max (descending), else insertion_sort on x min
        std::vector<int> keys;
        std::vector<int> order;
    };
    // Tracing two cases: by x min, keys 2, 1, 2, 1 on records 0 to 3 sort to records 1, 3, 0, 2,
    // with equal keys in their old order. By descending y max, keys 1, 3, 2 give records 1, 2, 0.
    SortCase const cases[] = {
        {"x: reversed", false, {3, 2, 1}, {2, 1, 0}},
        {"x: equal keys keep their order", false, {2, 1, 2, 1}, {1, 3, 0, 2}},
        {"x: sorted stays", false, {-5, 0, 7}, {0, 1, 2}},
        {"x: one record", false, {4}, {0}},
        {"x: empty", false, {}, {}},
        {"y: descending", true, {1, 3, 2}, {1, 2, 0}},
        {"y: equal keys keep their order", true, {1, 2, 1, 2}, {1, 3, 0, 2}},
    };
    for (SortCase const& c : cases) {
        SCOPED_TRACE(c.label);
        // The head gets the same x min as a pool's head record, so the x sort keeps it first.
        ka::ProjectedHull head;
        head.m_rXMin = Fixed(-32000);
        // The vector is sized once and never grown, so the links into it stay valid.
        std::vector<ka::ProjectedHull> records(c.keys.size());
        ka::ProjectedHull* previous = &head;
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].m_rXMin = Fixed(c.keys[i]);
            records[i].m_rYMax = Fixed(c.keys[i]);
            records[i].m_pPrevious = previous;
            previous->m_pNext = &records[i];
            previous = &records[i];
        }
        if (c.byY) {
            ka::y_insertion_sort(&head);
        } else {
            ka::insertion_sort(&head);
        }
        std::vector<int> order;
        previous = &head;
        for (ka::ProjectedHull* r = head.m_pNext; r != nullptr; r = r->m_pNext) {
            EXPECT_EQ(previous, r->m_pPrevious);
            // The pointer difference turns each record back into its index in the case.
            order.push_back(static_cast<int>(r - records.data()));
            previous = r;
        }
        EXPECT_EQ(c.order, order);
        // After either sort the head stays first, with no back link.
        EXPECT_EQ(nullptr, head.m_pPrevious);
    }
}

TEST(ProjectedHull, PrintListWritesEachRecordAndTheCount)
{
    ka::ProjectedHull records[2];
    records[0].m_rYMax = Fixed(5);
    // The test expects this y max to print as 0.500000.
    records[1].m_rYMax = R(0x8000);
    records[0].m_pNext = &records[1];
    // printList writes to standard output, which gtest captures here.
    testing::internal::CaptureStdout();
    ka::printList(&records[0]);
    std::string const out = testing::internal::GetCapturedStdout();
    // Node addresses vary, so only the banner and the 0x prefix are matched at the start.
    EXPECT_EQ(0u, out.find("BEGIN PRINT LIST\n\nnode: 0x"));
    EXPECT_NE(std::string::npos, out.find("\nnode max position: 5.000000\n\nnode: 0x"));
    EXPECT_NE(std::string::npos, out.find("\nnode max position: 0.500000\n\ntotal nodes: 2\nEND PRINT LIST\n\n"));
}

TEST_F(PoolTest, RemovalOutsideAStepReleasesTheRecordAtOnce)
{
    NamedHull& a = Hull("a", 0);
    NamedHull& b = Hull("b", U(10));
    NamedHull& stranger = Hull("stranger", 0);
    m_Pool.addHull(&a);
    m_Pool.addHull(&b);
    m_Pool.removeHull(&a);
    EXPECT_EQ((std::vector<ka::AbstractHull*>{&b}), ListOf(m_Pool));
    // Removing a while no step runs returns its record at once, so only b's record is in use.
    EXPECT_EQ(15u, m_Engine.GetFreeProjectionCount());
    // A hull that was never added is ignored.
    m_Pool.removeHull(&stranger);
    EXPECT_EQ(1u, m_Pool.GetHullCount());
}

// Runs an action on the first contact it is told about.
struct FirstContact {
    void OnCollision(ka::CollisionInfo const&)
    {
        if (m_Action) {
            // The member is cleared before the call so the action runs on the first contact only,
            // and the local copy keeps the callable alive while it runs.
            std::function<void()> const action = m_Action;
            m_Action = nullptr;
            action();
        }
    }
    std::function<void()> m_Action;
    // The notifier routes collisions through HullCallback to OnCollision on this object.
    ka::CollisionNotifier m_Notifier{this, &ka::HullCallback<FirstContact, &FirstContact::OnCollision>, nullptr};
};

TEST_F(PoolTest, RemovalDuringAStepKeepsTheHullUntilTheStepEnds)
{
    // The pool must be in the engine for engine.step to sweep it, here against itself.
    m_Engine.AddPool(&m_Pool);
    m_Pool.interactsWith(m_Pool, ka::InteractionType::Notify);
    NamedHull& a = Hull("a", 0);
    NamedHull& b = Hull("b", U(1));
    b.Script(true, V3(U(1), 0, 0), Fixed());
    // The removal comes from a notifier, that is, from inside the step.
    FirstContact remover{[&]() { m_Pool.removeHull(&b); }};
    a.AddNotifier(&remover.m_Notifier);
    m_Pool.addHull(&a);
    m_Pool.addHull(&b);

    m_Engine.step(2);
    EXPECT_EQ((std::vector<std::string>{"a-b", "a-b"}), m_Log);  // still tested in the second pass
    // b leaves the list and its record goes back only once the step has ended.
    EXPECT_EQ((std::vector<ka::AbstractHull*>{&a}), ListOf(m_Pool));
    EXPECT_EQ(15u, m_Engine.GetFreeProjectionCount());
}

TEST_F(PoolTest, SelfSweepTestsOverlappingPairsOnceInXOrder)
{
    // Extents [-1, 1], [1, 3], [3, 5] touch in a row; [9, 11] is apart.
    m_Pool.addHull(&Hull("far", U(10)));
    m_Pool.addHull(&Hull("h4", U(4)));
    m_Pool.addHull(&Hull("h0", 0));
    m_Pool.addHull(&Hull("h2", U(2)));
    m_Pool.projectPool();

    // An interaction of None reports nothing, even for touching hulls.
    m_Pool.collideWithSelf(ka::InteractionType::None);
    EXPECT_TRUE(m_Log.empty());
    m_Pool.collideWithSelf(ka::InteractionType::Notify);
    // Touching ends count as contact: h0 and h2 share 1, and h2 and h4 share 3. Neither h0 and h4
    // (1 against 3) nor far meet, and the names come in x order.
    EXPECT_EQ((std::vector<std::string>{"h0-h2", "h2-h4"}), m_Log);
}

TEST_F(PoolTest, OtherPoolSweepUnlinksHullsLeftBehindAndRestoresTheList)
{
    ka::CollisionPool other(m_Engine, 0u, false);
    NamedHull& a10 = Hull("a10", U(10));
    NamedHull& a20 = Hull("a20", U(20));
    m_Pool.addHull(&a10);
    m_Pool.addHull(&a20);
    std::vector<ka::AbstractHull*> otherHulls;
    for (char const* name : {"b30", "b20", "b10", "b0"}) {
        // name + 1 skips the letter, so each hull stands at the number in its name, from 30 down
        // to 0.
        NamedHull& hull = Hull(name, U(std::stoi(name + 1)));
        other.addHull(&hull);
        // Inserting at the front reverses the addition order, which is also the x order after
        // projectPool.
        otherHulls.insert(otherHulls.begin(), &hull);
    }
    m_Pool.projectPool();
    other.projectPool();

    ka::CollisionPool empty(m_Engine, 0u, false);
    // Sweeping an empty partner reports nothing, and so does the None interaction on the next
    // line.
    m_Pool.collideWithOtherPool(empty, ka::InteractionType::Notify);
    m_Pool.collideWithOtherPool(other, ka::InteractionType::None);
    EXPECT_TRUE(m_Log.empty());

    // b0 leaves the scan for a10, b10 for a20; the list is whole again after.
    m_Pool.collideWithOtherPool(other, ka::InteractionType::Notify);
    EXPECT_EQ((std::vector<std::string>{"a10-b10", "a20-b20"}), m_Log);
    // The partner's list is back in its sorted order after the sweep.
    EXPECT_EQ(otherHulls, ListOf(other));
}

TEST_F(PoolTest, YSortedSweepHoldsTheLowerHullStill)
{
    struct YSortCase {
        char const* label;
        bool ySort;
        std::int32_t upperY;  // upper box after the pass
        std::int32_t lowerY;
    };
    // Both boxes are 10 high, centred at y 10 and 18, so they overlap by 2. With y sort only the
    // upper box moves, 2 up to 8. Without it each box moves 1, to 9 and 19.
    YSortCase const cases[] = {
        {"y sort: the lower box stands", true, U(8), U(18)},
        {"no y sort: both give way", false, U(9), U(19)},
    };
    for (YSortCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::CollisionPool pool(m_Engine, 0u, c.ySort);
        pool.interactsWith(pool, ka::InteractionType::Resolve);
        ka::Particle upper = ParticleAt(0, U(10));
        ka::Particle lower = ParticleAt(0, U(18));
        TestOwner upperOwner;
        TestOwner lowerOwner;
        ka::RectangleHull upperBox(&upper, Fixed(10), Fixed(10), Fixed(), Fixed(), nullptr, &upperOwner, Fixed(1));
        ka::RectangleHull lowerBox(&lower, Fixed(10), Fixed(10), Fixed(), Fixed(), nullptr, &lowerOwner, Fixed(1));
        pool.addHull(&upperBox);
        pool.addHull(&lowerBox);

        pool.projectPool();
        pool.collide();
        EXPECT_EQ(c.upperY, upper.m_vPosition.y.GetRaw());
        EXPECT_EQ(c.lowerY, lower.m_vPosition.y.GetRaw());
        // Neither particle is left fixed after the pass.
        EXPECT_FALSE(upper.m_bFixed);
        EXPECT_FALSE(lower.m_bFixed);
        EXPECT_EQ((std::vector<ka::AbstractHull*>{&lowerBox, &upperBox}), ListOf(pool));
    }
}

TEST_F(PoolTest, YSortedSweepGivesBackTheFixedFlagsHeldAtAddition)
{
    ka::CollisionPool pool(m_Engine, 0u, true);
    pool.interactsWith(pool, ka::InteractionType::Notify);
    NamedHull& upper = Hull("upper", 0, 0);
    NamedHull& lower = Hull("lower", 0, U(1));
    // lower is fixed when it is added and upper is not.
    lower.GetParticle()->m_bFixed = true;
    pool.addHull(&upper);
    pool.addHull(&lower);
    // The flags are swapped after addition, and the pass must give back the ones held at addition,
    // not these.
    upper.GetParticle()->m_bFixed = true;
    lower.GetParticle()->m_bFixed = false;

    pool.projectPool();
    pool.collide();
    // The y-sorted pass reports the lower hull first.
    EXPECT_EQ((std::vector<std::string>{"lower-upper"}), m_Log);
    EXPECT_FALSE(upper.GetParticle()->m_bFixed);
    EXPECT_TRUE(lower.GetParticle()->m_bFixed);
}

TEST_F(PoolTest, YSortedPartnerIsSweptAgainstItsWholeChainAndRestored)
{
    ka::CollisionPool sorted(m_Engine, 0u, true);
    NamedHull& a = Hull("a", U(10));
    m_Pool.addHull(&a);
    NamedHull& left = Hull("left", 0);       // wholly left of a: unlinked
    NamedHull& low = Hull("low", U(10), U(20));   // overlaps in x, apart in y
    NamedHull& level = Hull("level", U(11));
    NamedHull& right = Hull("right", U(30));  // beyond a
    // Added right to left, the front-inserted list already reads left, low, level, right.
    for (NamedHull* hull : {&right, &level, &low, &left}) {
        sorted.addHull(hull);
    }
    m_Pool.projectPool();
    sorted.projectPool();

    m_Pool.collideWithOtherPool(sorted, ka::InteractionType::Notify);
    // Only level overlaps a in both axes (10 to 12 against 9 to 11 in x), while low lies apart at
    // y 20.
    EXPECT_EQ((std::vector<std::string>{"a-level"}), m_Log);
    // The whole chain, left included, is back in x order after the sweep.
    EXPECT_EQ((std::vector<ka::AbstractHull*>{&left, &low, &level, &right}), ListOf(sorted));
}

TEST_F(PoolTest, TraceFindsTheFirstHullInListOrderNotTheNearest)
{
    ka::Particle nearParticle = ParticleAt(U(20), 0);
    ka::Particle farParticle = ParticleAt(U(5), 0);
    ka::Particle offParticle = ParticleAt(U(25), 0);
    // These boxes are 2 wide, so near spans 19 to 21, far 4 to 6 and off 24 to 26.
    ka::RectangleHull nearBox(&nearParticle, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(2));
    ka::RectangleHull farBox(&farParticle, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(2));
    ka::RectangleHull offBox(&offParticle, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(2));
    offBox.SetCollidable(false);
    m_Pool.addHull(&nearBox);
    m_Pool.addHull(&farBox);
    m_Pool.addHull(&offBox);
    m_Pool.projectPool();

    ka::Vector3 hit;
    // Tracing from 30 to 0 passes near first, yet far is returned because it comes first in x
    // order, and it is hit on its right edge at 6.
    EXPECT_EQ(&farBox, m_Pool.Trace(V3(U(30), 0, 0), V3(0, 0, 0), hit));
    ExpectRaw(V3(U(6), 0, 0), hit);
    // Ending at 15 reaches only near.
    EXPECT_EQ(&nearBox, m_Pool.Trace(V3(U(30), 0, 0), V3(U(15), 0, 0), hit));
    EXPECT_EQ(nullptr, m_Pool.Trace(V3(U(30), 0, 0), V3(U(24), 0, 0), hit));  // only the switched-off box
    // When nothing is hit, the end point is reported.
    ExpectRaw(V3(U(24), 0, 0), hit);
    // At y 9 the line passes clear of every box, which all lie between y -1 and 1.
    EXPECT_EQ(nullptr, m_Pool.Trace(V3(0, U(9), 0), V3(U(30), U(9), 0), hit));
    ExpectRaw(V3(U(30), U(9), 0), hit);
}

TEST_F(PoolTest, CollidesWithHullAsksEveryMemberSwitchedOffOrNot)
{
    ka::Particle memberParticle = ParticleAt(0, 0);
    ka::RectangleHull member(&memberParticle, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    member.SetCollidable(false);
    m_Pool.addHull(&member);

    ka::Particle visitorParticle = ParticleAt(U(1), 0);
    ka::RectangleHull visitor(&visitorParticle, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    // The visitor at 1 spans 0 to 2 and meets the member's -1 to 1 even though the member is
    // switched off. At 5 it spans 4 to 6 and does not.
    EXPECT_TRUE(m_Pool.collidesWithHull(visitor));
    visitorParticle.m_vPosition = V3(U(5), 0, 0);
    EXPECT_FALSE(m_Pool.collidesWithHull(visitor));
}

TEST_F(PoolTest, BoundingBoxJoinsTheMembersExtents)
{
    // An empty pool gives a default Rectangle.
    EXPECT_EQ(ka::Rectangle(), m_Pool.GetBoundingBox());

    ka::Particle p1 = ParticleAt(U(2), 0x38000);  // a box from (1, 2) to (3, 5)
    ka::RectangleHull box1(&p1, Fixed(2), Fixed(3), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    m_Pool.addHull(&box1);
    EXPECT_EQ(ka::Rectangle(Fixed(1), Fixed(2), Fixed(3), Fixed(5)), m_Pool.GetBoundingBox());

    ka::Particle p2 = ParticleAt(-U(4), U(10));
    ka::RectangleHull box2(&p2, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    box2.SetCollidable(false);
    m_Pool.addHull(&box2);
    // box2 spans -5 to -3 and 9 to 11. The join takes its left of -5 and bottom of 11, and box1's
    // top of 2 and right of 3, even though box2 is switched off.
    EXPECT_EQ(ka::Rectangle(-Fixed(5), Fixed(2), Fixed(3), Fixed(11)), m_Pool.GetBoundingBox());
}

TEST_F(PoolTest, DrawsCollidableHullsInThePoolColour)
{
    ka::Particle p1 = ParticleAt(0, 0);
    ka::Particle p2 = ParticleAt(U(10), 0);
    ka::RectangleHull on(&p1, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    ka::RectangleHull off(&p2, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    off.SetCollidable(false);
    m_Pool.addHull(&on);
    m_Pool.addHull(&off);

    // Lines() reads back what Draw recorded while the recorder lives.
    DebugDrawRecorder recorder;
    m_Pool.Draw(ka::Vector2());
    // Four lines make up one rectangle, and every x at or below 1 rules out off, which spans 9 to
    // 11.
    ASSERT_EQ(4u, DebugDrawRecorder::Lines().size());
    for (DebugDrawRecorder::Line const& line : DebugDrawRecorder::Lines()) {
        ExpectRaw(V3(U(1), 0, 0), line.colour);
        EXPECT_LE(line.from.x.GetRaw(), U(1));
    }
}

TEST_F(PoolTest, ChangeInteractionSetsTheFirstEntryForThePartner)
{
    ka::CollisionPool other(m_Engine, 0u, false);
    m_Pool.interactsWith(other, ka::InteractionType::Resolve);
    m_Pool.interactsWith(other, ka::InteractionType::Resolve);
    m_Pool.changeInteraction(other, ka::InteractionType::ResolveAndNotify);
    m_Pool.changeInteraction(m_Pool, ka::InteractionType::Notify);  // not a partner
    // interactsWith appended the same partner twice, and only the first entry took the new type.
    EXPECT_EQ((std::vector<ka::CollisionPool*>{&other, &other}), m_Pool.GetPartners());
    EXPECT_EQ((std::vector<ka::InteractionType::eInteractionType>{ka::InteractionType::ResolveAndNotify,
                                                                   ka::InteractionType::Resolve}),
              m_Pool.GetInteractions());
}

TEST_F(PoolTest, HullAddedFromANotifierJoinsOnceTheSweepsAreOver)
{
    for (bool ySort : {false, true}) {
        SCOPED_TRACE(ySort ? "y-sorted partner" : "partner");
        m_Log.clear();
        // Each case gets its own engine with 8 records and its own pools, while the hulls live in
        // the fixture.
        ka::PhysicsEngine engine(Fixed(1), 8u);
        ka::CollisionPool sweeper(engine, 0u, false);
        ka::CollisionPool partner(engine, 0u, ySort);
        engine.AddPool(&sweeper);
        engine.AddPool(&partner);
        sweeper.interactsWith(partner, ka::InteractionType::Notify);
        NamedHull& a = Hull("a", U(10));
        NamedHull& b = Hull("b", U(11));
        NamedHull& late = Hull("late", U(9));
        NamedHull& farLeft = Hull("farLeft", -U(20));
        b.Script(true, V3(U(1), 0, 0), Fixed());
        // late, spanning 8 to 10, touches a and is added while the first pass runs.
        FirstContact adder{[&]() { partner.addHull(&late); }};
        a.AddNotifier(&adder.m_Notifier);
        sweeper.addHull(&a);
        partner.addHull(&b);
        partner.addHull(&farLeft);

        engine.step(2);
        // The first pass reports only a-b, and late is swept from the second pass on, ahead of b
        // in x order.
        EXPECT_EQ((std::vector<std::string>{"a-b", "a-late", "a-b"}), m_Log);
        EXPECT_EQ((std::vector<ka::AbstractHull*>{&farLeft, &late, &b}), ListOf(partner));
        // The notifier and the pools are taken out before adder, the pools and the engine leave
        // scope, because a and the other hulls outlive the loop.
        a.RemoveNotifier(&adder.m_Notifier);
        engine.RemovePool(&sweeper);
        engine.RemovePool(&partner);
    }
}

TEST_F(PoolTest, DestroyedPoolGivesEveryRecordBack)
{
    {
        ka::CollisionPool pool(m_Engine, 0u, false);
        pool.addHull(&Hull("a", 0));
        pool.addHull(&Hull("b", U(3)));
        // Two of the 16 records are in use while the pool lives, and its destructor returns them.
        EXPECT_EQ(14u, m_Engine.GetFreeProjectionCount());
    }
    EXPECT_EQ(16u, m_Engine.GetFreeProjectionCount());
}

}  // namespace
