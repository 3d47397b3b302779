// Small float vectors of the widget library.
#pragma once

namespace Math3D {

struct vec2 {
    float x, y;
};
struct vec3 {
    float x, y, z;
};
struct vec4 {
    float x, y, z, w;
};
// A box in pixels and an anchor relative to its minimum corner.
struct Aabb2D {
    float minX, minY, maxX, maxY;
    float anchorX, anchorY;
};

}  // namespace Math3D
