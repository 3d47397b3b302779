// A tumbling rectangle whose width is the distance between its two particles:
// it always spans exactly from one to the other.
#pragma once

#include "engine/physics/TumbleRectangleHull.h"

namespace ka {

class SpringRectangleHull : public TumbleRectangleHull {
public:
    // Width 1.0 until the first update.
    SpringRectangleHull(Particle* first, Particle* second, Scalar height, Scalar elasticity, Scalar friction,
                        CollisionNotifier* notifier, RTTIBase* owner, Scalar depth);
    ~SpringRectangleHull() override;

    // Turns with the particles and stretches to their distance.
    void update() override;
    // The width follows the particles: ignored.
    void SetWidth(Scalar width) override;
};

}  // namespace ka
