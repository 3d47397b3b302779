/*
 * Checks that physics debug lines and points reach the DebugOverlay as well as the debug sinks,
 * each tagged with the camera that exists when it is drawn. The fixture creates the overlay before
 * each test and destroys it afterwards, so each test collects into a fresh overlay.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "engine/physics/Particle.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace physicstest;

// The overlay made without screen, fonts or GL: enough to collect items.
class PhysicsDebugOverlay : public ::testing::Test {
protected:
    void SetUp() override { ka::DebugOverlay::Create(); }
    void TearDown() override { ka::DebugOverlay::Destroy(); }
};

TEST_F(PhysicsDebugOverlay, LinesAndPointsGoToTheOverlayThroughTheCurrentCamera)
{
    // Constructing this camera is enough for it to be the one that both items record, as their
    // m_pCamera fields show below.
    ka::Camera camera;
    DebugDrawRecorder recorder;
    ka::PhysicsDebugLine(V3(U(1), U(2), 0), V3(U(3), U(4), U(5)), V3(U(1), 0, 0));
    ka::Particle particle = MovingParticle(V3(U(7), -U(2), U(3)), V3(0, 0, 0));
    // 0x00FF0000 keeps only the green byte, so the point's colour is (0, 1, 0).
    particle.Draw(V2(0, 0), 0x00FF0000u);

    ka::DebugOverlay const* const overlay = ka::DebugOverlay::Get();
    ASSERT_EQ(1u, overlay->GetLines().size());
    ka::DebugLine const& line = overlay->GetLines()[0];
    ExpectRaw(V3(U(1), U(2), 0), line.m_From);
    ExpectRaw(V3(U(3), U(4), U(5)), line.m_To);
    ExpectRaw(V3(U(1), 0, 0), line.m_Color);
    EXPECT_EQ(&camera, line.m_pCamera);
    // Items from the physics hooks are not persistent, and are one pixel wide or in size.
    EXPECT_EQ(0, line.m_uPersistent);
    EXPECT_EQ(1u, line.m_uWidth);

    ASSERT_EQ(1u, overlay->GetPoints().size());
    ka::DebugPoint const& point = overlay->GetPoints()[0];
    ExpectRaw(V3(U(7), -U(2), U(3)), point.m_Position);
    ExpectRaw(V3(0, U(1), 0), point.m_Color);
    EXPECT_EQ(&camera, point.m_pCamera);
    EXPECT_EQ(1u, point.m_uSize);

    EXPECT_EQ(1u, DebugDrawRecorder::Lines().size()) << "the sinks still hear of them";
    EXPECT_EQ(1u, DebugDrawRecorder::Points().size());
}

TEST_F(PhysicsDebugOverlay, WithoutACameraItemsAreInScreenPixels)
{
    // No Camera exists in this test, so the point records a null camera.
    ka::PhysicsDebugPoint(V3(U(1), U(1), 0), V3(0, 0, U(1)));
    ASSERT_EQ(1u, ka::DebugOverlay::Get()->GetPoints().size());
    EXPECT_EQ(nullptr, ka::DebugOverlay::Get()->GetPoints()[0].m_pCamera);
}

}  // namespace
