/*
 * gtest finds these PrintTo overloads by argument-dependent lookup in namespace ka, so failed
 * expectations print fixed-point fields as floats.
 */
#include "tests/engine/graphics2d/ViewPrinters.h"

#include <ostream>

namespace ka {

void PrintTo(Vector3 const& v, std::ostream* out)
{
    *out << "(" << v.x.ToFloat() << ", " << v.y.ToFloat() << ", " << v.z.ToFloat() << ")";
}

void PrintTo(Rectangle const& r, std::ostream* out)
{
    *out << "{" << r.left.ToFloat() << ", " << r.top.ToFloat() << ", " << r.right.ToFloat() << ", "
         << r.bottom.ToFloat() << "}";
}

}  // namespace ka
