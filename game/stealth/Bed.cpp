/*
 * Implements a bed that is a plain character rather than an interactable. It holds the first
 * "Idle" frame, turns by orientation, flashes when highlighted and plays a scare with an alert
 * bubble. Update and OnCollision do nothing, so only Highlight, PlayScare and PlayWeakScare change
 * its look. Enable and disable add and remove its hull in the "Bed" pool.
 */
#include "game/stealth/Bed.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthPools.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

static_assert(Bed::kPoolBed == ka::HashString("Bed"), "pool name");

struct Turn {
    std::uint32_t orientation;
    int degrees;
};

// Left has no entry, so a left-facing bed keeps its rotation; Down, for example, sets 90 degrees.
Turn const kTurns[] = {{kOrientationRight, -180}, {kOrientationDown, 90}, {kOrientationUp, -90}};

}  // namespace

KA_DEFINE_TYPE_INFO(Bed, ka::Character);

Bed::Bed(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data), m_AlertAnim(pool, "A1_EnemyAlerts", OverlayAnimation::kWorld)
{
    SetRegistration(kOriginPoint);
    HoldFirstFrame(GetTileAnimation(), ka::HashString("Idle"));
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
}

Bed::~Bed() = default;

void Bed::Init()
{
    ka::Character::Init();
    m_Particle.m_bFixed = true;
    if (ka::TileAnimation* const alert = m_AlertAnim.Get()) {
        ka::Vector3 const at = GetPosition();
        // The bubble is placed once, 15 units above the bed at depth 12, using the position at
        // Init; a bed moved later leaves the bubble where it was.
        alert->SetPosition(ka::Vector3(at.x, at.y - Fixed(15), at.z));
        alert->SetDepth(Fixed(12));
    }
}

void Bed::Update(std::uint32_t) {}

bool Bed::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key != kKeyOrientation) {
        return ka::Entity::HandleAction(key, value);
    }
    for (Turn const& turn : kTurns) {
        if (turn.orientation == value && GetTileAnimation() != nullptr) {
            GetTileAnimation()->SetZRotation(Fixed(turn.degrees));
        }
    }
    return true;
}

void Bed::OnCollision(ka::CollisionInfo const&) {}

void Bed::Highlight()
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->m_bLooping = true;
        animation->Play(ka::HashString("Flash"), 0);
    }
}

void Bed::PlayScare()
{
    Scare(ka::HashString("PlayerSpotted"));
}

void Bed::PlayWeakScare()
{
    Scare(ka::HashString("SmallScream"));
}

void Bed::Scare(std::uint32_t bubble)
{
    if (ka::TileAnimation* const alert = m_AlertAnim.Get()) {
        // The bubble shows only the first frame of the chosen sequence.
        HoldFirstFrame(alert, bubble);
        alert->SetVisible(true);
    }
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        // Looping is turned off so "Scare" plays once, replacing any looping "Flash" started by
        // Highlight.
        animation->m_bLooping = false;
        animation->Play(ka::HashString("Scare"), 0);
    }
}

void Bed::EnableImpl()
{
    ka::Character::EnableImpl();
    // Adds the hull to the "Bed" pool named by kPoolBed; DisableImpl removes it from the same
    // pool.
    AddHullToPool(GetContextPool(), kPoolBed, GetCollisionHull());
    SetCollidable(true);
}

void Bed::DisableImpl()
{
    ka::Character::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolBed, GetCollisionHull());
    SetCollidable(false);
}

}  // namespace game
