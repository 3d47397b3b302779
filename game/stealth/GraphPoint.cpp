/*
 * Keeps a path-graph vertex's position in its own field, stored and read back exactly as given;
 * Update does nothing.
 */
#include "game/stealth/GraphPoint.h"

namespace game {

KA_DEFINE_TYPE_INFO(GraphPoint, ka::Entity);

GraphPoint::GraphPoint(ka::ContextPool& pool) : ka::Entity(pool), m_Position() {}

GraphPoint::~GraphPoint() = default;

void GraphPoint::Update(std::uint32_t) {}

void GraphPoint::SetPosition(ka::Vector3 const& position)
{
    m_Position = position;
}

ka::Vector3 GraphPoint::GetPosition() const
{
    return m_Position;
}

}  // namespace game
