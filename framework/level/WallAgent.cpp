/*
 * Type record and the single-instance slot of the wall marker; damage does nothing.
 */
#include "framework/level/WallAgent.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(WallAgent, ka::RTTIBase);

WallAgent* WallAgent::s_wallInstance = nullptr;

void WallAgent::DamageWall() {}

}  // namespace kafw
