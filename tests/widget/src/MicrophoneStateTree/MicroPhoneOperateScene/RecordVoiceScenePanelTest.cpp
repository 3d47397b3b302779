/*
 * Checks where the record-voice panel sits: placement from the caller's landscape and portrait
 * positions, dragging within the 480 × 272 screen, the position each layout keeps across
 * orientation turns, and which button set shows after a turn. Point gives gtest equality and
 * printing for positions. The fixture helpers write the position parameters before Start, read the
 * controls' positions, and send drags and turns as single frames.
 */
#include "tests/widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceSceneFixture.h"

#include "platform/control/PlatformControl.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/YGUI/YGUIControl.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RawImageProgressBar.h"

#include <gtest/gtest.h>

namespace {

using widgettest::RecordVoiceSceneTest;

struct Point {
    int x, y;
};

bool operator==(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

// Lets gtest print positions in failure messages.
std::ostream& operator<<(std::ostream& out, Point p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

// The landscape panel is 352 x 48, the portrait one 232 x 82.
class RecordVoicePanel : public RecordVoiceSceneTest {
protected:
    void Place(int x, int y, int px, int py)
    {
        // The landscape layout reads positionX/Y and the portrait layout reads positionPX/PY; each
        // test sets them before Start.
        m_params->GetRoot()["positionX"] = x;
        m_params->GetRoot()["positionY"] = y;
        m_params->GetRoot()["positionPX"] = px;
        m_params->GetRoot()["positionPY"] = py;
    }
    // Control throws when the name is not in the scene's current layout.
    Point At(char const* name) { return Point{Control(name).GetPositionX(), Control(name).GetPositionY()}; }
    Point Bar()
    {
        Point p{0, 0};
        Scene().GetProgressBar()->GetPosition(p.x, p.y);
        return p;
    }
    // Down at from, one held frame at to, up, and the frame that keeps the move.
    void Drag(Point from, Point to)
    {
        TouchDown(from.x, from.y);
        Input().SetIncomingTouch(to.x, to.y, true);
        Frames(1);
        TouchUp();
        Frames(1);
    }
    void Turn(int orientation)
    {
        // One frame lets the scene see the new orientation and swap its layout.
        Input().SetOrientation(orientation);
        Frames(1);
    }
    static InputManager& Input() { return Singleton<InputManager, Tag_Singleton_Manual>::sInstance(); }
};

TEST_F(RecordVoicePanel, TheCallersPositionPlacesTheReferenceControlAndTheRestFollows)
{
    Place(100, 50, 0, 0);
    Start();
    // Offsets from the reference control: record and stop +(2, 2), play and pause +(258, 2), back
    // +(306, 2), bar_red +(30, 4).
    EXPECT_EQ((Point{100, 50}), At("mic_time_flat"));
    EXPECT_EQ((Point{102, 52}), At("record"));
    EXPECT_EQ((Point{102, 52}), At("stop"));
    EXPECT_EQ((Point{358, 52}), At("play"));
    EXPECT_EQ((Point{358, 52}), At("pause"));
    EXPECT_EQ((Point{406, 52}), At("back"));
    EXPECT_EQ((Point{130, 54}), At("bar_red"));
    EXPECT_EQ((Point{150, 68}), Bar());  // the record button + (48, 16)
}

TEST_F(RecordVoicePanel, ADragMovesThePanelWithinTheScreen)
{
    struct Case {
        char const* what;
        Point to;
        Point panel;
    };
    // From a point of the panel's background at (200, 90), the panel at (100, 50).
    Case const cases[] = {
        {"a little", {170, 100}, {70, 60}},
        {"past the left edge", {0, 90}, {0, 50}},
        {"past the right edge", {470, 90}, {128, 50}},
        {"past the top", {200, 10}, {100, 0}},
        {"past the bottom", {200, 270}, {100, 224}},
        {"not at all", {200, 90}, {100, 50}},
    };
    // The delta from (200, 90) moves the panel, clamped to x 0..128 (480 − 352) and y 0..224 (272
    // − 48): the right case gives 100 + 270 = 370 → 128, and the bottom case gives 50 + 180 = 230
    // → 224.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh fixture, because the previous drag kept its position.
        TearDown();
        SetUp();
        Place(100, 50, 0, 0);
        Start();
        // Lets the page come in before the press.
        Frames(12);
        TouchDown(200, 90);
        Input().SetIncomingTouch(c.to.x, c.to.y, true);
        Frames(1);
        // While held the whole panel and the bar follow.
        EXPECT_EQ(c.panel, At("mic_time_flat"));
        EXPECT_EQ((Point{c.panel.x + 2, c.panel.y + 2}), At("record"));
        // The bar stays at the record button + (48, 16), which is the panel + (50, 18).
        EXPECT_EQ((Point{c.panel.x + 50, c.panel.y + 18}), Bar());
        TouchUp();
        Frames(1);
        // Kept as the layout's position: the panel is placed there again.
        int x = 0, y = 0, px = 0, py = 0;
        Scene().GetPositions(x, y, px, py);
        EXPECT_EQ(c.panel, (Point{x, y}));
        EXPECT_EQ(c.panel, At("mic_time_flat"));
        EXPECT_EQ((Point{c.panel.x + 306, c.panel.y + 2}), At("back"));
    }
}

TEST_F(RecordVoicePanel, EachLayoutKeepsItsOwnPositionAcrossTurns)
{
    Place(100, 50, 20, 30);
    Start();
    Frames(12);
    // The delta (−40, +10) from (100, 50) gives (60, 60).
    Drag({200, 90}, {160, 100});
    EXPECT_EQ((Point{60, 60}), At("mic_time_flat"));

    Turn(1);
    EXPECT_FALSE(Scene().IsLandscape());
    EXPECT_EQ(Scene().GetVerticalGrid(), Scene().GetCurrentGrid());
    // Portrait takes its own position (20, 30), which the landscape drag did not change.
    EXPECT_EQ((Point{20, 30}), At("mic_time_flat"));
    // In portrait, record sits at the panel + (187, 30).
    EXPECT_EQ((Point{207, 60}), At("record"));
    EXPECT_EQ((Point{28, 38}), Bar());  // the record button + (-179, -22)

    Turn(0);
    EXPECT_EQ(Scene().GetHorizontalGrid(), Scene().GetCurrentGrid());
    // Back in landscape the dragged (60, 60) is kept, and the bar is again the panel + (50, 18) =
    // (110, 78).
    EXPECT_EQ((Point{60, 60}), At("mic_time_flat"));
    EXPECT_EQ((Point{110, 78}), Bar());
}

TEST_F(RecordVoicePanel, InPortraitTheFingerMovesThePanelTurnedWithTheScreen)
{
    struct Case {
        int orientation;
        Point from, to;
        Point panel;
    };
    // A finger moving down the raw touch surface.
    Case const cases[] = {
        {1, {200, 100}, {200, 110}, {30, 30}},
        {3, {200, 100}, {200, 110}, {10, 30}},
        {1, {200, 100}, {160, 100}, {20, 70}},
    };
    // In orientation 1, a raw move down of 10 moves the panel right by 10 and a raw move left of
    // 40 moves it down by 40; in orientation 3 the move down goes left. From (20, 30) this gives
    // (30, 30), (10, 30) and (20, 70).
    for (Case const& c : cases) {
        SCOPED_TRACE(c.orientation);
        TearDown();
        SetUp();
        Place(0, 0, 20, 30);
        // Set before Start so the scene starts in portrait.
        PlatformControl::SetAccelerometerOrientation(c.orientation);
        Start();
        Frames(12);
        ASSERT_FALSE(Scene().IsLandscape());
        Drag(c.from, c.to);
        EXPECT_EQ(c.panel, At("mic_time_flat"));
    }
}

// Ready with a playable file and nothing played: a turn shows the ready-to-record set.
TEST_F(RecordVoicePanel, ATurnWhileReadyShowsTheReadyToRecordSet)
{
    CallersRecording(3);
    Start();
    Frames(12);
    EXPECT_EQ("V+", Look("play"));
    Turn(1);
    // After the turn, play shows but is disabled, as in the set with no playable file.
    EXPECT_EQ("V-", Look("play"));
    EXPECT_EQ("V+", Look("record"));
    EXPECT_EQ("V+", Look("back"));
}

TEST_F(RecordVoicePanel, ATurnWhilePlayingShowsThePlayingSet)
{
    CallersRecording(3);
    Start();
    Frames(12);
    // The middle of the play button in the default landscape panel.
    Tap(280, 35);
    ASSERT_EQ(ERS_Playing, Scene().RecordState());
    Turn(1);
    EXPECT_EQ(Scene().GetVerticalGrid(), Scene().GetCurrentGrid());
    EXPECT_EQ("H-", Look("play"));
    EXPECT_EQ("V+", Look("pause"));
    EXPECT_EQ("V+", Look("stop"));
    EXPECT_EQ("H-", Look("record"));
}

}  // namespace
