// Test helpers of the level kit (platformer characters, detectors, movers): a
// context pool with an animation engine, a physics engine and the pools
// "passthroughPlatform", "Platform", "Ladder" and "Other", and an animation
// "Hero" whose collision rectangle is (-10, -40)-(10, 0) in both sequences;
// "Look" also has a "Head" point at (3, -50) and, on frame 0, a sound
// callback 7 and a state marker 9.
#pragma once

#include "engine/core/AnimationContext.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/core/PhysicsContext.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "framework/level/PlatformerCharacter.h"
#include "framework/level/PlatformerCharacterState.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kittest {

typedef ka::Fixed Fixed;

constexpr std::uint32_t kStand = ka::HashString("Stand");
constexpr std::uint32_t kLook = ka::HashString("Look");
constexpr std::uint32_t kHead = ka::HashString("Head");

inline ka::Vector3 V3(Fixed x, Fixed y, Fixed z = Fixed())
{
    return ka::Vector3(x, y, z);
}

inline void ExpectVector(ka::Vector3 const& expected, ka::Vector3 const& actual)
{
    EXPECT_EQ(expected.x.GetRaw(), actual.x.GetRaw());
    EXPECT_EQ(expected.y.GetRaw(), actual.y.GetRaw());
    EXPECT_EQ(expected.z.GetRaw(), actual.z.GetRaw());
}

// Records what its states and hooks hear, one line each.
class ProbeCharacter : public kafw::PlatformerCharacter {
public:
    using PlatformerCharacter::PlatformerCharacter;

    void Die(ka::RTTIBase* killer) override
    {
        m_Log.push_back("die");
        PlatformerCharacter::Die(killer);
    }

    std::vector<std::string> m_Log;
};

class ProbeState : public kafw::PlatformerCharacterState {
public:
    ProbeState(ProbeCharacter& owner, std::uint32_t id) : PlatformerCharacterState(owner, id), m_Owner(owner) {}

    void OnAnimEnd() override { m_Owner.m_Log.push_back("end"); }
    void OnStateMarker(std::uint32_t value) override { m_Owner.m_Log.push_back("marker " + std::to_string(value)); }
    void OnSoundCallback(std::uint32_t value) override { m_Owner.m_Log.push_back("sound " + std::to_string(value)); }

private:
    ProbeCharacter& m_Owner;
};

// A fixed hull of the given size centred on its own particle, for contacts
// and rays.
struct Block {
    Block(Fixed x, Fixed y, Fixed width, Fixed height)
    {
        particle.m_vPosition = V3(x, y);
        particle.m_vPreviousPosition = particle.m_vPosition;
        particle.m_vSafePosition = particle.m_vPosition;
        particle.m_bFixed = true;
        hull.Initialize(&particle, width, height, Fixed(), Fixed(), nullptr, nullptr, Fixed(1000));
    }
    ka::Particle particle;
    ka::RectangleHull hull;
};

class KitTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new character of "Hero" at position, initialised.
    ProbeCharacter& MakeCharacter(ka::Vector3 const& position);
    ka::CollisionPool* Pool(char const* name) const { return m_pPools->GetPool(ka::HashString(name)); }
    // A contact record of self with other in otherPool, normal as given.
    static ka::CollisionInfo Contact(ka::AbstractHull& self, ka::AbstractHull& other, ka::CollisionPool* otherPool,
                                     Fixed normalX = Fixed(), Fixed normalY = Fixed());

    ka::AnimationEngine m_AnimationEngine;
    ka::PhysicsEngine m_Physics{Fixed(1), 16u};
    std::unique_ptr<ka::CollisionPoolMap> m_pPools;
    ka::AnimationContext m_AnimationContext{&m_AnimationEngine, nullptr};
    ka::PhysicsContext m_PhysicsContext{&m_Physics, nullptr};
    ka::ContextPool m_Pool;
    ka::TileAnimData* m_pHero = nullptr;
    std::vector<std::unique_ptr<ProbeCharacter>> m_Characters;
};

}  // namespace kittest
