/*
 * Exercises PhysicsEngine: its stock of projection records, and the order in which a step
 * integrates particles and then runs each collision pass. It also covers how additions and
 * removals made during a step are deferred, how global force and acceleration are applied, when
 * debug drawing happens, and a determinism check over a small scene. A constraint whose resolve()
 * runs a scripted callback gives a hook inside each pass. NamedHull logs projections and contacts
 * into a shared vector that is compared with an expected sequence. Outside a step the engine
 * changes its lists at once; changes made inside a step wait for it to end.
 */
#include "engine/physics/PhysicsEngine.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/Prealloc.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/SpringConstraint.h"
#include "engine/physics/StickConstraint.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AssertRecorder.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace physicstest;

TEST(Prealloc, HandsOutTheLastBlockFirstAndTakesBlocksBack)
{
    // Two blocks in stock; Take hands them out until none are left.
    ka::Prealloc<int> stock(2u);
    EXPECT_EQ(2u, stock.GetCount());
    int* const first = stock.Take();
    int* const second = stock.Take();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    // Both blocks are out, so Take returns null.
    EXPECT_EQ(nullptr, stock.Take());

    stock.Give(first);
    // A null Give is ignored: the count below stays at two.
    stock.Give(nullptr);
    stock.Give(second);
    EXPECT_EQ(2u, stock.GetCount());
    // Blocks come back last-given first, since second was given after first.
    EXPECT_EQ(second, stock.Take());
    EXPECT_EQ(first, stock.Take());
    stock.Give(first);
    stock.Give(second);
    // With both blocks back, Grow adds one more, making three.
    stock.Grow(1u);
    EXPECT_EQ(3u, stock.GetCount());
}

TEST(PhysicsEngine, StartsEmptyWithItsProjectionStockFilled)
{
    // A time step of 2 gives a squared step of 4. Damping starts at the value the Particle tests
    // use for no damping. A capacity of at least 2000 shows the particle list is reserved before
    // anything is added.
    ka::PhysicsEngine engine(Fixed(2), 825u);
    EXPECT_EQ(U(4), engine.GetTimeStepSquared().GetRaw());
    EXPECT_EQ(U(1), engine.GetDamping().GetRaw());
    EXPECT_EQ(825u, engine.GetFreeProjectionCount());
    EXPECT_TRUE(engine.GetParticles().empty());
    EXPECT_GE(engine.GetParticles().capacity(), 2000u);
    EXPECT_TRUE(engine.GetConstraints().empty());
    EXPECT_TRUE(engine.GetPools().empty());
    EXPECT_FALSE(engine.IsInStep());
    EXPECT_FALSE(engine.IsDebugDraw());
    EXPECT_EQ(nullptr, engine.GetHeightMap());
}

// A constraint that runs a callback in every pass (so from inside a step) and
// logs the pass.
class StageConstraint : public ka::AbstractConstraint {
public:
    // resolve does nothing but count passes and run m_Action, so a test can act from inside a
    // pass.
    StageConstraint(ka::Particle& a, ka::Particle& b) : AbstractConstraint(a, b, Fixed()) {}
    void resolve() override
    {
        ++m_iResolves;
        if (m_Action) {
            m_Action();
        }
    }
    std::function<void()> m_Action;
    int m_iResolves = 0;
};

TEST(PhysicsEngine, StepIntegratesThenRunsEachPassInOrder)
{
    std::vector<std::string> log;
    ka::PhysicsEngine engine(Fixed(1), 8u);
    // The second argument is the pool's debug colour, as the drawing tests below show.
    ka::CollisionPool walls(engine, 0xFFFFFFFFu, false);
    ka::CollisionPool props(engine, 0xFFFFFFFFu, false);
    engine.AddPool(&walls);
    engine.AddPool(&props);
    // Only walls interacts with walls, so the only contact ever reported is w1-w2; prop is
    // projected in each pass but never paired.
    walls.interactsWith(walls, ka::InteractionType::Notify);

    ka::Particle mover = MovingParticle(V3(0, 0, 0), V3(U(1), 0, 0));
    ka::Particle p1 = ParticleAt(0, 0);
    ka::Particle p2 = ParticleAt(U(1), 0);
    ka::Particle p3 = ParticleAt(U(50), 0);
    // Both safe positions start at -9, so after the step the values show which hull had its safe
    // position refreshed.
    p3.m_vSafePosition = V3(-U(9), 0, 0);
    p1.m_vSafePosition = V3(-U(9), 0, 0);
    NamedHull w1(&log, "w1", &p1);
    NamedHull w2(&log, "w2", &p2);
    NamedHull prop(&log, "prop", &p3);
    w2.Script(true, V3(U(1), 0, 0), Fixed());  // w1 and w2 touch
    walls.addHull(&w1);
    walls.addHull(&w2);
    props.addHull(&prop);
    for (NamedHull* hull : {&w1, &w2, &prop}) {
        hull->m_bLogUpdates = true;
    }
    engine.AddParticle(&mover);

    StageConstraint constraint(mover, mover);
    constraint.m_Action = [&]() {
        // Flags are cleared before constraints; integration came before every pass.
        log.push_back("constraint resolved=" + std::to_string(w1.IsResolved()) + " x=" +
                      std::to_string(mover.m_vPosition.x.ToInt()));
    };
    engine.AddConstraint(&constraint);

    // Two passes. Each runs the constraint, then projects every hull, then reports contacts. The
    // expected log projects w2 before w1 in the first pass and after it in the second.
    engine.step(2);
    std::vector<std::string> const expected = {
        "constraint resolved=0 x=1", "project w2", "project w1", "project prop", "w1-w2",
        "constraint resolved=0 x=1", "project w1", "project w2", "project prop", "w1-w2",
    };
    EXPECT_EQ(expected, log);
    EXPECT_TRUE(w1.IsResolved());
    ExpectRaw(V3(-U(9), 0, 0), p1.m_vSafePosition);  // touched: keeps its safe position
    ExpectRaw(V3(U(50), 0, 0), p3.m_vSafePosition);  // touched nothing
    EXPECT_FALSE(engine.IsInStep());
}

TEST(PhysicsEngine, StepZeroIntegratesWithoutAnyPass)
{
    std::vector<std::string> log;
    ka::PhysicsEngine engine(Fixed(1), 4u);
    ka::CollisionPool pool(engine, 0xFFFFFFFFu, false);
    engine.AddPool(&pool);
    ka::Particle mover = MovingParticle(V3(0, 0, 0), V3(U(1), 0, 0));
    mover.m_vSafePosition = V3(-U(9), 0, 0);
    NamedHull hull(&log, "hull", &mover);
    pool.addHull(&hull);
    hull.m_bLogUpdates = true;
    engine.AddParticle(&mover);
    StageConstraint constraint(mover, mover);
    engine.AddConstraint(&constraint);

    // With zero passes the particles still integrate, so mover advances one unit. No constraint
    // resolves, no hull projects, and the safe position stays at -9.
    engine.step(0);
    ExpectRaw(V3(U(1), 0, 0), mover.m_vPosition);
    ExpectRaw(V3(-U(9), 0, 0), mover.m_vSafePosition);
    EXPECT_EQ(0, constraint.m_iResolves);
    EXPECT_TRUE(log.empty());
}

// Null handed to any queue, inside a step or outside it, is refused with an
// assertion; the steps that follow run as if it had never been asked.
TEST(PhysicsEngine, NullObjectsAreRefusedAndNeverReachAStep)
{
    // Collects assertion failures while the test keeps running, so each refused null can be
    // counted.
    testsupport::AssertRecorder asserts;
    ka::PhysicsEngine engine(Fixed(1), 4u);
    ka::CollisionPool pool(engine, 0xFFFFFFFFu, false);
    engine.AddPool(&pool);
    ka::Particle mover = MovingParticle(V3(0, 0, 0), V3(U(1), 0, 0));
    engine.AddParticle(&mover);
    std::function<void()> const nulls[] = {
        [&] { engine.AddParticle(nullptr); },    [&] { engine.RemoveParticle(nullptr); },
        [&] { engine.AddConstraint(nullptr); },  [&] { engine.RemoveConstraint(nullptr); },
        [&] { engine.AddPool(nullptr); },        [&] { engine.RemovePool(nullptr); },
        [&] { pool.addHull(nullptr); },
    };
    StageConstraint during(mover, mover);
    for (bool inStep : {false, true}) {
        for (std::function<void()> const& queueNull : nulls) {
            SCOPED_TRACE(inStep ? "in a step" : "outside a step");
            std::size_t const failures = asserts.Failures().size();
            // Inside a step the null is handed over from a constraint's resolve; during is then
            // removed so it never counts in the final constraint list.
            if (inStep) {
                during.m_Action = queueNull;
                engine.AddConstraint(&during);
                engine.step(1);
                engine.RemoveConstraint(&during);
            } else {
                queueNull();
            }
            // This extra step would apply anything still queued, so the counts below prove nothing
            // was queued.
            engine.step(1);
            // Exactly one assertion per refused null.
            EXPECT_EQ(failures + 1, asserts.Failures().size());
            EXPECT_EQ(1u, engine.GetParticles().size());
            EXPECT_EQ(1u, engine.GetPools().size());
            EXPECT_EQ(0u, engine.GetConstraints().size());
        }
    }
}

TEST(PhysicsEngine, GlobalVectorsReachParticlesOnlyWhenTheyHaveXOrY)
{
    struct GlobalCase {
        char const* label;
        ka::Vector3 force;
        ka::Vector3 acceleration;
        std::int32_t inverseMass;
        ka::Vector3 moved;  // displacement of a particle at rest after step(0)
        ka::Vector3 forceLeft;
        ka::Vector3 accelerationLeft;
    };
    // An inverse mass of raw 0x8000 is one half, so force (1, 0, 0) moves a resting particle by
    // 0x8000 and (2, 0, 4) moves it by (1, 0, 2). Acceleration is added unscaled. A vector with
    // only z is neither applied nor cleared.
    GlobalCase const cases[] = {
        {"force scaled by inverse mass", V3(U(1), 0, 0), V3(0, 0, 0), 0x8000, V3(0x8000, 0, 0), V3(0, 0, 0),
         V3(0, 0, 0)},
        {"force with only z stays pending", V3(0, 0, U(5)), V3(0, 0, 0), U(1), V3(0, 0, 0), V3(0, 0, U(5)),
         V3(0, 0, 0)},
        {"z goes along with x", V3(U(2), 0, U(4)), V3(0, 0, 0), 0x8000, V3(U(1), 0, U(2)), V3(0, 0, 0),
         V3(0, 0, 0)},
        {"acceleration unscaled", V3(0, 0, 0), V3(0, U(2), 0), 0x8000, V3(0, U(2), 0), V3(0, 0, 0), V3(0, 0, 0)},
        {"acceleration with only z stays pending", V3(0, 0, 0), V3(0, 0, U(3)), U(1), V3(0, 0, 0), V3(0, 0, 0),
         V3(0, 0, U(3))},
        {"both add up", V3(U(1), 0, 0), V3(0, U(1), 0), U(1), V3(U(1), U(1), 0), V3(0, 0, 0), V3(0, 0, 0)},
    };
    for (GlobalCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::PhysicsEngine engine(Fixed(1), 1u);
        ka::Particle particle;
        particle.m_rInverseMass = R(c.inverseMass);
        engine.AddParticle(&particle);
        engine.AddGlobalForce(c.force);
        engine.AddGlobalAcceleration(c.acceleration);
        // step(0) still integrates, so the global vectors act without any collision pass.
        engine.step(0);
        ExpectRaw(c.moved, particle.m_vPosition);
        ExpectRaw(c.forceLeft, engine.GetGlobalForce());
        ExpectRaw(c.accelerationLeft, engine.GetGlobalAcceleration());
    }
}

// An engine with one constraint whose passes run a scripted action.
class EngineQueues : public testing::Test {
protected:
    // Added outside a step, so the constraint is listed at once and every step runs its resolve.
    EngineQueues() : m_Constraint(m_Spare, m_Spare) { m_Engine.AddConstraint(&m_Constraint); }

    // One step of one pass: action runs once, inside it.
    void StepWith(std::function<void()> action)
    {
        m_Constraint.m_Action = action;
        m_Engine.step(1);
        // Cleared so that later steps in the same test run no leftover callback.
        m_Constraint.m_Action = nullptr;
    }

    ka::PhysicsEngine m_Engine{Fixed(1), 4u};
    ka::Particle m_Spare;
    StageConstraint m_Constraint;
    ka::Particle m_P1, m_P2, m_P3;
};

TEST_F(EngineQueues, AdditionsDuringAStepEnterReversedWhenItEnds)
{
    std::size_t listedDuringStep = 99;
    StepWith([&]() {
        m_Engine.AddParticle(&m_P1);
        m_Engine.AddParticle(&m_P2);
        m_Engine.AddParticle(&m_P3);
        m_Engine.ProcessAllocation();  // waits for the end of the step
        listedDuringStep = m_Engine.GetParticles().size();
    });
    // Nothing is listed while the step runs; the three queued particles appear when it ends, last
    // added first.
    EXPECT_EQ(0u, listedDuringStep);
    EXPECT_EQ((std::vector<ka::Particle*>{&m_P3, &m_P2, &m_P1}), m_Engine.GetParticles());

    ka::PhysicsEngine outside(Fixed(1), 1u);
    outside.AddParticle(&m_P1);
    outside.AddParticle(&m_P2);
    outside.AddParticle(&m_P3);
    // Outside a step, additions are listed at once and in call order.
    EXPECT_EQ((std::vector<ka::Particle*>{&m_P1, &m_P2, &m_P3}), outside.GetParticles());
}

TEST_F(EngineQueues, RemovalThenAdditionInOneStepListsOnceAtTheEnd)
{
    m_Engine.AddParticle(&m_P1);
    m_Engine.AddParticle(&m_P2);
    StepWith([&]() {
        // Both the removal and the re-addition are deferred, so P1 ends up listed once, after P2,
        // rather than keeping its old place.
        m_Engine.RemoveParticle(&m_P1);
        m_Engine.AddParticle(&m_P1);
    });
    EXPECT_EQ((std::vector<ka::Particle*>{&m_P2, &m_P1}), m_Engine.GetParticles());

    m_Engine.RemoveParticle(&m_P3);  // not listed: nothing changes
    EXPECT_EQ((std::vector<ka::Particle*>{&m_P2, &m_P1}), m_Engine.GetParticles());
}

TEST_F(EngineQueues, AddingTwiceInAStepQueuesOnceButAListedParticleIsListedAgain)
{
    StepWith([&]() {
        m_Engine.AddParticle(&m_P1);
        // The second add of the same particle during a step is dropped from the queue.
        m_Engine.AddParticle(&m_P1);
    });
    EXPECT_EQ((std::vector<ka::Particle*>{&m_P1}), m_Engine.GetParticles());

    // Outside a step there is no such check: the already listed P1 is appended again.
    m_Engine.AddParticle(&m_P1);
    EXPECT_EQ((std::vector<ka::Particle*>{&m_P1, &m_P1}), m_Engine.GetParticles());
    // Listed twice, it is integrated twice per step.
    m_P1 = MovingParticle(V3(0, 0, 0), V3(U(1), 0, 0));
    m_Engine.step(0);
    // Each of the two updates adds the one-unit displacement, taking x from 0 to 1 and then from 1
    // to 2.
    ExpectRaw(V3(U(2), 0, 0), m_P1.m_vPosition);
}

TEST_F(EngineQueues, ConstraintsAndPoolsQueueLikeParticles)
{
    StageConstraint second(m_Spare, m_Spare);
    StageConstraint third(m_Spare, m_Spare);
    // Colour 0 and no hulls: these pools serve only to test the queues.
    ka::CollisionPool a(m_Engine, 0u, false);
    ka::CollisionPool b(m_Engine, 0u, false);
    StepWith([&]() {
        m_Engine.AddConstraint(&second);
        m_Engine.AddConstraint(&third);
        m_Engine.RemoveConstraint(&m_Constraint);
        m_Engine.AddPool(&a);
        m_Engine.AddPool(&b);
        // The removal of m_Constraint and the pool additions are still pending while the step
        // runs.
        EXPECT_EQ(1u, m_Engine.GetConstraints().size());
        EXPECT_TRUE(m_Engine.GetPools().empty());
    });
    // After the step m_Constraint is gone, and the additions are listed in reverse, as particles
    // are.
    EXPECT_EQ((std::vector<ka::AbstractConstraint*>{&third, &second}), m_Engine.GetConstraints());
    EXPECT_EQ((std::vector<ka::CollisionPool*>{&b, &a}), m_Engine.GetPools());

    // Outside a step each removal takes effect at once.
    m_Engine.RemovePool(&b);
    m_Engine.RemovePool(&a);
    EXPECT_TRUE(m_Engine.GetPools().empty());
}

// Debug drawing depends on the platform's cheats flag, the engine's switch and
// the "Draw Physics" setting.
class EngineDrawing : public testsupport::DeviceTest {
protected:
    // Everything is added outside a step, so all of it is listed when a test starts.
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_Engine.AddPool(&m_Pool);
        m_Pool.addHull(&m_Box);
        m_Engine.AddParticle(&m_Particle);
        m_Engine.AddConstraint(&m_Stick);
    }
    void TearDown() override
    {
        // The draw cases create their own Settings registry, so it is destroyed here before the
        // device is torn down.
        ka::Settings::Destroy();
        DeviceTest::TearDown();
    }

    ka::PhysicsEngine m_Engine{Fixed(1), 4u};
    // The packed colour 0xFF000000 draws the box outline in red.
    ka::CollisionPool m_Pool{m_Engine, 0xFF000000u, false};
    ka::Particle m_Particle = ParticleAt(U(3), U(4));
    ka::Particle m_Other = ParticleAt(U(5), U(4));
    ka::RectangleHull m_Box{&m_Particle, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1)};
    // m_Other is joined by the stick but never added to the engine, so only m_Particle draws a
    // point.
    ka::StickConstraint m_Stick{m_Particle, m_Other};
};

TEST_F(EngineDrawing, DrawsOnlyWithCheatsAndASwitchOrTheSetting)
{
    enum Setting { kNoRegistry, kOff, kOn };
    struct DrawCase {
        char const* label;
        bool cheats;
        bool debugSwitch;
        Setting setting;
        bool drawnPlain;       // Draw()
        bool drawnWithOffset;  // Draw(offset)
    };
    // Draw() needs cheats and the engine switch. Draw(offset) needs cheats and either the switch
    // or the setting turned on. With no registry, the setting counts as off.
    DrawCase const cases[] = {
        {"cheats off", false, true, kOn, false, false},
        {"switch on", true, true, kOff, true, true},
        {"setting only", true, false, kOn, false, true},
        {"neither", true, false, kOff, false, false},
        {"no settings registry", true, false, kNoRegistry, false, false},
    };
    for (DrawCase const& c : cases) {
        SCOPED_TRACE(c.label);
        PlatformControl::SetCheatsEnabled(c.cheats);
        m_Engine.SetDebugDraw(c.debugSwitch);
        // Each case starts without a registry; only the cases that have a setting register "Draw
        // Physics".
        ka::Settings::Destroy();
        if (c.setting != kNoRegistry) {
            ka::Settings::Create();
            ka::Settings::s_pSettings->RegisterBool("Draw Physics", c.setting == kOn, "Physics");
        }
        DebugDrawRecorder recorder;
        m_Engine.Draw();
        EXPECT_EQ(c.drawnPlain, !DebugDrawRecorder::Points().empty());
        // Cleared so that the second check sees only what Draw(offset) recorded.
        DebugDrawRecorder::Points().clear();
        m_Engine.Draw(ka::Vector2());
        EXPECT_EQ(c.drawnWithOffset, !DebugDrawRecorder::Points().empty());
    }
}

TEST_F(EngineDrawing, DrawsPoolsParticlesAndConstraintsInTheirColours)
{
    PlatformControl::SetCheatsEnabled(true);
    m_Engine.SetDebugDraw(true);
    DebugDrawRecorder recorder;
    m_Engine.Draw();

    std::vector<DebugDrawRecorder::Line> const& lines = DebugDrawRecorder::Lines();
    ASSERT_EQ(5u, lines.size());  // the box's outline, then the stick
    for (int i = 0; i < 4; ++i) {
        ExpectRaw(V3(U(1), 0, 0), lines[i].colour);  // the pool's red
    }
    ExpectRaw(V3(0, U(1), 0), lines[4].colour);  // constraints: 0x00FF00
    ExpectRaw(V3(U(3), U(4), 0), lines[4].from);
    ExpectRaw(V3(U(5), U(4), 0), lines[4].to);
    // A single point, because m_Other is not in the engine.
    ASSERT_EQ(1u, DebugDrawRecorder::Points().size());
    ExpectRaw(V3(0x8080, 0, 0x8080), DebugDrawRecorder::Points()[0].colour);  // particles: 0x800080
    ExpectRaw(V3(U(3), U(4), 0), DebugDrawRecorder::Points()[0].at);
}

// A small scene under gravity: boxes and circles, two of them on a spring,
// falling into a floor and a polygon wall, and onto each other.
std::uint32_t HashOfSmallScene(int steps)
{
    ka::PhysicsEngine engine(Fixed(1), 825u);
    ka::CollisionPoolMap map(engine);
    std::uint32_t const walls = ka::HashString("Walls");
    std::uint32_t const actors = ka::HashString("Actors");
    map.AddDefinition("Walls", 0xFFFFFFFFu, false);
    map.AddDefinition("Actors", 0xFFFFFFFFu, true);
    map.SetInteraction(actors, walls, ka::InteractionType::ResolveAndNotify);
    map.SetInteraction(actors, actors, ka::InteractionType::Resolve);

    // A deque keeps each element's address fixed while more are pushed, and the hulls, pools and
    // engine keep pointers to these elements.
    std::deque<ka::Particle> particles;
    std::deque<TestOwner> owners;
    std::deque<ka::RectangleHull> boxes;
    std::deque<ka::CircleHull> circles;
    particles.push_back(ParticleAt(U(50), U(100)));  // the floor
    // The floor is fixed and never added to the engine, so it takes part only through the Walls
    // pool; the wall below is set up the same way.
    particles.back().m_bFixed = true;
    boxes.emplace_back(&particles.back(), Fixed(120), Fixed(10), Fixed(), Fixed(1), nullptr, nullptr, Fixed(256));
    map.GetPool(walls)->addHull(&boxes.back());
    particles.push_back(ParticleAt(U(60), U(80)));  // a wall
    particles.back().m_bFixed = true;
    ka::PolyHull wall(&particles.back(), {V2(-U(4), -U(6)), V2(U(4), -U(2)), V2(U(4), U(6)), V2(-U(4), U(6))},
                      Fixed(), Fixed(1), nullptr, nullptr, Fixed(256));
    map.GetPool(walls)->addHull(&wall);

    std::vector<ka::Particle*> moving;
    for (int i = 0; i < 8; ++i) {
        // Eight actors spread along x at three heights, with starting x displacements from -4 *
        // 0x4000 to 3 * 0x4000 raw, that is from -1 to 0.75 units.
        particles.push_back(MovingParticle(V3(U(10 + 11 * i), U(20 + 7 * (i % 3)), 0), V3((i - 4) * 0x4000, 0, 0)));
        owners.emplace_back();
        // Even indices get boxes and odd ones circles, each with its own owner.
        if (i % 2 == 0) {
            boxes.emplace_back(&particles.back(), Fixed(8), Fixed(6), R(0x4000), R(0x8000), nullptr, &owners.back(),
                               Fixed(2));
            map.GetPool(actors)->addHull(&boxes.back());
        } else {
            circles.emplace_back(&particles.back(), Fixed(4), R(0x6000), R(0x8000), nullptr, &owners.back(),
                                 Fixed(2));
            map.GetPool(actors)->addHull(&circles.back());
        }
        engine.AddParticle(&particles.back());
        moving.push_back(&particles.back());
    }
    // The spring joins a box, moving[2], to a circle, moving[3].
    ka::SpringConstraint spring(*moving[2], *moving[3], R(0x4000), Fixed(12));
    engine.AddConstraint(&spring);

    for (int i = 0; i < steps; ++i) {
        // The step that applies a global acceleration also consumes it, so gravity is added again
        // before each step.
        engine.AddGlobalAcceleration(V3(0, 0x4000, 0));
        engine.step(2);
    }
    std::uint32_t hash = 2166136261u;  // FNV-1a over the raw coordinates
    for (ka::Particle const* particle : moving) {
        for (Fixed const& value : {particle->m_vPosition.x, particle->m_vPosition.y, particle->m_vPosition.z}) {
            hash = (hash ^ static_cast<std::uint32_t>(value.GetRaw())) * 16777619u;
        }
    }
    return hash;
}

TEST(PhysicsEngine, SmallSceneStepsToTheSameHash)
{
    // A deliberate change of the arithmetic changes this one constant.
    std::uint32_t const kExpected = 0x6914da64u;
    // The scene is built and stepped a second time below; equal hashes show the result depends
    // only on the scene.
    std::uint32_t const hash = HashOfSmallScene(90);
    // Printed so that after a deliberate change the new constant can be read from the output.
    std::printf("small scene hash: 0x%08x\n", static_cast<unsigned int>(hash));
    EXPECT_EQ(kExpected, hash);
    EXPECT_EQ(hash, HashOfSmallScene(90));
}

class EngineStock : public testsupport::DeviceTest {
};

TEST_F(EngineStock, MoreHullsThanProjectionRecordsStillJoinTheirPool)
{
    // Only two projection records for three hulls.
    ka::PhysicsEngine engine(Fixed(1), 2u);
    ka::Particle particles[3] = {ParticleAt(0, 0), ParticleAt(U(10), 0), ParticleAt(U(20), 0)};
    {
        ka::CollisionPool pool(engine, 0u, false);
        engine.AddPool(&pool);
        ka::RectangleHull a(&particles[0], Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
        ka::RectangleHull b(&particles[1], Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
        ka::RectangleHull c(&particles[2], Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
        pool.addHull(&a);
        pool.addHull(&b);
        // No warning while records are still available.
        EXPECT_TRUE(PlatformControl::GetDebugLines().empty());
        // The third hull finds the stock empty; it still joins its pool, and one debug line warns
        // about it.
        pool.addHull(&c);
        EXPECT_EQ(3u, pool.GetHullCount());
        EXPECT_EQ(0u, engine.GetFreeProjectionCount());
        std::vector<std::string> const lines = PlatformControl::GetDebugLines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find("projection records are in use"));

        engine.step(1);
        // After a step the pool's list runs a, then b, then c.
        EXPECT_EQ(&a, pool.GetFirst()->m_pHull);
        EXPECT_EQ(&c, pool.GetFirst()->m_pNext->m_pNext->m_pHull);
        // Removing the pool before it goes out of scope hands its records back.
        engine.RemovePool(&pool);
    }
    // Three free records: the one made for c stays in the stock with the first two.
    EXPECT_EQ(3u, engine.GetFreeProjectionCount());
}

}  // namespace
