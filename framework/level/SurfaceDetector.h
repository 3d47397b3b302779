// Listens to the contacts of a character's body hull and of an optional edge
// probe ahead of it, and tells whether the character stands on ground,
// touches a ceiling or a wall on either side, and whether the probe found
// ground in this frame. The owner clears the flags (ClearData) before the
// physics step and reads them after it.
#pragma once

#include "engine/physics/CollisionNotifier.h"

#include <cstdint>

namespace ka {
class RectangleHull;
struct CollisionInfo;
}  // namespace ka

namespace kafw {

// Neither hull is owned; both must outlive the detector, which unlinks its
// notifiers from them on destruction.
class SurfaceDetector {
public:
    // Registers with each hull given; every flag clear except edge-probe-free.
    SurfaceDetector(ka::RectangleHull* body, ka::RectangleHull* edge);
    ~SurfaceDetector();
    SurfaceDetector(SurfaceDetector const&) = delete;
    SurfaceDetector& operator=(SurfaceDetector const&) = delete;

    // Stores the hulls and registers with each one given; the flags stay.
    void Initialize(ka::RectangleHull* body, ka::RectangleHull* edge);
    // Every flag clear except edge-probe-free, which is set.
    void ClearData();
    // With both hulls: which side of the body the probe is on.
    void Update(std::uint32_t deltaMs);
    // A body contact: one flag per sign of the normal's x and y.
    void OnCollision(ka::CollisionInfo const& info);
    // Any probe contact: the probe is not free.
    void OnEdgeCollision(ka::CollisionInfo const& info);

    ka::RectangleHull* GetBodyHull() const { return m_pBody; }
    ka::RectangleHull* GetEdgeProbe() const { return m_pEdge; }
    // Normal y < 0: something above.
    bool IsTouchingCeiling() const { return m_bCeiling; }
    // Normal y > 0: ground below.
    bool IsOnGround() const { return m_bGround; }
    // Normal x < 0 / > 0: a wall on the left / right.
    bool IsTouchingLeft() const { return m_bLeft; }
    bool IsTouchingRight() const { return m_bRight; }
    bool IsEdgeProbeFree() const { return m_bEdgeFree; }
    bool IsProbeLeft() const { return m_bProbeLeft; }
    // Right of, or level with, the body.
    bool IsProbeRight() const { return m_bProbeRight; }

private:
    void Register();

    ka::RectangleHull* m_pBody;
    ka::RectangleHull* m_pEdge;
    ka::CollisionNotifier m_BodyNotifier;
    ka::CollisionNotifier m_EdgeNotifier;
    bool m_bCeiling;
    bool m_bGround;
    bool m_bLeft;
    bool m_bRight;
    bool m_bEdgeFree;
    bool m_bProbeLeft;
    bool m_bProbeRight;
};

}  // namespace kafw
