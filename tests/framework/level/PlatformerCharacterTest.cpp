/*
 * Exercises PlatformerCharacter through the kit fixture's ProbeCharacter: default values and type
 * records, gravity force, damage with per-id protection and a fading red tint, death, facing and
 * flips, head position, the pass-through resolve handler, and the sound, marker and animation-end
 * callbacks of an update. Characters come from MakeCharacter; MakeWithState also starts the
 * character's state machine in a ProbeState, so state callbacks appear in the character's m_Log
 * alongside its own entries.
 */
#include "framework/level/PlatformerCharacter.h"

#include "engine/graphics2d/TileAnimation.h"
#include "framework/level/PlatformerCharacterState.h"
#include "tests/framework/level/KitFixture.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

// Green and blue of the damage tint; red stays at 1.
const Fixed kTint = Fixed::FromRaw(0x3333);

class PlatformerCharacterTest : public KitTest {
protected:
    // A character at (100, 200) (particle (100, 180), hull 20 x 40) in a probe state.
    ProbeCharacter& MakeWithState()
    {
        ProbeCharacter& character = MakeCharacter(V3(Fixed(100), Fixed(200)));
        // The fixture holds the state, so it lives until the test ends.
        m_pState.reset(new ProbeState(character, 1u));
        character.GetStateMachine().InitStateMachine(m_pState.get());
        return character;
    }

    std::unique_ptr<ProbeState> m_pState;
};

TEST_F(PlatformerCharacterTest, StartsWithTheDefaultsAndItsTypeRecords)
{
    ProbeCharacter& character = MakeCharacter(V3(Fixed(), Fixed()));
    EXPECT_EQ(0, character.GetGravity().x.GetRaw());
    // Default gravity has x 0 and a positive y of raw 0xcccc, a fraction below one.
    EXPECT_EQ(0xcccc, character.GetGravity().y.GetRaw());
    EXPECT_EQ(10, character.GetHealth());
    // Starts with all bits set, which differs from every damage id used in these tests.
    EXPECT_EQ(0xffffffffu, character.GetLastDamageId());
    EXPECT_EQ(kafw::Facing::eRight, character.GetFacing());
    ExpectVector(V3(Fixed(1), Fixed()), character.GetMoveDirection());
    // Head position reads (-1, -1) before any update.
    EXPECT_EQ(Fixed(-1), character.GetHeadPosition().x);
    EXPECT_EQ(Fixed(-1), character.GetHeadPosition().y);
    EXPECT_FALSE(character.IsArenaGuard());
    EXPECT_FALSE(character.IsGravityOff());
    EXPECT_TRUE(character.IsFlipWithFacing());
    // 8.0 in 16.16; the head test subtracts it above the hull.
    EXPECT_EQ(0x80000, kafw::PlatformerCharacter::s_xHeadAdjustment.GetRaw());
    EXPECT_STREQ("PlatformerCharacter", kafw::PlatformerCharacter::typeInfo.m_szName);
    EXPECT_EQ(&ka::Character::typeInfo, kafw::PlatformerCharacter::typeInfo.m_pParent);
    EXPECT_STREQ("PlatformerCharacterState", kafw::PlatformerCharacterState::typeInfo.m_szName);
    EXPECT_EQ(&ka::StateBase::typeInfo, kafw::PlatformerCharacterState::typeInfo.m_pParent);
    // The handler's object is the character itself, which the pass-through test passes back when
    // calling it.
    ka::ResolveHandler* const handler = character.GetPassthroughHandler();
    EXPECT_EQ(&character, handler->m_pObject);
}

TEST_F(PlatformerCharacterTest, GravityIsAddedOncePerUpdateUnlessSwitchedOff)
{
    // After one update the particle force holds the gravity, raw 0xcccc in y, or nothing when
    // gravity is off.
    struct Case {
        char const* label;
        bool off;
        std::int32_t forceY;
    } const cases[] = {{"on", false, 0xcccc}, {"off", true, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeCharacter& character = MakeCharacter(V3(Fixed(), Fixed()));
        character.SetGravityOff(c.off);
        character.Update(16u);
        EXPECT_EQ(0, character.GetParticle().m_vForce.x.GetRaw());
        EXPECT_EQ(c.forceY, character.GetParticle().m_vForce.y.GetRaw());
    }
}

TEST_F(PlatformerCharacterTest, OneDamageIdHurtsOnceAndTintsRedBackToWhite)
{
    ProbeCharacter& character = MakeCharacter(V3(Fixed(), Fixed()));
    ka::TileAnimation* const animation = character.GetTileAnimation();
    // The first hit with id 5 hurts, taking health from 10 to 8, and the tint shows after a
    // zero-length animation update.
    EXPECT_TRUE(character.TakeDamage(2, nullptr, 5u));
    animation->Update(0u);
    ExpectVector(V3(Fixed(1), kTint, kTint), animation->GetModulationColor());
    EXPECT_EQ(8, character.GetHealth());

    // An update of 400 lets the tint fade; the zero update after it reads plain white.
    animation->Update(400u);
    animation->Update(0u);
    ExpectVector(V3(Fixed(1), Fixed(1), Fixed(1)), animation->GetModulationColor());

    // The same id again is refused: no health lost and no fresh tint.
    EXPECT_FALSE(character.TakeDamage(2, nullptr, 5u));
    animation->Update(0u);
    EXPECT_EQ(8, character.GetHealth());
    ExpectVector(V3(Fixed(1), Fixed(1), Fixed(1)), animation->GetModulationColor());

    // A new id hurts again; no hit so far brought death, so nothing was logged.
    EXPECT_TRUE(character.TakeDamage(1, nullptr, 6u));
    EXPECT_EQ(7, character.GetHealth());
    EXPECT_TRUE(character.m_Log.empty());
}

TEST_F(PlatformerCharacterTest, AHitBeyondTheHealthLeftEndsAtZeroWithOneDeath)
{
    ProbeCharacter& character = MakeCharacter(V3(Fixed(), Fixed()));
    character.SetHealth(3);
    // Damage of 5 on 3 health stops at 0 rather than going negative, and the death is logged once.
    EXPECT_TRUE(character.TakeDamage(5, nullptr, 1u));
    EXPECT_EQ(0, character.GetHealth());
    EXPECT_EQ(std::vector<std::string>{"die"}, character.m_Log);
}

TEST_F(PlatformerCharacterTest, DeathEndsGuardingOnlyWithARunValue)
{
    struct Case {
        char const* label;
        bool run;
        bool guardAfter;
    } const cases[] = {{"with run", true, false}, {"without run", false, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeCharacter& character = MakeCharacter(V3(Fixed(), Fixed()));
        // Guard is switched on through its action key; a later run value decides whether death
        // clears it.
        EXPECT_TRUE(character.HandleAction(kafw::PlatformerCharacter::kKeyGuard, 1u));
        if (c.run) {
            EXPECT_TRUE(character.HandleAction(ka::Entity::kKeyRun, 2u));
        }
        character.Die(nullptr);
        EXPECT_EQ(c.guardAfter, character.IsArenaGuard());
    }
}

TEST_F(PlatformerCharacterTest, FacingFlipsTheAnimationOnlyOnAChangeAndWithTheFlag)
{
    // Attribute value 1 faces right and any other value left; the animation is flipped only for
    // left, and only while flip-with-facing is on.
    struct Case {
        char const* label;
        bool flipWithFacing;
        std::uint32_t facingValue;  // the level attribute
        kafw::Facing::eFacing facing;
        bool flipped;
    } const cases[] = {
        {"left", true, 0u, kafw::Facing::eLeft, true},
        {"left without flipping", false, 0u, kafw::Facing::eLeft, false},
        {"right", true, 1u, kafw::Facing::eRight, false},
        {"any other value is left", true, 7u, kafw::Facing::eLeft, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeCharacter& character = MakeCharacter(V3(Fixed(), Fixed()));
        character.SetFlipWithFacing(c.flipWithFacing);
        EXPECT_TRUE(character.HandleAction(kafw::PlatformerCharacter::kKeyFacing, c.facingValue));
        EXPECT_EQ(c.facing, character.GetFacing());
        EXPECT_EQ(c.flipped, character.GetTileAnimation()->GetHFlip());
    }

    // A repeated facing changes nothing, even a flip made meanwhile by others.
    ProbeCharacter& character = MakeCharacter(V3(Fixed(), Fixed()));
    // The flip is applied only when the facing changes, so the second eLeft leaves the manual
    // unflip in place.
    character.SetDirection(kafw::Facing::eLeft);
    character.GetTileAnimation()->SetHFlip(false);
    character.SetDirection(kafw::Facing::eLeft);
    EXPECT_FALSE(character.GetTileAnimation()->GetHFlip());
}

TEST_F(PlatformerCharacterTest, HeadIsTheHeadPointOrAboveTheHullOnTheFacingSide)
{
    // Without a head point in the playing sequence, x is the position plus or minus half the 20
    // wide hull on the facing side; kLook carries a head point, which gives (103, 150).
    struct Case {
        char const* label;
        std::uint32_t sequence;
        kafw::Facing::eFacing facing;
        Fixed x;
        Fixed y;
    } const cases[] = {
        // Position (100, 200), hull 20 x 40: 200 - 8 - 20.
        {"no point, right", kStand, kafw::Facing::eRight, Fixed(110), Fixed(172)},
        {"no point, left", kStand, kafw::Facing::eLeft, Fixed(90), Fixed(172)},
        {"head point", kLook, kafw::Facing::eRight, Fixed(103), Fixed(150)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeCharacter& character = MakeCharacter(V3(Fixed(100), Fixed(200)));
        character.SetHeadPointName(kHead);
        character.GetTileAnimation()->Play(c.sequence, 0);
        character.SetDirection(c.facing);
        character.SetFlipWithFacing(false);
        // The head position is computed in Update, using the sequence and facing set above.
        character.Update(0u);
        EXPECT_EQ(c.x, character.GetHeadPosition().x);
        EXPECT_EQ(c.y, character.GetHeadPosition().y);
    }
}

TEST_F(PlatformerCharacterTest, PassThroughPlatformsAreLandedOnFromAboveAndPassedFromBelow)
{
    // Platform top at 95; the character's hull is 40 high.
    struct Case {
        char const* label;
        char const* pool;
        Fixed feetBelowTop;
        Fixed referenceFeetBelowTop;
        bool resolved;
    } const cases[] = {
        {"standing 0.5 into it", "passthroughPlatform", Fixed::FromRaw(0x8000), Fixed(1), true},
        {"2.0 into it, came from below", "passthroughPlatform", Fixed(2), Fixed(1), false},
        {"2.0 into it, came from above", "passthroughPlatform", Fixed(2), Fixed(), true},
        {"another pool", "Other", Fixed(2), Fixed(1), true},
        {"no pool", nullptr, Fixed(2), Fixed(1), true},
    };
    // Self's y of 95 + depth - 20 with a 40 high hull puts its feet that deep below the platform
    // top, and the safe position puts them at the reference depth. A 0.5 overlap is resolved; a
    // 2.0 overlap is resolved only when the safe feet were at the top, not 1 below it; contacts
    // outside passthroughPlatform are always resolved.
    Block platform(Fixed(0), Fixed(100), Fixed(100), Fixed(10));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeCharacter& character = MakeCharacter(V3(Fixed(), Fixed()));
        Block self(Fixed(0), Fixed(95) + c.feetBelowTop - Fixed(20), Fixed(20), Fixed(40));
        self.particle.m_vSafePosition.y = Fixed(95) + c.referenceFeetBelowTop - Fixed(20);
        ka::CollisionInfo const info =
            Contact(self.hull, platform.hull, c.pool != nullptr ? Pool(c.pool) : nullptr);
        ka::ResolveHandler* const handler = character.GetPassthroughHandler();
        // Calls the handler as the collision system would, with its registered object; the result
        // says whether the contact is resolved.
        EXPECT_EQ(c.resolved, handler->m_pCallback(handler->m_pObject, info));
    }
}

TEST_F(PlatformerCharacterTest, SoundCallbackThenStateMarkerEachOncePerUpdate)
{
    ProbeCharacter& character = MakeWithState();
    character.GetTileAnimation()->Play(kLook, 0);
    character.Update(0u);
    // The update reports the sound callback first, then the state marker.
    EXPECT_EQ((std::vector<std::string>{"sound 7", "marker 9"}), character.m_Log);
    character.m_Log.clear();
    // A second update on the same frame reports neither again.
    character.Update(0u);
    EXPECT_TRUE(character.m_Log.empty());
}

TEST_F(PlatformerCharacterTest, TheAnimationsEndReachesTheCurrentState)
{
    ProbeCharacter& character = MakeWithState();
    ka::TileAnimation* const animation = character.GetTileAnimation();
    // The animation is run to its end before the character updates, and that update passes the end
    // on to the state, logged as "end".
    animation->Play(kStand, 1);
    animation->Update(1000u);
    ASSERT_TRUE(animation->IsAnimEnded());
    character.Update(0u);
    EXPECT_EQ(std::vector<std::string>{"end"}, character.m_Log);
}

}  // namespace
}  // namespace kittest
