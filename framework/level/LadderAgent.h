// Marker owner of the level's ladder hulls: a character that touches
// such a hull tells what it touched by a type test on the hull's owner.
#pragma once

#include "engine/core/TypeInfo.h"

namespace kafw {

// At most one instance at a time, in s_ladderInstance: the scene that reads
// the first chunk of its kind makes it and deletes it when it unloads the level.
class LadderAgent final : public ka::RTTIBase {
    KA_DECLARE_TYPE_INFO()

    static LadderAgent* s_ladderInstance;  // null when there is none

};

}  // namespace kafw
