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

}  // namespace Math3D
