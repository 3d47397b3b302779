// A volume in the pool "EnemyPausePoint" where a patrolling enemy stops for
// a while; the patrol recognises it by its type record.
#pragma once

#include "framework/level/Volume.h"

namespace game {

class EnemyPausePoint : public kafw::Volume {
    KA_DECLARE_TYPE_INFO()

    explicit EnemyPausePoint(ka::ContextPool& pool);
    ~EnemyPausePoint() override;
};

}  // namespace game
