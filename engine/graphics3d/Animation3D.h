// What the renderer sees of any animated 3D object: its placement, its visible
// and culled flags and its bounding volume. No data, no code; objects are
// never deleted through it.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

class Transformable;
struct Volume;

class Animation3D {
public:
    virtual Transformable& GetTransformable() = 0;
    virtual Transformable const& GetTransformable() const = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool GetCulled() const = 0;
    virtual void SetCulled(bool culled) = 0;
    virtual Volume const& GetBoundingVolume() const = 0;
    virtual Fixed GetBoundingRadius() const = 0;

protected:
    Animation3D() = default;
    Animation3D(Animation3D const&) = default;
    Animation3D& operator=(Animation3D const&) = default;
    ~Animation3D() = default;
};

}  // namespace ka
