#include "engine/graphics3d/Camera3D.h"

#include "engine/graphics2d/ScreenManager.h"
#include "tests/support/TempDeviceRoot.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using ka::Fixed;

// Screen 0 with its headless context, for the orientation and the GL matrices.
class Camera3DTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
    }
    void TearDown() override
    {
        ka::ScreenManager::Destroy();
        DeviceTest::TearDown();
    }

    static void ReadMatrix(GLenum which, float (&out)[16]) { glGetFloatv(which, out); }
};

// Column-major values 1.0 .. 16.0 scaled by 1/8, so that every element differs.
void FillDistinct(Fixed (&values)[16], int offset)
{
    for (int i = 0; i < 16; ++i) {
        values[i] = Fixed::FromRaw((i + offset) * 0x2000);
    }
}

TEST_F(Camera3DTest, ApplyProjectionLoadsTheMatrixTurnedByTheScreenOrientation)
{
    ka::Camera3D camera;
    Fixed projection[16];
    FillDistinct(projection, 1);
    camera.SetProjection(projection);

    struct {
        std::uint32_t orientation;
        float cosine, sine;  // of the turn about z
    } const cases[] = {{0, 1.0f, 0.0f}, {1, 0.0f, -1.0f}, {2, 0.0f, 1.0f}, {3, -1.0f, 0.0f}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        ka::ScreenManager::Get()->SetOrientation(c.orientation);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        camera.ApplyProjection();
        float loaded[16];
        ReadMatrix(GL_PROJECTION_MATRIX, loaded);
        // P * Rz: column 0 = c*P0 + s*P1, column 1 = -s*P0 + c*P1, columns 2 and 3 unchanged.
        for (int r = 0; r < 4; ++r) {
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
    glScalex(Fixed(2).GetRaw(), Fixed(2).GetRaw(), Fixed(2).GetRaw());
    camera.ApplyView();
    float loaded[16];
    ReadMatrix(GL_MODELVIEW_MATRIX, loaded);
    EXPECT_FLOAT_EQ(2.0f, loaded[0]);
    EXPECT_FLOAT_EQ(6.0f, loaded[12]) << "the view's translation, scaled by what was there";
    EXPECT_FLOAT_EQ(-8.0f, loaded[13]);
    EXPECT_FLOAT_EQ(10.0f, loaded[14]);
}

TEST_F(Camera3DTest, NewCameraHoldsZeroMatrices)
{
    ka::Camera3D camera;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Fixed(), camera.GetProjection()[i]);
        EXPECT_EQ(Fixed(), camera.GetView()[i]);
    }
}

}  // namespace
