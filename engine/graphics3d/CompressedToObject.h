// The matrix that takes a compressed vertex of a key frame (three unsigned
// bytes, each a whole number) to object space: scale x byte + translation per
// axis, as the draws compute it.
#pragma once

#include "engine/graphics3d/Matrix4.h"

namespace ka {

struct MeshRenderData;

// Translation(frame's translation) x Scale(frame's scale), translation on the left.
Matrix4 CreateCompressedToObject(MeshRenderData const* frame);

}  // namespace ka
