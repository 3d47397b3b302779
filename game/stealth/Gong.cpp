/*
 * Drives a gong prop through two prop states that read the gong's art suffix. The idle state holds
 * a still frame; the activated state plays the sequence and the sound, then fires the activation
 * event that the enemies and the fear meter hear. An orientation value from level data picks the
 * suffix and flips from a table. A spitball re-enters the activated state directly, and enabling
 * adds the hull to a "Gong" pool on top of the base's pools.
 */
#include "game/stealth/Gong.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthPools.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kPoolGong = 0x7c85e530u;
static_assert(kPoolGong == ka::HashString("Gong"), "pool name");

struct GongLook {
    std::uint32_t orientation;
    char const* suffix;
    bool hFlip;
    bool vFlip;
};

// One row per orientation. Orientations that share a suffix differ only in flips: down-right, for
// example, reuses the "_D" art mirrored horizontally.
GongLook const kLooks[] = {
    {kOrientationDown, "_H", false, false},     {kOrientationUp, "_H", false, true},
    {kOrientationLeft, "_V", false, false},     {kOrientationRight, "_V", true, false},
    {kOrientationDownLeft, "_D", false, false}, {kOrientationDownRight, "_D", true, false},
    {kOrientationUpLeft, "_D", false, true},    {kOrientationUpRight, "_D", true, true},
};

// Both states are built with the gong as owner, so their context is taken to be a Gong.
Gong& GongOf(ka::StateBase const& state)
{
    return *state.GetContext<Gong>();
}

}  // namespace

GongIdleState::GongIdleState(ka::Character& owner) : InteractableState(owner, InteractableBase::kStateIdle) {}

void GongIdleState::OnEnter()
{
    Gong& gong = GongOf(*this);
    HoldFirstFrame(gong.GetTileAnimation(), SuffixedHash("Idle", gong.m_ArtSuffix));
}

GongActivatedState::GongActivatedState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateActivated)
{
}

void GongActivatedState::OnEnter()
{
    Gong& gong = GongOf(*this);
    if (ka::TileAnimation* const animation = gong.GetTileAnimation()) {
        animation->Play(SuffixedHash("Activated", gong.m_ArtSuffix), 0);
    }
    PlayEffect(gong.m_SoundName);
    // The call is qualified with InteractableBase's event source, so that source's listeners get
    // kEventActivated with data 0.
    gong.ka::EventSource<InteractableBase>::FireEvent(kEventActivated, 0u);
}

KA_DEFINE_TYPE_INFO(Gong, InteractableBase);

Gong::Gong(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), m_SoundName("SFX_GongShow"), m_ArtSuffix("_H"), m_IdleState(*this),
      m_ActivatedState(*this)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
    SetRegistration(kOriginPoint);
    SetCollidable(true);
    // Each activation event adds 2 to the fear meter.
    m_iFearValue = 2;
    m_bAlertsEnemies = true;
}

Gong::~Gong() = default;

bool Gong::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key != kKeyOrientation) {
        return ka::Entity::HandleAction(key, value);
    }
    for (GongLook const& look : kLooks) {
        // An orientation missing from the table leaves the suffix and flips unchanged, yet the key
        // still counts as handled.
        if (look.orientation == value) {
            m_ArtSuffix = look.suffix;
            if (ka::TileAnimation* const animation = GetTileAnimation()) {
                // Only turned on: a flip an earlier value set stays.
                if (look.hFlip) {
                    animation->SetHFlip(true);
                }
                if (look.vFlip) {
                    animation->SetVFlip(true);
                }
            }
        }
    }
    return true;
}

void Gong::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_ActivatedState);
}

void Gong::SpitballHit()
{
    // Passing through "Idle" first makes "Activated" entered again even when the gong is already
    // activated, so its sound and event repeat.
    m_StateMachine.SwitchToState(kStateIdle);
    m_StateMachine.SwitchToState(kStateActivated);
    // This is set directly rather than through Activate, so the ring is not hidden and the
    // cool-down is 2.0 s (raw 0x20000 with 16 fraction bits), not the timer's period.
    // AllowActivation stays false until it runs out.
    m_InactiveTimer.m_rRemaining = Fixed::FromRaw(kSpitballCooldownRaw);
    m_InactiveTimer.m_bActive = true;
}

void Gong::EnableImpl()
{
    InteractableBase::EnableImpl();
    AddHullToPool(GetContextPool(), kPoolGong, GetCollisionHull());
    SetCollidable(true);
}

void Gong::DisableImpl()
{
    InteractableBase::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolGong, GetCollisionHull());
}

}  // namespace game
