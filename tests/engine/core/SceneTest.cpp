/*
 * Checks the base scene's type record and its default accessors, its pause and input-lock flags,
 * and how a context pool hands back its scene and the engines of its contexts. BareScene exercises
 * the base class with no pool attached. TestScene carries a pool whose typed scene lookup is tried
 * against the scene's own class, a base class and an unrelated class.
 */
#include "engine/core/AgentContext.h"
#include "engine/core/AgentEngine.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/core/Scene.h"
#include "tests/support/AgentProbes.h"

#include <gtest/gtest.h>

namespace {

TEST(Scene, BaseHasItsTypeRecordAndNoPoolContextsOrFactories)
{
    agenttest::BareScene scene;
    EXPECT_EQ(ka::HashString("Scene"), ka::Scene::typeInfo.m_uHash);
    // The parent link lets type checks walk from Scene up to the RTTIBase root record.
    EXPECT_EQ(&ka::RTTIBase::typeInfo, ka::Scene::typeInfo.m_pParent);
    EXPECT_STREQ("Scene", scene.GetTypeInfo()->m_szName);
    EXPECT_EQ(nullptr, scene.GetContextPool());
    EXPECT_EQ(nullptr, scene.GetAgentContext());
    EXPECT_EQ(nullptr, scene.GetAnimationContext());
    EXPECT_EQ(nullptr, scene.GetPhysicsContext());
    EXPECT_EQ(nullptr, scene.GetAgentFactoryManagerPtr());
}

TEST(Scene, PauseAndInputLockAreIndependentFlagsClearWhenNew)
{
    agenttest::BareScene scene;
    ka::Scene& base = scene;
    EXPECT_FALSE(base.IsPaused());
    EXPECT_FALSE(base.IsInputLocked());

    base.Pause();
    EXPECT_TRUE(base.IsPaused());
    EXPECT_FALSE(base.IsInputLocked());
    base.LockInput();
    base.Resume();
    EXPECT_FALSE(base.IsPaused());
    EXPECT_TRUE(base.IsInputLocked());
    base.Pause();
    base.UnlockInput();
    EXPECT_TRUE(base.IsPaused());
    EXPECT_FALSE(base.IsInputLocked());

    // The lifecycle calls of the base change neither flag.
    base.Enter();
    base.Update(50);
    base.Play();
    base.Leave();
    EXPECT_TRUE(base.IsPaused());
    EXPECT_FALSE(base.IsInputLocked());
}

TEST(ContextPool, GivesTheSceneOnlyAsAClassItIs)
{
    agenttest::TestScene scene;
    ka::ContextPool& pool = scene.m_Pool;
    EXPECT_EQ(&scene, pool.GetScene<agenttest::TestScene>());
    EXPECT_EQ(&scene, pool.GetScene<ka::Scene>());
    // OtherScene is not a class the scene is, so the typed lookup gives null instead of a pointer
    // cast to the wrong class.
    EXPECT_EQ(nullptr, pool.GetScene<agenttest::OtherScene>());

    ka::ContextPool empty;
    // A pool built on its own has no scene, so even the base-class lookup gives null.
    EXPECT_EQ(nullptr, empty.GetScene<ka::Scene>());
}

TEST(ContextPool, ReadsMissingContextsAsNullEngines)
{
    ka::ContextPool pool;
    EXPECT_EQ(nullptr, pool.GetAnimationEngine());
    EXPECT_EQ(nullptr, pool.GetSecondAnimationEngine());
    EXPECT_EQ(nullptr, pool.GetAnimDataMap());
    EXPECT_EQ(nullptr, pool.GetPhysicsEngine());
    EXPECT_EQ(nullptr, pool.GetCollisionPoolMap());
    EXPECT_EQ(nullptr, pool.GetAgentEngine());

    ka::AgentEngine engine;
    // The context is aggregate-initialised with its engine pointer. Once the pool points at it,
    // GetAgentEngine reads the engine through it, while the other contexts stay missing.
    ka::AgentContext agents = {&engine};
    pool.m_pAgents = &agents;
    EXPECT_EQ(&engine, pool.GetAgentEngine());
}

}  // namespace
