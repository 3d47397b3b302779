/*
 * Checks the 2D camera's motion and view maths. This covers pans that step toward a target at a
 * speed set by the distance left, tracking of an outside vector, and shifts and shakes layered
 * over the position. It also covers clamping to extents, and the world-to-screen transform and GL
 * translation taken from the last update. Each test builds a fresh camera after the base fixture
 * sets up screen 0, and routes its notifier into a NotificationLog so the codes a motion reports
 * can be compared. Position changes reach WorldToScreen, the view rectangle and Apply only through
 * Update, while zoom moves only on Apply.
 */
#include "engine/graphics2d/Camera.h"

#include "engine/graphics2d/CameraNotifier.h"
#include "engine/graphics2d/ScreenManager.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"
#include "tests/engine/graphics2d/ViewPrinters.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ka::Fixed;

ka::Vector3 Point(Fixed x, Fixed y, Fixed z = Fixed())
{
    return ka::Vector3(x, y, z);
}

// Records every notification code the camera hands over.
struct NotificationLog {
    // Static trampoline matching the notifier's function pointer: the void pointer is the log
    // registered as the notifier object, and the code is read through its pointer.
    static void Receive(void* object, std::int32_t* code) { static_cast<NotificationLog*>(object)->codes.push_back(*code); }
    std::vector<std::int32_t> codes;
};

// Screen 0 is 320 x 240, so a new camera's view is W 320, H 240.
class CameraTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        // Construction makes the camera current and sizes its view from screen 0, so it must
        // follow the base setup.
        m_pCamera.reset(new ka::Camera());
        m_Notifier.m_pObject = &m_Log;
        m_Notifier.m_pFunction = &NotificationLog::Receive;
        // The notifier and log are fixture members, so they outlive every callback the camera
        // makes during a test.
        m_pCamera->SetCallback(&m_Notifier);
    }
    void TearDown() override
    {
        m_pCamera.reset();
        ScreenGLTest::TearDown();
    }

    // Updates once and returns how far the position moved in x.
    Fixed StepX()
    {
        // Every target in these tests lies on the x axis, so the x difference is the whole step.
        Fixed const before = m_pCamera->GetPosition().x;
        m_pCamera->Update(50);
        return m_pCamera->GetPosition().x - before;
    }

    std::unique_ptr<ka::Camera> m_pCamera;
    NotificationLog m_Log;
    ka::CameraNotifier m_Notifier;
};

TEST_F(CameraTest, NewCameraTakesScreenSizeAndBecomesCurrent)
{
    EXPECT_EQ(Fixed(320), m_pCamera->GetViewWidth());
    EXPECT_EQ(Fixed(240), m_pCamera->GetViewHeight());
    EXPECT_EQ(m_pCamera.get(), ka::Camera::s_pCurrentCamera);

    // A second camera takes over as current as soon as it is constructed.
    std::unique_ptr<ka::Camera> second(new ka::Camera());
    EXPECT_EQ(second.get(), ka::Camera::s_pCurrentCamera) << "the last constructed camera is current";
    m_pCamera.reset();
    EXPECT_EQ(second.get(), ka::Camera::s_pCurrentCamera) << "destroying another camera leaves it";
    second.reset();
    EXPECT_EQ(nullptr, ka::Camera::s_pCurrentCamera);
}

TEST_F(CameraTest, PanStepFollowsDistanceBetweenMinimumAndMaximumSpeed)
{
    // Per case: the pan target's x from the origin, and the expected x movement on the first
    // update.
    struct {
        int distance;
        float firstStep;
    } const cases[] = {
        {1000, 32.0f},      // 1000 / 24 is above the maximum
        {500, 20.8333f},    // 500 / 24
        {-500, -20.8333f},
        {20, 16.0f},        // 20 / 24 is below the minimum
        {16, 16.0f},        // within the arrival distance: lands at once
        {7, 7.0f},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan over " << c.distance);
        // Snapping back first makes every pan start from x 0, whatever the previous case left.
        m_pCamera->SnapToPosition(ka::Vector3());
        m_pCamera->PanToPosition(Point(Fixed(c.distance), Fixed()));
        EXPECT_NEAR(c.firstStep, StepX().ToFloat(), 0.0001f);
    }
}

TEST_F(CameraTest, PanLandsExactlyAndReportsArrivalOnTheFollowingUpdate)
{
    m_pCamera->PanToPosition(Point(Fixed(20), Fixed()));
    EXPECT_TRUE(m_pCamera->IsPanning());
    EXPECT_TRUE(m_Log.codes.empty()) << "starting a pan notifies nothing";

    // Trace: 20 is beyond the 16 arrival distance and 20 / 24 is under the minimum, so the first
    // step is 16; the remaining 4 is within arrival distance, so the second update lands exactly
    // on 20.
    EXPECT_EQ(Fixed(16), StepX());
    EXPECT_EQ(Fixed(4), StepX());
    EXPECT_EQ(Point(Fixed(20), Fixed()), m_pCamera->GetPosition());
    EXPECT_TRUE(m_pCamera->IsPanning()) << "arrival is seen on the next update";
    EXPECT_TRUE(m_Log.codes.empty());

    // The third update moves nothing; only now does the pan end and report code 0.
    EXPECT_EQ(Fixed(), StepX());
    EXPECT_FALSE(m_pCamera->IsPanning());
    EXPECT_EQ(std::vector<std::int32_t>{0}, m_Log.codes);
}

TEST_F(CameraTest, LongPanKeepsMaximumSpeedThenLandsOnTarget)
{
    m_pCamera->PanToPosition(Point(Fixed(1000), Fixed()));
    int frames = 0;
    // The 100-frame cap keeps the loop finite if the pan never finishes.
    while (m_pCamera->IsPanning() && frames < 100) {
        Fixed const remaining = Fixed(1000) - m_pCamera->GetPosition().x;
        Fixed const step = StepX();
        if (remaining > Fixed(16)) {
            // Above 32 * 24 the speed is capped; below it follows the distance, but never under 16.
            EXPECT_LE(step, Fixed(32));
            EXPECT_GE(step, Fixed(16));
        } else {
            // Once 16 or less remains, the step is exactly the remainder, so the camera lands on
            // 1000 without overshooting.
            EXPECT_EQ(remaining, step);
        }
        ++frames;
    }
    EXPECT_FALSE(m_pCamera->IsPanning());
    EXPECT_EQ(Point(Fixed(1000), Fixed()), m_pCamera->GetPosition());
    EXPECT_EQ(std::vector<std::int32_t>{0}, m_Log.codes);
}

TEST_F(CameraTest, TrackingFollowsTheVectorAndNeverCompletes)
{
    ka::Vector3 followed = Point(Fixed(10), Fixed(5));
    // The camera keeps the pointer, so later writes to followed move it, and followed must outlive
    // the tracking.
    m_pCamera->TrackToPosition(&followed);
    EXPECT_EQ(std::vector<std::int32_t>{1}, m_Log.codes) << "tracking start notifies 1";

    // Each update copies the tracked vector straight into the position, with no pan speed limit.
    m_pCamera->Update(0);
    EXPECT_EQ(followed, m_pCamera->GetPosition());
    followed = Point(Fixed(14), Fixed(5));
    m_pCamera->Update(0);
    EXPECT_EQ(followed, m_pCamera->GetPosition());
    m_pCamera->Update(0);
    EXPECT_FALSE(m_pCamera->IsDonePanning()) << "tracking is never done";
    EXPECT_TRUE(m_pCamera->IsPanning());

    followed = Point(Fixed(30), Fixed(5));
    // Followed moved to 30 without an Update, so reaching 30 here comes from Stop itself.
    m_pCamera->Stop();
    EXPECT_EQ(followed, m_pCamera->GetPosition()) << "Stop snaps to the tracked vector";
    EXPECT_FALSE(m_pCamera->IsPanning());
    EXPECT_EQ((std::vector<std::int32_t>{1, 1}), m_Log.codes) << "a snap that cuts a motion short notifies 1";
    followed = Point(Fixed(99), Fixed(5));
    // After Stop the camera no longer reads followed, so the move to 99 is ignored.
    m_pCamera->Update(0);
    EXPECT_EQ(Point(Fixed(30), Fixed(5)), m_pCamera->GetPosition()) << "no longer tracking";
}

TEST_F(CameraTest, SnapNotifiesOnlyWhenItCutsAMotionShort)
{
    // A snap with no motion under way notifies nothing and leaves the camera done.
    m_pCamera->SnapToPosition(Point(Fixed(50), Fixed(60)));
    EXPECT_TRUE(m_Log.codes.empty());
    EXPECT_EQ(Point(Fixed(50), Fixed(60)), m_pCamera->GetPosition());
    EXPECT_TRUE(m_pCamera->IsDonePanning());

    m_pCamera->PanToPosition(Point(Fixed(500), Fixed(60)));
    // Snapping during the pan to 500 cuts it short, which reports code 1.
    m_pCamera->SnapToPosition(Point(Fixed(70), Fixed(60)));
    EXPECT_EQ(std::vector<std::int32_t>{1}, m_Log.codes);
    m_pCamera->Update(0);
    EXPECT_EQ(Point(Fixed(70), Fixed(60)), m_pCamera->GetPosition()) << "the old pan target is forgotten";

    // A notifier without an object is not called.
    ka::CameraNotifier silent = {nullptr, &NotificationLog::Receive};
    m_pCamera->SetCallback(&silent);
    m_pCamera->TrackToPosition(&m_pCamera->GetPosition());
    m_pCamera->Stop();
    // The log still holds only the earlier code, so neither the tracking start nor the Stop
    // reached it through the object-less notifier.
    EXPECT_EQ(std::vector<std::int32_t>{1}, m_Log.codes);
}

TEST_F(CameraTest, ShiftMovesAtLeastThreeUnitsAndFinishesShortDistancesAtOnce)
{
    m_pCamera->ShiftToPosition(Point(Fixed(300), Fixed()));
    // Shift steps run on Update: 300 / 128 is about 2.34, below the 3-unit minimum, so the first
    // step is 3.
    m_pCamera->Update(0);
    EXPECT_EQ(Point(Fixed(3), Fixed()), m_pCamera->GetShift()) << "max(300 / 128, 3.0)";
    EXPECT_TRUE(m_pCamera->IsShifting());
    EXPECT_EQ(Fixed(3), m_pCamera->GetAbsolutePosition().x) << "the shift adds to the position";

    // The new target is 1.5 away, under the 3-unit minimum, so one update reaches it.
    m_pCamera->ShiftToPosition(Point(Fixed(3) + Fixed::FromRaw(0x18000), Fixed()));  // 1.5 further
    m_pCamera->Update(0);
    EXPECT_EQ(Point(Fixed(3) + Fixed::FromRaw(0x18000), Fixed()), m_pCamera->GetShift());
    // As with a pan, arrival is marked done at once, but the shift ends only on the following
    // update.
    EXPECT_TRUE(m_pCamera->IsDoneShifting());
    m_pCamera->Update(0);
    EXPECT_FALSE(m_pCamera->IsShifting());
}

TEST_F(CameraTest, ShakeAlternatesSidesAndDiesDownEveryFourFrames)
{
    m_pCamera->StartCameraShake(10);
    // Expected x offsets per update: they alternate sign and fall from 2 to 1 to 0, and the
    // absolute position moves by the same amount.
    int const expected[] = {2, -2, 2, -1, 1, -1, 1, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        m_pCamera->Update(0);
        EXPECT_EQ(Point(Fixed(expected[i]), Fixed()), m_pCamera->GetShake());
        EXPECT_EQ(Fixed(expected[i]), m_pCamera->GetAbsolutePosition().x);
    }
    // After these twelve updates the shake has no frames left.
    EXPECT_EQ(0, m_pCamera->GetShakeFrames());

    m_pCamera->StartCameraShake(40);
    m_pCamera->Update(0);
    EXPECT_EQ(Fixed(6), m_pCamera->GetShake().x) << "at most 6 units";
    m_pCamera->StartCameraShake(0);
    m_pCamera->Update(0);
    EXPECT_EQ(ka::Vector3(), m_pCamera->GetShake()) << "0 stops a shake";
}

TEST_F(CameraTest, ClampKeepsTheViewInsideInclusiveExtents)
{
    // With the 320 x 240 view, the clamped centre ranges over x 160 to 841 and y 120 to 121. The
    // lower limits are left + 160 and top + 120; the upper ones are right - 160 + 1 and bottom -
    // 120 + 1, since the extents are inclusive.
    m_pCamera->SetClampExtents(ka::Rectangle(Fixed(0), Fixed(0), Fixed(1000), Fixed(240)));
    struct {
        int x, y;
        int clampedX, clampedY;
    } const cases[] = {
        {100, 120, 160, 120}, {990, 120, 841, 120}, {500, 120, 500, 120},
        {160, 120, 160, 120}, {840, 120, 840, 120}, {841, 120, 841, 120},
        {500, 0, 500, 120},   {500, 300, 500, 121},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // A z of 7 shows clamping leaves z untouched in both modes.
        ka::Vector3 const point = Point(Fixed(c.x), Fixed(c.y), Fixed(7));
        m_pCamera->UseClampExtents(false);
        // With clamping switched off, the point comes back unchanged.
        EXPECT_EQ(point, m_pCamera->ClampPosition(point));
        m_pCamera->UseClampExtents(true);
        EXPECT_EQ(Point(Fixed(c.clampedX), Fixed(c.clampedY), Fixed(7)), m_pCamera->ClampPosition(point));
    }

    // A view narrower than both extents: the right test wins.
    m_pCamera->SetClampExtents(ka::Rectangle(Fixed(0), Fixed(0), Fixed(100), Fixed(100)));
    // Trace: the left test raises 50 to 0 + 160 = 160, then the right test lowers it to 100 - 160
    // + 1 = -59.
    EXPECT_EQ(Fixed(-59), m_pCamera->ClampPosition(Point(Fixed(50), Fixed(50))).x);

    m_pCamera->SetClampExtents(ka::Rectangle(Fixed(0), Fixed(0), Fixed(1000), Fixed(240)));
    m_pCamera->SnapToPosition(Point(Fixed(100), Fixed(120)));
    // Update clamps the snapped (100, 120) to (160, 120), so the view rectangle spans 0 to 320 and
    // 0 to 240.
    m_pCamera->Update(0);
    EXPECT_EQ(ka::Rectangle(Fixed(0), Fixed(0), Fixed(320), Fixed(240)), m_pCamera->GetViewRectangle());
}

TEST_F(CameraTest, WorldToScreenFollowsTheLastUpdate)
{
    EXPECT_EQ(Point(Fixed(-160), Fixed(-120)), m_pCamera->WorldToScreen(ka::Vector3())) << "before any update";
    m_pCamera->Update(0);
    // After Update, screen = world - position + half the view: 0 - 0 + 160 and 0 - 0 + 120.
    EXPECT_EQ(Point(Fixed(160), Fixed(120)), m_pCamera->WorldToScreen(ka::Vector3()));

    m_pCamera->SnapToPosition(Point(Fixed(400), Fixed(300), Fixed(5)));
    EXPECT_EQ(Point(Fixed(160), Fixed(120)), m_pCamera->WorldToScreen(ka::Vector3())) << "not until Update";
    m_pCamera->Update(0);
    ka::Vector3 const world = Point(Fixed(400), Fixed(300), Fixed(2));
    // Trace: 400 - 400 + 160 and 300 - 300 + 120, while z adds the camera's 5 to give 2 + 5 = 7.
    EXPECT_EQ(Point(Fixed(160), Fixed(120), Fixed(7)), m_pCamera->WorldToScreen(world));
    EXPECT_EQ(world, m_pCamera->ScreenToWorld(m_pCamera->WorldToScreen(world)));
    // The view rectangle is the position plus or minus half the view: 400 - 160 to 400 + 160, and
    // 300 - 120 to 300 + 120.
    EXPECT_EQ(ka::Rectangle(Fixed(240), Fixed(180), Fixed(560), Fixed(420)), m_pCamera->GetViewRectangle());
}

TEST_F(CameraTest, ApplyTranslatesByWholePixels)
{
    // Per case: the camera position, and the expected x and y translation left in the model-view
    // matrix.
    struct {
        Fixed x;
        Fixed y;
        float translateX;
        float translateY;
    } const cases[] = {
        {Fixed(160), Fixed(120), 0.0f, 0.0f},
        {Fixed(170) + Fixed::FromRaw(0xC000), Fixed(130) + Fixed::FromRaw(0x4000), -10.0f, -10.0f},
        // left -0.5 and top -1.25 round to -2 and -3
        {Fixed(159) + Fixed::FromRaw(0x8000), Fixed(118) + Fixed::FromRaw(0xC000), 2.0f, 3.0f},
    };
    // Second case traced: position (170.75, 130.25) puts the view's top-left at (10.75, 10.25),
    // and the translation keeps -10 in both axes.
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x.ToFloat() << ", " << c.y.ToFloat());
        m_pCamera->SnapToPosition(Point(c.x, c.y, Fixed(3)));
        m_pCamera->Update(0);
        glMatrixMode(GL_MODELVIEW);
        // Resetting the matrix first means the entries read back come from Apply alone.
        glLoadIdentity();
        m_pCamera->Apply();
        GLfloat matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        // Column-major order puts the translation in entries 12 to 14; entry 14 is the camera's z
        // of 3, and entry 0 at 1 shows no scaling.
        EXPECT_FLOAT_EQ(c.translateX, matrix[12]);
        EXPECT_FLOAT_EQ(c.translateY, matrix[13]);
        EXPECT_FLOAT_EQ(3.0f, matrix[14]);
        EXPECT_FLOAT_EQ(1.0f, matrix[0]);
    }
}

TEST_F(CameraTest, ZoomStepsTowardsItsTargetOnApplyWithoutPassingIt)
{
    // Each Apply moves the zoom one step toward the target and stops on it: 1, then 1.375 and
    // 1.75, then 2 instead of 2.125.
    m_pCamera->Zoom(Fixed(2), Fixed::FromRaw(0x6000));  // step 0.375
    Fixed const expected[] = {Fixed::FromRaw(0x16000), Fixed::FromRaw(0x1C000), Fixed(2), Fixed(2)};
    for (Fixed value : expected) {
        m_pCamera->Apply();
        EXPECT_EQ(value, m_pCamera->GetZoom());
    }
    // ResetOffsets returns the zoom to 1, as read after the next Apply.
    m_pCamera->ResetOffsets();
    m_pCamera->Apply();
    EXPECT_EQ(Fixed(1), m_pCamera->GetZoom());
}

TEST_F(CameraTest, ScreenBoundariesAreTheViewAroundTheBasePosition)
{
    m_pCamera->SnapToPosition(Point(Fixed(200), Fixed(150)));
    // The shake moves the absolute position but not the base position, so the boundaries stay 200
    // plus or minus 160 and 150 plus or minus 120.
    m_pCamera->StartCameraShake(8);
    m_pCamera->Update(0);
    EXPECT_EQ(ka::Rectangle(Fixed(40), Fixed(30), Fixed(360), Fixed(270)), m_pCamera->GetScreenBoundaries());
}

}  // namespace
