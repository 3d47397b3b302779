#include "framework/app/AnimationBrush.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Canvas.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

namespace {

using ka::Fixed;

// Animation files on the search paths and screen 0 with its GL context. The
// animations have rectangles but no tiles, so stamps draw nothing visible.
class AnimationBrush : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized());
        testsupport::AnimSequence sequence = animfolder::Sequence("Idle", 4);
        animfolder::AddRect(sequence, "Bounds", testsupport::AnimRect{-4, -3, 4, 3});
        Add("Star", animfolder::Description({sequence}));
    }
    void TearDown() override
    {
        ka::ScreenManager::Destroy();
        AnimFolderTest::TearDown();
    }
};

TEST_F(AnimationBrush, LoadsItsAnimationHeldOnTheFirstFrame)
{
    kafw::AnimationBrush brush;
    brush.SetAnimFromFile("Missing", 0, ka::HashString("Idle"));
    EXPECT_EQ(nullptr, brush.GetAnimation());

    brush.SetAnimFromFile("Star", ka::HashString("Centre"), ka::HashString("Idle"));
    ASSERT_NE(nullptr, brush.GetAnimation());
    EXPECT_EQ(ka::HashString("Idle"), brush.GetAnimation()->m_uCurrentSequenceHash);
    EXPECT_EQ(0, brush.GetAnimation()->GetCurrentFrame());

    // A missing file later keeps the animation; Reset deletes it.
    brush.SetAnimFromFile("Missing", 0, ka::HashString("Idle"));
    EXPECT_NE(nullptr, brush.GetAnimation());
    brush.Reset();
    EXPECT_EQ(nullptr, brush.GetAnimation());
}

TEST_F(AnimationBrush, TheNextStampFollowsOneStampWidthAwayAndShowsTheNextFrame)
{
    kafw::AnimationBrush brush;
    brush.SetAnimFromFile("Star", 0, ka::HashString("Idle"));
    ASSERT_NE(nullptr, brush.GetAnimation());
    brush.SetLoopingFrames(0, 3, 1);
    brush.SetDepth(Fixed(3));

    // One stamp: a segment within one pixel, measured in time.
    kafw::Stroke stroke;
    stroke.BeginStroking();
    ka::Vector2 from(Fixed(50), Fixed(50));
    ka::Vector2 to(Fixed(50.5), Fixed(50));
    stroke.UpdateStroke(from, 0);
    stroke.UpdateStroke(to, 100);
    stroke.EndStroking();
    brush.BeginBrushing();
    brush.UpdateBrushOnStroke(&stroke);

    ka::TileAnimation* const animation = brush.GetAnimation();
    EXPECT_EQ(ka::Vector3(Fixed(50), Fixed(50), Fixed(3)), animation->GetPosition());
    // The frame chosen at this stamp shows at the next.
    EXPECT_EQ(1, animation->GetCurrentFrame());
    // The cell rectangle is what the stamp marked; the exit rectangle is it
    // grown by half its width and height on each side.
    ka::Rectangle const cell = brush.GetDirtyRect();
    ASSERT_NE(cell.left, cell.right);
    Fixed const halfWidth = Fixed::FromRaw((cell.right - cell.left).GetRaw() / 2);
    Fixed const halfHeight = Fixed::FromRaw((cell.bottom - cell.top).GetRaw() / 2);
    EXPECT_EQ(ka::Rectangle(cell.left - halfWidth, cell.top - halfHeight, cell.right + halfWidth,
                            cell.bottom + halfHeight),
              brush.GetExitRect());

    // Beginning again empties the exit rectangle.
    brush.BeginBrushing();
    EXPECT_EQ(ka::Rectangle(), brush.GetExitRect());
}

TEST_F(AnimationBrush, TheCanvasDrawsAnAnimationAndPutsItBack)
{
    kafw::Canvas canvas(ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB);
    canvas.Initialize(320, 240);
    ka::TileAnimData* const data = Add("Moon", animfolder::Description({animfolder::Sequence("Idle", 1)}));
    ka::TileAnimation animation(data);
    animation.Hold(ka::HashString("Idle"), 0, false, false);
    animation.SetPosition(ka::Vector3(Fixed(7), Fixed(8), Fixed(2)));

    canvas.BeginPaint();
    canvas.DrawAnimation(ka::Vector3(Fixed(100), Fixed(90), Fixed(1)), &animation, Fixed(1));
    canvas.EndPaint();
    EXPECT_TRUE(canvas.IsMirrorStale());
    EXPECT_EQ(ka::Vector3(Fixed(7), Fixed(8), Fixed(2)), animation.GetPosition());
    EXPECT_TRUE(animation.m_bTexelInset);
}

}  // namespace
