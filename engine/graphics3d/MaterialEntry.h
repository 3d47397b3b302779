// One material record in a material instance's list, with the number of
// holders that added it.
#pragma once

#include <cstdint>

namespace ka {

struct Material;

struct MaterialEntry {
    Material* m_pMaterial;  // belongs to its file
    std::uint32_t m_uCount;
};

}  // namespace ka
