// A level marker whose position is a vertex of the level's path graph.
#pragma once

#include "engine/core/Entity.h"

namespace game {

class GraphPoint : public ka::Entity {
    KA_DECLARE_TYPE_INFO()

    explicit GraphPoint(ka::ContextPool& pool);
    ~GraphPoint() override;

    // Nothing.
    void Update(std::uint32_t deltaMs) override;
    void SetPosition(ka::Vector3 const& position) override;
    ka::Vector3 GetPosition() const override;

    ka::Vector3 m_Position;
};

}  // namespace game
