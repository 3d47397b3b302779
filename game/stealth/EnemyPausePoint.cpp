/*
 * Registers the pause volume's type record under Volume, which the patrol's downcast relies on,
 * and names it "EnemyPausePoint".
 */
#include "game/stealth/EnemyPausePoint.h"

#include "engine/core/HashString.h"

namespace game {

KA_DEFINE_TYPE_INFO(EnemyPausePoint, kafw::Volume);

EnemyPausePoint::EnemyPausePoint(ka::ContextPool& pool) : kafw::Volume(pool, ka::HashString("EnemyPausePoint")) {}

EnemyPausePoint::~EnemyPausePoint() = default;

}  // namespace game
