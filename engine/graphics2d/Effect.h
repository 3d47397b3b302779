// Base of the presentation effects an EffectsEngine updates and draws in
// ascending order of their order value until they finish.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

class Effect {
public:
    explicit Effect(std::int32_t order = 0) : m_iOrder(order) {}
    virtual ~Effect();
    Effect(Effect const&) = delete;
    Effect& operator=(Effect const&) = delete;

    virtual void Update(std::uint32_t ms) = 0;
    virtual bool IsFinished() const = 0;
    virtual void Draw(FixedPoint<long, 16u> value) = 0;

    std::int32_t GetOrder() const { return m_iOrder; }

protected:
    std::int32_t m_iOrder;  // lower first; read when the effect is added
};

}  // namespace ka
