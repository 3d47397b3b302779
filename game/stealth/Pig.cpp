/*
 * A pig the player sets loose. Activate plays "Jump" without looping; when it ends, the idle state
 * switches to activated, whose entry calls Release to aim at the path's start and start the squeal
 * timer. While activated, Update steers the pig from target to target along the level path, firing
 * the pig event on each squeal tick. At the path's end the ejected state shows a tentacle, carries
 * the pig on its grab point and disables the pig when the sequence ends. Pause and Resume freeze
 * all of this.
 */
#include "game/stealth/Pig.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/core/Path.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/CircleHullFit.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthUnits.h"

#include <algorithm>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kJump = ka::HashString("Jump");
constexpr std::uint32_t kGrabPoint = ka::HashString("GrabPoint");
constexpr std::int32_t kSquealRaw = 0x8000;  // 0.5 s
static_assert(PigEjectedState::kId == ka::HashString("Ejected"), "state id");

// Upper bounds of the heading (raw 16.16 degrees) of each direction, from
// -157.5 up; a heading above the last, or below -157.5, runs left.
struct DirectionBand {
    std::int32_t upToRaw;
    bool inclusive;
    std::uint32_t sequence;
};

// The bands are checked in order. A heading of 30.0 is raw 1966080: it is not below 22.5 (1474560)
// but is below 67.5 (4423680), so the pig runs down-right.
DirectionBand const kBands[] = {
    {-157 * 65536 - 32768, false, kOrientationLeft},   // a < -157.5
    {-112 * 65536 - 32768, false, kOrientationUpLeft},  // -157.5 <= a < -112.5
    {-67 * 65536 - 32768, false, kOrientationUp},       // -112.5 <= a < -67.5
    {-22 * 65536 - 32768, false, kOrientationUpRight},  // -67.5 <= a < -22.5
    {22 * 65536 + 32768, true, kOrientationRight},      // -22.5 <= a <= 22.5
    {67 * 65536 + 32768, true, kOrientationDownRight},  // up to 67.5
    {112 * 65536 + 32768, true, kOrientationDown},      // up to 112.5
    {157 * 65536 + 32768, true, kOrientationDownLeft},  // up to 157.5
};

// Returns the first band whose bound the heading is below, or equal to when the band is inclusive.
// For example, -22.5 (raw -1474560) is not below the exclusive up-right bound, so it counts as
// right. Above 157.5 no band matches and the result is left.
std::uint32_t DirectionOf(Fixed heading)
{
    std::int32_t const a = static_cast<std::int32_t>(heading.GetRaw());
    for (DirectionBand const& band : kBands) {
        if (a < band.upToRaw || (band.inclusive && a == band.upToRaw)) {
            return band.sequence;
        }
    }
    return kOrientationLeft;
}

Pig& PigOf(ka::StateBase const& state)
{
    return *state.GetContext<Pig>();
}

}  // namespace

PigIdleState::PigIdleState(ka::Character& owner) : InteractableState(owner, InteractableBase::kStateIdle) {}

void PigIdleState::OnEnter()
{
    Pig& pig = PigOf(*this);
    if (ka::TileAnimation* const animation = pig.GetTileAnimation()) {
        animation->Play(InteractableBase::kStateIdle, 0);
    }
    pig.SetVelocity(ka::Vector2());
}

void PigIdleState::OnAnimEnd()
{
    Pig& pig = PigOf(*this);
    ka::TileAnimation* const animation = pig.GetTileAnimation();
    // Only the end of "Jump", which Activate plays without looping, moves the pig on; the end of
    // any other sequence changes nothing.
    if (animation != nullptr && animation->m_uCurrentSequenceHash == kJump) {
        pig.m_StateMachine.SwitchToState(InteractableBase::kStateActivated);
    }
}

PigActivatedState::PigActivatedState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateActivated)
{
}

void PigActivatedState::OnEnter()
{
    PigOf(*this).Release();
}

PigEjectedState::PigEjectedState(ka::Character& owner)
    : InteractableState(owner, kId), m_pTentacle(nullptr), m_pEngine(nullptr)
{
}

PigEjectedState::~PigEjectedState()
{
    // A level unloaded mid-grab: the world's engine must not keep it.
    LeaveEngine();
    delete m_pTentacle;
}

void PigEjectedState::LeaveEngine()
{
    // The pointer is cleared after leaving, so a later call, from OnUpdate or from the destructor,
    // does nothing more.
    if (m_pEngine != nullptr) {
        m_pEngine->RemoveAnimation(m_pTentacle);
        m_pEngine = nullptr;
    }
}

void PigEjectedState::OnEnter()
{
    Pig& pig = PigOf(*this);
    if (ka::TileAnimation* const animation = pig.GetTileAnimation()) {
        animation->Play(InteractableBase::kStateIdle, 0);
    }
    pig.SetVelocity(ka::Vector2());
    ka::ContextPool const& pool = pig.GetContextPool();
    ka::AnimDataMap* const cache = pool.GetAnimDataMap();
    ka::TileAnimData* const data = cache != nullptr ? cache->GetAnimData("A1_Tentacle") : nullptr;
    // The tentacle is made only on the first entry and is owned by this state until its
    // destructor.
    if (m_pTentacle == nullptr && data != nullptr) {
        m_pTentacle = data->CreateCellAnimation();
        m_pEngine = pool.GetAnimationEngine();
        if (m_pEngine != nullptr) {
            m_pEngine->AddAnimation(m_pTentacle);
        }
    }
    if (m_pTentacle != nullptr) {
        m_pTentacle->SetAnchor(kOriginPoint);
        m_pTentacle->SetPosition(pig.GetPosition());
        m_pTentacle->Play(InteractableBase::kStateIdle, 0);
        m_pTentacle->SetVisible(true);
    } else {
        // Without a tentacle OnUpdate returns at once, so the pig stays ejected and enabled.
        ka::AutomationPrintf("Pig: no tentacle animation\n");
    }
    PlayEffect("SFX_TentacleScreenWipe");
    PlayEffect("SFX_PigOink");
}

void PigEjectedState::OnUpdate(std::uint32_t)
{
    if (m_pTentacle == nullptr || !m_pTentacle->IsVisible()) {
        return;
    }
    Pig& pig = PigOf(*this);
    // The pig follows the grab point of the tentacle's current sequence in x and y and keeps its
    // own z.
    ka::Vector3 const grab = m_pTentacle->GetPoint(kGrabPoint, -1, ka::AnimInfo::kCurrentSequence);
    pig.SetPosition(ka::Vector3(grab.x, grab.y, pig.GetPosition().z));
    if (m_pTentacle->IsAnimEnded()) {
        // The tentacle freezes with its current flips. The pig is then disabled, and the tentacle
        // leaves the engine while still owned here.
        m_pTentacle->Hold(m_pTentacle->GetHFlip(), m_pTentacle->GetVFlip());
        pig.Enable(false);
        LeaveEngine();
    }
}

KA_DEFINE_TYPE_INFO(Pig, InteractableBase);

// The squeal timer repeats but starts stopped; Release starts it. m_iPathIndex -1 means no path
// attribute was given.
Pig::Pig(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), m_IdleState(*this), m_ActivatedState(*this), m_EjectedState(*this),
      m_CollisionCircle(), m_pPath(nullptr), m_iPathIndex(-1), m_uTravelled(0u), m_uPathLength(0u), m_Target(),
      m_Speed(Fixed::FromRaw(kSpeedRaw)), m_Heading(), m_uDirectionSequence(0u), m_SavedVelocity(),
      m_SquealTimer(Fixed::FromRaw(kSquealRaw), true, &ka::TimerCallback<Pig, &Pig::OnSquealTimer>, this, 0u, false),
      m_bPigPaused(false)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
        // The animation loops. Activate turns looping off for "Jump", and Release turns it back on
        // for the run.
        animation->m_bLooping = true;
    }
    SetRegistration(kOriginPoint);
    m_bAlertsEnemies = true;
}

Pig::~Pig()
{
    // Here, while this class's hull and pools are still the ones to leave.
    Enable(false);
}

ka::AbstractHull* Pig::GetCollisionHull()
{
    return &m_CollisionCircle;
}

ka::AbstractHull const* Pig::GetCollisionHull() const
{
    return &m_CollisionCircle;
}

void Pig::InitializePhysics()
{
    ka::Character::InitializePhysics();
    m_CollisionCircle.Initialize(&m_Particle, Fixed(1), Fixed(1), Fixed(1), &m_CollisionNotifier, this, Fixed(1));
    SetCollidable(true);
}

void Pig::SizeCollisionToAnimRect()
{
    ka::Rectangle const rect = m_pAnimInfo != nullptr
                                   ? m_pAnimInfo->GetRect(GetCollider(), -1, ka::AnimInfo::kCurrentSequence)
                                   : ka::Rectangle();
    // At the pig's depth, as the player's and the enemies' circles are:
    // circles meet in three dimensions, and one left at depth 0 would never
    // touch the player walking into it.
    FitCircleToRect(rect, GetPosition().z, GetPosition(), m_Particle, m_CollisionCircle, m_vOffset);
}

void Pig::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_ActivatedState);
    m_StateMachine.AddState(&m_EjectedState);
}

void Pig::Init()
{
    InteractableBase::Init();
    m_Particle.m_bFixed = false;
    // The path attribute only stores an index, and the path is looked up here. A path whose arc
    // length is not above zero is dropped, so AllowActivation then refuses the pig.
    if (m_iPathIndex != -1) {
        m_pPath = LevelPath(GetContextPool(), m_iPathIndex);
        // The length is in whole units, truncated: an arc of 250.75 gives 250.
        m_uPathLength = m_pPath != nullptr ? static_cast<std::uint32_t>(m_pPath->GetArcLength().GetRaw() >> 16) : 0u;
        if (m_pPath != nullptr && m_pPath->GetArcLength() <= Fixed()) {
            ka::AutomationPrintf("Pig: path %d has no length; the pig stays put\n", static_cast<int>(m_iPathIndex));
            m_pPath = nullptr;
        }
    }
    UpdateDepth();
}

bool Pig::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyPatrolPath) {
        m_iPathIndex = static_cast<std::int32_t>(value);
        return true;
    }
    if (key == kKeyOrientation) {
        // Orientation is swallowed, because the pig's facing comes from its heading.
        return true;
    }
    return ka::Entity::HandleAction(key, value);
}

bool Pig::AllowActivation(ka::RTTIBase*)
{
    ka::StateBase const* const state = m_StateMachine.GetCurrentState();
    ka::TileAnimation* const animation = GetTileAnimation();
    // Activation needs a path, the idle state and no "Jump" already playing, so a second
    // activation during the jump is refused.
    return m_pPath != nullptr && state != nullptr && state->GetId() == kStateIdle &&
           (animation == nullptr || animation->m_uCurrentSequenceHash != kJump);
}

void Pig::Activate(ka::RTTIBase*)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->m_bLooping = false;
        animation->Play(kJump, 0);
    }
}

void Pig::Release()
{
    m_uTravelled = 0u;
    // The pig starts over at parameter 0, the path's start; without a path the target is where the
    // pig stands.
    m_Target = m_pPath != nullptr ? m_pPath->Interpolate(Fixed()) : ka::Vector2(GetPosition().x, GetPosition().y);
    // The timer gets a full period from now and then runs. Only Update in the activated state
    // ticks it, so it stops counting once the pig leaves that state.
    m_SquealTimer.m_rRemaining = m_SquealTimer.m_rPeriod;
    m_SquealTimer.m_bActive = true;
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->m_bLooping = true;
    }
    PlayEffect("SFX_PigSqueal");
    if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
        PlayVoice(dialogue->m_PigReleaseLines.GetNext());
    }
}

void Pig::OnSquealTimer(std::uint32_t)
{
    // Fires once per squeal period, 0.5 s, while the pig is activated and not paused, to the
    // InteractableBase listeners.
    ka::EventSource<InteractableBase>::FireEvent(kEventPig, 0u);
}

void Pig::SetDirection(Fixed heading)
{
    std::uint32_t const sequence = DirectionOf(heading);
    bool const same = sequence == m_uDirectionSequence;
    m_uDirectionSequence = sequence;
    ka::TileAnimation* const animation = GetTileAnimation();
    if (animation == nullptr) {
        return;
    }
    // The sequence is replayed only on a new direction, or when it has ended or stands at zero
    // speed, so a running cycle is not restarted each frame.
    bool const playing = !animation->IsAnimEnded() && animation->GetCurrentSpeed() != Fixed();
    if (same && playing) {
        return;
    }
    animation->Play(sequence, 0);
}

void Pig::Update(std::uint32_t deltaMs)
{
    // A paused pig also skips its state machine and its timers.
    if (m_bPigPaused) {
        return;
    }
    InteractableBase::Update(deltaMs);
    ka::StateBase const* const state = m_StateMachine.GetCurrentState();
    if (state == nullptr || state->GetId() != kStateActivated) {
        return;
    }
    m_SquealTimer.Update(deltaMs);
    // The pig faces last frame's heading here; the new heading is computed below.
    SetDirection(m_Heading);
    UpdateDepth();

    ka::Vector3 const at = GetPosition();
    ka::Vector2 const here(at.x, at.y);
    // On reaching the target, the pig is ejected if it is at the path's end or has no path;
    // otherwise it steps on along the path.
    if (SquaredPixelDistance(m_Target, here) < kReachedSquared) {
        if (m_uTravelled == m_uPathLength || m_pPath == nullptr) {
            m_StateMachine.SwitchToState(PigEjectedState::kId);
            return;
        }
        // Travelled is clamped so the last step lands exactly on the end. With a length of 250 and
        // a step of 40, it goes 40, 80 … 240, 250, and the next arrival at 250 ejects the pig.
        m_uTravelled = std::min(m_uTravelled + kStepUnits, m_uPathLength);
        // The path parameter is the travelled fraction: 125 of an arc of 250.0 gives 0.5, halfway
        // along.
        m_Target = m_pPath->Interpolate(Fixed(static_cast<std::int32_t>(m_uTravelled)) / m_pPath->GetArcLength());
    }
    m_Heading = DegreesOfRadians(ka::atan2(m_Target.y - here.y, m_Target.x - here.x));
    SetVelocity(ka::Vector2(ka::cos(m_Heading) * m_Speed, ka::sin(m_Heading) * m_Speed));
}

void Pig::Pause()
{
    m_bPigPaused = true;
    // The velocity is kept so that Resume restores exactly this value.
    m_SavedVelocity = GetVelocity();
    SetVelocity(ka::Vector2());
}

void Pig::Resume()
{
    m_bPigPaused = false;
    SetVelocity(m_SavedVelocity);
}

void Pig::EnableImpl()
{
    EnableNotifyOnly();
}

void Pig::DisableImpl()
{
    DisableNotifyOnly();
}

void Pig::UpdateDepth()
{
    // Depth comes from the hull centre's y; it is set at Init and on each activated update.
    SetDepth(DepthOfCentre(GetCollisionHull()->getPosition().y));
}

}  // namespace game
