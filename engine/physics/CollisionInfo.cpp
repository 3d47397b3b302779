/*
 * Starts a record naming hull as both self and other; const is cast away because the record's hull
 * fields are non-const pointers.
 */
#include "engine/physics/CollisionInfo.h"

namespace ka {

CollisionInfo::CollisionInfo(AbstractHull const& hull, bool collided, InteractionType::eInteractionType type)
    : m_pOther(const_cast<AbstractHull*>(&hull))
    , m_pSelf(const_cast<AbstractHull*>(&hull))
    , m_pOtherPool(nullptr)
    , m_pSelfPool(nullptr)
    , m_vNormal()
    , m_vAxis()
    , m_rDepth()
    , m_bCollided(collided)
    , m_vVelocity()
    , m_eType(type)
{
}

}  // namespace ka
