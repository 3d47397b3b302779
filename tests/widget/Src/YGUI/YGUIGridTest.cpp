// GUI grid: the animation-end notification and queue, focus moves, message
// dispatch, frame lookup and point mapping through the page scale.
#include "tests/widget/Src/YGUI/YGUITestSupport.h"
#include "widget/Src/YGUI/YGUIGrid.h"
#include "widget/Src/YGUI/YGUIImageButton.h"

#include <gtest/gtest.h>

namespace {

using yguitest::Key;
using yguitest::MakeAnimation;
using yguitest::MakeSet;
typedef std::vector<std::string> Events;

class YGUIGridTest : public ::testing::Test {
protected:
    // Destroy runs in the destructor body, so it is called before either member is destroyed.
    ~YGUIGridTest() override { m_grid.Destroy(); }

    // Adds a 40 x 20 button at (x, y) whose focus animation names are name + "-on" and name +
    // "-off". The focus tests expect exactly these names in the grid's queue. The size keeps the
    // point (300, 200) clear of every button.
    YGUIImageButton* AddButton(std::string const& name, int id, int x = 0, int y = 0)
    {
        YGUIImageButton* button = new YGUIImageButton(m_grid);
        button->Initialize();
        button->mName = name;
        button->mId = id;
        button->SetPosition(x, y);
        button->SetSize(40, 20);
        button->mFocusAnimeName = name + "-on";
        button->mFocusOffAnimeName = name + "-off";
        m_grid.AddFrame(button);
        return button;
    }

    yguitest::ObserverLog m_log;
    // The grid reports to m_log, whose events read "finish:<name>", "off:<name>" and "on:<name>"
    // in these tests.
    YGUIGrid m_grid{&m_log};
};

TEST_F(YGUIGridTest, IdleGridReportsAnEmptyFinishEveryUpdate)
{
    // The button has no animation, yet each update still logs one finish notice with an empty
    // name.
    AddButton("a", 1);
    m_grid.Update(0.1f);
    m_grid.Update(0.1f);
    EXPECT_EQ(m_log.events, (Events{"finish:", "finish:"}));
}

TEST_F(YGUIGridTest, QueuedNamesStartOneUpdateAfterEachEnd)
{
    YGUIImageButton* button = AddButton("b", 1);
    // Each set runs from time 0 to 0.1, so a single 0.1-s update reaches its end.
    button->SetAnimation(MakeAnimation({MakeSet("run", {{0.0f}, {0.1f}}), MakeSet("a", {{0.0f}, {0.1f}}),
                                        MakeSet("b", {{0.0f}, {0.1f}})}));
    // run plays at once, while a and b wait in the queue in call order.
    m_grid.PlayAnime("run");
    m_grid.PlayDelayAnime("a");
    m_grid.PlayDelayAnime("b");

    std::vector<std::string> started;
    for (int i = 0; i < 5; ++i) {
        m_grid.Update(0.1f);
        started.push_back(m_grid.GetCurrentAnimeName());
    }
    // "run" ends in update 1; "a" starts in update 2 and ends there; "b" in update 3.
    EXPECT_EQ(started, (Events{"run", "a", "b", "", ""}));
    // Five updates give four notices: one as each name ends, then one empty notice once the queue
    // is spent.
    EXPECT_EQ(m_log.events, (Events{"finish:run", "finish:a", "finish:b", "finish:"}));
}

TEST_F(YGUIGridTest, FocusMoveQueuesOffThenOnAndNotifiesInThatOrder)
{
    YGUIImageButton* a = AddButton("A", 1);
    YGUIImageButton* b = AddButton("B", 2, 100);
    m_grid.RequestFocus(a);
    m_log.events.clear();
    // Focusing A has already queued names, so only what the move to B adds is compared, starting
    // at this count.
    std::size_t const queued = m_grid.GetAnimeQueue().size();

    m_grid.RequestFocus(b);
    EXPECT_EQ(m_log.events, (Events{"off:A", "on:B"}));
    Events queue(m_grid.GetAnimeQueue().begin(), m_grid.GetAnimeQueue().end());
    EXPECT_EQ(Events(queue.begin() + static_cast<long>(queued), queue.end()), (Events{"A-off", "B-on"}));
    EXPECT_EQ(a->GetFocusMark(), 0);
    EXPECT_EQ(b->GetFocusMark(), 1);

    m_log.events.clear();
    // Refocusing the focused control, directly or by its id 2, sends no notice.
    m_grid.RequestFocus(b);
    m_grid.FocusOnControlById(2);
    EXPECT_TRUE(m_log.events.empty());

    // With focus animations off, focus still moves to A, but no name joins the queue, which keeps
    // only the two from the move to B.
    m_grid.DisableFuntion(EFT_FocusAnime);
    m_grid.FocusOnControlById(1);
    EXPECT_EQ(m_grid.GetFocusedControl(), a);
    EXPECT_EQ(m_grid.GetAnimeQueue().size(), queued + 2);
}

TEST_F(YGUIGridTest, FocusIgnoresDisabledAndUnknownTargets)
{
    YGUIImageButton* a = AddButton("A", 1);
    YGUIImageButton* b = AddButton("B", 2);
    // A null target, the disabled B, B's id while disabled and the unknown id 7 each leave focus
    // alone and log nothing.
    m_grid.RequestFocus(nullptr);
    b->Disable();
    m_grid.RequestFocus(b);
    m_grid.FocusOnControlById(2);
    m_grid.FocusOnControlById(7);
    EXPECT_TRUE(m_log.events.empty());
    // Id -1 falls back to the default focus id, which is 1 here.
    m_grid.SetDefaultFocusId(1);
    m_grid.FocusOnControlById(-1);
    EXPECT_EQ(m_grid.GetFocusedControl(), a);
}

TEST_F(YGUIGridTest, UnhandledMessageDropsFocusOnlyWhenAsked)
{
    YGUIImageButton* a = AddButton("A", 1);
    m_grid.RequestFocus(a);
    m_log.events.clear();
    YGUIMessage away;
    away.mType = EMT_StylusDown;
    away.mX = 300;
    away.mY = 200;
    // (300, 200) hits no button; DealMessage still returns true, and with the function off, focus
    // stays on A.
    EXPECT_TRUE(m_grid.DealMessage(away));
    EXPECT_EQ(m_grid.GetFocusedControl(), a);

    // Once the function is on, the same unhandled press drops focus and sends A's off notice.
    m_grid.EnableFuntion(EFT_LoseFocusOnIdle);
    EXPECT_TRUE(m_grid.DealMessage(away));
    EXPECT_EQ(m_grid.GetFocusedControl(), nullptr);
    EXPECT_EQ(m_log.events, (Events{"off:A"}));
}

TEST_F(YGUIGridTest, FirstHandlerWinsUntilTheNextUpdate)
{
    YGUIImageButton* a = AddButton("A", 1);
    YGUIImageButton* b = AddButton("B", 2);
    // A second handler does not replace the first one; the next Update clears the handler.
    m_grid.NotifyMsgIsHandled(*a);
    m_grid.NotifyMsgIsHandled(*b);
    EXPECT_EQ(m_grid.GetHandlingControl(), a);
    m_grid.Update(0.0f);
    EXPECT_EQ(m_grid.GetHandlingControl(), nullptr);
}

TEST_F(YGUIGridTest, FramesByPlaceAndName)
{
    EXPECT_EQ(m_grid.GetControl(0), nullptr);
    YGUIImageButton* a = AddButton("A", 1);
    YGUIImageButton* b = AddButton("B", 2);
    // A negative index gives the first frame, while an index past the end gives null, as any index
    // does on an empty grid.
    EXPECT_EQ(m_grid.GetControl(-3), a);
    EXPECT_EQ(m_grid.GetControl(1), b);
    EXPECT_EQ(m_grid.GetControl(2), nullptr);
    EXPECT_EQ(m_grid.GetControlByName("B"), b);
    EXPECT_EQ(m_grid.GetControlByName("C"), nullptr);
}

TEST_F(YGUIGridTest, PointMappingThroughScaleAndOrigin)
{
    m_grid.SetSize(480, 272);
    int const two = 8192;
    // 8192 stands for two and 4096 for one. The point's offset from the page centre (240, 136) is
    // doubled: (140-240)*2+240 = 40 and (36-136)*2+136 = -64.
    m_grid.SetScale(two, two);
    Math3D::vec2 const p = m_grid.GetAfterScalePoint({140.0f, 36.0f});
    EXPECT_FLOAT_EQ(p.x, 40.0f);
    EXPECT_FLOAT_EQ(p.y, -64.0f);

    int const one = 4096;
    m_grid.SetScale(one, one);
    Math3D::vec2 const same = m_grid.GetAfterScalePoint({140.0f, 36.0f});
    EXPECT_FLOAT_EQ(same.x, 140.0f);
    EXPECT_FLOAT_EQ(same.y, 36.0f);
}

TEST_F(YGUIGridTest, PageAnimationScalesTheGridAndPlaysWithoutFrames)
{
    // Over 0.25 s, X scale goes from 1 to 2 and Y scale from 1 to 3. At 0.125 s that is 1.5 and 2,
    // or 6144 and 8192 in units of 4096. At 0.25 s, Y reaches 3 (12288) and the animation has
    // ended.
    m_grid.SetAnimation(MakeAnimation({MakeSet("in", {Key{0.0f, 0, 0, 1.0f, 1.0f}, Key{0.25f, 0, 0, 2.0f, 3.0f}})}));
    m_grid.PlayAnime("in");
    EXPECT_EQ(m_grid.GetCurrentAnimeName(), "");  // no frames: the name is not kept
    // The set still exists on the grid, though its name is not kept as current.
    EXPECT_TRUE(m_grid.IsAnimationExist("in"));
    m_grid.Update(0.125f);
    EXPECT_EQ(m_grid.GetScaleX(), 6144);
    EXPECT_EQ(m_grid.GetScaleY(), 8192);
    EXPECT_FALSE(m_grid.IsAnimeFinished());
    m_grid.Update(0.125f);
    EXPECT_EQ(m_grid.GetScaleY(), 12288);
    EXPECT_TRUE(m_grid.IsAnimeFinished());
}

}  // namespace
