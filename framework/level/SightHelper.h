// Decides whether a looker character sees its target, by a box around the
// looker (mode 0) or by a ray between the two particles (mode 1); any other
// mode is blind. Also offers one-off ray tests between two points.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"

#include <cstdint>
#include <vector>

namespace ka {
class AbstractHull;
class CollisionPool;
}  // namespace ka

namespace kafw {

class PlatformerCharacter;

// Holds pointers only; the characters must outlive their use here. The ray's
// pools are the ones the owner adds through GetRay(); a ray without pools
// sees everything in range.
class SightHelper {
public:
    enum Mode : std::int32_t { kBlind = -1, kBox = 0, kRay = 1 };

    // Ray cast within range (16.16 world units).
    SightHelper(PlatformerCharacter* character, ka::Fixed range);
    // Blind, no reach, no range.
    explicit SightHelper(PlatformerCharacter* character);

    // By the mode: RegionDetect, RayCast, or false.
    bool CanSee();
    // Aims the ray from the looker's particle to the target's, unless aimed.
    void InitRay();
    // The next InitRay aims again.
    void DeInitRay();
    bool RegionDetect();
    bool RayCast();

    // True when the segment meets no hull of the pools (the ignored hull is
    // handed to the ray test); hit, when given, receives the crossing.
    static bool InstantRayCheck(ka::Vector3 const& from, ka::Vector3 const& to,
                                std::vector<ka::CollisionPool*>& pools, ka::Vector3* hit,
                                ka::AbstractHull* ignored);
    static bool InstantRayCheck(ka::Vector3 const& from, ka::Vector3 const& to, ka::CollisionPool* pool,
                                ka::Vector3* hit, ka::AbstractHull* ignored);

    bool IsRayInitialised() const { return m_bRayAimed; }
    ka::Ray& GetRay() { return m_Ray; }
    PlatformerCharacter* GetOwner() const { return m_pOwner; }
    PlatformerCharacter* GetLooker() const { return m_pLooker; }
    void SetLooker(PlatformerCharacter* looker) { m_pLooker = looker; }
    PlatformerCharacter* GetTarget() const { return m_pTarget; }
    void SetTarget(PlatformerCharacter* target) { m_pTarget = target; }
    std::int32_t GetMode() const { return m_iMode; }
    void SetMode(std::int32_t mode) { m_iMode = mode; }
    // Whole world units; 0 is blind on that side.
    std::int32_t GetFrontReach() const { return m_iFrontReach; }
    std::int32_t GetBackReach() const { return m_iBackReach; }
    void SetReach(std::int32_t front, std::int32_t back)
    {
        m_iFrontReach = front;
        m_iBackReach = back;
    }
    ka::Fixed GetRange() const { return m_rRange; }
    void SetRange(ka::Fixed range) { m_rRange = range; }

private:
    ka::Ray m_Ray;
    // The ray cannot be marked unaimed, so the helper keeps that itself.
    bool m_bRayAimed;
    PlatformerCharacter* m_pOwner;
    PlatformerCharacter* m_pLooker;
    PlatformerCharacter* m_pTarget;
    std::int32_t m_iMode;
    std::int32_t m_iFrontReach;
    std::int32_t m_iBackReach;
    ka::Fixed m_rRange;
};

}  // namespace kafw
