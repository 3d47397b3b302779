/*
 * Out-of-line destructor and a Process that does nothing.
 */
#include "framework/level/FollowMoveHelper.h"

namespace kafw {

FollowMoveHelper::~FollowMoveHelper() = default;

void FollowMoveHelper::Process() {}

}  // namespace kafw
