// What the debug overlay needs of a 3D camera, which belongs to the 3D layer
// above 2D graphics: ka::Camera3D implements it, so items placed in a 3D world
// can be drawn through the camera without this layer linking 3D rendering.
#pragma once

namespace ka {

class View3D {
public:
    // Loads the camera's projection into the current GL matrix (the caller
    // selects the projection matrix first).
    virtual void ApplyProjection() const = 0;
    // Multiplies the current GL matrix by the camera's view (the caller
    // selects the model-view matrix first).
    virtual void ApplyView() const = 0;

protected:
    View3D() = default;
    View3D(View3D const&) = default;
    View3D& operator=(View3D const&) = default;
    ~View3D() = default;
};

}  // namespace ka
