// Picks the closest visible character of given types among the owner's
// neighbours (the agents of the container that holds the owner), or hands
// out a fixed target while one is set.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/TypeInfo.h"

#include <vector>

namespace kafw {

class PlatformerCharacter;
class SightHelper;

// Pointers only; the owner, the helper and the fixed target outlive it.
class TargetDetector {
public:
    // Candidates within range (16.16; -1.0 accepts none); no sight helper.
    TargetDetector(PlatformerCharacter& owner, ka::Fixed range, bool notAbove);
    // Candidates the helper sees within its ray range; own range -1.0.
    TargetDetector(PlatformerCharacter& owner, SightHelper* sight, bool notAbove);

    // The fixed target while fixed, else GetClosestTarget.
    PlatformerCharacter* GetTarget();
    void EnableTargetFixed(bool fixed) { m_bTargetFixed = fixed; }
    // The closest enabled, living candidate of a listed type other than the
    // owner (with the not-above flag: at or below the owner's y); ties keep
    // the earlier in container order. Null when none.
    PlatformerCharacter* GetClosestTarget();

    // Type records are matched by name hash, bases included.
    void AddTargetType(ka::TypeInfo const& type) { m_TargetTypes.push_back(&type); }
    std::vector<ka::TypeInfo const*>& GetTargetTypes() { return m_TargetTypes; }
    void SetFixedTarget(PlatformerCharacter* target) { m_pFixedTarget = target; }
    PlatformerCharacter* GetFixedTarget() const { return m_pFixedTarget; }
    bool IsTargetFixed() const { return m_bTargetFixed; }
    ka::Fixed GetRange() const { return m_rRange; }

private:
    bool IsTargetType(ka::TypeInfo const& type) const;

    std::vector<ka::TypeInfo const*> m_TargetTypes;
    PlatformerCharacter& m_Owner;
    PlatformerCharacter* m_pFixedTarget;
    bool m_bTargetFixed;
    SightHelper* m_pSight;
    ka::Fixed m_rRange;
    bool m_bNotAbove;
};

}  // namespace kafw
