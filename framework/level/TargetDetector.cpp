/*
 * Chooses a target for a character by scanning the agents of the container that is its parent.
 * Candidates are filtered by type, health, self and height, and the nearest by PlaneDistance is
 * kept. Without a sight helper the detector's own range bounds the search. With one, the helper's
 * range does, each nearer candidate must also pass the helper's sight test, and the helper's
 * earlier target and aim are put back afterwards.
 */
#include "framework/level/TargetDetector.h"

#include "engine/core/AgentContainer.h"
#include "framework/level/KitMath.h"
#include "framework/level/PlatformerCharacter.h"
#include "framework/level/SightHelper.h"

namespace kafw {

namespace {

typedef ka::Fixed Fixed;

}  // namespace

TargetDetector::TargetDetector(PlatformerCharacter& owner, Fixed range, bool notAbove)
    : m_TargetTypes(),
      m_Owner(owner),
      m_pFixedTarget(nullptr),
      m_bTargetFixed(false),
      m_pSight(nullptr),
      m_rRange(range),
      m_bNotAbove(notAbove)
{
}

TargetDetector::TargetDetector(PlatformerCharacter& owner, SightHelper* sight, bool notAbove)
    : m_TargetTypes(),
      m_Owner(owner),
      m_pFixedTarget(nullptr),
      m_bTargetFixed(false),
      m_pSight(sight),
      m_rRange(-1),
      m_bNotAbove(notAbove)
{
}

PlatformerCharacter* TargetDetector::GetTarget()
{
    // While fixed, the stored target is returned even when it is null, and no search is made.
    return m_bTargetFixed ? m_pFixedTarget : GetClosestTarget();
}

bool TargetDetector::IsTargetType(ka::TypeInfo const& type) const
{
    // Null entries are skipped; an empty list matches nothing, so no candidate passes.
    for (ka::TypeInfo const* wanted : m_TargetTypes) {
        if (wanted != nullptr && type.IsA(*wanted)) {
            return true;
        }
    }
    return false;
}

PlatformerCharacter* TargetDetector::GetClosestTarget()
{
    // Arenas hold their agents as containers of their own.
    ka::AgentContainer* const container = dynamic_cast<ka::AgentContainer*>(m_Owner.GetParent());
    if (container == nullptr) {
        return nullptr;
    }
    ka::Vector3 const own = m_Owner.GetPosition();
    PlatformerCharacter* const keptTarget = m_pSight != nullptr ? m_pSight->GetTarget() : nullptr;
    bool const keptAim = m_pSight != nullptr && m_pSight->IsRayInitialised();
    PlatformerCharacter* best = nullptr;
    Fixed bestDistance;
    for (ka::Agent* agent : container->GetAgents()) {
        if (agent == nullptr || !agent->IsEnabled() || !IsTargetType(*agent->GetTypeInfo())) {
            continue;
        }
        PlatformerCharacter* const candidate = ka::dynamic_downcast<PlatformerCharacter>(agent);
        if (candidate == nullptr || candidate == &m_Owner || candidate->GetHealth() <= 0) {
            continue;
        }
        ka::Vector3 const position = candidate->GetPosition();
        if (m_bNotAbove && own.y > position.y) {
            continue;
        }
        Fixed const distance = PlaneDistance(own, position);
        bool const closer = best == nullptr || distance < bestDistance;
        // A candidate no nearer than the best so far is passed over before the sight test, so rays
        // are cast only for candidates that could win.
        if (m_pSight == nullptr) {
            if (distance <= m_rRange && closer) {
                best = candidate;
                bestDistance = distance;
            }
        } else if (distance <= m_pSight->GetRange() && closer) {
            m_pSight->SetTarget(candidate);
            // Aimed afresh: a ray still aimed at an earlier candidate would
            // test the wrong pair.
            m_pSight->DeInitRay();
            m_pSight->InitRay();
            if (m_pSight->CanSee()) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    // The helper's target and ray state go back to what they were on entry; a ray is set up again
    // only if one was set up before.
    if (m_pSight != nullptr) {
        m_pSight->SetTarget(keptTarget);
        m_pSight->DeInitRay();
        if (keptAim) {
            m_pSight->InitRay();
        }
    }
    return best;
}

}  // namespace kafw
