/*
 * Keeps the path key that a level file gives it and answers the path type and path pointer, which
 * stay 0 and null unless a subclass sets them.
 */
#include "framework/level/PathTrigger.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(PathTrigger, Volume);

PathTrigger::PathTrigger(ka::ContextPool& pool)
    : Volume(pool, 0u), m_pPath(nullptr), m_uPathKey(0xffffffffu), m_uPathType(0u)
{
}

PathTrigger::~PathTrigger() = default;

bool PathTrigger::HandleAction(std::uint32_t key, std::uint32_t value)
{
    // The trigger claims this key and stores its value unchanged.
    if (key == kKeyPath) {
        m_uPathKey = value;
        return true;
    }
    return Volume::HandleAction(key, value);
}

void PathTrigger::OnCollision(ka::CollisionInfo const&) {}

std::uint32_t PathTrigger::GetPathType() const
{
    return m_uPathType;
}

ka::Path* PathTrigger::GetPath()
{
    return m_pPath;
}

}  // namespace kafw
