/*
 * Tests kafw::Volume created both by VolumeFactory and by its constructors, against a scroller
 * scene whose physics is set up before each test. Build turns attribute pairs into an AgentEntry
 * at (100, 50) and hands ownership of the factory's result to the test. Membership is checked two
 * ways: InEngine looks for the volume's particle in the physics engine, and Hulls counts hulls in
 * a collision pool. The checks follow pool changes, Enable, manual adds and removes, and deletion.
 * The last test checks SpawnPointFactory ids and its refusal of an entry without a scene.
 */
#include "framework/level/Volume.h"

#include "engine/core/AttributeList.h"
#include "engine/physics/CollisionPool.h"
#include "framework/level/SpawnPoint.h"
#include "framework/level/SpawnPointFactory.h"
#include "framework/level/VolumeFactory.h"
#include "tests/framework/level/LevelSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace leveltest {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
using testsupport::LevelTextWriter;

class VolumeTest : public LevelSceneTest {
protected:
    void SetUp() override
    {
        LevelSceneTest::SetUp();
        TestScrollerScene& scene = Make();
        // Must come before any Build, because a factory volume is expected to be in the physics
        // engine and its pool as soon as it is created.
        scene.SetupPhysics();
    }

    // A volume built by the factory from an entry at (100, 50) with these attributes.
    std::unique_ptr<kafw::Volume> Build(std::vector<ka::KeyValuePair> const& pairs)
    {
        // The attribute count comes from pairs.size(), and the AttributeList at the next step uses
        // that same count, so an empty vector gives a count of 0 whatever data() returns.
        ka::AgentEntry entry{kafw::VolumeFactory::kElementTypeId, 0u, static_cast<std::uint32_t>(pairs.size()),
                             ka::Vector3(Fixed(100), Fixed(50), Fixed()), m_pScene.get(), nullptr};
        kafw::VolumeFactory factory;
        ka::Agent* const agent = factory.CreateAgent(&entry, nullptr, ka::AttributeList(pairs.data(), entry.m_uAttributeCount));
        // The test owns the volume, and resetting the pointer is how the tests delete it and check
        // that it leaves its pool and engine.
        return std::unique_ptr<kafw::Volume>(ka::dynamic_downcast<kafw::Volume>(agent));
    }

    bool InEngine(kafw::Volume const& volume)
    {
        std::vector<ka::Particle*> const& particles = m_pScene->GetPhysicsEngine().GetParticles();
        // Membership is by identity: the address of this volume's particle must appear in the
        // engine's list.
        return std::find(particles.begin(), particles.end(), &volume.GetParticle()) != particles.end();
    }

    // The pool id must be one the fixture scene defines, because GetPool's result is used without
    // a check.
    std::uint32_t Hulls(std::uint32_t pool) { return m_pScene->GetCollisionPoolMap().GetPool(pool)->GetHullCount(); }
};

TEST_F(VolumeTest, AFactoryVolumeEntersItsPoolWithItsSize)
{
    // Width 64, height 32, the trigger pool and a fixed flag of 1 should come back as a 64 by 32
    // fixed particle with one hull in kPoolTrigger.
    std::unique_ptr<kafw::Volume> volume = Build({{kafw::Volume::kKeyWidth, 64u}, {kafw::Volume::kKeyHeight, 32u},
                                                  {kafw::Volume::kKeyPool, kPoolTrigger},
                                                  {kafw::Volume::kKeyFixed, 1u}});
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetWidth(), Fixed(64));
    EXPECT_EQ(volume->GetHeight(), Fixed(32));
    EXPECT_EQ(volume->GetPosition(), ka::Vector3(Fixed(100), Fixed(50), Fixed()));
    EXPECT_EQ(volume->GetParticle().m_vPosition, volume->GetPosition());
    EXPECT_TRUE(volume->GetParticle().m_bFixed);
    EXPECT_TRUE(volume->IsInitialised());
    EXPECT_TRUE(volume->IsInPhysics());
    EXPECT_TRUE(InEngine(*volume));
    EXPECT_EQ(Hulls(kPoolTrigger), 1u);
    EXPECT_EQ(volume->GetHull().GetOwner(), volume.get());
    EXPECT_EQ(volume->GetHull().GetElasticity(), Fixed(1));

    // A pool change moves the hull; disabling leaves both engine and pool.
    volume->HandleAction(kafw::Volume::kKeyPool, kPoolOther);
    EXPECT_EQ(Hulls(kPoolTrigger), 0u);
    EXPECT_EQ(Hulls(kPoolOther), 1u);
    // Enable(true) puts the hull back in kPoolOther, the pool set by the last action, not the one
    // from the attributes.
    volume->Enable(false);
    EXPECT_EQ(Hulls(kPoolOther), 0u);
    EXPECT_FALSE(InEngine(*volume));
    volume->Enable(true);
    EXPECT_EQ(Hulls(kPoolOther), 1u);
    volume.reset();
    EXPECT_EQ(Hulls(kPoolOther), 0u) << "a deleted volume leaves its pool";
    // The particle list is empty once the only volume is deleted.
    EXPECT_TRUE(m_pScene->GetPhysicsEngine().GetParticles().empty());
}

TEST_F(VolumeTest, PoolZeroMeansTheEngineButNoPool)
{
    // With no attributes, the volume gets pool 0 and a width of 1, and is still in the physics
    // engine.
    std::unique_ptr<kafw::Volume> volume = Build({});
    EXPECT_TRUE(InEngine(*volume));
    EXPECT_EQ(Hulls(kPoolTrigger) + Hulls(kPoolOther), 0u);
    EXPECT_EQ(volume->GetWidth(), Fixed(1));

    kafw::Volume manual(*m_pScene->GetContextPool(), 0u);
    manual.AddToPhysicsEngineManually();
    EXPECT_FALSE(manual.IsInPhysics());
    // The third argument makes another volume the hull's owner. With a non-zero pool, the manual
    // add and remove move the hull in and out of kPoolTrigger.
    kafw::Volume owned(*m_pScene->GetContextPool(), kPoolTrigger, volume.get());
    EXPECT_EQ(owned.GetHull().GetOwner(), volume.get());
    owned.AddToPhysicsEngineManually();
    EXPECT_EQ(Hulls(kPoolTrigger), 1u);
    owned.RemoveFromPhysicsEngineManually();
    EXPECT_EQ(Hulls(kPoolTrigger), 0u);
}

TEST_F(VolumeTest, AVolumeLeftInTheAgentEngineGoesBeforeItsPool)
{
    std::unique_ptr<kafw::Volume> volume = Build({{kafw::Volume::kKeyPool, kPoolTrigger}});
    // Ownership passes to the agent engine. Resetting the scene then tears it down with the volume
    // still inside, and the test passes only if that teardown runs cleanly.
    m_pScene->GetAgentEngine().AddAgent(volume.release());
    EXPECT_EQ(Hulls(kPoolTrigger), 1u);
    m_pScene.reset();
}

TEST_F(VolumeTest, MovingKeepsTheVelocityAndStayingPutMovesNothing)
{
    kafw::Volume volume(*m_pScene->GetContextPool(), 0u);
    EXPECT_FALSE(volume.GetParticle().m_bMoved);
    // Moving to the current position, which is zero, leaves m_bMoved false.
    volume.SetPosition(ka::Vector3());
    EXPECT_FALSE(volume.GetParticle().m_bMoved);
    volume.SetPosition(ka::Vector3(Fixed(5), Fixed(-3), Fixed()));
    EXPECT_TRUE(volume.GetParticle().m_bMoved);
    // The previous position is set equal to the new one, so the move leaves no displacement
    // between the two.
    EXPECT_EQ(volume.GetParticle().m_vPreviousPosition, volume.GetParticle().m_vPosition);
}

TEST_F(VolumeTest, SpawnPointsTakeTheirIdOrKeepZero)
{
    kafw::SpawnPointFactory factory;
    EXPECT_EQ(factory.GetElementTypeId(), ka::HashString("SpawnPoint"));
    EXPECT_EQ(kafw::VolumeFactory().GetElementTypeId(), ka::HashString("Volume"));
    struct Case {
        std::vector<ka::KeyValuePair> pairs;
        std::uint32_t id;
    };
    // No spawn id attribute gives an id of 0. kKeySpawnId 7 gives 7.
    std::vector<Case> const cases = {{{}, 0u}, {{{kafw::SpawnPoint::kKeySpawnId, 7u}}, 7u}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        ka::AgentEntry entry{factory.GetElementTypeId(), 0u, static_cast<std::uint32_t>(c.pairs.size()),
                             ka::Vector3(Fixed(3), Fixed(4), Fixed()), m_pScene.get(), nullptr};
        std::unique_ptr<ka::Agent> agent(factory.CreateAgent(&entry, nullptr, ka::AttributeList(c.pairs.data(), entry.m_uAttributeCount)));
        kafw::SpawnPoint* const spawn = ka::dynamic_downcast<kafw::SpawnPoint>(agent.get());
        ASSERT_NE(spawn, nullptr);
        EXPECT_EQ(spawn->GetSpawnId(), c.id);
        EXPECT_EQ(spawn->GetPosition(), ka::Vector3(Fixed(3), Fixed(4), Fixed()));
    }
    ka::AgentEntry orphan{factory.GetElementTypeId(), 0u, 0u, ka::Vector3(), nullptr, nullptr};
    // An entry whose scene pointer is null makes the factory return null instead of an agent.
    EXPECT_EQ(factory.CreateAgent(&orphan, nullptr, ka::AttributeList()), nullptr);
}

}  // namespace
}  // namespace leveltest
