/*
 * Tests the frustum's point, sphere and axis-aligned box tests, the corner order of Box, and
 * planes taken from a matrix by Set. The first cases use a default frustum, whose planes all face
 * +z through the origin, so each test reduces to a sign check on z. In the Set cases each plane
 * comes out with a unit normal and a stored point on it. A matrix row with no normal leaves that
 * plane as it was, without raising an assert.
 */
#include "engine/graphics3d/Frustum.h"

#include "engine/graphics3d/Box.h"
#include "engine/graphics3d/Matrix4.h"
#include "tests/support/AssertRecorder.h"
#include "tests/engine/graphics3d/Near3D.h"

#include <gtest/gtest.h>

namespace {

using g3test::Fixed;
using g3test::V;

ka::Vector3 RawZ(std::int32_t z)
{
    // Gives z in raw units, so points can sit exactly one raw step on either side of the plane.
    return ka::Vector3(Fixed(), Fixed(), Fixed::FromRaw(z));
}

// Default planes all face +z through the origin: inside is z >= 0.
TEST(Frustum, PointsOnAPlaneAreInside)
{
    ka::Frustum const frustum;
    EXPECT_TRUE(frustum.ContainsPoint(ka::Vector3()));
    EXPECT_TRUE(frustum.ContainsPoint(V(-50, 7, 0)));
    // The boundary counts as inside: raw +1 and 0 pass, raw -1 fails.
    EXPECT_TRUE(frustum.ContainsPoint(RawZ(1)));
    EXPECT_FALSE(frustum.ContainsPoint(RawZ(-1)));
}

TEST(Frustum, SpheresAreOutsideOnlyBeyondTheirRadius)
{
    ka::Frustum const frustum;
    // A centre 2 below the plane with radius 2 just touches it and is inside; with the radius one
    // raw unit smaller it is outside.
    EXPECT_TRUE(frustum.ContainsSphere(V(0, 0, -2), Fixed(2))) << "centre exactly r outside";
    EXPECT_FALSE(frustum.ContainsSphere(V(0, 0, -2), Fixed(2) - Fixed::FromRaw(1)));
    EXPECT_TRUE(frustum.ContainsSphere(V(0, 0, -1), Fixed(2)));
}

TEST(Frustum, BoxesMustReachStrictlyInside)
{
    ka::Frustum const frustum;
    // Unlike points, a box touching the plane from outside is not inside; some part must lie
    // strictly above z = 0, and an all-zero box at the origin fails.
    struct {
        char const* what;
        ka::Box box;
        bool inside;
    } const cases[] = {
        {"touching from outside", ka::Box(V(-1, -1, -1), V(1, 1, 0)), false},
        {"one raw unit in", ka::Box(V(-1, -1, -1), ka::Vector3(Fixed(1), Fixed(1), Fixed::FromRaw(1))), true},
        {"straddling", ka::Box(V(-1, -1, -1), V(1, 1, 1)), true},
        {"wholly outside", ka::Box(V(-1, -1, -3), V(1, 1, -2)), false},
        {"all zero", ka::Box(), false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.inside, frustum.ContainsAxisAlignedBox(c.box)) << c.what;
    }
}

TEST(Box, CornersTakeTheMaximumByBitsTwoOneZero)
{
    ka::Box const box(V(1, 2, 3), V(4, 5, 6));
    // Corner index bits choose the maximum: bit 2 for x, bit 1 for y, bit 0 for z. For example,
    // index 1 (binary 001) gives (1, 2, 6) and index 4 gives (4, 2, 3).
    EXPECT_EQ(V(1, 2, 3), box.m_Corners[0]);
    EXPECT_EQ(V(1, 2, 6), box.m_Corners[1]);
    EXPECT_EQ(V(1, 5, 3), box.m_Corners[2]);
    EXPECT_EQ(V(4, 2, 3), box.m_Corners[4]);
    EXPECT_EQ(V(4, 5, 6), box.m_Corners[7]);
    EXPECT_EQ(V(1, 2, 3), box.m_Min);
    EXPECT_EQ(V(4, 5, 6), box.m_Max);
}

TEST(Frustum, PlanesFromAMatrixBoundItsUnitCube)
{
    struct {
        char const* what;
        ka::Matrix4 matrix;
        ka::Vector3 inside[2];
        ka::Vector3 outside[2];
    } cases[] = {
        {"identity", g3test::Identity(), {V(0, 1, 0), V(-1, -1, 1)}, {V(0, 1.01, 0), V(0, 0, -1.01)}},
        {"half scale", g3test::Identity(), {V(2, 0, 0), V(-2, 2, -2)}, {V(2.01, 0, 0), V(0, -2.01, 0)}},
    };
    // A 0.5 diagonal scales the unit cube of clip space to plus or minus 2 in the tested space, so
    // 2 is inside and 2.01 outside.
    cases[1].matrix.m[0] = cases[1].matrix.m[5] = cases[1].matrix.m[10] = Fixed(0.5);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::Frustum frustum;
        frustum.Set(c.matrix);
        for (ka::Vector3 const& p : c.inside) {
            EXPECT_TRUE(frustum.ContainsPoint(p)) << testing::PrintToString(p);
        }
        for (ka::Vector3 const& p : c.outside) {
            EXPECT_FALSE(frustum.ContainsPoint(p)) << testing::PrintToString(p);
        }
        for (int i = 0; i < ka::Frustum::kPlaneCount; ++i) {
            ka::Frustum::Plane const& plane = frustum.GetPlane(static_cast<ka::Frustum::ePlane>(i));
            // Each extracted normal must have length 1 within one raw unit, and n . p = -d within
            // two, so the stored point lies on the plane.
            EXPECT_TRUE(g3test::NearRaw(Fixed(1), plane.m_Normal.magnitude(), 1)) << "plane " << i;
            EXPECT_TRUE(g3test::NearRaw(-plane.m_Distance, plane.m_Normal.dot(plane.m_Point), 2))
                << "plane " << i << " holds its point";
        }
    }
    ka::Frustum halfScale;
    halfScale.Set(cases[1].matrix);
    // The top plane at y = 2 faces down: n . p + d = -2 + 2 = 0.
    EXPECT_EQ(V(0, -1, 0), halfScale.GetPlane(ka::Frustum::eTop).m_Normal);
    EXPECT_EQ(Fixed(2), halfScale.GetPlane(ka::Frustum::eTop).m_Distance);
    EXPECT_EQ(V(0, 2, 0), halfScale.GetPlane(ka::Frustum::eTop).m_Point);
}

TEST(Frustum, ARowWithoutANormalLeavesItsPlane)
{
    testsupport::AssertRecorder asserts;
    // Column 3 = column 0 makes the right plane's row (0, 0, 0, 0).
    ka::Matrix4 m = g3test::Identity();
    m.m[12] = Fixed(1);
    ka::Frustum frustum;
    // The right plane keeps its default normal and origin point, while the other planes are still
    // extracted.
    frustum.Set(m);
    ka::Frustum::Plane const& right = frustum.GetPlane(ka::Frustum::eRight);
    EXPECT_EQ(V(0, 0, 1), right.m_Normal);
    EXPECT_EQ(ka::Vector3(), right.m_Point);
    ka::Frustum::Plane const& left = frustum.GetPlane(ka::Frustum::eLeft);
    // The left plane's point (-0.5, 0, 0) satisfies n . p + d = -0.5 + 0.5 = 0.
    EXPECT_EQ(V(1, 0, 0), left.m_Normal);
    EXPECT_EQ(Fixed(0.5), left.m_Distance);
    EXPECT_EQ(V(-0.5, 0, 0), left.m_Point);
    // Skipping a degenerate row raises no assert.
    EXPECT_TRUE(asserts.Failures().empty());
}

}  // namespace
