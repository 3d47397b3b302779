// Flies inside a rectangle: turns at obstacles it sees or touches and at the
// bounds, climbs when ground is close below, and every few seconds changes
// height at random (through the height timer).
#pragma once

#include "engine/core/HashString.h"
#include "engine/core/Timer.h"
#include "framework/level/BasicGroundMover.h"

#include <cstdint>

namespace ka {
class CollisionPool;
}

namespace kafw {

class WanderFlightHelper : public BasicGroundMover {
public:
    // The pool of the obstacles, in the character's scene.
    static constexpr std::uint32_t kObstaclePool = ka::HashString("Platform");

    // All speeds 0; the height timer stopped, period 3.0 s, firing OnTimerFire.
    WanderFlightHelper();

    // While enabled: the height timer, then the base update.
    void Update(std::uint32_t deltaMs) override;
    // Clears both change flags, then the query.
    void ClearQueryData() override;
    void ProcessData() override;
    // ChangeDir.
    void DerivedProcess() override;
    // Marks the timer fired; the next update changes height.
    virtual void OnTimerFire(std::uint32_t data);

    // Per axis: the speeds of the direction's vertical sense times the direction.
    ka::Vector3 GetMoveVelocity() const;
    // A flagged axis of the move direction becomes the negated query.
    void ChangeDir();
    // The surface detector's contacts set the query.
    void CollisionCheck();
    // Outside the bounds sets the query toward the side left.
    void BoundsCheck(ka::Vector3& position);
    // Four rays of the sight distance; only with a sight helper.
    void SightCheck(ka::Vector3& position, ka::CollisionPool* pool);
    // Level flight starts a climb or a dive (3.0 s), a climb or dive levels
    // out (5.0 s); any other last vertical direction changes nothing.
    void RandomVerticalChange();

    ka::Vector3 m_vLevelSpeed;
    ka::Vector3 m_vUpSpeed;
    ka::Vector3 m_vDownSpeed;
    ka::Timer m_HeightTimer;
    ka::Fixed m_rLastVertical;  // the character's move direction y of the last update
    bool m_bTimerFired;
    bool m_bHorizontalChange;
    bool m_bVerticalChange;
    bool m_bBoundsOnly;  // only the bounds turn the flyer

private:
    void RestartTimer();
};

}  // namespace kafw
