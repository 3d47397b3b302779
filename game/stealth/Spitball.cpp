/*
 * Runs a throwable pickup through three states: Idle at its home position, Collected (hidden while
 * carried), and Fired (flying toward a target). While Idle, contact with the player collects it
 * through AllowCollect and Collect. FireAt sets the start point and target, then switches to
 * Fired. A hit on a candle or gong leaves it hidden and still in Fired, while any other non-player
 * hit recollects it silently; Reset returns it home. While enabled, its hull is also in the
 * "Spitball" collision pool.
 */
#include "game/stealth/Spitball.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "game/shell/GameSaveGameData.h"
#include "game/stealth/Candle.h"
#include "game/stealth/Gong.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Player.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthPools.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kPoolSpitball = 0xbfde1000u;  // "Spitball"
constexpr std::int32_t kCarriedDepthRaw = 0xc0000;     // 12.0
constexpr std::uint32_t kCandleBadgeMark = 5u;

static_assert(kPoolSpitball == ka::HashString("Spitball"), "spitball pool");

// Null when the state has no Spitball context; every handler returns early in that case.
Spitball* SpitballOf(ka::StateBase const& state)
{
    return state.GetContext<Spitball>();
}

}  // namespace

SpitballIdleState::SpitballIdleState(ka::Character& owner) : PickupBaseState(owner, Spitball::kStateIdle), m_HomePosition()
{
}

void SpitballIdleState::OnEnter()
{
    Spitball* const spitball = SpitballOf(*this);
    if (spitball == nullptr) {
        return;
    }
    // The Idle state id doubles as the hash of the idle sequence.
    HoldFirstFrame(spitball->GetTileAnimation(), Spitball::kStateIdle);
    spitball->SetPosition(m_HomePosition);
    if (ka::TileAnimation* const animation = spitball->GetTileAnimation()) {
        animation->SetVisible(true);
    }
    spitball->SetCollidable(true);
}

SpitballCollectedState::SpitballCollectedState(ka::Character& owner) : PickupBaseState(owner, Spitball::kStateCollected)
{
}

void SpitballCollectedState::OnEnter()
{
    Spitball* const spitball = SpitballOf(*this);
    if (spitball == nullptr) {
        return;
    }
    ka::TileAnimation* const animation = spitball->GetTileAnimation();
    // Holds frame 0 of the flight sequence while hidden, so that art is in place when the Fired
    // state shows the spitball again.
    HoldFirstFrame(animation, Spitball::kStateFired);
    if (animation != nullptr) {
        animation->SetVisible(false);
    }
    spitball->SetDepth(Fixed::FromRaw(kCarriedDepthRaw));
    spitball->SetCollidable(false);
    // The flag is cleared after each collection, so only the one collection that set it is silent.
    if (!spitball->m_bSilentCollect) {
        PlayEffect("SFX_SouvenirCollect");
    }
    spitball->m_bSilentCollect = false;
}

SpitballFiredState::SpitballFiredState(ka::Character& owner)
    : PickupBaseState(owner, Spitball::kStateFired),
      m_Target(),
      m_RespawnTimer(Fixed::FromRaw(kRespawnRaw), false,
                     &ka::TimerCallback<SpitballFiredState, &SpitballFiredState::OnRespawnTimer>, this, 0u, false)
{
}

void SpitballFiredState::OnEnter()
{
    Spitball* const spitball = SpitballOf(*this);
    if (spitball == nullptr) {
        return;
    }
    if (ka::TileAnimation* const animation = spitball->GetTileAnimation()) {
        animation->SetVisible(true);
    }
    spitball->SetCollidable(true);
    ka::Vector3 const position = spitball->GetPosition();
    ka::Vector2 direction;
    // A target on the throw point gives no direction: the spitball stays put.
    if (!(m_Target - ka::Vector2(position.x, position.y)).safeNormalize(direction)) {
        direction = ka::Vector2();
    }
    // For example, a target 3 right and 4 down of the spitball normalises to (0.6, 0.8), and a
    // speed of 5 gives velocity (3, 4). Without settings the speed is zero.
    Fixed const speed =
        ka::Settings::s_pSettings != nullptr ? ka::Settings::s_pSettings->GetRealValue("SpitballMoveSpeed") : Fixed();
    spitball->SetVelocity(direction * speed);
}

void SpitballFiredState::OnUpdate(std::uint32_t deltaMs)
{
    // The timer only advances while the spitball is in Fired.
    m_RespawnTimer.Update(deltaMs);
}

void SpitballFiredState::OnCollision(ka::CollisionInfo const& info)
{
    Spitball* const spitball = SpitballOf(*this);
    if (spitball == nullptr) {
        return;
    }
    // The owner of the other hull, or null when the collision carries no hull.
    ka::RTTIBase* const other = info.m_pOther != nullptr ? info.m_pOther->GetOwner() : nullptr;
    if (other != nullptr && ka::dynamic_downcast<Player>(other) != nullptr) {
        return;  // never hits its thrower
    }
    // Any non-player contact stops the spitball: it is hidden, made non-collidable and given zero
    // velocity before the code checks what it hit.
    if (ka::TileAnimation* const animation = spitball->GetTileAnimation()) {
        animation->SetVisible(false);
    }
    spitball->SetCollidable(false);
    spitball->SetVelocity(ka::Vector2());
    if (Candle* const candle = ka::dynamic_downcast<Candle>(other)) {
        // A candle already out is not put out again (nor counted).
        if (candle->IsOn()) {
            candle->TurnOff();
            PlayEffect("SFX_SpitballCandleOut");
            // Counts the hit under kSpitballHits, passing kCandleBadgeMark and the first badge to
            // CountTowardsBadge.
            CountTowardsBadge(GameSaveGameData::kSpitballHits, kCandleBadgeMark, GameBadge::eGameBadge1);
        }
        return;
    }
    if (Gong* const gong = ka::dynamic_downcast<Gong>(other)) {
        // The gong reacts on its own; the spitball stays hidden and still in Fired.
        gong->SpitballHit();
        return;
    }
    // Anything else returns it to the carried state without the collect sound, so the player can
    // throw it again.
    spitball->m_bSilentCollect = true;
    spitball->Collect(nullptr);
}

void SpitballFiredState::OnRespawnTimer(std::uint32_t)
{
    if (Spitball* const spitball = SpitballOf(*this)) {
        spitball->Reset();
    }
}

KA_DEFINE_TYPE_INFO(Spitball, PickupBase);

Spitball::Spitball(ka::ContextPool& pool, ka::TileAnimData* data)
    : PickupBase(pool, data), m_bSilentCollect(false), m_IdleState(*this), m_CollectedState(*this), m_FiredState(*this)
{
    SetRegistration(kOriginPoint);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        // Shows the idle sequence from construction, before any state is entered.
        animation->Play(kStateIdle, 0);
    }
}

Spitball::~Spitball() = default;

void Spitball::Init()
{
    // Recorded before the base Init, so every later entry into Idle returns the spitball to its
    // level position.
    m_IdleState.m_HomePosition = GetPosition();
    PickupBase::Init();
}

void Spitball::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_CollectedState);
    m_StateMachine.AddState(&m_FiredState);
}

void Spitball::InitStateMachine()
{
    m_StateMachine.InitStateMachine(kStateIdle);
}

bool Spitball::AllowCollect(ka::RTTIBase* collector)
{
    return m_StateMachine.GetCurrentState() == &m_IdleState && collector != nullptr &&
           ka::dynamic_downcast<Player>(collector) != nullptr;
}

void Spitball::Collect(ka::RTTIBase*)
{
    m_StateMachine.SwitchToState(kStateCollected);
}

void Spitball::FireAt(ka::Vector2 from, ka::Vector2 target)
{
    // The position is set before the switch, so Fired's OnEnter measures direction from the throw
    // point.
    SetPosition(from);
    m_FiredState.m_Target = target;
    m_StateMachine.SwitchToState(kStateFired);
}

void Spitball::Reset()
{
    // Velocity must be cleared here because Idle's OnEnter does not touch it.
    SetVelocity(ka::Vector2());
    m_StateMachine.SwitchToState(kStateIdle);
}

void Spitball::EnableImpl()
{
    PickupBase::EnableImpl();
    // Added after the base's own enabling; DisableImpl removes it in the same order.
    AddHullToPool(GetContextPool(), kPoolSpitball, GetCollisionHull());
}

void Spitball::DisableImpl()
{
    PickupBase::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolSpitball, GetCollisionHull());
}

}  // namespace game
