/*
 * Tests the three camera directors against a real camera, controller and screen. The fly-through
 * director moves its camera by held buttons and turns it by touch drags. The target director eases
 * its yaw toward a target's heading, derives a flattened camera direction, and has its Draw output
 * checked pixel by pixel under GL. Each fixture wires the director to its collaborators in SetUp,
 * and the checks compare raw fixed-point values so that any rounding difference fails.
 */
#include "framework/level/ChaseDirector.h"
#include "framework/level/FlyThroughDirector.h"
#include "framework/level/TargetDirector.h"

#include "engine/core/Controller.h"
#include "engine/core/TouchStateData.h"
#include "engine/graphics2d/Screen.h"
#include "engine/graphics3d/Camera3D.h"
#include "engine/graphics3d/Quaternion.h"
#include "engine/graphics3d/Transformable.h"
#include "engine/graphics3d/ViewFunctions.h"
#include "tests/support/GLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

typedef ka::Fixed Fixed;

const Fixed kOne = Fixed(1);
const ka::Vector3 kYAxis(Fixed(), kOne, Fixed());

ka::Vector3 V3(Fixed x, Fixed y, Fixed z)
{
    return ka::Vector3(x, y, z);
}

// Raw values are compared, so a match must be bit-exact, not merely close.
void ExpectVector(ka::Vector3 const& expected, ka::Vector3 const& actual)
{
    EXPECT_EQ(expected.x.GetRaw(), actual.x.GetRaw());
    EXPECT_EQ(expected.y.GetRaw(), actual.y.GetRaw());
    EXPECT_EQ(expected.z.GetRaw(), actual.z.GetRaw());
}

// Checks all kValues entries bit-exactly; the failing index is added to the message.
void ExpectSameMatrix(ka::Matrix4 const& expected, ka::Matrix4 const& actual)
{
    for (std::uint32_t i = 0; i < ka::Matrix4::kValues; ++i) {
        EXPECT_EQ(expected[i].GetRaw(), actual[i].GetRaw()) << "value " << i;
    }
}

// Held buttons: down this frame and the one before.
void Hold(ka::Controller& controller, std::uint32_t buttons)
{
    // The same mask is shifted into the two upper 16-bit fields of the state. A mask must fit in
    // 16 bits: higher bits of the first shift fall off bit 63, and those of the second run into
    // the first field.
    controller.SetButtonState(static_cast<std::uint64_t>(buttons) << 48 | static_cast<std::uint64_t>(buttons) << 32);
}

class FlyThroughTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Director.SetCamera(&m_Camera);
        m_Director.m_pController = &m_Controller;
        m_Director.m_pTouchSource = &m_Screen;
        // Every expected move in the button cases is built from this step of 2.
        m_Director.m_rMoveStep = Fixed(2);
    }

    // One touch sample at a virtual pixel of the 480 x 400 screen.
    void Touch(bool down, int x, int y)
    {
        ka::TouchStateData sample = {};
        // Maps pixels to -1..1 with y up. For example, x 120 gives (120 - 240) / 240 = -0.5 and y
        // 50 gives (200 - 50) / 200 = 0.75. The press test expects the director to map these back
        // to pixel 120, 50.
        sample.m_x = Fixed(x - 240) / Fixed(240);
        sample.m_y = Fixed(200 - y) / Fixed(200);
        sample.m_bDown = down;
        sample.m_uTapCount = 1u;
        m_Screen.UpdateTouchState(sample);
    }

    ka::Camera3D m_Camera;
    ka::Controller m_Controller;
    ka::Screen m_Screen{0, 480, 400, 480, 400};
    kafw::FlyThroughDirector m_Director;
};

TEST_F(FlyThroughTest, EachHeldButtonMovesTheCameraOnceAlongItsOwnOrTheWorldAxes)
{
    struct Case {
        char const* label;
        std::uint32_t buttons;
        ka::Vector3 local;  // the move in the camera's own axes
        // True when the expected move is along world axes rather than the camera's own.
        bool world;
    } const cases[] = {
        {"0x2", 0x2u, V3(Fixed(), Fixed(), Fixed(2)), false},
        {"0x1", 0x1u, V3(Fixed(), Fixed(), Fixed(-2)), false},
        {"0x4", 0x4u, V3(Fixed(2), Fixed(), Fixed()), false},
        {"0x8", 0x8u, V3(Fixed(-2), Fixed(), Fixed()), false},
        {"A", 0x10u, V3(Fixed(), Fixed(2), Fixed()), false},
        {"B", 0x20u, V3(Fixed(), Fixed(-2), Fixed()), false},
        {"0x1 with 0x2: there and back", 0x3u, V3(Fixed(), Fixed(), Fixed()), false},
        {"0x4 with the left shoulder", 0x44u, V3(Fixed(2), Fixed(), Fixed()), true},
        {"nothing", 0x0u, V3(Fixed(), Fixed(), Fixed()), false},
    };
    // The camera is put back at the origin for each case, so each expectation is one frame's move
    // from scratch, not a sum of the cases before it.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Turned a quarter about y, so that own and world axes differ.
        m_Camera.SetPosition(ka::Vector3());
        m_Camera.SetRotation(ka::Quaternion(kYAxis, Fixed(90)));
        // The reference gets the same quarter turn and applies the expected move through MoveLocal
        // or MoveWorld, so the test need not work out the turned axes itself.
        ka::Transformable reference;
        reference.SetRotation(ka::Quaternion(kYAxis, Fixed(90)));
        if (c.world) {
            reference.MoveWorld(c.local);
        } else {
            reference.MoveLocal(c.local);
        }
        Hold(m_Controller, c.buttons);
        m_Director.HandleInput();
        ExpectVector(reference.GetPosition(), m_Camera.GetTransform().GetPosition());
    }
    // If the turn left the right axis unchanged, own and world moves would coincide and the
    // shoulder case would prove nothing.
    EXPECT_NE(0, m_Camera.GetTransform().GetRight().z.GetRaw()) << "the turn must show in the axes";
}

TEST_F(FlyThroughTest, APressOnlyRecordsThePlaceAndADragClampsPitch)
{
    ka::Matrix4 const start = m_Camera.GetView();
    // A press alone only stores the pixel; the view must stay bit-identical to the start.
    Touch(true, 120, 50);
    m_Director.HandleInput();
    EXPECT_EQ(Fixed(120), m_Director.m_vLastTouch.x);
    EXPECT_EQ(Fixed(50), m_Director.m_vLastTouch.y);
    ExpectSameMatrix(start, m_Camera.GetView());

    struct Step {
        char const* label;
        bool down;
        int x, y;
        Fixed pitch, yaw;
    } const steps[] = {
        {"hold still", true, 120, 50, Fixed(), Fixed()},
        {"drag 200 down", true, 150, 250, Fixed(90), Fixed(30)},
        {"drag 200 up", true, 150, 50, Fixed(-90), Fixed(30)},
        {"release", false, 300, 300, Fixed(-90), Fixed(30)},
        {"press elsewhere", true, 420, 375, Fixed(-90), Fixed(30)},
        {"drag from the new press", true, 390, 350, Fixed(-90), Fixed()},
    };
    // Trace, at one degree per pixel with pitch clamped to ±90. From the press at (120, 50),
    // moving to (150, 250) adds 30 yaw and 200 pitch, clamped to 90. Back to (150, 50) gives 90 -
    // 200 = -110, clamped to -90. The release and the new press change nothing. The drag to (390,
    // 350) gives yaw 30 - 30 = 0 and pitch -90 - 25, clamped to -90.
    for (Step const& s : steps) {
        SCOPED_TRACE(s.label);
        Touch(s.down, s.x, s.y);
        m_Director.HandleInput();
        EXPECT_EQ(s.pitch, m_Director.m_rPitch);
        EXPECT_EQ(s.yaw, m_Director.m_rYaw);
    }
    // The camera looks straight up or down (the sign is the camera's own measure).
    EXPECT_NEAR(90.0, std::fabs(static_cast<double>(m_Camera.GetPitch().ToFloat())), 1.0);
}

TEST_F(FlyThroughTest, FreeRotationTurnsTheCameraWithoutPitchOrYaw)
{
    // With free rotation the drag turns the camera directly, so the pitch and yaw fields are
    // expected to stay zero.
    m_Director.m_bFreeRotation = true;
    ka::Matrix4 const start = m_Camera.GetView();
    Touch(true, 120, 100);
    m_Director.HandleInput();
    Touch(true, 150, 100);
    m_Director.HandleInput();
    EXPECT_EQ(Fixed(), m_Director.m_rPitch);
    EXPECT_EQ(Fixed(), m_Director.m_rYaw);
    // A change in the view's first entry shows the camera really turned.
    EXPECT_NE(start[0].GetRaw(), m_Camera.GetView()[0].GetRaw());
    double const yaw = static_cast<double>(m_Camera.GetYaw().ToFloat());
    // A 30-pixel drag should give about 30 degrees of yaw; min(yaw, 360 - yaw) accepts either turn
    // direction, reading 330 as 30.
    EXPECT_NEAR(30.0, std::min(yaw, 360.0 - yaw), 1.0);

    // Without a camera nothing is read or moved.
    kafw::FlyThroughDirector idle;
    idle.m_pTouchSource = &m_Screen;
    idle.m_pController = &m_Controller;
    Hold(m_Controller, 0x4u);
    idle.HandleInput();
    EXPECT_EQ(nullptr, idle.GetCamera());
}

class TargetDirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Director.SetCamera(&m_Camera);
        m_Director.m_pTarget = &m_Target;
        // The target sits away from the origin, so the camera's move onto it is visible.
        m_Target.SetPosition(V3(Fixed(5), Fixed(1), Fixed(7)));
    }

    // The target turned by degrees about y; returns its heading.
    Fixed Face(int degrees)
    {
        m_Target.SetRotation(ka::Quaternion(kYAxis, Fixed(degrees)));
        // The heading is in GetVectorYaw's own sign convention; callers do not assume that
        // positive degrees give a positive heading.
        return ka::GetVectorYaw(m_Target.GetForward());
    }

    ka::Camera3D m_Camera;
    ka::Transformable m_Target;
    kafw::TargetDirector m_Director;
};

TEST_F(TargetDirectorTest, TurnsTheShortWayWithoutOvershootAndKeepsYawWithin360)
{
    // Whichever sign GetVectorYaw uses, one of ±10 gives a heading near 350; the assert pins this
    // before any expected value relies on it.
    Fixed heading = Face(10);
    if (heading < Fixed(180)) {
        heading = Face(-10);
    }
    ASSERT_NEAR(350.0, static_cast<double>(heading.ToFloat()), 0.5);

    struct Case {
        char const* label;
        Fixed yaw;
        std::uint32_t ms;
        Fixed expected;
    };
    // The short way from yaw 10 to heading 350 is heading - 360 - 10, which is about -20 rather
    // than +340.
    Fixed const delta = heading - Fixed(360) - Fixed(10);  // about -20, not 340
    Case const cases[] = {
        {"short way", Fixed(10), 100u, Fixed(10) + Fixed(4) * delta * (Fixed(100) / Fixed(1000))},
        {"long frame lands on the heading", Fixed(10), 1000u, heading},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        m_Director.m_rYaw = c.yaw;
        m_Director.Update(c.ms);
        EXPECT_EQ(c.expected.GetRaw(), m_Director.m_rYaw.GetRaw());
    }
    // The yaw that landed on the heading near 350 is expected to stay below 360.
    EXPECT_LT(m_Director.m_rYaw, Fixed(360));

    // Heading 0 from 350: the yaw reaches exactly 360 and stays there.
    Face(0);
    // The short way from 350 to heading 0 rises by 10, so the yaw is expected to end on 360 itself
    // rather than wrap to 0.
    m_Director.m_rYaw = Fixed(350);
    m_Director.Update(1000u);
    EXPECT_EQ(Fixed(360), m_Director.m_rYaw);

    // Heading about 20 from 350: 380 wraps to the heading.
    Fixed const twenty = ka::GetVectorYaw(m_Target.GetForward()) == Fixed() ? Face(20) : Fixed();
    Fixed const small = twenty < Fixed(180) ? twenty : Face(-20);
    m_Director.m_rYaw = Fixed(350);
    // The short way from 350 to about 20 climbs past 360 to about 380; the director is expected to
    // wrap that back and land bit-exactly on the small heading.
    m_Director.Update(1000u);
    EXPECT_EQ(small.GetRaw(), m_Director.m_rYaw.GetRaw());
    // Update is also expected to have moved the camera onto the target's position.
    ExpectVector(m_Target.GetPosition(), m_Camera.GetTransform().GetPosition());
}

TEST_F(TargetDirectorTest, TheCameraDirectionIsFlattenedAndDefaultsForward)
{
    ka::Vector3 dir;
    ka::Vector3 offset;
    // With the camera on the target there is no horizontal direction, so the default (0, 0, -1) is
    // expected, and the offset is zero because m_vOffset is left as it is.
    m_Camera.SetPosition(m_Target.GetPosition());
    m_Director.GetCameraDir(dir, offset);
    ExpectVector(V3(Fixed(), Fixed(), Fixed(-1)), dir);
    ExpectVector(ka::Vector3(), offset);

    // Straight above flattens to nothing and stays the zero vector.
    m_Camera.SetPosition(V3(Fixed(5), Fixed(-20), Fixed(7)));
    m_Director.GetCameraDir(dir, offset);
    ExpectVector(ka::Vector3(), dir);

    // Without a target the offset is taken as it is.
    kafw::TargetDirector loose;
    loose.SetCamera(&m_Camera);
    // Dropping y from (3, 9, 4) leaves (3, 4) of length 5, hence the expected 0.6 and 0.8.
    loose.m_vOffset = V3(Fixed(3), Fixed(9), Fixed(4));
    m_Camera.SetPosition(ka::Vector3());
    loose.GetCameraDir(dir, offset);
    ExpectVector(loose.m_vOffset, offset);
    EXPECT_EQ(Fixed(), dir.y);
    EXPECT_NEAR(0.6, static_cast<double>(dir.x.ToFloat()), 0.01);
    EXPECT_NEAR(0.8, static_cast<double>(dir.z.ToFloat()), 0.01);

    // A chase director with only a camera runs HandleInput and a 16 ms Update, and is expected to
    // keep its camera.
    kafw::ChaseDirector chase;
    chase.SetCamera(&m_Camera);
    chase.HandleInput();
    chase.Update(16u);
    EXPECT_EQ(&m_Camera, chase.GetCamera());
}

class TargetDirectorGLTest : public testsupport::GLTest {};

// 20 pixels a unit: red down to the offset, green right along the flattened
// direction; the forward axis points into the screen.
TEST_F(TargetDirectorGLTest, DrawsTheOffsetAndTheDirectionFromTheTarget)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top-left origin with y down over 320 x 240 matches ReadPixel coordinates; the scale then
    // makes one world unit 20 pixels.
    glOrthof(0, 320, 240, 0, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(20, 20, 20);

    ka::Transformable target;
    // 100.5 / 20 puts the target on the pixel centre (100.5, 100.5), so one-pixel lines cover
    // whole pixels.
    ka::Vector3 const position = V3(Fixed(100.5 / 20), Fixed(100.5 / 20), Fixed());
    target.SetPosition(position);
    ka::Camera3D camera;
    // The camera is five units along -x from the target, so the flattened direction is +x and is
    // drawn to the right.
    camera.SetPosition(position - V3(Fixed(5), Fixed(), Fixed()));
    kafw::TargetDirector director;
    director.SetCamera(&camera);
    director.m_vOffset = V3(Fixed(), Fixed(2), Fixed());
    director.Draw();
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));

    testsupport::Rgba const red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(black, m_pGL->ReadPixel(100, 120)) << "nothing without a target";
    director.m_pTarget = &target;
    director.Draw();
    // The offset (0, 2, 0) runs 40 pixels down from (100, 100), so row 120 lies on it and row 145
    // is past its end.
    EXPECT_EQ(red, m_pGL->ReadPixel(100, 120));
    EXPECT_EQ(black, m_pGL->ReadPixel(100, 145));
    // One unit is 20 pixels, so column 110 lies on the direction and column 125 is past it.
    EXPECT_EQ(green, m_pGL->ReadPixel(110, 100));
    EXPECT_EQ(black, m_pGL->ReadPixel(125, 100)) << "the direction is one unit long";
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
