// Heads for a list of points one after another; a point within 2.0 counts as
// reached. The owner fills the list and the speed.
#pragma once

#include "framework/level/BasicGroundMover.h"

#include <list>

namespace kafw {

class WayPointHelper : public BasicGroundMover {
public:
    // Halted while set; arrived once the last point is reached.
    WayPointHelper();

    // Per axis toward the front point; (0, 0, 0) on arrival.
    void DerivedProcess() override;
    ka::Vector3 GetMoveVelocity() const;
    // Not arrived, not halted, no points, no direction.
    void Reset();

    std::list<ka::Vector3> m_WayPoints;  // front: the next
    ka::Fixed m_rSpeed;
    bool m_bArrived;
    bool m_bHalted;
};

}  // namespace kafw
