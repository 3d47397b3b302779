// One set of a level's static collision geometry (its walls, its ladders or
// its pass-through platforms): the solid shapes of the level file's geometry
// chunks as fixed hulls in one collision pool, each on a particle of its own
// that never joins the physics engine. Owns the hulls and particles until
// Unload. Line and outline shapes are read and make no hull.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

namespace ka {
class AbstractHull;
class CollisionPool;
class PhysicsEngine;
class RTTIBase;
struct Particle;
}  // namespace ka

namespace kafw {

// Main thread only. Every hull carries the owner given with its shape (a
// marker: WallAgent, LadderAgent, PassThroughAgent).
class Geometry {
public:
    typedef ka::FixedPoint<long, 16u> Fixed;

    // Room for that many hulls and particles.
    Geometry(std::uint32_t hullReserve, std::uint32_t particleReserve);
    // Unload.
    virtual ~Geometry();
    Geometry(Geometry const&) = delete;
    Geometry& operator=(Geometry const&) = delete;

    // Keeps the pool and reads one geometry body: name, a number, the shape
    // type (0 solid, 1 lines with a thickness that follows, 2 outlines), the
    // shape count, then per shape a point count and whole-pixel x, y pairs.
    // Type 0 shapes become hulls. A count the text cannot hold or a cut body
    // is refused with a debug line and fails the stream (shapes read whole
    // before it stay); false then.
    bool Init(ka::PhysicsEngine& physics, ka::CollisionPool& pool, std::istream& in, ka::RTTIBase* owner);
    // A rectangle hull from top-left a to bottom-right b (no reordering, so
    // other corners give a negative size) on a fixed particle at its centre.
    void AddRectangle(ka::Vector2 a, ka::Vector2 b, ka::RTTIBase* owner);
    // A polygon hull around the points' centroid; nothing for fewer than 3.
    void AddPolygon(std::vector<ka::Vector2> points, ka::PhysicsEngine& physics, ka::RTTIBase* owner);
    // Adds nothing: lines and outlines do not collide.
    void AddLine(ka::Vector2 a, ka::Vector2 b, Fixed thickness, Fixed second, ka::PhysicsEngine& physics,
                 ka::RTTIBase* owner);
    // Takes every hull out of the pool and deletes hulls and particles.
    void Unload();
    // Reads one geometry body and adds nothing; false as Init.
    bool ClearStreamEntry(std::istream& in);

    std::vector<std::unique_ptr<ka::AbstractHull>> const& GetHulls() const { return m_Hulls; }
    std::vector<std::unique_ptr<ka::Particle>> const& GetParticles() const { return m_Particles; }
    ka::CollisionPool* GetPool() const { return m_pPool; }

    // Hull values of every level shape.
    static Fixed const kFriction;  // 1.0
    static Fixed const kDepth;     // 256.0

private:
    // Reads a body; with physics given, adds its shapes.
    bool ReadBody(std::istream& in, ka::PhysicsEngine* physics, ka::RTTIBase* owner);
    void AddShape(std::int32_t type, Fixed thickness, std::vector<ka::Vector2> const& points,
                  ka::PhysicsEngine& physics, ka::RTTIBase* owner);
    void Keep(std::unique_ptr<ka::Particle> particle, std::unique_ptr<ka::AbstractHull> hull);

    std::vector<std::unique_ptr<ka::Particle>> m_Particles;
    std::vector<std::unique_ptr<ka::AbstractHull>> m_Hulls;
    ka::CollisionPool* m_pPool;  // not owned
};

}  // namespace kafw
