// Listens to the contacts of a character's hull with ladder hulls: tells
// whether and from where (top, bottom, in between) the character may mount a
// ladder, and whether a mounted character is still within the ladder's span.
// The owner clears the per-frame flags (ClearData) before the physics step.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CollisionNotifier.h"

#include <cstdint>

namespace ka {
class CollisionPool;
class RectangleHull;
struct CollisionInfo;
}  // namespace ka

namespace kafw {

// Neither the hull nor the pool is owned; the hull must outlive the detector.
class LadderDetector {
public:
    enum MountPosition : std::uint32_t { kTop = 0u, kBottom = 1u, kBetween = 2u };

    // Disabled, off the ladder, mount position in between.
    LadderDetector();
    // Disables (unlinks from the hull).
    ~LadderDetector();
    LadderDetector(LadderDetector const&) = delete;
    LadderDetector& operator=(LadderDetector const&) = delete;

    // Stores both and enables the detector.
    void Initialise(ka::RectangleHull* hull, ka::CollisionPool* ladderPool);
    // Links or unlinks the notifier; nothing without a hull or without a change.
    void SetEnabled(bool enabled);
    // Also remembers the mount position at the time of mounting.
    void SetMounted(bool mounted);
    // Off ladder; no ladder available; not touched.
    void ClearData();
    void Update(std::uint32_t deltaMs);
    // Contacts with hulls of the ladder pool only.
    void OnLadderCollision(ka::CollisionInfo const& info);

    ka::Vector2 GetLadderCenter() const;
    ka::Fixed GetLadderHorizontalCenter() const;
    ka::Fixed GetLadderVerticalCenter() const;

    bool IsEnabled() const { return m_bEnabled; }
    bool IsMounted() const { return m_bMounted; }
    bool IsLadderAvailable() const { return m_bLadderAvailable; }
    bool IsOffLadder() const { return m_bOffLadder; }
    bool WasTouched() const { return m_bTouched; }
    bool IsMountAnywhere() const { return m_bMountAnywhere; }
    void SetMountAnywhere(bool anywhere) { m_bMountAnywhere = anywhere; }
    std::uint32_t GetMountPosition() const { return m_uMountPosition; }
    std::uint32_t GetMountedFrom() const { return m_uMountedFrom; }
    ka::Fixed GetLadderLeft() const { return m_rLeft; }
    ka::Fixed GetLadderRight() const { return m_rRight; }
    ka::Fixed GetLadderTop() const { return m_rTop; }
    ka::Fixed GetLadderBottom() const { return m_rBottom; }

private:
    ka::CollisionNotifier m_Notifier;
    ka::RectangleHull* m_pHull;
    ka::CollisionPool* m_pLadderPool;
    ka::Fixed m_rLeft;
    ka::Fixed m_rRight;
    ka::Fixed m_rTop;
    ka::Fixed m_rBottom;
    ka::Fixed m_rMountReach;       // 10.0: feet this close to an end mount there
    ka::Fixed m_rSpanMargin;       // -5.0
    ka::Fixed m_rHorizontalReach;  // 15.0
    std::uint32_t m_uMountPosition;
    std::uint32_t m_uMountedFrom;
    bool m_bMounted;
    bool m_bLadderAvailable;
    bool m_bOffLadder;
    bool m_bEnabled;
    bool m_bTouched;
    bool m_bMountAnywhere;
};

}  // namespace kafw
