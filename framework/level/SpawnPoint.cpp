/*
 * A spawn point keeps the spawn id that the level's spawn-id key sets and a position in its own
 * field; Update does nothing.
 */
#include "framework/level/SpawnPoint.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(SpawnPoint, ka::Entity);

SpawnPoint::SpawnPoint(ka::ContextPool& pool) : ka::Entity(pool), m_uSpawnId(0u), m_Position() {}

SpawnPoint::~SpawnPoint() = default;

void SpawnPoint::Update(std::uint32_t) {}

bool SpawnPoint::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeySpawnId) {
        // Any value, including 0, replaces the id.
        m_uSpawnId = value;
        return true;
    }
    return ka::Entity::HandleAction(key, value);
}

void SpawnPoint::SetPosition(ka::Vector3 const& position)
{
    m_Position = position;
}

ka::Vector3 SpawnPoint::GetPosition() const
{
    return m_Position;
}

}  // namespace kafw
