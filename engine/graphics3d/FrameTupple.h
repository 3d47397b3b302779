// The pose of one sequence: the two key frames the current moment lies
// between and the weight of the first (the second weighs 1.0 minus it).
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

struct KeyFrame;
struct MeshRenderData;

struct FrameTupple {
    KeyFrame const* m_pFirst;   // the current key; null: none
    KeyFrame const* m_pSecond;  // the next key, wrapping to key 0; null: none
    Fixed m_Factor;             // weight of m_pFirst
};

// Mesh meshIndex's data in the first (first true) or second key frame of
// tuple; null when that key frame is null or has no data for the mesh.
// meshIndex must be below the model's mesh count.
MeshRenderData const* GetMeshRenderData(FrameTupple const* tuple, bool first, std::uint32_t meshIndex);

}  // namespace ka
