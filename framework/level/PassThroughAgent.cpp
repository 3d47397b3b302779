/*
 * Type info and null singleton of the pass-through marker; DamageWall does nothing.
 */
#include "framework/level/PassThroughAgent.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(PassThroughAgent, ka::RTTIBase);

PassThroughAgent* PassThroughAgent::s_Instance = nullptr;

void PassThroughAgent::DamageWall() {}

}  // namespace kafw
