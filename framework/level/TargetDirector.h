// Keeps the camera on a target placement: it turns smoothly toward the
// target's heading (4 x the remaining angle per second, never past it) with a
// fixed downward tilt, then steps back by the camera offset in its own frame.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "framework/level/Director.h"

namespace ka {
class Transformable;
}

namespace kafw {

// The owner sets the target and the offset directly; the target is not owned.
class TargetDirector : public Director {
public:
    TargetDirector();
    ~TargetDirector() override;

    // With a camera: HandleRotationInput (which does nothing).
    void HandleInput() override;
    // With a target and a camera: turns toward the heading and places the camera.
    void Update(std::uint32_t deltaMs) override;
    void SetCamera(ka::Camera3D* camera) override;
    // Empty.
    virtual void HandleRotationInput();

    // offset: the camera offset in the target's frame; dir: from the camera
    // to the target plus offset, flattened (y 0) and normalised; (0, 0, -1.0)
    // when the two meet.
    void GetCameraDir(ka::Vector3& dir, ka::Vector3& offset) const;
    // Debug lines from the target: red to the offset, green along dir, blue
    // along its forward axis.
    void Draw() const;

    ka::Transformable* m_pTarget;
    ka::Vector3 m_vOffset;
    ka::Fixed m_rTurnRate;  // 4.0 per second
    ka::Fixed m_rTilt;      // 13.0 degrees
    ka::Fixed m_rYaw;       // kept within [0, 360]
};

}  // namespace kafw
