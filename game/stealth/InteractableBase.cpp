/*
 * Runs the shared life of a prop. Init adds the subclass's states and enters "Idle". Update
 * advances the state machine, the cool-down and the sparkle clock. Activate and OnInactiveTimer
 * move the prop between "Activated" and "Idle" around the cool-down. The ring and its ready sound
 * follow those switches only after UseActiveHighlight. Enabling puts the hull into two pools, or
 * into one for the notify-only variants.
 */
#include "game/stealth/InteractableBase.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "game/stealth/InteractableState.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/StealthPools.h"

#include <algorithm>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kPoolInteractable = ka::HashString("InteractableBase");
constexpr std::uint32_t kPoolCollidable = ka::HashString("InteractableCollidable");
constexpr std::uint32_t kSmallHighlight = ka::HashString("SmallHighlight");
// Sound category passed for "SFX_ActiveObject".
constexpr std::uint32_t kAmbientCategory = 10u;

}  // namespace

KA_DEFINE_TYPE_INFO(InteractableBase, ka::Character);

InteractableBase::InteractableBase(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data), m_StateMachine(), m_bPaused(false), m_bPathTarget(false),
      m_bAlertsEnemies(false), m_bUseActiveHighlight(false),
      m_InactiveTimer(Fixed::FromRaw(kCooldownRaw), false,
                      &ka::TimerCallback<InteractableBase, &InteractableBase::OnInactiveTimer>, this, 0u, false),
      m_SparkleTimer(Fixed(10), true, &ka::TimerCallback<InteractableBase, &InteractableBase::OnSparkleTimer>,
                     this, 0u, true),
      m_Sparkle(pool, "A1_Sparkle"), m_Highlight(pool, "A1_UniversalHighlight"), m_iFearValue(0)
{
    // Gives a random period before the first update, replacing the 10 passed to the timer above.
    SetRandomSparklePeriod(m_SparkleTimer);
    if (ka::TileAnimation* const ring = m_Highlight.Get()) {
        ring->m_bLooping = true;
        ring->Hold(kSmallHighlight, 0, ring->GetHFlip(), ring->GetVFlip());
        ring->SetAnchor(kOriginPoint);
        ring->SetDepth(Fixed::FromRaw(kHighlightDepthRaw));
    }
}

InteractableBase::~InteractableBase() = default;

void InteractableBase::Init()
{
    ka::Character::Init();
    // Props take part in collisions but are never moved by them.
    m_Particle.m_bFixed = true;
    // This must run first, because InitStateMachine enters "Idle", which the subclass adds here.
    SetStateMachineStates();
    InitStateMachine();
    if (ka::TileAnimation* const ring = m_Highlight.Get()) {
        // GetHighlightPosition is virtual, so a prop can place its ring somewhere other than its
        // hull.
        ka::Vector3 const at = GetHighlightPosition();
        ring->SetPosition(at.x, at.y);
    }
}

void InteractableBase::Update(std::uint32_t deltaMs)
{
    // Pausing skips the timers too, so a cool-down resumes with the time it had left.
    if (m_bPaused) {
        return;
    }
    m_StateMachine.Update(deltaMs);
    m_InactiveTimer.Update(deltaMs);
    // AllowActivation is virtual. Under the base rule the sparkle clock stops during a cool-down
    // and in any state but "Idle", so sparkles appear only while the prop is usable.
    if (AllowActivation(nullptr)) {
        m_SparkleTimer.Update(deltaMs);
    }
    ka::TileAnimation* const animation = GetTileAnimation();
    // An ended sequence stays ended, so OnAnimEnd is called again each update until the state
    // plays something else or switches.
    if (animation != nullptr && animation->IsAnimEnded()) {
        if (InteractableState* const state = GetCurrentState()) {
            state->OnAnimEnd();
        }
    }
}

void InteractableBase::OnCollision(ka::CollisionInfo const& info)
{
    if (InteractableState* const state = GetCurrentState()) {
        state->OnCollision(info);
    }
}

InteractableState* InteractableBase::GetCurrentState() const
{
    // Null when no state is current or the current one is not an InteractableState.
    return ka::dynamic_downcast<InteractableState>(m_StateMachine.GetCurrentState());
}

void InteractableBase::InitStateMachine()
{
    m_StateMachine.InitStateMachine(kStateIdle);
}

void InteractableBase::SetStateMachineStates() {}

bool InteractableBase::AllowActivation(ka::RTTIBase*)
{
    ka::StateBase const* const state = m_StateMachine.GetCurrentState();
    // Example: right after Activate, the cool-down is running and the state is "Activated", so
    // both tests fail.
    return !m_InactiveTimer.m_bActive && state != nullptr && state->GetId() == kStateIdle;
}

void InteractableBase::Activate(ka::RTTIBase*)
{
    m_StateMachine.SwitchToState(kStateActivated);
    if (m_bUseActiveHighlight && m_Highlight.Get() != nullptr) {
        m_Highlight->SetVisible(false);
    }
    // Restarts from the full period even if a cool-down was already running: 10.0 s by default, or
    // the configured seconds after UseActiveHighlight.
    m_InactiveTimer.m_rRemaining = m_InactiveTimer.m_rPeriod;
    m_InactiveTimer.m_bActive = true;
}

void InteractableBase::OnInactiveTimer(std::uint32_t)
{
    // Switches whatever state the prop is in, so the prop is back in "Idle" after every cool-down.
    m_StateMachine.SwitchToState(kStateIdle);
    if (m_bUseActiveHighlight) {
        if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
            sounds->Play("SFX_ActiveObject", kAmbientCategory, 100u);
        }
        if (m_Highlight.Get() != nullptr) {
            m_Highlight->SetVisible(true);
        }
    }
}

void InteractableBase::OnSparkleTimer(std::uint32_t)
{
    // The new period is drawn first, so each interval differs from the last.
    SetRandomSparklePeriod(m_SparkleTimer);
    PlaySparkle(m_Sparkle.Get(), GetCollisionHull()->getPosition());
}

ka::Vector3 InteractableBase::GetHighlightPosition()
{
    return GetCollisionHull()->getPosition();
}

ka::Vector3 InteractableBase::GetNoisePosition()
{
    return GetCollisionHull()->getPosition();
}

void InteractableBase::Pause()
{
    m_bPaused = true;
}

void InteractableBase::Resume()
{
    m_bPaused = false;
}

void InteractableBase::UseActiveHighlight()
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    // Without a settings object the period becomes 0 seconds.
    std::uint32_t const seconds = settings != nullptr ? settings->GetU32Value("Interactable Cooldown") : 0u;
    // Clamped to 0x7FFF so the int32 cast cannot go negative. For example, a setting of 5 gives a
    // 5.0 s period.
    m_InactiveTimer.m_rPeriod = Fixed(static_cast<std::int32_t>(std::min<std::uint32_t>(seconds, 0x7FFFu)));
    // A running cool-down is shortened to the new period: 10.0 s left with a setting of 5 becomes
    // 5.0 s.
    m_InactiveTimer.m_rRemaining = std::min(m_InactiveTimer.m_rRemaining, m_InactiveTimer.m_rPeriod);
    if (m_Highlight.Get() != nullptr) {
        m_Highlight->SetVisible(true);
    }
    m_bUseActiveHighlight = true;
}

void InteractableBase::EnableImpl()
{
    ka::Character::EnableImpl();
    AddHullToPool(GetContextPool(), kPoolInteractable, GetCollisionHull());
    AddHullToPool(GetContextPool(), kPoolCollidable, GetCollisionHull());
    SetCollidable(true);
}

void InteractableBase::DisableImpl()
{
    ka::Character::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolInteractable, GetCollisionHull());
    RemoveHullFromPool(GetContextPool(), kPoolCollidable, GetCollisionHull());
    SetCollidable(false);
}

void InteractableBase::EnableNotifyOnly()
{
    // Calls the character's version directly, skipping this class's EnableImpl and so the
    // "InteractableCollidable" pool.
    ka::Character::EnableImpl();
    AddHullToPool(GetContextPool(), kPoolInteractable, GetCollisionHull());
    SetCollidable(true);
}

void InteractableBase::DisableNotifyOnly()
{
    ka::Character::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolInteractable, GetCollisionHull());
    SetCollidable(false);
}

}  // namespace game
