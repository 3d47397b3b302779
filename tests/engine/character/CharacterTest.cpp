/*
 * Exercises ka::Character, which ties a tile animation to a particle and a rectangle hull in the
 * physics engine; the animation's position is the character's own. Both engines are reached
 * through the context pool set up below. Init puts the animation and the particle into their
 * engines. Each frame, PrePhysics places the particle at the centre of the current frame's
 * collider rectangle and sizes the hull, the physics step moves the particle, and PostPhysics
 * moves the animation after it, keeping the offset between them. The cases trace those positions
 * in whole numbers and check which engines hold the character across Init, Enable, Deinit,
 * replacement and destruction.
 */
#include "engine/character/Character.h"

#include "engine/core/AnimationContext.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/core/PhysicsContext.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using animfolder::AddRect;
using animfolder::Description;
using animfolder::Sequence;

using ka::Fixed;

// Takes whole numbers through Fixed(int), so V3(1, 2, 3) gives the fixed-point vector that the
// expected values below are written in.
ka::Vector3 V3(int x, int y, int z)
{
    return ka::Vector3(Fixed(x), Fixed(y), Fixed(z));
}

// Compares the raw fixed-point integer of each axis separately, so a failure names the axis and
// shows exact values rather than rounded ones.
void ExpectVector(ka::Vector3 const& expected, ka::Vector3 const& actual)
{
    EXPECT_EQ(expected.x.GetRaw(), actual.x.GetRaw());
    EXPECT_EQ(expected.y.GetRaw(), actual.y.GetRaw());
    EXPECT_EQ(expected.z.GetRaw(), actual.z.GetRaw());
}

// Shows the embedded physics parts and records the hulls it collided with.
class TestCharacter : public ka::Character {
public:
    using Character::Character;

    // Keeps the other hull of each collision in arrival order; the collision case reads the first
    // one.
    void OnCollision(ka::CollisionInfo const& info) override { m_Touched.push_back(info.m_pOther); }

    // Gives access to the protected particle and hull, so cases can read them and overwrite them
    // directly.
    ka::Particle& Particle() { return m_Particle; }
    ka::RectangleHull& Hull() { return m_CollisionHull; }

    std::vector<ka::AbstractHull*> m_Touched;
};

// A pool whose scene has an animation engine and a physics engine, and two
// animations: "Crate" with a collision rectangle (-10, -20)-(10, 0) in
// "Stand" and a smaller "Hit" one, none in "Open"; "Hero" like its "Stand"
// with a "Feet" point at (4, 6).
class CharacterTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        // Points the pool at the two contexts, so every TestCharacter built from m_Pool registers
        // with this fixture's animation and physics engines.
        m_Pool.m_uFlag = 1u;
        m_Pool.m_pAnimation = &m_AnimationContext;
        m_Pool.m_pPhysics = &m_PhysicsContext;
        testsupport::AnimSequence stand = Sequence("Stand", 1);
        AddRect(stand, "Collision", {-10, -20, 10, 0});
        AddRect(stand, "Hit", {0, 0, 4, 2});
        m_pCrate = Add("Crate", Description({stand, Sequence("Open", 1)}));
        // Crate's description already holds its own copy of stand, so only Hero's Stand gains the
        // Feet point.
        stand.points.push_back({ka::HashString("Feet"), {{4, 6}}});
        m_pHero = Add("Hero", Description({stand}));
    }

    bool InAnimationEngine(ka::Animation* animation) const { return m_AnimationEngine.HasAnimation(animation); }
    bool InPhysicsEngine(ka::Particle* particle) const
    {
        std::vector<ka::Particle*> const& listed = m_Physics.GetParticles();
        return std::find(listed.begin(), listed.end(), particle) != listed.end();
    }

    // Declared before the contexts that point at them, so the engines are built first and
    // destroyed last.
    ka::AnimationEngine m_AnimationEngine;
    ka::PhysicsEngine m_Physics{Fixed(1), 16u};
    ka::AnimationContext m_AnimationContext{&m_AnimationEngine, nullptr};
    ka::PhysicsContext m_PhysicsContext{&m_Physics, nullptr};
    ka::ContextPool m_Pool;
    ka::TileAnimData* m_pCrate = nullptr;
    ka::TileAnimData* m_pHero = nullptr;
};

TEST_F(CharacterTest, RegistersFeetOnlyWhenTheSeriesExists)
{
    struct Case {
        char const* label;
        ka::TileAnimData* data;
        std::uint32_t registration;
        ka::Vector3 drawnAt;  // where the animation's origin lands
    } const cases[] = {
        {"with Feet", m_pHero, ka::Character::kFeetPoint, V3(-4, -6, 0)},
        {"without Feet", m_pCrate, 0u, V3(0, 0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Construction alone, without Init, is enough to load the animation and choose the
        // registration.
        TestCharacter character(m_Pool, c.data);
        ka::TileAnimation* const animation = character.GetTileAnimation();
        ASSERT_NE(nullptr, animation);
        EXPECT_EQ(ka::Character::kCollisionRect, character.GetCollider());
        EXPECT_EQ(c.registration, character.GetRegistration());
        EXPECT_EQ(c.registration != 0u, animation->IsAnchorEnabled());
        ExpectVector(V3(0, 0, 0), character.GetPosition());
        // With Feet at (4, 6) registered to a position of (0, 0), the origin is drawn at (0 - 4, 0
        // - 6) = (-4, -6), so the point lands on the position; without Feet the origin sits on the
        // position.
        ExpectVector(c.drawnAt, animation->GetWorldPosition());
        ExpectVector(ka::Vector3(), character.GetVelocity());
    }
}

TEST_F(CharacterTest, HullFollowsTheCollisionRectangleAndTheAnimationFollowsTheParticle)
{
    TestCharacter character(m_Pool, m_pCrate);
    // The position is set before Init, so Init places the particle from the animation already at
    // (100, 50, 7).
    character.SetPosition(V3(100, 50, 7));
    character.Init();
    // Rectangle (90, 30)-(110, 50): the particle at its centre, the hull its size.
    ExpectVector(V3(100, 40, 7), character.Particle().m_vPosition);
    EXPECT_EQ(Fixed(20), character.Hull().GetWidth());
    EXPECT_EQ(Fixed(20), character.Hull().GetHeight());
    // The offset is the position minus the particle: (100, 50) - (100, 40) = (0, 10). PostPhysics
    // uses it to put the animation back above the particle.
    ExpectVector(V3(0, 10, 0), character.GetOffset());

    character.SetVelocity(V3(5, 0, 0));
    character.PrePhysics();
    // One step carries the particle by its velocity: 100 + 5 = 105 on x.
    m_Physics.step(1);
    ExpectVector(V3(105, 40, 7), character.Particle().m_vPosition);
    character.PostPhysics();
    // PostPhysics adds the offset back: (105, 40) + (0, 10) = (105, 50).
    ExpectVector(V3(105, 50, 7), character.GetPosition());

    // Game code moves the animation; the particle is carried along and keeps
    // its velocity.
    character.SetPosition(V3(120, 50, 7));
    character.PrePhysics();
    ExpectVector(V3(120, 40, 7), character.Particle().m_vPosition);
    ExpectVector(V3(5, 0, 0), character.GetVelocity());
}

TEST_F(CharacterTest, ColliderRectangleOfTheCurrentFrameSizesTheHull)
{
    struct Case {
        char const* label;
        char const* sequence;
        std::uint32_t collider;
        ka::Vector3 particle;
        int width;
        int height;
    } const cases[] = {
        {"collision rectangle", "Stand", ka::Character::kCollisionRect, V3(30, 30, 9), 20, 20},
        {"other collider", "Stand", ka::HashString("Hit"), V3(32, 41, 9), 4, 2},
        // No rectangle: a zero-size hull at the origin, at the animation's depth.
        {"sequence without it", "Open", ka::Character::kCollisionRect, V3(0, 0, 9), 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        TestCharacter character(m_Pool, m_pCrate);
        character.Init();
        character.SetCollider(c.collider);
        // The sequence is switched after Init and SetCollider, so PrePhysics must read the
        // collider from the frame now showing rather than the one seen at Init.
        character.GetTileAnimation()->Play(ka::HashString(c.sequence), 0);
        character.SetPosition(V3(30, 40, 9));
        character.PrePhysics();
        // At position (30, 40), Stand's collision rectangle spans (20, 20)-(40, 40), centre (30,
        // 30). Hit's {0, 0, 4, 2} spans (30, 40)-(34, 42), centre (32, 41). Open has no rectangle,
        // so the particle falls to (0, 0) and the offset is the whole position.
        ExpectVector(c.particle, character.Particle().m_vPosition);
        EXPECT_EQ(Fixed(c.width), character.Hull().GetWidth());
        EXPECT_EQ(Fixed(c.height), character.Hull().GetHeight());
        ExpectVector(V3(30, 40, 9) - c.particle, character.GetOffset());
    }
}

TEST_F(CharacterTest, VelocityOperations)
{
    struct Case {
        char const* label;
        ka::Vector3 before;
        std::function<void(ka::Character&)> operation;
        ka::Vector3 after;
    } const cases[] = {
        {"kill keeps the depth velocity", V3(3, 4, 2), [](ka::Character& c) { c.KillVelocity(); }, V3(0, 0, 2)},
        {"2D set clears the depth velocity", V3(0, 0, 5),
         [](ka::Character& c) { c.SetVelocity(ka::Vector2(Fixed(1), Fixed(1))); }, V3(1, 1, 0)},
        {"3D set", V3(7, 7, 7), [](ka::Character& c) { c.SetVelocity(V3(1, -2, 3)); }, V3(1, -2, 3)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        TestCharacter character(m_Pool, m_pCrate);
        character.Init();
        // A distinctive particle position, checked after each operation to show that the velocity
        // calls never move the particle.
        character.Particle().m_vPosition = V3(10, 20, 30);
        // The starting velocity goes in through the 3D setter before the operation under test
        // runs.
        character.SetVelocity(c.before);
        c.operation(character);
        ExpectVector(c.after, character.GetVelocity());
        ExpectVector(V3(10, 20, 30), character.Particle().m_vPosition);
    }
}

TEST_F(CharacterTest, DisabledCharacterSkipsThePhysicsHooks)
{
    TestCharacter character(m_Pool, m_pCrate);
    character.SetPosition(V3(100, 50, 7));
    character.Init();
    // Disabled after Init, so the particle keeps the (100, 40, 7) that Init gave it.
    character.Enable(false);

    character.SetPosition(V3(200, 50, 7));
    character.PrePhysics();
    ExpectVector(V3(100, 40, 7), character.Particle().m_vPosition);
    // The particle is moved by hand so that PostPhysics, if it ran, would pull the animation to
    // it; the position stays at (200, 50, 7).
    character.Particle().m_vPosition = V3(0, 0, 7);
    character.PostPhysics();
    ExpectVector(V3(200, 50, 7), character.GetPosition());
}

TEST_F(CharacterTest, EnginesHoldTheCharacterWhileInitialisedAndEnabled)
{
    TestCharacter character(m_Pool, m_pCrate);
    struct Step {
        char const* label;
        std::function<void()> action;
        bool held;
    } const steps[] = {
        {"constructed", [] {}, false},
        {"initialised", [&] { character.Init(); }, true},
        {"disabled", [&] { character.Enable(false); }, false},
        {"enabled again", [&] { character.Enable(true); }, true},
        {"deinitialised", [&] { character.Deinit(); }, false},
        {"initialised again", [&] { character.Init(); }, true},
    };
    // The steps run in order on the one character, each building on the last. Each checks that
    // both engines hold either just this character's parts or nothing.
    for (Step const& s : steps) {
        SCOPED_TRACE(s.label);
        s.action();
        EXPECT_EQ(s.held, InAnimationEngine(character.GetAnimation()));
        EXPECT_EQ(s.held, InPhysicsEngine(&character.Particle()));
        EXPECT_EQ(s.held ? 1u : 0u, m_AnimationEngine.GetAnimations().size());
        EXPECT_EQ(s.held ? 1u : 0u, m_Physics.GetParticles().size());
    }
}

TEST_F(CharacterTest, DestructionLeavesBothEngines)
{
    std::unique_ptr<TestCharacter> initialised(new TestCharacter(m_Pool, m_pCrate));
    std::unique_ptr<TestCharacter> constructed(new TestCharacter(m_Pool, m_pHero));
    initialised->Init();
    ASSERT_EQ(1u, m_AnimationEngine.GetAnimations().size());

    // Destroying a character that was never initialised leaves the other character's entries in
    // both engines untouched.
    constructed.reset();
    EXPECT_EQ(1u, m_AnimationEngine.GetAnimations().size());
    EXPECT_EQ(1u, m_Physics.GetParticles().size());
    // The initialised character is destroyed without Deinit, yet it still leaves both engines.
    initialised.reset();
    EXPECT_TRUE(m_AnimationEngine.GetAnimations().empty());
    EXPECT_TRUE(m_Physics.GetParticles().empty());
}

TEST_F(CharacterTest, ReplacedAnimationTakesTheOldOnesPlaceInTheEngine)
{
    TestCharacter character(m_Pool, m_pCrate);
    character.Init();
    // Replacing the data of an initialised character swaps the engine's entry: there is still one
    // animation, and it is the new one.
    character.InitTileAnimation(m_pHero);
    ASSERT_EQ(1u, m_AnimationEngine.GetAnimations().size());
    EXPECT_EQ(character.GetAnimation(), m_AnimationEngine.GetAnimations().front());
    character.UnloadTileAnimation();
    EXPECT_TRUE(m_AnimationEngine.GetAnimations().empty());
}

TEST_F(CharacterTest, PositionIsTheAnimationsOwn)
{
    TestCharacter character(m_Pool, m_pHero);
    character.SetPosition(V3(1, 2, 3));
    // The 2D setter changes x and y only, keeping the depth 3 set before.
    character.SetPosition(ka::Vector2(Fixed(4), Fixed(5)));
    ExpectVector(V3(4, 5, 3), character.GetPosition());
    character.SetDepth(Fixed(9));
    EXPECT_EQ(Fixed(9), character.GetDepth());
    ExpectVector(V3(4, 5, 9), character.GetTileAnimation()->GetPosition());
    // The position reference is the tile animation's own position object, not a copy.
    EXPECT_EQ(&character.GetTileAnimation()->GetPosition(), &character.GetPositionReference());
}

TEST_F(CharacterTest, SetCollidableMarksProjectionsOnlyWhenSwitchingOn)
{
    struct Case {
        char const* label;
        bool before;
        bool on;
        bool dirty;
    } const cases[] = {
        {"off to on", false, true, true},
        {"on to on", true, true, false},
        {"on to off", true, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        TestCharacter character(m_Pool, m_pCrate);
        character.Init();
        character.Hull().SetCollidable(c.before);
        // The flag is cleared first, so the value read afterwards comes only from SetCollidable.
        character.Hull().SetProjectionDirty(false);
        character.SetCollidable(c.on);
        EXPECT_EQ(c.on, character.Hull().IsCollidable());
        EXPECT_EQ(c.on, character.IsCollidable());
        EXPECT_EQ(c.dirty, character.Hull().IsProjectionDirty());
    }
}

TEST_F(CharacterTest, CollisionsOfTheHullReachOnCollision)
{
    ka::CollisionPool mine(m_Physics, 0xFFFFFFFFu, false);
    ka::CollisionPool theirs(m_Physics, 0xFFFFFFFFu, false);
    // Only mine is told of contacts with theirs, so first, whose hull is in mine, receives
    // OnCollision.
    mine.interactsWith(theirs, ka::InteractionType::Notify);
    m_Physics.AddPool(&mine);
    m_Physics.AddPool(&theirs);
    TestCharacter first(m_Pool, m_pCrate);
    TestCharacter second(m_Pool, m_pCrate);
    first.Init();
    // Second at (5, 0) overlaps first's 20-wide rectangle at the origin, so one step finds the
    // contact.
    second.SetPosition(V3(5, 0, 0));
    second.Init();
    mine.addHull(first.GetCollisionHull());
    theirs.addHull(second.GetCollisionHull());

    m_Physics.step(1);
    ASSERT_FALSE(first.m_Touched.empty());
    EXPECT_EQ(second.GetCollisionHull(), first.m_Touched.front());
    // The hulls and pools leave the engine while the characters and pools still exist.
    mine.removeHull(first.GetCollisionHull());
    theirs.removeHull(second.GetCollisionHull());
    m_Physics.RemovePool(&mine);
    m_Physics.RemovePool(&theirs);
}

TEST_F(CharacterTest, WithoutDataKeepsItsOwnPosition)
{
    TestCharacter character(m_Pool, nullptr);
    EXPECT_EQ(nullptr, character.GetAnimation());
    character.SetPosition(V3(5, 6, 7));
    character.Init();
    EXPECT_TRUE(m_AnimationEngine.GetAnimations().empty());
    EXPECT_TRUE(InPhysicsEngine(&character.Particle()));
    // With no animation the particle gets only the depth 7, sits at (0, 0) and has a zero-size
    // hull, as for a sequence without a collider rectangle.
    ExpectVector(V3(0, 0, 7), character.Particle().m_vPosition);
    EXPECT_EQ(Fixed(0), character.Hull().GetWidth());
    // PostPhysics leaves the position the character was given, (5, 6, 7), rather than moving it to
    // the particle.
    character.PostPhysics();
    ExpectVector(V3(5, 6, 7), character.GetPosition());
}

TEST(CharacterTypeTest, RecordNamesTheClassAndChainsToEntity)
{
    // The type record holds the class name, the hash of that name, and a pointer to Entity's
    // record as its parent.
    EXPECT_STREQ("Character", ka::Character::typeInfo.m_szName);
    EXPECT_EQ(ka::HashString("Character"), ka::Character::typeInfo.m_uHash);
    EXPECT_EQ(&ka::Entity::typeInfo, ka::Character::typeInfo.m_pParent);
}

}  // namespace
