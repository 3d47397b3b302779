/*
 * Picks the first or second key frame of a pose and returns that frame's data for one mesh, or
 * null without a frame.
 */
#include "engine/graphics3d/FrameTupple.h"

#include "engine/graphics3d/KeyFrame.h"

namespace ka {

MeshRenderData const* GetMeshRenderData(FrameTupple const* tuple, bool first, std::uint32_t meshIndex)
{
    KeyFrame const* const keyFrame = first ? tuple->m_pFirst : tuple->m_pSecond;
    if (keyFrame == nullptr) {
        return nullptr;
    }
    return keyFrame->m_ppMeshData[meshIndex];
}

}  // namespace ka
