/*
 * Tests for the free view helpers. GetVectorYaw and GetVectorPitch are checked against tables of
 * directions and degrees, within the truncation of the 16.16 atan2. CreateLookAtMatrix is checked
 * for its rotation rows, for its empty translation and for its fallback to the identity.
 * ApplyPerspectiveProjection is checked for the frustum it builds from a window's size, for each
 * screen orientation, for what it leaves alone on bad input, and for the matrix mode it leaves
 * selected. AssertRecorder catches engine asserts, so the degenerate inputs must also pass without
 * raising one.
 */
#include "engine/graphics3d/ViewFunctions.h"

#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/Window.h"
#include "tests/support/AssertRecorder.h"
#include "tests/engine/graphics3d/Near3D.h"
#include "tests/engine/graphics3d/ScreenTest3D.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using g3test::Fixed;
using g3test::V;

// atan2 returns 16.16 radians truncated; one raw radian is about 57 raw degrees.
const std::int32_t kTwoRawRadians = 120;

TEST(ViewFunctions, YawRunsFromPlusZTowardPlusX)
{
    // Yaw is measured from +z toward +x and runs up to 360, so -x gives 270 and (-1,0,1) gives
    // 315. The y part plays no role: (1,5,1) still gives 45.
    struct {
        ka::Vector3 v;
        double degrees;
    } const cases[] = {{V(0, 0, 1), 0}, {V(1, 0, 0), 90}, {V(0, 0, -1), 180}, {V(-1, 0, 0), 270}, {V(1, 5, 1), 45},
                       {V(-1, 0, 1), 315}};
    for (auto const& c : cases) {
        EXPECT_TRUE(g3test::NearRaw(Fixed(c.degrees), ka::GetVectorYaw(c.v), kTwoRawRadians))
            << testing::PrintToString(c.v);
    }
}

TEST(ViewFunctions, PitchIsTheElevation)
{
    testsupport::AssertRecorder asserts;
    struct {
        ka::Vector3 v;
        double degrees;
    } const cases[] = {{V(0, 1, 1), 45},  {V(0, 1, -1), 45}, {V(1, -1, 0), -45}, {V(0, 1, 0), 90},
                       {V(0, -3, 0), -90}, {V(2, 0, 0), 0},  {ka::Vector3(), 0}};
    for (auto const& c : cases) {
        EXPECT_TRUE(g3test::NearRaw(Fixed(c.degrees), ka::GetVectorPitch(c.v), kTwoRawRadians))
            << testing::PrintToString(c.v);
    }
    // The zero-vector case must return 0 without raising an assert.
    EXPECT_TRUE(asserts.Failures().empty()) << "the zero vector is not normalised";
}

TEST(ViewFunctions, LookAtRowsAreSideUpAndBack)
{
    struct {
        char const* what;
        ka::Vector3 eye, target;
        ka::Vector3 rows[3];
    } const cases[] = {
        {"down -z", V(0, 0, 0), V(0, 0, -1), {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1)}},
        {"along +x", V(1, 2, 3), V(5, 2, 3), {V(0, 0, 1), V(0, 1, 0), V(-1, 0, 0)}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::Matrix4 m;
        // Non-zero values are placed in m[3] and m[12] so the checks at the end prove the function
        // overwrites these slots. Every translation and projection slot comes out 0, even with the
        // eye at (1,2,3).
        m.m[3] = m.m[12] = Fixed(7);
        ka::CreateLookAtMatrix(m.m, c.eye, c.target, V(0, 1, 0));
        for (std::uint32_t r = 0; r < 3; ++r) {
            EXPECT_TRUE(g3test::NearRaw(c.rows[r], m.GetRow(r), 1)) << "row " << r;
        }
        for (int i : {3, 7, 11, 12, 13, 14}) {
            EXPECT_EQ(Fixed(), m.m[i]) << "m" << i;
        }
        EXPECT_EQ(Fixed(1), m.m[15]);
    }
}

TEST(ViewFunctions, LookAtWithoutADirectionGivesTheIdentity)
{
    testsupport::AssertRecorder asserts;
    ka::Matrix4 m;
    // When the eye is on the target, or the view direction runs along up, no basis can be built.
    // The result is then the identity, and no assert is raised.
    ka::CreateLookAtMatrix(m.m, V(1, 1, 1), V(1, 1, 1), V(0, 1, 0));
    EXPECT_TRUE(g3test::NearRaw(g3test::Identity(), m, 0)) << "eye on the target";
    ka::CreateLookAtMatrix(m.m, V(0, 0, 0), V(0, 5, 0), V(0, 1, 0));
    EXPECT_TRUE(g3test::NearRaw(g3test::Identity(), m, 0)) << "looking along up";
    EXPECT_TRUE(asserts.Failures().empty());
}

// A window with a fixed size on a given screen, enough for the projection code to read its size.
// The size is set before the screen is attached.
class SizedWindow : public ka::Window {
public:
    SizedWindow(ka::Screen* screen, int width, int height)
    {
        SetSize(ka::Vector2(Fixed(width), Fixed(height)));
        SetScreen(screen);
    }
    void Draw() override {}
};

class PerspectiveTest : public g3test::ScreenTest {
protected:
    // Reads the current projection matrix back from OpenGL, in column order.
    static void Projection(float (&out)[16]) { glGetFloatv(GL_PROJECTION_MATRIX, out); }
    static GLint MatrixMode()
    {
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        return mode;
    }
};

TEST_F(PerspectiveTest, LoadsAFrustumForTheWindowAndSelectsTheModelView)
{
    SizedWindow window(ka::ScreenManager::Get(), 320, 240);
    struct {
        std::uint32_t orientation;
        float cosine, sine;  // of the turn about z applied before the frustum
    } const cases[] = {{0, 1.0f, 0.0f}, {1, 0.0f, -1.0f}, {2, 0.0f, 1.0f}, {3, -1.0f, 0.0f}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        ka::ScreenManager::Get()->SetOrientation(c.orientation);
        glMatrixMode(GL_PROJECTION);
        // The scale is left on the projection stack. The expected values below only hold if the
        // call loads its own matrix, not if it multiplies onto the scale.
        glScalef(3.0f, 3.0f, 3.0f);  // replaced, not multiplied
        ka::ApplyPerspectiveProjection(&window, Fixed(90), Fixed(1), Fixed(100));
        EXPECT_EQ(GL_MODELVIEW, MatrixMode());
        float p[16];
        Projection(p);
        // Rz * F with F's m0 = near / right = 0.75 and m5 = near / top = 1.0.
        float const f0 = 0.75f, f5 = 1.0f;
        EXPECT_NEAR(c.cosine * f0, p[0], 0.001f);
        EXPECT_NEAR(c.sine * f0, p[1], 0.001f);
        EXPECT_NEAR(-c.sine * f5, p[4], 0.001f);
        EXPECT_NEAR(c.cosine * f5, p[5], 0.001f);
        EXPECT_NEAR(-101.0f / 99.0f, p[10], 0.001f);
        EXPECT_NEAR(-1.0f, p[11], 0.001f);
        EXPECT_NEAR(-200.0f / 99.0f, p[14], 0.001f);
        EXPECT_NEAR(0.0f, p[15], 0.001f);
    }
}

TEST_F(PerspectiveTest, NoWindowOrNoHeightLeavesOutTheFrustum)
{
    testsupport::AssertRecorder asserts;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(3.0f, 3.0f, 3.0f);
    ka::ApplyPerspectiveProjection(nullptr, Fixed(90), Fixed(1), Fixed(100));
    float p[16];
    Projection(p);
    // A null window changes neither the scaled matrix nor the matrix mode.
    EXPECT_FLOAT_EQ(3.0f, p[0]) << "a null window changes nothing";
    EXPECT_EQ(GL_PROJECTION, MatrixMode());

    // A height of 0 gives no aspect ratio. The projection is then reset to the identity with no
    // frustum applied, and the mode still switches to the modelview.
    SizedWindow flat(ka::ScreenManager::Get(), 320, 0);
    flat.SetSize(ka::Vector2(Fixed(320), Fixed()));
    ka::ApplyPerspectiveProjection(&flat, Fixed(90), Fixed(1), Fixed(100));
    Projection(p);
    EXPECT_FLOAT_EQ(1.0f, p[0]);
    EXPECT_FLOAT_EQ(1.0f, p[15]) << "the identity, no frustum";
    EXPECT_EQ(GL_MODELVIEW, MatrixMode());

    SizedWindow window(ka::ScreenManager::Get(), 320, 240);
    // A fov of 180 would need tan 90, so no frustum is applied and m15 stays 1.
    ka::ApplyPerspectiveProjection(&window, Fixed(180), Fixed(1), Fixed(100));
    Projection(p);
    EXPECT_FLOAT_EQ(1.0f, p[15]) << "tan 90 is undefined";
    EXPECT_TRUE(asserts.Failures().empty());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
