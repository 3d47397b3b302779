/*
 * Moves a light-carrying train along a level path by time. Init resolves the path, turns the start
 * percent into elapsed ms on the lap and places the train there. While the train is Activated,
 * Update advances m_uElapsedMs modulo the lap length, and PlaceOnLap turns that time into a path
 * fraction, a position and a heading. An Idle train waits for Activate, which fires the event,
 * switches to Activated and turns the light on. Attributes must arrive before Init, which reads
 * the path index, start percent and idle-start flag.
 */
#include "game/stealth/Train.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/HashString.h"
#include "engine/core/Path.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthUnits.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

struct Heading {
    std::uint32_t orientation;
    int degrees;
};

// Orientation attribute to y-down degrees. A value not in this table leaves the heading unchanged,
// though SetDirection is still applied.
Heading const kHeadings[] = {
    {kOrientationRight, 0},      {kOrientationDownRight, 45}, {kOrientationDown, 90},  {kOrientationDownLeft, 135},
    {kOrientationLeft, -180},    {kOrientationUpLeft, -135},  {kOrientationUp, -90},   {kOrientationUpRight, -45},
};

}  // namespace

TrainIdleState::TrainIdleState(ka::Character& owner) : InteractableState(owner, InteractableBase::kStateIdle) {}

TrainActivatedState::TrainActivatedState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateActivated)
{
}

KA_DEFINE_TYPE_INFO(Train, InteractableBase);

Train::Train(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), LightSourceBase(pool), m_IdleState(*this), m_ActivatedState(*this),
      m_bTrainPaused(false), m_bRunsFromStart(true), m_pPath(nullptr), m_iPathIndex(-1), m_uElapsedMs(0u),
      m_uStartPercent(0u), m_Speed(Fixed::FromRaw(kSpeedRaw)), m_Heading()
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
    HoldFirstFrame(GetTileAnimation(), kOrientationRight);
    SetRegistration(kOriginPoint);
    SetCollidable(true);
    m_iFearValue = 2;
}

Train::~Train() = default;

bool Train::HandleAction(std::uint32_t key, std::uint32_t value)
{
    switch (key) {
    case kKeyPatrolPath:
        m_iPathIndex = static_cast<std::int32_t>(value);
        return true;
    case kKeyIdleStart:
        m_bRunsFromStart = false;
        return true;
    case kKeyStart:
        m_uStartPercent = value;
        return true;
    case kKeyOrientation:
        for (Heading const& heading : kHeadings) {
            if (heading.orientation == value) {
                m_Heading = Fixed(heading.degrees);
            }
        }
        SetDirection(m_Heading);
        return true;
    default:
        break;
    }
    // The light source sees every other key first. The entity is called as well, and the key
    // counts as handled if either one takes it.
    bool const light = LightSourceBase::HandleAction(key, value);
    return ka::Entity::HandleAction(key, value) || light;
}

void Train::SetDirection(Fixed heading)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        // Negated, because headings are y-down degrees and the animation's rotation uses the
        // opposite sign.
        animation->SetZRotation(-heading);
    }
}

std::uint32_t Train::LapMs() const
{
    if (m_pPath == nullptr) {
        return 0u;
    }
    // Arc length divided by speed gives the number of 50 ms steps, and times 50 gives ms. For
    // example, an arc of 90 units at about 1.8 units per step is 50 steps, about 2500 ms.
    Fixed const lap = m_pPath->GetArcLength() / m_Speed * Fixed(50);
    // Truncated to whole ms; a result of zero or less gives 0.
    return lap > Fixed() ? static_cast<std::uint32_t>(lap.GetRaw() >> 16) : 0u;
}

void Train::PlaceOnLap()
{
    // Elapsed ms divided by 50 gives steps, and times speed gives distance. On the 2500 ms lap
    // above, 1250 ms gives about 45 units.
    Fixed const distance = m_Speed * (Fixed(static_cast<std::int32_t>(m_uElapsedMs)) / Fixed(50));
    ka::Vector2 position;
    ka::Vector2 tangent;
    Fixed value;
    Fixed arcLength;
    // Interpolate takes a fraction of the arc (about 0.5 in that example); only the position and
    // tangent are used.
    m_pPath->Interpolate(distance / m_pPath->GetArcLength(), position, tangent, value, arcLength);
    SetPosition(ka::Vector3(position.x, position.y, Fixed()));
    m_Heading = DegreesOfRadians(ka::atan2(tangent.y, tangent.x));
    SetDirection(m_Heading);
}

void Train::Init()
{
    if (m_iPathIndex != -1) {
        m_pPath = LevelPath(GetContextPool(), m_iPathIndex);
        // A path with a zero lap is dropped, which also keeps Update's modulo by LapMs from
        // dividing by zero.
        if (m_pPath != nullptr && LapMs() == 0u) {
            ka::AutomationPrintf("Train: path %d gives no lap; the train stays put\n", static_cast<int>(m_iPathIndex));
            m_pPath = nullptr;
        }
    }
    if (m_pPath != nullptr) {
        Fixed const lap = m_pPath->GetArcLength() / m_Speed * Fixed(50);
        // For example, a start of 40 percent on a 2500 ms lap gives 1000 ms.
        Fixed const start = lap * (Fixed(static_cast<std::int32_t>(m_uStartPercent)) / Fixed(100));
        m_uElapsedMs = start > Fixed() ? static_cast<std::uint32_t>(start.GetRaw() >> 16) : 0u;
        PlaceOnLap();
    }
    if (!m_bRunsFromStart) {
        // An idle-start train begins dark until Activate turns the light on.
        TurnOff();
    }
    // Where the particle was before the base's Init sizes it: the light
    // catches up with the train on the first running update.
    SetLightPosition(m_Particle.m_vPosition);
    m_Particle.m_bFixed = true;
    InteractableBase::Init();
}

void Train::InitStateMachine()
{
    // A train runs from the start only if it has a path. Otherwise it begins Idle, and it gets the
    // active highlight only if it can be started.
    if (m_bRunsFromStart && m_pPath != nullptr) {
        m_StateMachine.InitStateMachine(kStateActivated);
        return;
    }
    m_StateMachine.InitStateMachine(kStateIdle);
    if (m_pPath != nullptr) {
        UseActiveHighlight();
    }
}

void Train::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_ActivatedState);
}

bool Train::AllowActivation(ka::RTTIBase* activator)
{
    return m_pPath != nullptr && InteractableBase::AllowActivation(activator);
}

void Train::Activate(ka::RTTIBase*)
{
    ka::EventSource<InteractableBase>::FireEvent(kEventActivated, 0u);
    m_StateMachine.SwitchToState(kStateActivated);
    // The ring is hidden only when InitStateMachine chose the active highlight and the highlight
    // exists.
    if (m_bUseActiveHighlight && m_Highlight.Get() != nullptr) {
        m_Highlight->SetVisible(false);
    }
    TurnOn();
}

void Train::OnInactiveTimer(std::uint32_t) {}

ka::Vector3 Train::GetHighlightPosition()
{
    return m_Particle.m_vPosition;
}

void Train::Pause()
{
    m_bTrainPaused = true;
}

void Train::Resume()
{
    m_bTrainPaused = false;
}

void Train::Update(std::uint32_t deltaMs)
{
    // Returning early skips the base update and the depth as well as the run.
    if (m_bTrainPaused) {
        return;
    }
    InteractableBase::Update(deltaMs);
    if (IsRunning() && m_pPath != nullptr) {
        // The light takes the particle's position from before PlaceOnLap moves the train in this
        // update.
        SetLightPosition(m_Particle.m_vPosition);
        // Wraps around to the next lap.
        m_uElapsedMs = (m_uElapsedMs + deltaMs) % LapMs();
        PlaceOnLap();
    }
    // Depth follows the hull's centre y on every unpaused update, even while the train is Idle.
    SetDepth(DepthOfCentre(GetCollisionHull()->getPosition().y));
}

bool Train::IsRunning() const
{
    return m_StateMachine.GetCurrentState() == &m_ActivatedState;
}

}  // namespace game
