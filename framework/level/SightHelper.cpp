/*
 * Answers whether a looker sees its target, by mode: a facing-dependent box around the looker, or
 * a ray between the two particles limited by range. The ray is aimed on the first ray cast and
 * stays aimed until DeInitRay, so a new looker or target needs DeInitRay before the ray follows
 * it. The static checks build a fresh ray per call against the pools they are given.
 */
#include "framework/level/SightHelper.h"

#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"
#include "framework/level/KitMath.h"
#include "framework/level/PlatformerCharacter.h"

namespace kafw {

namespace {

typedef ka::Fixed Fixed;

}  // namespace

SightHelper::SightHelper(PlatformerCharacter* character, Fixed range)
    : m_Ray(),
      m_bRayAimed(false),
      m_pOwner(character),
      m_pLooker(character),
      m_pTarget(nullptr),
      m_iMode(kRay),
      m_iFrontReach(0),
      m_iBackReach(0),
      m_rRange(range)
{
}

SightHelper::SightHelper(PlatformerCharacter* character)
    : m_Ray(),
      m_bRayAimed(false),
      m_pOwner(character),
      m_pLooker(character),
      m_pTarget(nullptr),
      m_iMode(kBlind),
      m_iFrontReach(0),
      m_iBackReach(0),
      m_rRange()
{
}

bool SightHelper::CanSee()
{
    switch (m_iMode) {
    case kBox:
        return RegionDetect();
    case kRay:
        return RayCast();
    default:
        return false;
    }
}

void SightHelper::InitRay()
{
    // An aimed ray is left alone, even if the looker or target has changed since.
    if (m_bRayAimed || m_pLooker == nullptr || m_pTarget == nullptr) {
        return;
    }
    m_Ray.Init(&m_pLooker->GetParticle(), &m_pTarget->GetParticle());
    m_bRayAimed = true;
}

void SightHelper::DeInitRay()
{
    m_bRayAimed = false;
}

bool SightHelper::RayCast()
{
    if (m_pLooker == nullptr || m_pTarget == nullptr) {
        return false;
    }
    // A target farther than the range is unseen without any ray test; e.g. range 100 and distance
    // 120 gives false.
    if (PlaneDistance(m_pLooker->GetPosition(), m_pTarget->GetPosition()) > m_rRange) {
        return false;
    }
    InitRay();
    ka::Vector3 hit;
    // Seen when the ray meets nothing; the crossing point is discarded.
    return !m_Ray.resolveIntersection(nullptr, hit, true);
}

bool SightHelper::RegionDetect()
{
    if (m_pLooker == nullptr || m_pTarget == nullptr) {
        return false;
    }
    ka::Vector3 const looker = m_pLooker->GetPosition();
    ka::Vector3 const target = m_pTarget->GetPosition();
    Facing::eFacing const facing = m_pLooker->GetFacing();
    // A target at exactly the looker's x counts as behind and uses the back reach.
    bool const inFront = (target.x > looker.x && facing == Facing::eRight) ||
                         (target.x < looker.x && facing == Facing::eLeft);
    std::int32_t const reach = inFront ? m_iFrontReach : m_iBackReach;
    if (reach == 0) {
        return false;
    }
    ka::AbstractHull const* const hull = m_pLooker->GetCollisionHull();
    // Without a hull the half width is 0, so only the reach counts sideways.
    std::int64_t const halfWidth = hull != nullptr ? Half(hull->GetWidth()).ToInt() : 0;
    std::int64_t const dx = Abs(looker.x - target.x).ToInt();
    std::int64_t const dy = Abs(looker.y - target.y).ToInt();
    // The vertical limit is always the front reach, even behind: half width 8, front 40, back 10,
    // target behind at dx 15 and dy 30 gives 15 <= 18 and 30 <= 40, so seen.
    return dx <= halfWidth + reach && dy <= m_iFrontReach;
}

bool SightHelper::InstantRayCheck(ka::Vector3 const& from, ka::Vector3 const& to,
                                  std::vector<ka::CollisionPool*>& pools, ka::Vector3* hit,
                                  ka::AbstractHull* ignored)
{
    ka::Ray ray;
    ka::Vector3 point;
    bool const blocked = ray.resolveIntersection(from, to, pools, ignored, point, false);
    // The point is written whether or not anything blocked the segment.
    if (hit != nullptr) {
        *hit = point;
    }
    return !blocked;
}

bool SightHelper::InstantRayCheck(ka::Vector3 const& from, ka::Vector3 const& to, ka::CollisionPool* pool,
                                  ka::Vector3* hit, ka::AbstractHull* ignored)
{
    // The single pool, null or not, goes into a one-element list.
    std::vector<ka::CollisionPool*> pools(1u, pool);
    return InstantRayCheck(from, to, pools, hit, ignored);
}

}  // namespace kafw
