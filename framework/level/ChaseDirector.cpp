/*
 * Defines only the destructor; the base's empty input and update stay in force.
 */
#include "framework/level/ChaseDirector.h"

namespace kafw {

ChaseDirector::~ChaseDirector() = default;

}  // namespace kafw
