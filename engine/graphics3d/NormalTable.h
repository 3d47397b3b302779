// The table of 162 unit normals that a compressed vertex's normal byte
// indexes, in 16.16 (each component x 65536, truncated toward zero).
//
// The table is built in code, at compile time: the vertices of an icosahedron
// with corners (+-1, 0, +-phi), (0, +-phi, +-1), (+-phi, +-1, 0), phi =
// (1 + sqrt 5) / 2, each face cut into 16 triangles on its flat face (four
// parts per edge), every point pushed out to unit length. Rows 0 to 3, 5 and 161
// are fixed by the model format:
//   0 (-34454, 0, 55748)   1 (-29023, 15653, 56635)   2 (-19348, 0, 62614)
//   3 (-20251, 32768, 53019)   5 (0, 0, 65536)   161 (-45101, -38521, -27874)
// The other 156 fill the remaining rows in descending order of z, then y, then
// x (raw values). Models written by our own tools use this table.
#pragma once

#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>

namespace ka {

enum { kNormalTableSize = 162 };

// Constant from before the first dynamic initialiser runs; read-only.
extern std::array<Vector3, kNormalTableSize> const g_NormalTable;

static_assert(sizeof(g_NormalTable) == 1944, "162 records of three 32-bit values");

// Entry `index`; the zero vector for a byte past the table (a damaged model
// file), so no caller reads beyond it.
Vector3 const& TableNormal(std::uint8_t index);

// The index of the entry with the greatest dot product with `direction`
// (length immaterial); ties go to the lower index, and a direction that no
// entry beats 0 with (the zero vector) gives 0. A linear search: for tools
// and set-up, not for per-vertex drawing.
std::uint8_t VectorToIndex(Vector3 const& direction);

}  // namespace ka
