/*
 * A reference point that only stores a position: Update does nothing, and SetPosition and
 * GetPosition write and read the copy taken at construction.
 */
#include "engine/core/RefPoint.h"

namespace ka {

KA_DEFINE_TYPE_INFO(RefPoint, Entity);

RefPoint::RefPoint(ContextPool& pool, Vector3 const& position) : Entity(pool), m_Position(position) {}

RefPoint::~RefPoint() = default;

void RefPoint::Update(std::uint32_t) {}

void RefPoint::SetPosition(Vector3 const& position)
{
    m_Position = position;
}

Vector3 RefPoint::GetPosition() const
{
    return m_Position;
}

}  // namespace ka
