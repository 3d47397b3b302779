/*
 * Checks how a 3D camera feeds its stored projection and view matrices to the fixed-function GL
 * stack. It also covers the default perspective and the frustum built from it, and how that
 * frustum and the yaw and pitch follow every move and turn. Further cases cover the process-wide
 * current-camera pointer, and degenerate frustum arguments that must leave earlier values in
 * place. Tests on Camera3DTest need screen 0 and a headless GL context so matrices can be read
 * back; the plain TEST cases build cameras without GL. The current-camera case needs no camera
 * alive when it starts.
 */
#include "engine/graphics3d/Camera3D.h"

#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics3d/Box.h"
#include "engine/graphics3d/Quaternion.h"
#include "tests/support/AssertRecorder.h"
#include "tests/engine/graphics3d/Near3D.h"
#include "tests/engine/graphics3d/ScreenTest3D.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using g3test::Fixed;
using g3test::V;

// Screen 0 with its headless context, for the orientation and the GL matrices.
class Camera3DTest : public g3test::ScreenTest {
protected:
    // Reads back the 16 floats of a GL matrix in GL's column-major order, so index 4 * column +
    // row addresses an element.
    static void ReadMatrix(GLenum which, float (&out)[16]) { glGetFloatv(which, out); }
};

// Column-major values 1.0 .. 16.0 scaled by 1/8, so that every element differs.
void FillDistinct(Fixed (&values)[16], int offset)
{
    for (int i = 0; i < 16; ++i) {
        // 0x2000 is 1/8 in the 16.16 raw form, so offset 1 gives 0.125 at element 0 and 2.0 at
        // element 15.
        values[i] = Fixed::FromRaw((i + offset) * 0x2000);
    }
}

TEST_F(Camera3DTest, ApplyProjectionLoadsTheMatrixTurnedByTheScreenOrientation)
{
    ka::Camera3D camera;
    Fixed projection[16];
    FillDistinct(projection, 1);
    camera.SetProjection(projection);

    // Each screen orientation maps to a turn about z, given by its cosine and sine: 0 none, 1 and
    // 2 opposite quarter turns, 3 a half turn.
    struct {
        std::uint32_t orientation;
        float cosine, sine;  // of the turn about z
    } const cases[] = {{0, 1.0f, 0.0f}, {1, 0.0f, -1.0f}, {2, 0.0f, 1.0f}, {3, -1.0f, 0.0f}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        ka::ScreenManager::Get()->SetOrientation(c.orientation);
        glMatrixMode(GL_PROJECTION);
        // Starting from identity makes the read-back matrix exactly what ApplyProjection put on
        // the stack.
        glLoadIdentity();
        camera.ApplyProjection();
        float loaded[16];
        ReadMatrix(GL_PROJECTION_MATRIX, loaded);
        // P * Rz: column 0 = c*P0 + s*P1, column 1 = -s*P0 + c*P1, columns 2 and 3 unchanged.
        for (int r = 0; r < 4; ++r) {
            // p0 and p1 are row r of columns 0 and 1; for orientation 0 (cosine 1, sine 0) the
            // expected columns equal the camera's own.
            float const p0 = projection[r].ToFloat();
            float const p1 = projection[4 + r].ToFloat();
            EXPECT_NEAR(c.cosine * p0 + c.sine * p1, loaded[r], 0.001f) << "row " << r;
            EXPECT_NEAR(-c.sine * p0 + c.cosine * p1, loaded[4 + r], 0.001f) << "row " << r;
            EXPECT_NEAR(projection[8 + r].ToFloat(), loaded[8 + r], 0.001f);
            EXPECT_NEAR(projection[12 + r].ToFloat(), loaded[12 + r], 0.001f);
        }
    }
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(GL_PROJECTION, mode) << "the matrix mode is the caller's";
}

TEST_F(Camera3DTest, ApplyViewMultipliesTheCurrentMatrix)
{
    ka::Camera3D camera;
    Fixed view[16] = {};
    view[0] = view[5] = view[10] = view[15] = Fixed(1);
    view[12] = Fixed(3);
    view[13] = Fixed(-4);
    view[14] = Fixed(5);
    camera.SetView(view);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The existing scale of 2 shows that ApplyView multiplies onto the current matrix: translation
    // (3, -4, 5) reads back as (6, -8, 10).
    glScalex(Fixed(2).GetRaw(), Fixed(2).GetRaw(), Fixed(2).GetRaw());
    camera.ApplyView();
    float loaded[16];
    ReadMatrix(GL_MODELVIEW_MATRIX, loaded);
    EXPECT_FLOAT_EQ(2.0f, loaded[0]);
    EXPECT_FLOAT_EQ(6.0f, loaded[12]) << "the view's translation, scaled by what was there";
    EXPECT_FLOAT_EQ(-8.0f, loaded[13]);
    EXPECT_FLOAT_EQ(10.0f, loaded[14]);
    // With an identity rotation, the camera position is the negated view translation.
    EXPECT_EQ(V(-3, 4, -5), camera.GetTransform().GetPosition()) << "the view places the camera";
}

TEST(Camera3D, NewCameraHasTheDefaultPerspective)
{
    ka::Camera3D camera;
    EXPECT_EQ(Fixed(45), camera.GetHorizontalAngle());
    EXPECT_EQ(Fixed(45), camera.GetVerticalAngle());
    EXPECT_EQ(Fixed(1), camera.GetNear());
    EXPECT_EQ(Fixed(1000), camera.GetFar());
    ka::Matrix4 const& p = camera.GetProjection();
    // 2.414 is 1 / tan(22.5), half of the 45 degree angle, and the vertical angle is also 45, so
    // m5 equals m0.
    EXPECT_NEAR(2.414, p.m[0].ToFloat(), 0.001);
    EXPECT_EQ(p.m[0], p.m[5]);
    // With near 1 and far 1000: m10 = -(1000 + 1) / 999 = -1.002 and m14 = -2 * 1000 * 1 / 999 =
    // -2.002.
    EXPECT_NEAR(-1.002, p.m[10].ToFloat(), 0.001);
    EXPECT_EQ(Fixed(-1), p.m[11]);
    EXPECT_NEAR(-2.002, p.m[14].ToFloat(), 0.001);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) {
        EXPECT_EQ(Fixed(), p.m[i]) << "m" << i;
    }
    // A tolerance of 0 raw units: the new view is exactly the identity.
    EXPECT_TRUE(g3test::NearRaw(g3test::Identity(), camera.GetView(), 0));
    EXPECT_EQ(Fixed(), camera.GetYaw());
    EXPECT_EQ(Fixed(), camera.GetPitch());
}

TEST(Camera3D, FrustumAtTheOriginLooksDownMinusZ)
{
    ka::Camera3D camera;
    ka::Frustum const& frustum = camera.GetFrustum();
    // The near plane lies 1 in front of the camera at z = -1 and faces away from it; the far plane
    // faces back toward the camera.
    EXPECT_EQ(V(0, 0, -1), frustum.GetPlane(ka::Frustum::eNear).m_Normal);
    EXPECT_EQ(V(0, 0, 1), frustum.GetPlane(ka::Frustum::eFar).m_Normal);
    EXPECT_EQ(V(0, 0, -1), frustum.GetPlane(ka::Frustum::eNear).m_Point);
    EXPECT_EQ(Fixed(-1000), frustum.GetPlane(ka::Frustum::eFar).m_Distance);

    // At z = -10 the half width is 10 * tan(22.5) = 4.142, so 4 is inside and 4.3 outside on
    // either axis; z = -0.5 is nearer than near 1, and z = -1001 is beyond far.
    struct {
        ka::Vector3 point;
        bool inside;
    } const cases[] = {
        {V(0, 0, -5), true},     {V(0, 0, 5), false},     {V(0, 0, -1001), false}, {V(0, 0, -0.5), false},
        {V(4, 0, -10), true},    {V(4.3, 0, -10), false}, {V(-4.3, 0, -10), false}, {V(0, 4, -10), true},
        {V(0, 4.3, -10), false}, {V(0, -4.3, -10), false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.inside, frustum.ContainsPoint(c.point)) << testing::PrintToString(c.point);
    }
    // Centred behind the camera, the sphere still reaches 3 - 4 = -1, the near plane, and so
    // counts as inside.
    EXPECT_TRUE(frustum.ContainsSphere(V(0, 0, 3), Fixed(4)));
    // A box wholly behind the camera (z 1 to 2) is outside, while one between z = -20 and -10 is
    // inside.
    EXPECT_FALSE(frustum.ContainsAxisAlignedBox(ka::Box(V(-1, -1, 1), V(1, 1, 2))));
    EXPECT_TRUE(frustum.ContainsAxisAlignedBox(ka::Box(V(-1, -1, -20), V(1, 1, -10))));
}

TEST(Camera3D, FrustumFollowsEveryMoveAndTurn)
{
    ka::Camera3D camera;
    // Every placement change must rebuild the frustum; each check below would fail on a frustum
    // left from the previous placement.
    camera.SetPosition(V(0, 0, 10));
    EXPECT_TRUE(camera.GetFrustum().ContainsPoint(V(0, 0, 5)));
    camera.MoveWorld(V(0, 0, -20));
    EXPECT_FALSE(camera.GetFrustum().ContainsPoint(V(0, 0, 5)));
    camera.MoveLocal(V(0, 0, 20));  // forward is +z: back to z = 10
    EXPECT_TRUE(camera.GetFrustum().ContainsPoint(V(0, 0, 5)));

    // Turned half round, the camera at z = 10 looks toward +z.
    camera.SetRotation(ka::Quaternion(V(0, 1, 0), Fixed(180)));
    EXPECT_FALSE(camera.GetFrustum().ContainsPoint(V(0, 0, 5)));
    EXPECT_TRUE(camera.GetFrustum().ContainsPoint(V(0, 0, 15)));
    camera.ClearRotation();
    EXPECT_TRUE(camera.GetFrustum().ContainsPoint(V(0, 0, 5)));
    camera.RotateLocal(ka::Quaternion(V(0, 1, 0), Fixed(90)));
    EXPECT_TRUE(camera.GetFrustum().ContainsPoint(V(10, 0, 10))) << "a local quarter turn looks down +x";
    // RotateWorld carries the position about the world origin as well as turning the facing,
    // whereas RotateLocal only turns.
    camera.RotateWorld(ka::Quaternion(V(0, 1, 0), Fixed(90)));
    EXPECT_TRUE(camera.GetFrustum().ContainsPoint(V(-10, 0, 20))) << "the world turn carried it to (-10, 0, 0), facing +z";
    EXPECT_FALSE(camera.GetFrustum().ContainsPoint(V(10, 0, 10)));
}

TEST(Camera3D, TurnsMeasureYawAndPitchAndMovesLeaveThem)
{
    ka::Camera3D camera;
    camera.SetRotation(ka::Quaternion(V(0, 1, 0), Fixed(90)));
    // The tolerances are in raw 16.16 units, so 120 is under 0.002 of a degree.
    EXPECT_TRUE(g3test::NearRaw(Fixed(90), camera.GetYaw(), 120)) << "forward turned to +x";
    EXPECT_TRUE(g3test::NearRaw(Fixed(), camera.GetPitch(), 120));
    // None of the three moves may change the yaw.
    camera.MoveLocal(V(1, 2, 3));
    camera.MoveWorld(V(1, 2, 3));
    camera.SetPosition(V(1, 2, 3));
    EXPECT_TRUE(g3test::NearRaw(Fixed(90), camera.GetYaw(), 120));

    camera.ClearRotation();
    camera.RotateLocal(ka::Quaternion(V(1, 0, 0), Fixed(30)));
    // A positive turn about x tips the forward direction down, which reads as a negative pitch.
    EXPECT_TRUE(g3test::NearRaw(Fixed(-30), camera.GetPitch(), 240)) << "looking 30 degrees down";
    camera.RotateWorld(ka::Quaternion(V(0, 1, 0), Fixed(180)));
    EXPECT_TRUE(g3test::NearRaw(Fixed(180), camera.GetYaw(), 240));

    camera.ClearRotation();
    EXPECT_EQ(Fixed(), camera.GetYaw());
    EXPECT_EQ(Fixed(), camera.GetPitch());
}

TEST(Camera3D, FirstCameraIsCurrentUntilDestroyed)
{
    // The first camera constructed registers as current; a camera alive from an earlier case would
    // make this fail.
    ASSERT_EQ(nullptr, ka::Camera3D::GetCurrentCamera());
    auto first = std::make_unique<ka::Camera3D>();
    EXPECT_EQ(first.get(), ka::Camera3D::GetCurrentCamera());
    // A second camera does not replace the current one.
    ka::Camera3D second;
    EXPECT_EQ(first.get(), ka::Camera3D::GetCurrentCamera());
    // Destroying the current camera clears the slot.
    first.reset();
    EXPECT_EQ(nullptr, ka::Camera3D::GetCurrentCamera()) << "the second camera does not take over";
}

TEST(Camera3D, ViewGivenAsMatrixPlacesTheCamera)
{
    ka::Camera3D source;
    source.SetRotation(ka::Quaternion(V(0, 1, 0), Fixed(30)));
    source.MoveWorld(V(3, -2, 7));
    ka::Camera3D copy;
    // Passing one camera's view matrix to another must recover its position, view and yaw within a
    // few raw units.
    copy.SetView(source.GetView().m);
    EXPECT_TRUE(g3test::NearRaw(source.GetTransform().GetPosition(), copy.GetTransform().GetPosition(), 4));
    EXPECT_TRUE(g3test::NearRaw(source.GetView(), copy.GetView(), 4));
    EXPECT_TRUE(g3test::NearRaw(source.GetYaw(), copy.GetYaw(), 120));
}

TEST(Camera3D, UndefinedQuotientsLeaveTheirValues)
{
    // Records engine asserts instead of stopping, so the final check proves degenerate input
    // raised none.
    testsupport::AssertRecorder asserts;
    ka::Camera3D camera;
    ka::Matrix4 const before = camera.GetProjection();
    ka::Frustum::Plane const left = camera.GetFrustum().GetPlane(ka::Frustum::eLeft);

    // A horizontal angle of 180 halves to 90, where tan is undefined; a vertical angle of 0 has
    // tan 0; and near 5 equal to far 5 makes far - near zero. Each affected element keeps its
    // earlier value.
    camera.SetFrustum(Fixed(180), Fixed(0), Fixed(5), Fixed(5));
    ka::Matrix4 const& after = camera.GetProjection();
    EXPECT_EQ(before.m[0], after.m[0]) << "tan 90 is undefined";
    EXPECT_EQ(before.m[5], after.m[5]) << "a zero angle gives a zero divisor";
    EXPECT_EQ(before.m[10], after.m[10]) << "near equal to far";
    EXPECT_EQ(before.m[14], after.m[14]);
    EXPECT_EQ(Fixed(-1), after.m[11]);
    EXPECT_EQ(left.m_Normal, camera.GetFrustum().GetPlane(ka::Frustum::eLeft).m_Normal);

    // near is still equal to far here, yet moving the camera rebuilds the frustum with its near
    // plane facing -z as before.
    camera.SetFrustum(Fixed(45), Fixed(45), Fixed(5), Fixed(5));
    camera.SetPosition(V(1, 1, 1));
    EXPECT_EQ(V(0, 0, -1), camera.GetFrustum().GetPlane(ka::Frustum::eNear).m_Normal);
    EXPECT_TRUE(asserts.Failures().empty());
}

// Debug drawing of the placement moves it 5 back and restores it.
TEST_F(Camera3DTest, DrawLeavesThePlacementWhereItWas)
{
    ka::Camera3D camera;
    camera.SetRotation(ka::Quaternion(V(0, 1, 0), Fixed(90)));
    camera.SetPosition(V(1, 2, 3));
    ka::Matrix4 const view = camera.GetView();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Draw shows the camera's placement by moving it back and restoring it; the placement and view
    // must come back unchanged, with no GL error.
    camera.Draw();
    EXPECT_EQ(V(1, 2, 3), camera.GetTransform().GetPosition());
    EXPECT_TRUE(g3test::NearRaw(view, camera.GetView(), 0));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    // Rebuilding the view from the restored placement must give the same matrix exactly.
    camera.CreateLookAtMatrix();
    EXPECT_TRUE(g3test::NearRaw(view, camera.GetView(), 0));
}

}  // namespace
