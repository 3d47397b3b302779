/*
 * Orders batches for the renderer by priority, then texture name, then material key, so batches
 * that share a texture sit next to each other.
 */
#include "engine/graphics3d/RenderBatch.h"

#include "engine/graphics3d/Material.h"

#include <cstring>

namespace ka {

bool SortByPriority(RenderBatch const* a, RenderBatch const* b)
{
    std::uint32_t const priorityA = a->m_MaterialInstance.GetPriority();
    std::uint32_t const priorityB = b->m_MaterialInstance.GetPriority();
    if (priorityA != priorityB) {
        return priorityA < priorityB;
    }
    Material const* const materialA = a->m_MaterialInstance.GetCurrentMaterial();
    Material const* const materialB = b->m_MaterialInstance.GetCurrentMaterial();
    // A batch without a current material sorts before one that has one, and two without one
    // compare equal, which keeps the ordering strict.
    if (materialA == nullptr || materialB == nullptr) {
        return materialA == nullptr && materialB != nullptr;
    }
    int const names = std::strcmp(materialA->m_szTextureName, materialB->m_szTextureName);
    if (names != 0) {
        return names < 0;
    }
    return materialA->m_uKey < materialB->m_uKey;
}

}  // namespace ka
