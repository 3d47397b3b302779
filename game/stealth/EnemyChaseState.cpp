/*
 * Chases the player's last known position at chase speed with the spotted sign shown. Each update
 * steers towards m_Target in the plane. On reaching it, the enemy idles for 4 s. Otherwise the
 * sign shows whether the player was in sight at the last look, and a debug setting can draw a line
 * from the target to the enemy.
 */
#include "engine/core/HashString.h"
#include "engine/core/SettingRef.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/A1SceneHelpers.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/PropEffects.h"

namespace game {

namespace {

typedef EnemyState::Fixed Fixed;

ka::SettingRef s_ShowLastSeenPosition("ShowLastSeenPosition");

}  // namespace

EnemyChaseState::EnemyChaseState(Enemy& enemy) : EnemyState(enemy, kId), m_Target() {}

void EnemyChaseState::OnEnter()
{
    Owner().m_Speed = Owner().m_ChaseSpeed;
    Owner().ShowAlert(Enemy::kAlertPlayerSpotted);
}

void EnemyChaseState::OnUpdate(std::uint32_t)
{
    Enemy& enemy = Owner();
    ka::Vector2 const target = a1::Flat(m_Target);
    enemy.SteerTo(target);
    // This compares squared whole-pixel distance, so no square root is needed.
    if (enemy.SquaredDistanceTo(target) <= kReachedSquared) {
        enemy.SetIdleTimer(Fixed(4));
        enemy.m_StateMachine.SwitchToState(EnemyIdleState::kId);
        return;
    }
    // The sign tells whether the player was in sight at the last look.
    HoldFirstFrame(enemy.m_AlertAnim, enemy.m_bSawPlayer ? Enemy::kAlertPlayerSpotted : Enemy::kAlertConfusion);
    if (s_ShowLastSeenPosition.GetBoolValue()) {
        ka::Camera* const camera = enemy.Scene() != nullptr ? enemy.Scene()->GetCamera() : nullptr;
        // The line colour is (1, 0, 0), drawn with the scene camera when the enemy is in a stealth
        // level.
        ka::DebugOverlay::AddLine(false, m_Target, enemy.GetPosition(), camera,
                                  ka::Vector3(Fixed(1), Fixed(), Fixed()), 1u);
    }
}

}  // namespace game
