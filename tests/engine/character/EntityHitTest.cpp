// Entities picked by a point through their animations: the core's agent
// container reaches the 2D layer's hit tests through the link each animation
// makes.
#include "engine/core/AgentContainer.h"
#include "engine/graphics2d/Animation.h"
#include "tests/support/AgentProbes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using agenttest::Log;
using agenttest::ProbeAgent;
using agenttest::ProbeEntity;

// An animation whose hit test answers m_bHit for any point and which neither updates nor draws, so
// only the flag decides a pick.
class FixedHitAnimation : public ka::Animation {
public:
    explicit FixedHitAnimation(bool hit) : m_bHit(hit) {}
    void Update(std::uint32_t) override {}
    void Draw() override {}
    bool HitTest(ka::Vector2 const&) const override { return m_bHit; }

    // Public so the test can flip it. The disabled, first and second entities share one instance,
    // so one change reaches all three.
    bool m_bHit;
};

TEST(EntityHitTest, FindEntityAtPointTakesTheFirstEnabledEntityWhoseAnimationIsHit)
{
    agenttest::TestScene scene;
    Log log;
    ProbeAgent owner(scene.m_Pool, "owner", log);
    ka::AgentContainer container(&owner);
    FixedHitAnimation hit(true);
    FixedHitAnimation miss(false);
    ProbeAgent* plain = new ProbeAgent(scene.m_Pool, "plain", log);
    plain->Init();
    ProbeEntity* disabled = new ProbeEntity(scene.m_Pool, "disabled", log, &hit);
    disabled->Enable(false);
    ProbeEntity* noAnimation = new ProbeEntity(scene.m_Pool, "noAnimation", log);
    ProbeEntity* missed = new ProbeEntity(scene.m_Pool, "missed", log, &miss);
    ProbeEntity* first = new ProbeEntity(scene.m_Pool, "first", log, &hit);
    ProbeEntity* second = new ProbeEntity(scene.m_Pool, "second", log, &hit);
    // The search walks the held agents in this order. It passes over the plain agent, the disabled
    // entity, the entity with no animation and the missed one before it reaches first.
    for (ka::Agent* agent : std::vector<ka::Agent*>{plain, disabled, noAnimation, missed, first, second}) {
        container.AddAgent(agent);
    }
    ka::Vector2 const point(5, 5);

    EXPECT_EQ(first, container.FindEntityAtPoint(point));
    first->Enable(false);
    EXPECT_EQ(second, container.FindEntityAtPoint(point));
    hit.m_bHit = false;
    EXPECT_EQ(nullptr, container.FindEntityAtPoint(point));
    // Deletes the heap agents while the stack animations they point at still exist.
    container.DestroyAllAgents();
}

}  // namespace
