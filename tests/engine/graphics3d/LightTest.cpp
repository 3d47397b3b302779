/*
 * Checks what the light classes send to GL: their default colours, a directional light's direction
 * with w 0 and its colours, a disabled light that is only switched off, and a point light's
 * position with w 1. The fixture needs a headless GL ES 1.1 context and resets the modelview
 * matrix before each case. GL transforms light positions by that matrix, so the read-back values
 * equal what Apply sent.
 */
#include "engine/graphics3d/DirectionalLight.h"
#include "engine/graphics3d/PointLight.h"

#include "tests/support/GLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

typedef ka::Light::Fixed Fixed;

class LightTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ASSERT_TRUE(m_pGL->IsValid()) << "no headless OpenGL ES 1.1 context";
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();  // GL keeps positions in eye space
    }
    static void Read(GLenum light, GLenum parameter, GLfloat (&values)[4]) { glGetLightfv(light, parameter, values); }
};

TEST_F(LightTest, NewLightsHaveTheDefaultColours)
{
    ka::PointLight light(3);
    EXPECT_EQ(3u, light.GetId());
    // The GL light follows the id given to the constructor: id 3 gives GL_LIGHT3.
    EXPECT_EQ(static_cast<std::uint32_t>(GL_LIGHT3), light.m_uLight);
    EXPECT_TRUE(light.m_bEnabled);
    // Raw 0x1999 is just under 0.1, read back below as 0.1 within 0.0001.
    EXPECT_EQ(0x1999, light.m_Ambient[0].GetRaw());
    EXPECT_EQ(0x10000, light.m_Ambient[3].GetRaw());
    EXPECT_EQ(0x10000, light.m_Diffuse[1].GetRaw());
    EXPECT_EQ(0, light.m_Specular[2].GetRaw());
    EXPECT_EQ(0x10000, light.m_Position[3].GetRaw());
    ka::DirectionalLight directional(0);
    EXPECT_EQ(0, directional.m_Direction[3].GetRaw());
}

TEST_F(LightTest, DirectionalLightSendsADirectionAndEnablesItsLight)
{
    ka::DirectionalLight light(2);
    light.m_Direction[0] = Fixed(1);
    light.m_Direction[1] = Fixed(2);
    light.m_Direction[2] = Fixed(3);
    // Raw 0x8000 is 0.5 in the 16.16 form.
    light.m_Diffuse[1] = Fixed::FromRaw(0x8000);
    light.Apply();

    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    GLfloat values[4];
    Read(GL_LIGHT2, GL_POSITION, values);
    EXPECT_FLOAT_EQ(1.0f, values[0]);
    EXPECT_FLOAT_EQ(2.0f, values[1]);
    EXPECT_FLOAT_EQ(3.0f, values[2]);
    EXPECT_FLOAT_EQ(0.0f, values[3]) << "w 0: a direction";
    Read(GL_LIGHT2, GL_AMBIENT, values);
    EXPECT_NEAR(0.1f, values[0], 0.0001f);
    EXPECT_FLOAT_EQ(1.0f, values[3]);
    Read(GL_LIGHT2, GL_DIFFUSE, values);
    EXPECT_FLOAT_EQ(0.5f, values[1]);
    Read(GL_LIGHT2, GL_SPECULAR, values);
    EXPECT_FLOAT_EQ(0.0f, values[0]);
    // Apply turns on only its own light.
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

TEST_F(LightTest, DisabledLightsOnlyDisable)
{
    // Known GL state for light 2, so the test can show that applying a disabled light leaves its
    // position and colours untouched.
    GLfloat const before[4] = {5.0f, 6.0f, 7.0f, 1.0f};
    glLightfv(GL_LIGHT2, GL_POSITION, before);
    glEnable(GL_LIGHT2);
    ka::DirectionalLight directional(2);
    directional.m_bEnabled = false;
    directional.Apply();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
    GLfloat values[4];
    Read(GL_LIGHT2, GL_POSITION, values);
    EXPECT_FLOAT_EQ(5.0f, values[0]) << "the direction is not sent";
    Read(GL_LIGHT2, GL_DIFFUSE, values);
    EXPECT_FLOAT_EQ(0.0f, values[0]) << "nor the colours (GL's default for lights other than 0)";
}

TEST_F(LightTest, PointLightSendsItsPosition)
{
    ka::PointLight light(1);
    light.m_Position[0] = Fixed(4);
    light.Apply();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    GLfloat values[4];
    Read(GL_LIGHT1, GL_POSITION, values);
    EXPECT_FLOAT_EQ(4.0f, values[0]);
    // w 1 marks a position, where a directional light sends 0.
    EXPECT_FLOAT_EQ(1.0f, values[3]);
}

}  // namespace
