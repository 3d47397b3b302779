// Test helpers for 16.16 vectors and matrices: comparisons within a number of
// raw units, with the values printed on failure.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/graphics3d/Matrix4.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace ka {

// gtest finds this PrintTo through argument-dependent lookup in namespace ka, so a failing EXPECT
// on a Vector3, and PrintToString, show each component as a float and as its raw 16.16 integer.
inline void PrintTo(Vector3 const& v, std::ostream* os)
{
    *os << "(" << v.x.ToFloat() << ", " << v.y.ToFloat() << ", " << v.z.ToFloat() << ") raw (" << v.x.GetRaw()
        << ", " << v.y.GetRaw() << ", " << v.z.GetRaw() << ")";
}

}  // namespace ka

namespace g3test {

using ka::Fixed;

// Builds the vector through Fixed's double constructor; the tests use it for small exact values
// such as V(0, 0, 1) or V(-3, 2, 0.5).
inline ka::Vector3 V(double x, double y, double z)
{
    return ka::Vector3(Fixed(x), Fixed(y), Fixed(z));
}

inline testing::AssertionResult NearRaw(Fixed expected, Fixed actual, std::int32_t rawUnits)
{
    // Both raw values are widened to long long before subtracting, so two raw values of opposite
    // sign cannot overflow. Example: expected raw 65536 and actual raw 65540 differ by 4 and pass
    // with rawUnits 4. A rawUnits of 0 demands an exact match.
    if (std::llabs(static_cast<long long>(expected.GetRaw()) - actual.GetRaw()) <= rawUnits) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected " << expected.ToFloat() << " (raw " << expected.GetRaw()
                                       << "), got " << actual.ToFloat() << " (raw " << actual.GetRaw()
                                       << "), allowed " << rawUnits << " raw";
}

inline testing::AssertionResult NearRaw(ka::Vector3 const& expected, ka::Vector3 const& actual, std::int32_t rawUnits)
{
    Fixed const e[3] = {expected.x, expected.y, expected.z};
    Fixed const a[3] = {actual.x, actual.y, actual.z};
    for (int i = 0; i < 3; ++i) {
        // Stops at the first component out of range and reports both whole vectors rather than
        // just that component.
        if (!NearRaw(e[i], a[i], rawUnits)) {
            return testing::AssertionFailure() << "expected " << testing::PrintToString(expected) << ", got "
                                               << testing::PrintToString(actual) << ", allowed " << rawUnits
                                               << " raw";
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult NearRaw(ka::Matrix4 const& expected, ka::Matrix4 const& actual, std::int32_t rawUnits)
{
    for (int i = 0; i < ka::Matrix4::kValues; ++i) {
        if (!NearRaw(expected.m[i], actual.m[i], rawUnits)) {
            // On the first entry out of range, the message names it as m<i> and reuses the scalar
            // overload's text, calling NearRaw a second time to get it.
            return testing::AssertionFailure() << "m" << i << ": " << NearRaw(expected.m[i], actual.m[i], rawUnits).message();
        }
    }
    return testing::AssertionSuccess();
}

// Gives a matrix with SetIdentity applied as a value, so it can be used inside an expected-value
// expression.
inline ka::Matrix4 Identity()
{
    ka::Matrix4 m;
    m.SetIdentity();
    return m;
}

}  // namespace g3test
