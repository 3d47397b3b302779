/*
 * Makes a lamp prop that is both an interactable with a two-state machine and the owner of one
 * light in the light map. Entering the activated state reads whether the light is on and toggles
 * it. TurnOn and TurnOff chain to the light source and then play a switch sequence. Init lights
 * the lamp once the base is initialised, and SetPosition moves the light along with the prop.
 */
#include "game/stealth/LightInteractable.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"

#include <algorithm>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

}  // namespace

LightInteractableIdleState::LightInteractableIdleState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateIdle)
{
}

LightInteractableActivatedState::LightInteractableActivatedState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateActivated)
{
}

void LightInteractableActivatedState::OnEnter()
{
    LightInteractable& lamp = *GetContext<LightInteractable>();
    if (lamp.IsOn()) {
        lamp.TurnOff();
        // The event is fired only when the lamp goes dark; relighting it is silent.
        lamp.ka::EventSource<InteractableBase>::FireEvent(kEventActivated, 0u);
    } else {
        lamp.TurnOn();
    }
}

KA_DEFINE_TYPE_INFO(LightInteractable, InteractableBase);

LightInteractable::LightInteractable(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), LightSourceBase(pool), m_uKind(0u), m_IdleState(*this), m_ActivatedState(*this)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
    SetRegistration(kOriginPoint);
    SetCollidable(true);
    m_iFearValue = 2;
    m_InactiveTimer.m_rPeriod = Fixed::FromRaw(kCooldownRaw);
    // Keeps the remaining time within the new period: 8.0 s left becomes 5.0 s.
    m_InactiveTimer.m_rRemaining = std::min(m_InactiveTimer.m_rRemaining, m_InactiveTimer.m_rPeriod);
}

LightInteractable::~LightInteractable() = default;

bool LightInteractable::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyType) {
        m_uKind = value;
        return true;
    }
    // The light result is taken first into a local so that Entity's handler also runs; with both
    // calls inside one ||, a true from the light handler would skip it.
    bool const light = LightSourceBase::HandleAction(key, value);
    return ka::Entity::HandleAction(key, value) || light;
}

void LightInteractable::SetPosition(ka::Vector3 const& position)
{
    InteractableBase::SetPosition(position);
    SetLightPosition(position);
}

void LightInteractable::Init()
{
    InteractableBase::Init();
    TurnOn();
}

void LightInteractable::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_ActivatedState);
}

void LightInteractable::TurnOn()
{
    LightSourceBase::TurnOn();
    ShowSwitch(ka::HashString("LampOn"));
}

void LightInteractable::TurnOff()
{
    LightSourceBase::TurnOff();
    ShowSwitch(ka::HashString("LampOff"));
}

void LightInteractable::ShowSwitch(std::uint32_t sequence)
{
    ka::TileAnimation* const animation = GetTileAnimation();
    // Any other kind, including 0 before "type" is given, keeps its animation.
    if (animation != nullptr && (m_uKind == kKindLamp || m_uKind == kKindSwitchLamp)) {
        animation->Play(sequence, 0);
    }
}

}  // namespace game
