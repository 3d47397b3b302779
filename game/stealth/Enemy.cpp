/*
 * Runs a stealth enemy: a character with an optional light, an eight-state machine, a circle hull
 * sized from its collider rectangle and per-kind tuning read from settings. Attributes set kind,
 * facing, patrol path and light before Init. Init loads settings, registers states, resolves the
 * patrol, records home, fills the voice lists and only then starts the machine in idle. Each
 * unpaused Update sets depth from the circle's centre, picks the facing sequence, runs the state
 * machine and looks for the player. Pause and Resume freeze and restore velocity and the bell
 * sound.
 */
#include "game/stealth/Enemy.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/core/Path.h"
#include "engine/core/SettingRef.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/A1SceneHelpers.h"
#include "game/stealth/CircleHullFit.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/EnemyAnimations.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthPools.h"
#include "game/stealth/StealthUnits.h"

#include <string>

namespace game {

KA_DEFINE_TYPE_INFO(Enemy, ka::Character);

namespace {

typedef Enemy::Fixed Fixed;

// A debug switch: when it is on, each Update draws the view cone.
ka::SettingRef s_DrawViewcones("Draw Viewcones");

constexpr std::uint32_t kPoolEnemy = ka::HashString("Enemy");
constexpr std::uint32_t kAlertPoint = ka::HashString("Alert");
constexpr std::uint32_t kIdle0 = ka::HashString("Idle0");
constexpr std::int32_t kPigDistractionRaw = 0x20000;  // 2.0 s
constexpr std::int32_t kHalfRaw = 0x8000;

struct Orientation {
    std::uint32_t value;
    std::int32_t degrees;
};

// Facing in degrees, with y growing downward: Down is 90, Up is -90 and Left is -180.
Orientation const kOrientations[] = {
    {kOrientationRight, 0},    {kOrientationDownRight, 45}, {kOrientationDown, 90},   {kOrientationDownLeft, 135},
    {kOrientationLeft, -180},  {kOrientationUpLeft, -135},  {kOrientationUp, -90},    {kOrientationUpRight, -45},
};

// The kind's voice lines: lunge, then alert.
char const* const kVoices[2][2][3] = {
    {{"GVCP005", "GVCP006", "GVCP007"}, {"GVCP008", "GVCP009", "GVCP001"}},
    {{"GVRE005", "GVRE006", "GVRE007"}, {"GVRE008", "GVRE009", "GVRE001"}},
};

// A setting of the kind, "Basic..." or "Judge...".
std::string KindSetting(std::uint32_t kind, char const* name)
{
    // Example: a judge's "MoveSpeed" is read as "JudgeMoveSpeed"; every kind other than the judge
    // reads "Basic" names.
    return std::string(kind == Enemy::eJudge ? "Judge" : "Basic") + name;
}

Fixed RealSetting(std::uint32_t kind, char const* name)
{
    // Zero when no settings object exists.
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    return settings != nullptr ? settings->GetRealValue(KindSetting(kind, name).c_str()) : Fixed();
}

std::uint32_t U32Setting(std::uint32_t kind, char const* name)
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    return settings != nullptr ? settings->GetU32Value(KindSetting(kind, name).c_str()) : 0u;
}

// A timer's new period, its remaining time cut to it.
void SetPeriod(ka::Timer& timer, Fixed period)
{
    // Example: period 1.5 with 3.0 remaining leaves 1.5 remaining, while 1.0 remaining is kept.
    timer.m_rPeriod = period;
    if (timer.m_rRemaining > period) {
        timer.m_rRemaining = period;
    }
}

}  // namespace

// Starts with the alert bubble made in the world, no patrol path (index -1), kind basic and
// hearing at its default square; the tuning stays zero until Init.
Enemy::Enemy(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data),
      LightSourceBase(pool),
      m_StateMachine(),
      m_AlertAnim(MakeWorldAnimation(pool, "A1_EnemyAlerts")),
      m_LungeVoices(),
      m_AlertVoices(),
      m_IdleState(*this),
      m_PatrolState(*this),
      m_PathToTargetState(*this),
      m_ChaseState(*this),
      m_LungeState(*this),
      m_AlertedState(*this),
      m_BellBeltState(*this),
      m_StunnedState(*this),
      m_CollisionCircle(),
      m_pPatrolPath(nullptr),
      m_iPatrolPathIndex(-1),
      m_Route(),
      m_bClosedPath(false),
      m_bSawPlayer(false),
      m_MoveSpeed(),
      m_ChaseSpeed(),
      m_LungeSpeed(),
      m_LungePrepTime(),
      m_LungeDuration(),
      m_uLungeRadiusSq(0u),
      m_BaseHalfViewAngle(),
      m_HalfViewAngle(),
      m_uShadowViewDistSq(0u),
      m_uShadowViewDist(0u),
      m_uLightViewDistSq(0u),
      m_uLightViewDist(0u),
      m_uHearingRadiusSq(kHearingRadiusSquared),
      m_uMinimumMode(0u),
      m_eKind(eBasic),
      m_PigDistractionTimer(Fixed::FromRaw(kPigDistractionRaw), false,
                            &ka::TimerCallback<Enemy, &Enemy::OnPigDistractionTimer>, this, 0u, true),
      m_Speed(),
      m_Direction(),
      m_uDirectionSequence(0u),
      m_SavedVelocity(),
      m_bPaused(false),
      m_bHasLight(false)
{
    SetRegistration(kOriginPoint);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        // Faces down until an orientation attribute and the first Update choose otherwise.
        animation->Play(kOrientationDown, 0);
    }
}

Enemy::~Enemy()
{
    // Here, while this class's hull and pool are still the ones to leave.
    Enable(false);
    // The bubble is deleted from the world after Enable(false) has hidden it.
    DeleteWorldAnimation(GetContextPool(), m_AlertAnim);
}

void Enemy::Init()
{
    ka::Character::Init();
    InitSettings();
    SetStateMachineStates();
    if (m_iPatrolPathIndex != -1) {
        // A path index that names no level path, or a path shorter than one
        // unit, leaves the enemy without a patrol: the patrol divides by the
        // length and interpolates the path.
        m_pPatrolPath = LevelPath(GetContextPool(), m_iPatrolPathIndex);
        // Length in whole units, the raw 16.16 arc length shifted down: 0.75 becomes 0 and drops
        // the path.
        std::int32_t const length =
            m_pPatrolPath != nullptr ? static_cast<std::int32_t>(m_pPatrolPath->GetArcLength().GetRaw() >> 16) : 0;
        if (m_pPatrolPath != nullptr && length < 1) {
            m_pPatrolPath = nullptr;
        }
        if (m_pPatrolPath == nullptr) {
            ka::AutomationPrintf("Enemy: patrol path %d is missing or too short; the enemy stays home\n",
                                 static_cast<int>(m_iPatrolPathIndex));
        } else {
            m_PatrolState.m_iPathLength = length;
            // Closed when the path's end point equals its start.
            m_bClosedPath = m_pPatrolPath->Interpolate(Fixed(1)) == m_pPatrolPath->Interpolate(Fixed());
        }
    }
    // Home is the facing and position held at Init; Reset returns to them.
    m_IdleState.m_HomeDirection = m_Direction;
    m_IdleState.m_HomePosition = FlatPosition();

    m_LungeVoices.Clear();
    m_AlertVoices.Clear();
    // Other kinds get empty voice lists, so Speak stays silent for them.
    if (m_eKind == eBasic || m_eKind == eJudge) {
        for (char const* line : kVoices[m_eKind][0]) {
            m_LungeVoices.Add(line);
        }
        for (char const* line : kVoices[m_eKind][1]) {
            m_AlertVoices.Add(line);
        }
    }
    m_LungeVoices.Reset();
    m_AlertVoices.Reset();
    // Last, so the idle state is entered with home, patrol and voices already set.
    InitStateMachine();
}

void Enemy::InitSettings()
{
    // Reset for every kind; the tuning below is read only for basic and judge enemies, and others
    // keep zeros.
    m_uHearingRadiusSq = kHearingRadiusSquared;
    if (m_eKind != eBasic && m_eKind != eJudge) {
        return;
    }
    SetPeriod(m_PatrolState.m_PauseTimer, RealSetting(m_eKind, "PauseLength"));
    m_MoveSpeed = RealSetting(m_eKind, "MoveSpeed");
    m_ChaseSpeed = RealSetting(m_eKind, "ChaseSpeed");
    m_LungeSpeed = RealSetting(m_eKind, "LungeSpeed");
    m_LungePrepTime = RealSetting(m_eKind, "LungePrepTime");
    m_LungeDuration = RealSetting(m_eKind, "LungeDuration");
    // Radii and view distances come in whole units and are squared for distance tests: a trigger
    // radius of 40 stores 1600.
    std::uint32_t const lunge = U32Setting(m_eKind, "LungeTriggerRadius");
    m_uLungeRadiusSq = lunge * lunge;
    // Half the cone: 90 degrees gives a half angle of 45.
    m_BaseHalfViewAngle = Fixed(static_cast<std::int32_t>(U32Setting(m_eKind, "ViewConeDegrees"))) * Fixed::FromRaw(kHalfRaw);
    m_uLightViewDist = U32Setting(m_eKind, "LightViewDist");
    m_uLightViewDistSq = m_uLightViewDist * m_uLightViewDist;
    m_uShadowViewDist = U32Setting(m_eKind, "ShadowViewDist");
    m_uShadowViewDistSq = m_uShadowViewDist * m_uShadowViewDist;
}

void Enemy::SetStateMachineStates()
{
    for (EnemyState* const state :
         std::initializer_list<EnemyState*>{&m_IdleState, &m_PatrolState, &m_PathToTargetState, &m_ChaseState,
                                            &m_LungeState, &m_AlertedState, &m_BellBeltState, &m_StunnedState}) {
        m_StateMachine.AddState(state);
    }
}

void Enemy::InitStateMachine()
{
    m_StateMachine.InitStateMachine(EnemyIdleState::kId);
}

std::uint32_t Enemy::GetStateId() const
{
    ka::StateBase const* const state = m_StateMachine.GetCurrentState();
    return state != nullptr ? state->GetId() : 0u;
}

bool Enemy::HandleAction(std::uint32_t key, std::uint32_t value)
{
    switch (key) {
    case kKeyMinimumMode:
        m_uMinimumMode = value;
        return true;
    case kKeyKind:
        m_eKind = value;
        return true;
    // An unknown orientation value leaves the facing unchanged.
    case kKeyOrientation:
        for (Orientation const& orientation : kOrientations) {
            if (orientation.value == value) {
                m_Direction = Fixed(orientation.degrees);
            }
        }
        return true;
    case kKeyPatrolPath:
        m_iPatrolPathIndex = static_cast<std::int32_t>(value);
        return true;
    default:
        break;
    }
    // Light keys go to the light base, and the flag follows whether a light exists after each one.
    if (LightSourceBase::HandleAction(key, value)) {
        m_bHasLight = GetLight() != nullptr;
        return true;
    }
    return ka::Entity::HandleAction(key, value);
}

void Enemy::SetPosition(ka::Vector3 const& position)
{
    ka::Character::SetPosition(position);
    SetLightPosition(position);
}

void Enemy::Update(std::uint32_t deltaMs)
{
    if (s_DrawViewcones.GetBoolValue()) {
        DrawViewCone();
    }
    ka::TileAnimation* const animation = GetTileAnimation();
    // The bubble tracks the "Alert" point of the animation's current frame, even while paused.
    if (m_AlertAnim != nullptr && animation != nullptr) {
        m_AlertAnim->SetPosition(animation->GetPoint(kAlertPoint, -1, ka::AnimInfo::kCurrentSequence));
    }
    ka::Vector3 const velocity = GetVelocity();
    // A standing enemy's animation is held at its frame. Unless paused, the
    // direction's sequence is then played again from frame 0 below, which
    // undoes all of the hold but its placement by the anchor of the held
    // frame, and setting the depth below places it the same way: only a
    // paused enemy needs the hold.
    bool const standing = animation != nullptr && velocity.x == Fixed() && velocity.y == Fixed() &&
                          animation->m_uCurrentSequenceHash != kIdle0;
    if (standing && m_bPaused) {
        animation->Hold(animation->GetHFlip(), animation->GetVFlip());
    }
    // A paused enemy updates nothing below: its timer, depth, facing, state and sight all wait.
    if (m_bPaused) {
        return;
    }
    m_PigDistractionTimer.Update(deltaMs);
    // Depth comes from the circle's centre, which the collider fit keeps on the rectangle's
    // centre.
    SetDepth(DepthOfCentre(m_CollisionCircle.getPosition().y));
    if (m_bHasLight) {
        SetLightPosition(GetPosition());
    }
    // A standing enemy replays its facing sequence from frame 0 each frame.
    SetDirection(m_Direction, standing);
    if (EnemyState* const state = static_cast<EnemyState*>(m_StateMachine.GetCurrentState())) {
        if (animation != nullptr && animation->IsAnimEnded()) {
            state->OnAnimEnd();
        }
        // The state may have switched in OnAnimEnd; the current one updates.
        m_StateMachine.Update(deltaMs);
    }
    // A belted enemy keeps its last sighting instead of looking.
    if (GetStateId() != EnemyBellBeltState::kId) {
        m_bSawPlayer = LookForPlayer();
    }
}

void Enemy::DrawViewCone()
{
    ka::Camera* const camera = Scene() != nullptr ? Scene()->GetCamera() : nullptr;
    ka::Vector3 const at = GetPosition();
    Fixed const shadow(static_cast<std::int32_t>(m_uShadowViewDist));
    Fixed const light(static_cast<std::int32_t>(m_uLightViewDist));
    // For each edge, a red line runs from the enemy to the shadow distance and a green one from
    // there to the light distance.
    for (Fixed const edge : {m_Direction - m_HalfViewAngle, m_Direction + m_HalfViewAngle}) {
        ka::Vector3 const unit(ka::cos(edge), ka::sin(edge), Fixed());
        ka::Vector3 const near(at.x + unit.x * shadow, at.y + unit.y * shadow, at.z);
        ka::Vector3 const far(at.x + unit.x * light, at.y + unit.y * light, at.z);
        ka::DebugOverlay::AddLine(false, at, near, camera, ka::Vector3(Fixed(1), Fixed(), Fixed()), 1u);
        ka::DebugOverlay::AddLine(false, near, far, camera, ka::Vector3(Fixed(), Fixed(1), Fixed()), 1u);
    }
}

void Enemy::SetDirection(Fixed angle, bool again)
{
    // Example: -135 gives Up, 45 gives Right, 135 gives Down, and 150 or -180 gives Left.
    std::uint32_t sequence = kOrientationLeft;
    if (angle >= Fixed(-135) && angle < Fixed(-45)) {
        sequence = kOrientationUp;
    } else if (angle >= Fixed(-45) && angle <= Fixed(45)) {
        sequence = kOrientationRight;
    } else if (angle > Fixed(45) && angle <= Fixed(135)) {
        sequence = kOrientationDown;
    }
    // Only a lunging basic enemy uses the "_Lunge" variants of the four sequences.
    if (m_eKind == eBasic && GetStateId() == EnemyLungeState::kId) {
        sequence = ka::HashAppend(sequence, "_Lunge");
    }
    // The chosen sequence is recorded even without an animation.
    bool const same = sequence == m_uDirectionSequence;
    m_uDirectionSequence = sequence;
    ka::TileAnimation* const animation = GetTileAnimation();
    if (animation == nullptr) {
        return;
    }
    // Replayed from frame 0 when the sequence changes, when asked again, when the last one has
    // ended or when it has stopped.
    if (same && !again && !animation->IsAnimEnded() && animation->GetCurrentSpeed() != Fixed()) {
        return;
    }
    animation->Play(sequence, 0);
}

void Enemy::OnPigDistractionTimer(std::uint32_t) {}

ka::AbstractHull* Enemy::GetCollisionHull()
{
    return &m_CollisionCircle;
}

ka::AbstractHull const* Enemy::GetCollisionHull() const
{
    return &m_CollisionCircle;
}

void Enemy::InitializePhysics()
{
    ka::Character::InitializePhysics();
    // Initialized with unit values; SizeCollisionToAnimRect recentres and resizes it from the
    // collider rectangle.
    m_CollisionCircle.Initialize(&m_Particle, Fixed(1), Fixed(1), Fixed(1), &m_CollisionNotifier, this, Fixed(1));
    SetCollidable(true);
}

void Enemy::SizeCollisionToAnimRect()
{
    ka::Rectangle const rect = m_pAnimInfo != nullptr
                                   ? m_pAnimInfo->GetRect(GetCollider(), -1, ka::AnimInfo::kCurrentSequence)
                                   : ka::Rectangle();
    // At the enemy's depth, as the player's circle is: circles meet in three
    // dimensions, and one left at depth 0 would never touch the player.
    FitCircleToRect(rect, GetPosition().z, GetPosition(), m_Particle, m_CollisionCircle, m_vOffset);
}

void Enemy::EnableImpl()
{
    ka::Character::EnableImpl();
    // The enemy's own circle is what enters the pool "Enemy".
    AddHullToPool(GetContextPool(), kPoolEnemy, &m_CollisionCircle);
    SetCollidable(true);
}

void Enemy::DisableImpl()
{
    ka::Character::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolEnemy, &m_CollisionCircle);
    SetCollidable(false);
    HideAlert();
}

void Enemy::Pause()
{
    m_bPaused = true;
    // The stored velocity is what Resume restores.
    m_SavedVelocity = GetVelocity();
    SetVelocity(ka::Vector2());
    if (GetStateId() == EnemyBellBeltState::kId) {
        m_BellBeltState.m_BellSound.Stop();
    }
}

void Enemy::Resume()
{
    m_bPaused = false;
    SetVelocity(m_SavedVelocity);
    // The bell resumes only if the enemy is still belted and enabled.
    if (GetStateId() == EnemyBellBeltState::kId && IsEnabled()) {
        if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
            sounds->Play(&m_BellBeltState.m_BellSound, kEffectCategory, false);
        }
    }
}

void Enemy::Reset()
{
    // Disabled or belted enemies stay where they are.
    if (!IsEnabled() || GetStateId() == EnemyBellBeltState::kId) {
        return;
    }
    SetPosition(m_IdleState.m_HomePosition);
    SetDirection(m_IdleState.m_HomeDirection);
    // Home facing, a first idle entry, the patrol's start and no motion, then four seconds of idle
    // before the machine enters idle.
    m_IdleState.m_bFirstEntry = true;
    m_PatrolState.m_iPathPosition = 0;
    SetVelocity(ka::Vector2());
    m_SavedVelocity = ka::Vector3();
    if (m_bHasLight) {
        SetLightPosition(GetPosition());
    }
    SetIdleTimer(Fixed(4));
    m_StateMachine.SwitchToState(EnemyIdleState::kId);
}

bool Enemy::AttemptAttachBellBelt(ka::Vector2 from)
{
    // Refuses a second belt and a disabled enemy. The start point is stored before the switch, so
    // the state has it from the switch on.
    if (GetStateId() == EnemyBellBeltState::kId || !IsEnabled()) {
        return false;
    }
    m_BellBeltState.m_BeltStart = from;
    m_StateMachine.SwitchToState(EnemyBellBeltState::kId);
    return true;
}

void Enemy::SetAlerted(ka::Vector2 target, bool investigate, Fixed pause)
{
    // Set before the switch, so the alerted state has them from the start; PathToTarget does the
    // same.
    m_AlertedState.m_PauseTime = pause;
    m_AlertedState.m_bInvestigate = investigate;
    m_AlertedState.m_Target = target;
    m_StateMachine.SwitchToState(EnemyAlertedState::kId);
}

void Enemy::PathToTarget(ka::Vector2 target, bool anyLength, bool alertOnArrival)
{
    m_PathToTargetState.m_Target = target;
    m_PathToTargetState.m_bAnyLength = anyLength;
    m_PathToTargetState.m_bAlertOnArrival = alertOnArrival;
    m_StateMachine.SwitchToState(EnemyPathToTargetState::kId);
}

void Enemy::SteerTo(ka::Vector2 const& q)
{
    ka::Vector3 const at = GetPosition();
    // Example: a target straight below gives atan2 of 90 degrees, the Down facing; velocity
    // follows at the current speed.
    m_Direction = DegreesOfRadians(ka::atan2(q.y - at.y, q.x - at.x));
    RunAlongDirection();
}

void Enemy::RunAlongDirection()
{
    SetVelocity(ka::Vector2(ka::cos(m_Direction) * m_Speed, ka::sin(m_Direction) * m_Speed));
}

// Squared flat distance in pixels, to compare with the squared radii above.
std::uint32_t Enemy::SquaredDistanceTo(ka::Vector2 const& q) const
{
    return SquaredPixelDistance(q, FlatPosition());
}

// Each call restarts the sequence from frame 0.
void Enemy::ShowAlert(std::uint32_t sequence)
{
    if (m_AlertAnim != nullptr) {
        m_AlertAnim->Play(sequence, 0);
        m_AlertAnim->SetVisible(true);
    }
}

void Enemy::HideAlert()
{
    if (m_AlertAnim != nullptr) {
        m_AlertAnim->SetVisible(false);
    }
}

void Enemy::Speak(ka::RandomExhaustiveList<std::string>& voices)
{
    // An empty list, as for kinds without voices, plays nothing.
    if (voices.Size() != 0u) {
        PlayEffect(voices.GetNext());
    }
}

void Enemy::SetIdleTimer(Fixed period)
{
    SetPeriod(m_IdleState.m_IdleTimer, period);
}

// Null when the context pool holds no A1Scene; DrawViewCone then draws without a camera.
A1Scene* Enemy::Scene() const
{
    return GetContextPool().GetScene<A1Scene>();
}

ka::Vector2 Enemy::FlatPosition() const
{
    ka::Vector3 const at = GetPosition();
    return ka::Vector2(at.x, at.y);
}

}  // namespace game
