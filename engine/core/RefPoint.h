// A named position in a level with no animation, physics or behaviour; level
// code finds it by name in its container to read a place.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

class RefPoint : public Entity {
    KA_DECLARE_TYPE_INFO()

    RefPoint(ContextPool& pool, Vector3 const& position);
    ~RefPoint() override;

    // Nothing to do.
    void Update(std::uint32_t deltaMs) override;
    void SetPosition(Vector3 const& position) override;
    Vector3 GetPosition() const override;

private:
    Vector3 m_Position;
};

}  // namespace ka
