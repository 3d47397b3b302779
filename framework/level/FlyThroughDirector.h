// Flies the camera freely: the direction pad and A/B move it (along the world
// axes while the left shoulder is held, else along its own), stylus drags
// turn it, freely or as pitch and yaw with the pitch held within +-90.
// Moves are per call, not scaled by time.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/level/Director.h"

namespace ka {
class Controller;
class Screen;
}  // namespace ka

namespace kafw {

// The owner sets the touch source, the controller and the settings directly;
// neither source is owned.
class FlyThroughDirector : public Director {
public:
    FlyThroughDirector();
    ~FlyThroughDirector() override;

    // With a camera: rotation, then translation.
    void HandleInput() override;
    // The first touch: a press records its place, a held drag turns.
    virtual void HandleRotationInput();
    // Each held button moves once, in a fixed order.
    virtual void HandleTranslationInput();

    ka::Screen* m_pTouchSource;
    ka::Controller* m_pController;
    ka::Vector2 m_vLastTouch;
    ka::Fixed m_rMoveStep;       // 1.0 per call
    ka::Fixed m_rRotationScale;  // 1.0 degree per unit of stylus movement
    ka::Fixed m_rPitch;
    ka::Fixed m_rYaw;  // not wrapped
    bool m_bFreeRotation;
};

}  // namespace kafw
