// A pool of moving 8 x 8 boxes that resolves against itself, for the physics
// benchmarks. Rows of ten widen the world with the number of boxes, as a
// level does, so each box keeps about the same neighbours; a square grid
// keeps the world's shape, so the sweep along x meets more boxes the more
// there are. Every box starts from a fixed position and velocity.
#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace physicsbench {

enum class Layout { RowsOfTen, Square };

class BoxScene {
public:
    BoxScene(Layout layout, int count);
    ~BoxScene();
    BoxScene(BoxScene const&) = delete;
    BoxScene& operator=(BoxScene const&) = delete;

    // Back to the first positions and velocities; the pool's list keeps the
    // order of the last pass, as it would from frame to frame.
    void Reset();
    void Step() { m_Engine.step(1); }
    // FNV-1a of every particle's raw position: equal hashes, equal steps.
    std::uint32_t PositionHash() const;

private:
    struct Owner : ka::RTTIBase {
    };

    ka::PhysicsEngine m_Engine;
    ka::CollisionPool m_Pool;
    std::vector<ka::Particle> m_Start;
    std::vector<ka::Particle> m_Particles;
    std::vector<Owner> m_Owners;
    std::deque<ka::RectangleHull> m_Hulls;
};

}  // namespace physicsbench
