/*
 * Base of the enemy states: the hooks an enemy forwards to its current state do nothing by
 * default, and Owner returns the Enemy given as context.
 */
#include "game/stealth/Enemy.h"

namespace game {

KA_DEFINE_TYPE_INFO(EnemyState, ka::StateBase);

EnemyState::EnemyState(Enemy& enemy, std::uint32_t id) : ka::StateBase(enemy, id) {}

EnemyState::~EnemyState() = default;

void EnemyState::OnAnimEnd() {}

void EnemyState::OnStateMarker(std::uint32_t) {}

void EnemyState::OnSoundCallback(std::uint32_t) {}

void EnemyState::OnCollision(ka::CollisionInfo const&) {}

Enemy& EnemyState::Owner() const
{
    return *GetContext<Enemy>();
}

}  // namespace game
