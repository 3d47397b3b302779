// Walks back and forth on platforms: turns away from a wall it runs into and,
// unless told to ignore them, from a ledge its edge probe finds no ground at.
#pragma once

#include "framework/level/BasicGroundMover.h"

namespace kafw {

// Needs the surface detector; does nothing without its body hull.
class WanderMoveHelper : public BasicGroundMover {
public:
    // Clears the turned flag, then the query.
    void ClearQueryData() override;
    void ProcessData() override;
    // When turned, the move direction x is the negated query x.
    void DerivedProcess() override;
};

}  // namespace kafw
