// One contact as the detector finds it and as resolve handlers and notifiers
// receive it. A plain record: the detector fills the fields directly.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/InteractionType.h"

namespace ka {

class AbstractHull;
class CollisionPool;

struct CollisionInfo {
    typedef FixedPoint<long, 16u> Scalar;

    // Both hull fields = hull, no pools, zero vectors and depth.
    CollisionInfo(AbstractHull const& hull, bool collided, InteractionType::eInteractionType type);

    AbstractHull* m_pOther;     // the hull touched
    AbstractHull* m_pSelf;      // the hull whose handler or notifier receives the record
    CollisionPool* m_pOtherPool;
    CollisionPool* m_pSelfPool;
    Vector3 m_vNormal;          // unit vector from the self hull toward the other
    Vector2 m_vAxis;            // the shape test's normal, the same in both records of a contact
    Scalar m_rDepth;            // signed penetration as the shape test found it
    bool m_bCollided;
    Vector3 m_vVelocity;        // the self hull's particle's position - previous position
    InteractionType::eInteractionType m_eType;
};

}  // namespace ka
