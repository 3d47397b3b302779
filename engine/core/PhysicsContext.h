// A scene's record of its physics world and collision pools, reached through
// its context pool.
#pragma once

namespace ka {

class CollisionPoolMap;
class PhysicsEngine;

// Owned by the scene; neither pointer is owned by the record.
struct PhysicsContext {
    PhysicsEngine* m_pEngine;
    CollisionPoolMap* m_pPools;
};

}  // namespace ka
