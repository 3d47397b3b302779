// Marker owner of the level's wall hulls: a character that touches
// such a hull tells what it touched by a type test on the hull's owner.
#pragma once

#include "engine/core/TypeInfo.h"

namespace kafw {

// At most one instance at a time, in s_wallInstance: the scene that reads
// the first chunk of its kind makes it and deletes it when it unloads the level.
class WallAgent final : public ka::RTTIBase {
    KA_DECLARE_TYPE_INFO()

    static WallAgent* s_wallInstance;  // null when there is none

    // Nothing here: level walls cannot be damaged.
    virtual void DamageWall();
};

}  // namespace kafw
