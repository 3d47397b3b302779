/*
 * Builds the level-kit fixture. SetUp fills the collision pool map, wires the animation and
 * physics contexts into the context pool, and registers the "Hero" animation. MakeCharacter then
 * builds characters against that pool, and TearDown releases them before the pool map.
 */
#include "tests/framework/level/KitFixture.h"

namespace kittest {

void KitTest::SetUp()
{
    AnimFolderTest::SetUp();
    // The map is built on m_Physics and must exist before m_PhysicsContext points at it below.
    m_pPools.reset(new ka::CollisionPoolMap(m_Physics));
    for (char const* name : {"passthroughPlatform", "Platform", "Ladder", "Other"}) {
        m_pPools->AddDefinition(name, 0xffffffffu, false);
    }
    m_PhysicsContext.m_pPools = m_pPools.get();
    m_Pool.m_uFlag = 1u;
    m_Pool.m_pAnimation = &m_AnimationContext;
    m_Pool.m_pPhysics = &m_PhysicsContext;

    testsupport::AnimSequence stand = animfolder::Sequence("Stand", 2);
    animfolder::AddRect(stand, "Collision", {-10, -40, 10, 0});
    testsupport::AnimSequence look = animfolder::Sequence("Look", 2);
    animfolder::AddRect(look, "Collision", {-10, -40, 10, 0});
    look.points.push_back({kHead, {{3, -50}, {3, -50}}});
    look.callbacks.push_back({kafw::PlatformerCharacter::kSoundCallback, {7u, 0u}});
    look.callbacks.push_back({kafw::PlatformerCharacter::kStateCallback, {9u, 0u}});
    m_pHero = Add("Hero", animfolder::Description({stand, look}));
}

void KitTest::TearDown()
{
    // Characters are cleared before the pool map is reset, so none outlives the pools it was set
    // up with.
    m_Characters.clear();
    m_pPools.reset();
    AnimFolderTest::TearDown();
}

ProbeCharacter& KitTest::MakeCharacter(ka::Vector3 const& position)
{
    // m_Characters owns each character on the heap, so the returned reference stays valid as the
    // vector grows, until TearDown.
    m_Characters.emplace_back(new ProbeCharacter(m_Pool, m_pHero));
    ProbeCharacter& character = *m_Characters.back();
    character.SetPosition(position);
    // The position is set before Init, so Init starts from it.
    character.Init();
    return character;
}

ka::CollisionInfo KitTest::Contact(ka::AbstractHull& self, ka::AbstractHull& other, ka::CollisionPool* otherPool,
                                   Fixed normalX, Fixed normalY)
{
    ka::CollisionInfo info(self, true, ka::InteractionType::ResolveAndNotify);
    info.m_pSelf = &self;
    info.m_pOther = &other;
    info.m_pOtherPool = otherPool;
    // V3 defaults z to zero, so the normal lies in the x-y plane.
    info.m_vNormal = V3(normalX, normalY);
    return info;
}

}  // namespace kittest
