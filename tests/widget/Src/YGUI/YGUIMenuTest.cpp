// GUI menu scene base: the in step and its input gate, the page time limit,
// stylus and button messages, screen points in each orientation, following
// the device, leaving, and layout files that do not load.
#include "tests/support/BinaryWriter.h"
#include "tests/widget/Src/YGUI/YGUITestSupport.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/YGUI/YGUIMenu.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

typedef std::vector<std::string> Events;

// "msg:<type>:<key>:<x>,<y>" per message, "bind", "out:<target>".
class TestMenu : public YGUIMenu {
public:
    // No owner is passed; horizontal and vertical are the layout file names, which the pages load
    // from res/UI/Page/.
    TestMenu(std::string const& horizontal, std::string const& vertical) : YGUIMenu(nullptr, horizontal, vertical) {}

    void NotifyEventYGUI(ENotifyEventType type, void* first, void*) override
    {
        // Only message notices are recorded; first points at the YGUIMessage.
        if (type == ENET_Message) {
            YGUIMessage const& message = *static_cast<YGUIMessage*>(first);
            events.push_back("msg:" + std::to_string(message.mType) + ":" + std::to_string(message.mKey) + ":" +
                             std::to_string(message.mX) + "," + std::to_string(message.mY));
        }
    }
    void BindControls() override { events.push_back("bind"); }
    void Out(std::string target) override { events.push_back("out:" + target); }

    // Returns the events so far and leaves the list empty, so each check sees only what happened
    // since the last Take.
    Events Take()
    {
        Events taken;
        taken.swap(events);
        return taken;
    }

    Events events;
};

class YGUIMenuTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        EnterTitle();
        ASSERT_TRUE(testsupport::MakeFolders("res/UI/Page"));
        // InputManager is a manually created singleton, made here and destroyed in TearDown, so
        // each test starts with fresh input state.
        Singleton<InputManager, Tag_Singleton_Manual>::sCreate();
        // "in" lasts 0.1 s, "loop" and "out" longer than any test runs.
        Page("in.xml", "<AnimationSet Name='in' KeyFrameNum='2'><KeyFrame Time='0'/><KeyFrame Time='0.1'/></AnimationSet>"
                       "<AnimationSet Name='loop' KeyFrameNum='1'><KeyFrame Time='10'/></AnimationSet>",
             2);
        // bare.xml has no animation sets at all; out.xml ends its out set after 0.05 s.
        Page("plain.xml", "<AnimationSet Name='loop' KeyFrameNum='1'><KeyFrame Time='10'/></AnimationSet>", 1);
        Page("bare.xml", "", 0);
        Page("out.xml", "<AnimationSet Name='out' KeyFrameNum='1'><KeyFrame Time='0.05'/></AnimationSet>", 1);
    }
    void TearDown() override
    {
        Singleton<InputManager, Tag_Singleton_Manual>::sDestroy();
        WidgetTest::TearDown();
    }

    // Writes a 480 x 272 page with AnimSetNum set to sets, holding the given animations and one 10
    // x 10 Image named pic.
    static void Page(std::string const& name, std::string const& animations, int sets)
    {
        std::string const text = "<Page Width='480' Height='272' AnimSetNum='" + std::to_string(sets) + "'>" +
                                  animations + "<Image Name='pic' x='0' y='0' Width='10' Height='10'/></Page>";
        ASSERT_TRUE(testsupport::WriteTextFile("res/UI/Page/" + name, text));
    }

    static InputManager& Input() { return Singleton<InputManager, Tag_Singleton_Manual>::sInstance(); }

    // Sets every button up, then marks the listed ones pressed. mNewPress is 1 when a button is
    // listed or touchState is 1, so touch states 2 and 3 alone count as no new press.
    static void Press(std::vector<int> const& buttons, int touchState = 0, int x = 0, int y = 0)
    {
        InputManager& input = Input();
        for (std::int32_t& state : input.mButtonStates) {
            state = InputManager::EBS_Up;
        }
        for (int button : buttons) {
            input.mButtonStates[button] = InputManager::EBS_Pressed;
        }
        input.mNewPress = buttons.empty() && touchState != 1 ? 0 : 1;
        input.mTouchState = touchState;
        input.mCurTouch.x = x;
        input.mCurTouch.y = y;
    }

    // Clock of the current page's running animation set, so the page must have an animation.
    static std::int32_t PageClock(YGUIMenu const& menu)
    {
        return menu.GetCurrentGrid()->GetAnimation()->GetCurrentAnimeSet()->GetClock();
    }
};

TEST_F(YGUIMenuTest, WithoutInTheMenuStartsNormalWithLoopAndInputOn)
{
    TestMenu menu("plain.xml", "");
    // Without an in set, entering starts in Normal with loop playing and both stylus and buttons
    // usable.
    menu.EnterScene();
    EXPECT_EQ(YGUI::EMS_Normal, menu.GetState());
    EXPECT_EQ("loop", menu.GetCurrentGrid()->GetCurrentAnimeName());
    EXPECT_TRUE(menu.GetCurrentGrid()->IsStylusUsable());
    EXPECT_TRUE(menu.GetCurrentGrid()->IsButtonUsable());
    // IsInJustFinish only turns true after an in step, so here it never does.
    for (int i = 0; i < 5; ++i) {
        menu.Update(0.1f);
        EXPECT_FALSE(menu.IsInJustFinish());
    }
    // A 0.1-s update moves the page on by 0.0333 s only.
    EXPECT_EQ(5 * yguifx::FromDecimal(0.0333f), PageClock(menu));
    menu.ExitScene();
}

TEST_F(YGUIMenuTest, InGatesInputUntilEveryAnimationEndedThenLoopsForOneJustFinishedUpdate)
{
    TestMenu menu("in.xml", "");
    menu.EnterScene();
    menu.Take();
    EXPECT_EQ(YGUI::EMS_In, menu.GetState());
    Press({4}, 1, 10, 10);  // neither the touch nor the button reaches the page
    int updates = 0;
    // Bounded at 10 updates in case in never ends; while in runs, both inputs must stay off.
    while (menu.GetState() == YGUI::EMS_In && updates < 10) {
        EXPECT_FALSE(menu.GetCurrentGrid()->IsButtonUsable());
        EXPECT_FALSE(menu.GetCurrentGrid()->IsStylusUsable());
        menu.Update(0.1f);
        ++updates;
    }
    EXPECT_EQ(4, updates);  // 0.1 s at 0.0333 s per update
    EXPECT_EQ(Events{}, menu.Take());
    EXPECT_TRUE(menu.IsInJustFinish());
    EXPECT_EQ("loop", menu.GetCurrentGrid()->GetCurrentAnimeName());
    EXPECT_TRUE(menu.GetCurrentGrid()->IsStylusUsable());
    menu.Update(0.1f);
    EXPECT_EQ(YGUI::EMS_Normal, menu.GetState());
    // Only the touch reaches the page: type 4 at (10,10) with key -1. The pressed button 4 adds
    // nothing, since a stylus message hides the buttons of its update.
    EXPECT_EQ(Events{"msg:4:-1:10,10"}, menu.Take());
    menu.ExitScene();
}

TEST_F(YGUIMenuTest, OneButtonMessagePerUpdateInTheMenuOrder)
{
    // The pairs fix the ranking 4, 5, 0, 1, 3, 2, 6, 7, 13, 12, and the higher-ranked button wins.
    // Buttons 8 to 11 and 14 to 16 give no message. Button messages have type 2 and point (0,0).
    struct Case {
        std::vector<int> pressed;
        int key;  // -1: no message
    } const cases[] = {
        {{0, 4}, 4},   {{5, 0}, 5},   {{1, 0}, 0},  {{3, 1}, 1},          {{2, 3}, 3},  {{6, 2}, 2},
        {{7, 6}, 6},   {{13, 7}, 7},  {{12, 13}, 13}, {{12}, 12},         {{8, 9, 10, 11, 14, 15, 16}, -1},
    };
    // bare.xml has no animation, so input is live from the first update.
    TestMenu menu("bare.xml", "");
    menu.EnterScene();
    menu.Take();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key);
        Press(c.pressed);
        menu.Update(0.01f);
        Events const events = menu.Take();
        EXPECT_EQ(c.key == -1 ? Events{} : Events{"msg:2:" + std::to_string(c.key) + ":0,0"}, events);
    }
    // Pressed states without a new press this update make nothing.
    Press({4});
    Input().mNewPress = 0;
    menu.Update(0.01f);
    EXPECT_EQ(Events{}, menu.Take());
    menu.ExitScene();
}

TEST_F(YGUIMenuTest, AStylusMessageHidesTheButtonsOfItsUpdate)
{
    // With the stylus on, touch states 1, 2 and 3 give message types 4, 5 and 7 at the touch
    // point, and button 0 sends nothing. With the stylus off, or with no touch, button 0 sends a
    // type 2 message that still carries the point (30,40).
    struct Case {
        int touchState;
        bool stylusOn;
        char const* event;
    } const cases[] = {
        {1, true, "msg:4:-1:30,40"}, {2, true, "msg:5:-1:30,40"}, {3, true, "msg:7:-1:30,40"},
        {3, false, "msg:2:0:30,40"}, {0, true, "msg:2:0:30,40"},
    };
    TestMenu menu("bare.xml", "");
    menu.EnterScene();
    menu.Take();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.event);
        menu.AcceptStylusInput(c.stylusOn ? 1 : 0);
        Press({0}, c.touchState, 30, 40);
        menu.Update(0.01f);
        EXPECT_EQ(Events{c.event}, menu.Take());
    }
    menu.ExitScene();
}

TEST_F(YGUIMenuTest, ScreenPointsArriveInTheCurrentPagesCoordinates)
{
    // A touch at (400,100) on a 480 x 272 screen maps as follows: orientation 0 keeps it; 1 gives
    // (100, 480-400) = (100,80); 2 gives (480-400, 272-100) = (80,172); 3 gives (272-100, 400) =
    // (172,400).
    struct Case {
        int orientation;
        std::string message;
        bool landscape;
    } const cases[] = {
        {0, "msg:4:-1:400,100", true},
        {1, "msg:4:-1:100,80", false},
        {2, "msg:4:-1:80,172", true},
        {3, "msg:4:-1:172,400", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.orientation);
        // EnterScene reads the orientation; 0 and 2 pick the horizontal page, and 1 and 3 the
        // vertical one.
        Input().mOrientation = c.orientation;
        TestMenu menu("bare.xml", "bare.xml");
        menu.EnterScene();
        EXPECT_EQ(c.landscape, menu.IsLandscape());
        EXPECT_EQ(c.landscape ? menu.GetHorizontalGrid() : menu.GetVerticalGrid(), menu.GetCurrentGrid());
        menu.Take();
        Press({}, 1, 400, 100);
        menu.Update(0.01f);
        EXPECT_EQ(Events{c.message}, menu.Take());
        // ConvertPoint gives the same mapping as the delivered message.
        Math3D::vec2 const point = menu.ConvertPoint(400, 100);
        EXPECT_EQ(c.message, "msg:4:-1:" + std::to_string(int(point.x)) + "," + std::to_string(int(point.y)));
        menu.ExitScene();
    }
}

TEST_F(YGUIMenuTest, TwoPageMenusTurnOnlyInTheNormalState)
{
    yguitest::RecordingCanvas canvas;
    Input().mOrientation = 0;
    TestMenu menu("in.xml", "in.xml");
    menu.EnterScene();
    EXPECT_EQ(Events{"bind"}, menu.Take());
    YGUIGrid* const horizontal = menu.GetHorizontalGrid();
    // The device turns while the in step runs.
    Input().mOrientation = 1;
    // Until the state is Normal, the menu keeps the horizontal page however often it renders.
    for (int update = 0; menu.GetState() != YGUI::EMS_Normal && update < 10; ++update) {
        menu.RenderYGUI(canvas);
        EXPECT_EQ(horizontal, menu.GetCurrentGrid());
        menu.Update(0.1f);
    }
    // The first render in Normal switches to the vertical page and binds the controls again.
    menu.RenderYGUI(canvas);
    EXPECT_EQ(menu.GetVerticalGrid(), menu.GetCurrentGrid());
    EXPECT_EQ(EOS_Portrait, menu.GetOrientation());
    EXPECT_EQ(Events{"bind"}, menu.Take());
    menu.RenderYGUI(canvas);  // no change, no new binding
    EXPECT_EQ(Events{}, menu.Take());
    menu.ExitScene();
}

TEST_F(YGUIMenuTest, OnePageMenusDrawInTheirBaseOrientation)
{
    yguitest::RecordingCanvas canvas;
    // Orientation 2 reads as EOS_LandscapeTurned on entry; with only a horizontal page, a render
    // sets EOS_Landscape.
    Input().mOrientation = 2;
    TestMenu horizontal("bare.xml", "");
    horizontal.EnterScene();
    EXPECT_EQ(EOS_LandscapeTurned, horizontal.GetOrientation());
    horizontal.RenderYGUI(canvas);
    EXPECT_EQ(EOS_Landscape, horizontal.GetOrientation());

    Input().mOrientation = 3;
    // With only a vertical page, orientation 3 gives EOS_PortraitTurned, then EOS_Portrait after a
    // render.
    TestMenu vertical("", "bare.xml");
    vertical.EnterScene();
    EXPECT_EQ(EOS_PortraitTurned, vertical.GetOrientation());
    EXPECT_EQ(vertical.GetVerticalGrid(), vertical.GetCurrentGrid());
    vertical.RenderYGUI(canvas);
    EXPECT_EQ(EOS_Portrait, vertical.GetOrientation());
    horizontal.ExitScene();
    vertical.ExitScene();
}

TEST_F(YGUIMenuTest, LeavingWithAndWithoutAnOutAnimation)
{
    TestMenu animated("out.xml", "");
    animated.EnterScene();
    animated.Take();
    animated.PrepareOut("next");
    EXPECT_EQ(YGUI::EMS_Out, animated.GetState());
    EXPECT_EQ(Events{}, animated.Take());
    // Each update moves the page by 0.0333 s. After one update, 0.0333 is short of 0.05, so Out is
    // not called yet.
    animated.Update(0.0333f);
    EXPECT_EQ(Events{}, animated.Take());
    // At 0.0666 the out set has ended, so this update calls Out and the next one calls it again.
    animated.Update(0.0333f);
    animated.Update(0.0333f);
    EXPECT_EQ((Events{"out:next", "out:next"}), animated.Take());  // every update after the end
    animated.ExitScene();

    TestMenu plain("plain.xml", "");
    plain.EnterScene();
    plain.Take();
    // With no out set, PrepareOut goes straight to EMS_OutFinish and calls Out at once.
    plain.PrepareOut("back");
    EXPECT_EQ(YGUI::EMS_OutFinish, plain.GetState());
    EXPECT_EQ(Events{"out:back"}, plain.Take());
    plain.SuspendScene();
    plain.ExitScene();
}

TEST_F(YGUIMenuTest, SetStateRestartsInOrGoesNormal)
{
    TestMenu menu("in.xml", "");
    menu.EnterScene();
    // Forcing Normal during in opens input and plays loop; going back to In closes button input
    // again.
    menu.SetState(YGUI::EMS_Normal);
    EXPECT_EQ(YGUI::EMS_Normal, menu.GetState());
    EXPECT_TRUE(menu.GetCurrentGrid()->IsButtonUsable());
    EXPECT_EQ("loop", menu.GetCurrentGrid()->GetCurrentAnimeName());
    menu.SetState(YGUI::EMS_In);
    EXPECT_EQ(YGUI::EMS_In, menu.GetState());
    EXPECT_FALSE(menu.GetCurrentGrid()->IsButtonUsable());
    menu.ExitScene();
}

TEST_F(YGUIMenuTest, ControlsByNameAndReEntry)
{
    TestMenu menu("plain.xml", "");
    menu.EnterScene();
    ASSERT_NE(nullptr, menu.GetControl("pic"));
    // Setting visibility by name returns true and hides pic; an unknown name returns false.
    EXPECT_TRUE(menu.SetVisibleByControlName("pic", 0));
    EXPECT_EQ(0, menu.GetControl("pic")->mVisible);
    EXPECT_FALSE(menu.SetVisibleByControlName("none", 0));
    // ExitScene drops the page, so lookups give null and Update reaches nothing.
    menu.ExitScene();
    EXPECT_EQ(nullptr, menu.GetCurrentGrid());
    EXPECT_EQ(nullptr, menu.GetControl("pic"));
    menu.Update(0.1f);  // nothing to update, nothing reached
    // Re-entry loads the page afresh, so pic is visible again.
    menu.EnterScene();
    EXPECT_EQ(1, menu.GetControl("pic")->mVisible);
    menu.ExitScene();
}

TEST_F(YGUIMenuTest, ALayoutThatDoesNotLoadLeavesNoPage)
{
    // The horizontal page loads but the vertical file is missing; EnterScene throws runtime_error
    // and neither page is kept.
    TestMenu missing("plain.xml", "missing.xml");
    EXPECT_THROW(missing.EnterScene(), std::runtime_error);
    EXPECT_EQ(nullptr, missing.GetHorizontalGrid());
    EXPECT_EQ(nullptr, missing.GetVerticalGrid());

    // A cut-off layout throws during EnterScene and likewise leaves no page.
    ASSERT_TRUE(testsupport::WriteTextFile("res/UI/Page/broken.xml", "<Page><Image"));
    TestMenu broken("broken.xml", "");
    EXPECT_ANY_THROW(broken.EnterScene());
    EXPECT_EQ(nullptr, broken.GetHorizontalGrid());
    EXPECT_EQ(nullptr, broken.GetCurrentGrid());
}

}  // namespace
