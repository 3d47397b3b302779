/*
 * Type info for the ladder marker and its instance, initially null.
 */
#include "framework/level/LadderAgent.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(LadderAgent, ka::RTTIBase);

LadderAgent* LadderAgent::s_ladderInstance = nullptr;

}  // namespace kafw
