// What an enemy sees, hears and touches, and its capture of the player.
#include "game/stealth/Enemy.h"

#include "engine/core/EventData.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Pig.h"
#include "game/stealth/Player.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthUnits.h"

namespace game {

namespace {

typedef Enemy::Fixed Fixed;

constexpr std::uint32_t kPlayerCaptured = 0x8976019du;  // the player's captured state

}  // namespace

bool Enemy::PlayerCanBeSeen(Player const& player)
{
    // A player who is captured or in the bear rug cannot be seen, so LookForPlayer never chases
    // them.
    return player.GetStateId() != kPlayerCaptured && player.GetStateId() != Player::kStateBearRug;
}

bool Enemy::LookForPlayer()
{
    A1Scene* const scene = Scene();
    Player* const player = scene != nullptr ? scene->GetPlayer() : nullptr;
    if (player == nullptr || !PlayerCanBeSeen(*player)) {
        return false;
    }
    ka::Vector3 const at = GetPosition();
    ka::Vector3 const target = player->GetPosition();
    std::uint32_t const dist2 = SquaredPixelDistance(ka::Vector2(target.x, target.y), ka::Vector2(at.x, at.y));
    bool const lit = scene->m_bPlayerLit;
    ka::Vector3 const velocity = player->GetVelocity();
    bool const moving = velocity.x != Fixed() || velocity.y != Fixed();
    // A lit player is seen out to m_uLightViewDistSq, others only out to m_uShadowViewDistSq.
    if (dist2 > (lit ? m_uLightViewDistSq : m_uShadowViewDistSq)) {
        return false;
    }
    // closeJudge means a Judge within the shadow radius. Such a Judge catches the player on sight,
    // lit or not, once the cone (when tested) and the line of sight pass.
    bool const closeJudge = m_eKind == eJudge && dist2 < m_uShadowViewDistSq;
    // A Judge feels a lit, moving player close by all around.
    if (!(closeJudge && lit && moving)) {
        // Bearing relative to facing, folded into -180..180: a target at 170 with direction -170
        // gives 340, then -20, which is inside a half angle of 30.
        Fixed angle = DegreesOfRadians(ka::atan2(target.y - at.y, target.x - at.x)) - m_Direction;
        if (angle > Fixed(180)) {
            angle -= Fixed(360);
        } else if (angle < Fixed(-180)) {
            angle += Fixed(360);
        }
        if (angle > m_HalfViewAngle || angle < -m_HalfViewAngle) {
            return false;
        }
    }
    if (!scene->HasLineOfSight(at, target, false, false)) {
        return false;
    }
    ka::EventSource<Enemy>::FireEvent(kEventChaseStart, 0u);
    if (closeJudge) {
        CaughtPlayer(player);
        return true;
    }
    m_ChaseState.m_Target = target;
    std::uint32_t const state = GetStateId();
    // A chasing enemy that is close enough lunges, a lunge under way is left to finish, and any
    // other state turns to Chase.
    if (state == EnemyChaseState::kId && dist2 < m_uLungeRadiusSq) {
        m_StateMachine.SwitchToState(EnemyLungeState::kId);
    } else if (state != EnemyLungeState::kId) {
        m_StateMachine.SwitchToState(EnemyChaseState::kId);
    }
    return true;
}

void Enemy::OnEventOccurred(InteractableBase* source, ka::EventData const* data)
{
    std::uint32_t const state = GetStateId();
    // Noises are ignored while the enemy is busy with the player or ringing the bell belt.
    if (source == nullptr || data == nullptr || !IsEnabled() || state == EnemyBellBeltState::kId ||
        state == EnemyChaseState::kId || state == EnemyLungeState::kId) {
        return;
    }
    ka::Vector3 const noise = source->GetNoisePosition();
    ka::Vector2 const point(noise.x, noise.y);
    if (SquaredDistanceTo(point) >= m_uHearingRadiusSq) {
        return;
    }
    if (data->m_uType == kEventActivated) {
        // Activated props and pigs both alert the enemy at the noise for the same stop; they
        // differ only in the flag passed, which is true here.
        SetAlerted(point, true, Fixed::FromRaw(Enemy::kNoiseStopRaw));
    } else if (data->m_uType == Pig::kEventPig) {
        A1Scene* const scene = Scene();
        // A pig must be in sight of the enemy, and the distraction timer blocks repeats until it
        // stops.
        if (scene != nullptr && scene->HasLineOfSight(noise, GetPosition(), true, false) &&
            !m_PigDistractionTimer.m_bActive) {
            m_PigDistractionTimer.m_rRemaining = m_PigDistractionTimer.m_rPeriod;
            m_PigDistractionTimer.m_bActive = true;
            SetAlerted(point, false, Fixed::FromRaw(Enemy::kNoiseStopRaw));
        }
    }
}

void Enemy::OnCollision(ka::CollisionInfo const& info)
{
    // The current state sees every contact first, such as a lunge's wall or a patrol's pause
    // point.
    if (EnemyState* const state = static_cast<EnemyState*>(m_StateMachine.GetCurrentState())) {
        state->OnCollision(info);
    }
    Player* const player =
        info.m_pOther != nullptr ? ka::dynamic_downcast<Player>(info.m_pOther->GetOwner()) : nullptr;
    if (player == nullptr) {
        return;
    }
    // A player wearing the bell belt uses it on this enemy instead of being caught.
    if (player->m_pBellBelt != nullptr) {
        player->UseBellBeltOn(this, false);
        return;
    }
    std::uint32_t const state = GetStateId();
    if (state != EnemyStunnedState::kId && state != EnemyBellBeltState::kId) {
        CaughtPlayer(player);
    }
}

void Enemy::CaughtPlayer(Player* player)
{
    if (m_bHasLight) {
        PlayEffect("SFX_RefWhistle");
    }
    // The enemy is switched to Stunned before the player is told, so it is already stunned when
    // CaughtBy runs.
    m_StateMachine.SwitchToState(EnemyStunnedState::kId);
    if (player != nullptr) {
        player->CaughtBy(this);
    }
}

}  // namespace game
