/*
 * Builds translation times scale, so each compressed vertex is scaled per axis first, then moved
 * by the frame's translation.
 */
#include "engine/graphics3d/CompressedToObject.h"

#include "engine/graphics3d/MeshRenderData.h"

namespace ka {

Matrix4 CreateCompressedToObject(MeshRenderData const* frame)
{
    Matrix4 translation;
    translation.CreateTranslation(frame->m_Translation);
    Matrix4 scale;
    scale.CreateScale(frame->m_Scale);
    return translation * scale;
}

}  // namespace ka
