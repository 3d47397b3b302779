/*
 * Checks CollisionPoolMap, which defines named collision pools inside a PhysicsEngine, finds them
 * again by the hash of their name, records interactions between them and hands them back on
 * Destroy. Every test builds an engine and a map over it and gets its pools from AddDefinition.
 * One test runs engine.step to show that a pair listed both ways is tested from each side. The
 * last test calls Destroy from a constraint inside the step, where it must be refused with a debug
 * line. It then calls Destroy outside the step, where every pool and its projection records go
 * back to the engine.
 */
#include "engine/physics/CollisionPoolMap.h"

#include "engine/core/HashString.h"
#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace physicstest;

// GetPool and SetInteraction take these hashes, which match the names passed to AddDefinition.
std::uint32_t const kWalls = ka::HashString("Walls");
std::uint32_t const kEnemies = ka::HashString("Enemies");

TEST(CollisionPoolMap, DefinesOnePoolPerNameInTheEngineInDefinitionOrder)
{
    ka::PhysicsEngine engine(Fixed(1), 4u);
    ka::CollisionPoolMap map(engine);
    ka::CollisionPool* const walls = map.AddDefinition("Walls", 0xFF0000FFu, false);
    ka::CollisionPool* const enemies = map.AddDefinition("Enemies", 0x00FF00FFu, true);
    ASSERT_NE(nullptr, walls);
    ASSERT_NE(nullptr, enemies);
    // The repeat returns the first pool unchanged, so the new colour and y-sort flag are dropped,
    // as the next two checks show.
    EXPECT_EQ(walls, map.AddDefinition("Walls", 0x0000FFFFu, true));  // kept as first defined
    EXPECT_EQ(0xFF0000FFu, walls->GetColour());
    EXPECT_FALSE(walls->IsYSorted());
    EXPECT_TRUE(enemies->IsYSorted());

    EXPECT_EQ(walls, map.GetPool(kWalls));
    EXPECT_EQ(enemies, map.GetPool(kEnemies));
    // An unknown name gives null, and looking it up creates no pool.
    EXPECT_EQ(nullptr, map.GetPool(ka::HashString("Pickups")));
    // Only two pools reached the engine, so the repeated definition added none.
    EXPECT_EQ((std::vector<ka::CollisionPool*>{walls, enemies}), engine.GetPools());
}

TEST(CollisionPoolMap, InteractionsAreListedOnTheFirstPoolOnly)
{
    ka::PhysicsEngine engine(Fixed(1), 4u);
    ka::CollisionPoolMap map(engine);
    ka::CollisionPool* const walls = map.AddDefinition("Walls", 0u, false);
    ka::CollisionPool* const enemies = map.AddDefinition("Enemies", 0u, false);

    // Each call appends one partner and type to the first named pool, in call order, so enemies
    // lists walls and then itself.
    map.SetInteraction(kEnemies, kWalls, ka::InteractionType::Resolve);
    map.SetInteraction(kEnemies, kEnemies, ka::InteractionType::Notify);
    // A pair naming an undefined pool is skipped on both sides, so walls ends with no partners.
    map.SetInteraction(kWalls, ka::HashString("Pickups"), ka::InteractionType::Resolve);
    map.SetInteraction(ka::HashString("Pickups"), kWalls, ka::InteractionType::Resolve);
    EXPECT_EQ((std::vector<ka::CollisionPool*>{walls, enemies}), enemies->GetPartners());
    EXPECT_EQ((std::vector<ka::InteractionType::eInteractionType>{ka::InteractionType::Resolve,
                                                                   ka::InteractionType::Notify}),
              enemies->GetInteractions());
    EXPECT_TRUE(walls->GetPartners().empty());
}

TEST(CollisionPoolMap, BothWaysTestsEachPairTwicePerPassOnceWithEachFirst)
{
    std::vector<std::string> log;
    ka::PhysicsEngine engine(Fixed(1), 4u);
    ka::CollisionPoolMap map(engine);
    ka::CollisionPool* const walls = map.AddDefinition("Walls", 0u, false);
    ka::CollisionPool* const enemies = map.AddDefinition("Enemies", 0u, false);
    ka::Particle wallParticle = ParticleAt(0, 0);
    // The particles stand one apart, so the two probe hulls overlap.
    ka::Particle enemyParticle = ParticleAt(U(1), 0);
    NamedHull wall(&log, "wall", &wallParticle);
    NamedHull enemy(&log, "enemy", &enemyParticle);
    walls->addHull(&wall);
    enemies->addHull(&enemy);

    // With both directions listed, the pair is tested once from each pool's own list, and the log
    // puts the testing pool's hull first.
    map.SetInteraction(kWalls, kEnemies, ka::InteractionType::Resolve);
    map.SetInteraction(kEnemies, kWalls, ka::InteractionType::Notify);
    engine.step(1);
    EXPECT_EQ((std::vector<std::string>{"wall-enemy", "enemy-wall"}), log);
    // The map and its pools are declared before these hulls and so outlive them, which is why the
    // hulls are taken out first.
    walls->removeHull(&wall);
    enemies->removeHull(&enemy);
}

class CollisionPoolMapDestroy : public testsupport::DeviceTest {
};

// Runs a callback from inside the engine's step.
class InStep : public ka::AbstractConstraint {
public:
    // Both ends are the same particle, and the constraint only serves to have resolve called
    // during engine.step.
    InStep(ka::Particle& particle, void (*action)(void*), void* data)
        : AbstractConstraint(particle, particle, Fixed()), m_pAction(action), m_pData(data)
    {
    }
    void resolve() override { m_pAction(m_pData); }

private:
    // Called with m_pData each time the engine resolves this constraint.
    void (*m_pAction)(void*);
    void* m_pData;
};

TEST_F(CollisionPoolMapDestroy, HandsEveryPoolBackToTheEngineOnlyOutsideAStep)
{
    ka::PhysicsEngine engine(Fixed(1), 4u);
    ka::CollisionPoolMap map(engine);
    ka::Particle particle;
    ka::Particle other = ParticleAt(U(10), 0);
    std::vector<std::string> log;
    NamedHull a(&log, "a", &particle);
    NamedHull b(&log, "b", &other);
    map.AddDefinition("Walls", 0u, false)->addHull(&a);
    map.AddDefinition("Enemies", 0u, false)->addHull(&b);
    // One of the engine's four records is in use per hull.
    EXPECT_EQ(2u, engine.GetFreeProjectionCount());

    // The lambda captures nothing, so it converts to the action pointer, and the map arrives
    // through the context.
    InStep destroyer(particle, [](void* data) { static_cast<ka::CollisionPoolMap*>(data)->Destroy(); }, &map);
    engine.AddConstraint(&destroyer);
    engine.step(1);
    // Destroy inside the step leaves both pools in the map and the engine and logs one line.
    EXPECT_EQ(2u, map.GetPoolCount());
    EXPECT_EQ(2u, engine.GetPools().size());
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("during a physics step"));
    // destroyer is declared after the engine and is destroyed first, so it leaves the engine here.
    engine.RemoveConstraint(&destroyer);

    // Outside a step Destroy empties the map and the engine's pool list and returns both hulls'
    // records, which brings the free count back to 4.
    map.Destroy();
    EXPECT_EQ(0u, map.GetPoolCount());
    EXPECT_TRUE(engine.GetPools().empty());
    EXPECT_EQ(nullptr, map.GetPool(kWalls));
    EXPECT_EQ(4u, engine.GetFreeProjectionCount());
}

}  // namespace
