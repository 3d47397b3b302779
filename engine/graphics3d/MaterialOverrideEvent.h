// Event record of a material override on a model instance (type 2) or a world
// tile (type 0). Data is 0.
#pragma once

#include "engine/core/EventData.h"

#include <cstdint>

namespace ka {

struct Material;

struct MaterialOverrideEvent : EventData {
    std::uint32_t m_uIndex;       // the material index
    Material const* m_pBefore;  // what GetMaterial returned before
    Material const* m_pAfter;   // the override set; null: removed
};

}  // namespace ka
