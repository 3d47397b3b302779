// Several collision boxes that follow an animation frame by frame: one
// rectangle hull, on a particle of its own, for each rectangle series named
// base name + digit ("Hit0", "Hit1", ...). Each update places and sizes the
// hulls on the rectangles of the current frame and switches off those whose
// rectangle is absent; collisions of any hull reach the owner's callback with
// the hull's index.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ka {

class AnimInfo;
class CollisionPool;
class RTTIBase;
struct CollisionInfo;

// Main thread only. The rig follows the animation and never moves it. The
// animation and the pool are not owned; the pool must outlive the rig.
class CollisionRig {
public:
    typedef FixedPoint<long, 16u> Scalar;
    typedef void (*Callback)(void* context, int index, CollisionInfo const& info);

    // Digits '0' to '9': at most ten hulls.
    static constexpr int kMaxHulls = 10;

    // Disabled, no animation, no hulls.
    CollisionRig();
    // Takes its hulls out of the pool.
    virtual ~CollisionRig();
    CollisionRig(CollisionRig const&) = delete;
    CollisionRig& operator=(CollisionRig const&) = delete;

    // Counts the series name + '0', + '1', ... found in any sequence of the
    // animation's data, up to the first missing digit, and makes that many
    // hulls, all switched off, in pool when there is one. The rig is enabled
    // afterwards; the first placement comes from the owner's first UpdateRig.
    // A second call replaces the hulls of the first.
    void Initialize(AnimInfo* animation, char const* name, CollisionPool* pool, Callback callback, void* context,
                    RTTIBase* owner);
    // While enabled: each hull onto its rectangle of the current frame (z for
    // the particle, depth for the hull's z extent), or off without one.
    void UpdateRig(Scalar z, Scalar depth);
    // Enables with an immediate update; nothing when enabled.
    void Enable(Scalar z, Scalar depth);
    // Switches every hull off and ignores updates; nothing when disabled.
    void Disable();
    void SetHullsCollidable(bool on);
    void SetHullsCollidableWithSameRTTI(bool on);
    void SetParticlesFixed(bool fixed);

    int GetCount() const { return static_cast<int>(m_Elements.size()); }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsInitialised() const { return m_bInitialised; }
    // Null outside 0 <= index < count.
    RectangleHull* GetHullAtIndex(int index);
    // The last rectangle, width and height of hull index; zero outside the count.
    Rectangle GetRigExtents(unsigned char index) const;
    std::pair<Scalar, Scalar> GetRigWidthHeight(unsigned char index) const;
    // The largest width and the largest height, each on its own; (0, 0) without hulls.
    std::pair<Scalar, Scalar> GetMaxWidthHeight() const;
    // The union of the last rectangles; all 0 without hulls.
    Rectangle GetMaxExtents() const;

    // Calls the callback with the index of info's own hull; nothing when that
    // hull is not one of the rig's.
    void OnCollision(CollisionInfo const& info);

private:
    // One hull on its particle, and the hash of its rectangle's name.
    struct Element {
        Element(CollisionNotifier* notifier, RTTIBase* owner, std::uint32_t name);

        Particle m_Particle;
        RectangleHull m_Hull;
        std::uint32_t m_uName;
    };

    // Hulls out of the pool, then freed.
    void Release();
    void Place(std::size_t index, Scalar z, Scalar depth);

    bool m_bEnabled;
    AnimInfo* m_pAnimation;
    std::vector<std::unique_ptr<Element>> m_Elements;  // hulls point into them: never moved
    CollisionPool* m_pPool;
    Callback m_pCallback;
    void* m_pContext;
    CollisionNotifier m_Notifier;  // shared by every hull
    std::vector<Scalar> m_Widths;
    std::vector<Scalar> m_Heights;
    std::vector<Rectangle> m_Extents;
    bool m_bInitialised;
};

}  // namespace ka
