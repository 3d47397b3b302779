// GUI controls: the drawn rectangle, touch and key handling of buttons, and
// what images, buttons and labels draw.
#include "tests/widget/Src/YGUI/YGUITestSupport.h"
#include "widget/Src/YGUI/YGUIGrid.h"
#include "widget/Src/YGUI/YGUIImage.h"
#include "widget/Src/YGUI/YGUIImageButton.h"
#include "widget/Src/YGUI/YGUILabel.h"

#include <gtest/gtest.h>

namespace {

using yguitest::Key;
using yguitest::MakeAnimation;
using yguitest::MakeSet;
using yguitest::SolidPixels;

// Builds a stylus or key message. The key stays -1 unless one is given.
YGUIMessage Message(int type, int x, int y, int key = -1)
{
    YGUIMessage message;
    message.mType = type;
    message.mKey = key;
    message.mX = x;
    message.mY = y;
    return message;
}

// Controls added here are destroyed with the grid in the destructor. m_log is declared before
// m_grid because the grid is constructed with its address.
class YGUIControlTest : public ::testing::Test {
protected:
    ~YGUIControlTest() override { m_grid.Destroy(); }

    // Makes a control on the grid, initializes it before naming, placing and sizing it, then adds
    // it to the grid.
    template <typename T>
    T* Add(std::string const& name, int x, int y, int w, int h)
    {
        T* control = new T(m_grid);
        control->Initialize();
        control->mName = name;
        control->SetPosition(x, y);
        control->SetSize(w, h);
        m_grid.AddFrame(control);
        return control;
    }

    yguitest::ObserverLog m_log;
    YGUIGrid m_grid{&m_log};
    yguitest::RecordingCanvas m_canvas;
};

TEST_F(YGUIControlTest, AnimationScaleGrowsTheRectangleByAQuarterEachSide)
{
    YGUIImageButton* button = Add<YGUIImageButton>("b", 100, 50, 40, 20);
    button->SetAnimation(MakeAnimation({MakeSet("grow", {Key{0.0f, 0, 0, 2.0f, 2.0f}, Key{1.0f, 0, 0, 2.0f, 2.0f}})}));
    button->PlayAnime("grow");
    EXPECT_TRUE(button->Update(0.1f));
    EXPECT_EQ(button->GetRenderWidth(), 80);
    EXPECT_EQ(button->GetRenderHeight(), 40);
    // The 40 x 20 rectangle doubles to 80 x 40, and its corner moves up and left by a quarter of
    // the old size: 100 - 40 / 4 = 90 and 50 - 20 / 4 = 45.
    EXPECT_EQ(button->GetRenderLeft(), 90);
    EXPECT_EQ(button->GetRenderTop(), 45);
}

TEST_F(YGUIControlTest, GridScaleAndPositionMoveTheRectangle)
{
    YGUIImageButton* button = Add<YGUIImageButton>("b", 140, 36, 40, 20);
    m_grid.SetSize(480, 272);
    int const two = 8192;
    int const half = 2048;
    // Grid scale 2.0 with the two halves. The numbers match scaling about the grid's middle (240,
    // 136): left = 240 + (140 - 240) x 2 = 40, and top = 136 + (36 - 136) x 2 = -64.
    m_grid.Set(0, 0, two, two, half, half);
    EXPECT_EQ(button->GetRenderLeft(), 40);
    EXPECT_EQ(button->GetRenderTop(), -64);
    EXPECT_EQ(button->GetRenderWidth(), 80);
    int const one = 4096;
    m_grid.SetScale(one, one);
    // At scale 1.0 the grid position simply shifts the control: 140 + 10 = 150 and 36 + 5 = 41.
    m_grid.SetPosition(10, 5);
    EXPECT_EQ(button->GetRenderLeft(), 150);
    EXPECT_EQ(button->GetRenderTop(), 41);
}

TEST_F(YGUIControlTest, TouchEdgesCountAsInside)
{
    YGUIImageButton* button = Add<YGUIImageButton>("b", 10, 10, 40, 20);
    struct Case {
        int x, y;
        bool inside;
    } const cases[] = {{10, 10, true}, {50, 30, true}, {51, 30, false}, {50, 31, false}, {9, 20, false}};
    for (Case const& c : cases) {
        EXPECT_EQ(button->ContainPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    // An invisible control contains no point.
    button->mVisible = 0;
    EXPECT_FALSE(button->ContainPoint(20, 20));
}

TEST_F(YGUIControlTest, PressAndReleaseFocusesAndReports)
{
    YGUIImageButton* button = Add<YGUIImageButton>("A", 10, 10, 40, 20);
    // A press on the corner (50, 30) focuses the button, sets its focus mark and makes it the
    // handling control.
    EXPECT_TRUE(button->DealMessage(Message(EMT_StylusDown, 50, 30)));
    EXPECT_EQ(m_grid.GetFocusedControl(), button);
    EXPECT_EQ(button->GetFocusMark(), 1);
    EXPECT_EQ(m_grid.GetHandlingControl(), button);

    // PreUpdate runs between the press and the release, as it would between frames.
    m_grid.PreUpdate(0.0f);
    // A release inside reports the button as the handling control and clears the mark. A release
    // outside returns false.
    EXPECT_TRUE(button->DealMessage(Message(EMT_StylusUp, 20, 20)));
    EXPECT_EQ(m_grid.GetHandlingControl(), button);
    EXPECT_EQ(button->GetFocusMark(), 0);
    EXPECT_FALSE(button->DealMessage(Message(EMT_StylusUp, 200, 20)));
}

TEST_F(YGUIControlTest, LeavingAHeldButtonCancelsThePress)
{
    YGUIImageButton* button = Add<YGUIImageButton>("A", 10, 10, 40, 20);
    button->DealMessage(Message(EMT_StylusDown, 20, 20));
    m_grid.PreUpdate(0.0f);
    // Dragging outside while held cancels the press and clears the mark. The later release inside
    // is taken but reports nothing, and focus stays on the button.
    EXPECT_FALSE(button->DealMessage(Message(EMT_StylusHold, 200, 200)));
    EXPECT_EQ(button->GetFocusMark(), 0);
    EXPECT_TRUE(button->DealMessage(Message(EMT_StylusUp, 20, 20)));
    EXPECT_EQ(m_grid.GetHandlingControl(), nullptr);  // nothing reported
    EXPECT_EQ(m_grid.GetFocusedControl(), button);
}

TEST_F(YGUIControlTest, DisabledButtonIgnoresPressesAndDrawsItsDisablePicture)
{
    YGUIImageButton* button = Add<YGUIImageButton>("A", 10, 10, 4, 4);
    // Each picture is filled with its own first byte (1 normal, 2 focus, 3 disable), so each draw
    // shows which picture was used.
    button->GetNormalPicture().SetImage(SolidPixels(4, 4, 1), 4, 4, eYGUIImage_RGBA8888);
    button->Disable();
    EXPECT_FALSE(button->DealMessage(Message(EMT_StylusDown, 12, 12)));
    EXPECT_EQ(m_grid.GetFocusedControl(), nullptr);
    EXPECT_FALSE(button->DealMessage(Message(EMT_StylusUp, 12, 12)));

    button->Render(m_canvas, EOS_Landscape);
    EXPECT_TRUE(m_canvas.calls.empty());  // no disable picture: nothing
    button->GetDisablePicture().SetImage(SolidPixels(4, 4, 3), 4, 4, eYGUIImage_RGBA8888);
    button->Render(m_canvas, EOS_Landscape);
    ASSERT_EQ(m_canvas.calls.size(), 1u);
    EXPECT_EQ(m_canvas.calls[0].firstByte, 3);

    button->Enable();
    button->GetFocusPicture().SetImage(SolidPixels(4, 4, 2), 4, 4, eYGUIImage_RGBA8888);
    // Once enabled again, the pressed button draws the focus picture and the released button draws
    // the normal one.
    button->DealMessage(Message(EMT_StylusDown, 12, 12));
    button->Render(m_canvas, EOS_Landscape);
    button->DealMessage(Message(EMT_StylusUp, 12, 12));
    button->Render(m_canvas, EOS_Landscape);
    ASSERT_EQ(m_canvas.calls.size(), 3u);
    EXPECT_EQ(m_canvas.calls[1].firstByte, 2);
    EXPECT_EQ(m_canvas.calls[2].firstByte, 1);
}

TEST_F(YGUIControlTest, KeysNavigateOnlyFromTheFocusedControl)
{
    YGUIImageButton* a = Add<YGUIImageButton>("A", 0, 0, 10, 10);
    YGUIImageButton* b = Add<YGUIImageButton>("B", 20, 0, 10, 10);
    // Navigation names its targets by id: a's right is 2 and b's left is 1.
    a->mId = 1;
    b->mId = 2;
    a->mNavigation.mRight = 2;
    b->mNavigation.mLeft = 1;
    EXPECT_FALSE(b->DealMessage(Message(EMT_KeyDown, 0, 0, 3)));  // not focused
    m_grid.RequestFocus(a);
    EXPECT_FALSE(a->DealMessage(Message(EMT_KeyDown, 0, 0, 3)));  // left is -1
    // Key 2 from the focused a moves focus to b.
    EXPECT_TRUE(a->DealMessage(Message(EMT_KeyDown, 0, 0, 2)));
    EXPECT_EQ(m_grid.GetFocusedControl(), b);
    EXPECT_TRUE(b->DealMessage(Message(EMT_KeyDown, 0, 0, 4)));
    // Once focus has moved, a takes no keys. Key 5, and a message on channel 1, are not taken by b
    // either.
    EXPECT_FALSE(a->DealMessage(Message(EMT_KeyDown, 0, 0, 4)));
    EXPECT_FALSE(b->DealMessage(Message(EMT_KeyDown, 0, 0, 5)));
    YGUIMessage other = Message(EMT_KeyDown, 0, 0, 4);
    other.mChannel = 1;
    EXPECT_FALSE(b->DealMessage(other));
}

TEST_F(YGUIControlTest, TransparentControlsTakeNoMessages)
{
    YGUIImageButton* button = Add<YGUIImageButton>("A", 0, 0, 10, 10);
    // A key frame with opacity 0 makes the button transparent.
    button->SetAnimation(MakeAnimation({MakeSet("", {Key{0.0f, 0, 0, 1.0f, 1.0f, 0.0f}})}));
    button->PlayAnime("");
    button->Update(0.1f);
    button->mAnimeAble = 0;  // the current frame counts all the same
    EXPECT_FALSE(button->DealMessage(Message(EMT_StylusDown, 5, 5)));
}

TEST_F(YGUIControlTest, PartialImagesDrawTheLeftOrBottomPart)
{
    // Horizontal at 2048 (a half) draws the left 10 of 20 columns. Vertical at 1024 (a quarter)
    // draws the bottom 10 of 40 rows, starting at y 30 in both the control and the source.
    struct Case {
        bool vertical;
        int fraction;
        int y, srcY, w, h;
    } const cases[] = {
        {false, 2048, 0, 0, 10, 40},
        {true, 1024, 30, 30, 20, 10},
    };
    for (Case const& c : cases) {
        m_canvas.calls.clear();
        // A new image is added on each pass, and the canvas was cleared, so only this image's draw
        // is checked.
        YGUIImage* image = Add<YGUIImage>("img", 0, 0, 20, 40);
        image->GetPicture().SetImage(SolidPixels(20, 40, 9), 20, 40, eYGUIImage_RGBA8888);
        image->SetPartRenderParm(true, c.vertical, c.fraction);
        image->Render(m_canvas, EOS_Landscape);
        ASSERT_EQ(m_canvas.calls.size(), 1u);
        yguitest::DrawCall const& call = m_canvas.calls[0];
        EXPECT_EQ(call.y, c.y);
        EXPECT_EQ(call.srcY, c.srcY);
        EXPECT_EQ(call.w, c.w);
        EXPECT_EQ(call.h, c.h);
        // The source size is the whole picture, whatever part of it is drawn.
        EXPECT_EQ(call.srcWidth, 40 / 2);
        EXPECT_EQ(call.srcHeight, 40);
    }
}

TEST_F(YGUIControlTest, MovingKeepsThePictureResizingRebuildsIt)
{
    YGUIImage* image = Add<YGUIImage>("img", 0, 0, 4, 4);
    image->GetPicture().SetImage(SolidPixels(4, 4, 1), 4, 4, eYGUIImage_RGBA8888);
    image->Update(0.0f);
    image->Render(m_canvas, EOS_Landscape);
    std::uint8_t* pixels = image->GetPicture().GetPixels();
    // Overwrites all 4 x 4 x 4 RGBA bytes after the first draw, so later draws show whether the
    // picture was rebuilt.
    std::fill(pixels, pixels + 4 * 4 * 4, std::uint8_t(7));

    image->SetPosition(30, 30);
    image->Render(m_canvas, EOS_Landscape);
    image->SetSize(8, 8);
    image->Render(m_canvas, EOS_Landscape);
    ASSERT_EQ(m_canvas.calls.size(), 3u);
    EXPECT_EQ(m_canvas.calls[1].x, 30);
    EXPECT_EQ(m_canvas.calls[1].firstByte, 1);  // the old copy
    EXPECT_EQ(m_canvas.calls[2].w, 8);
    EXPECT_EQ(m_canvas.calls[2].firstByte, 7);
}

TEST_F(YGUIControlTest, RefreshAllRebuildsOnceAndIsCleared)
{
    YGUIImage* image = Add<YGUIImage>("img", 0, 0, 4, 4);
    image->GetPicture().SetImage(SolidPixels(4, 4, 1), 4, 4, eYGUIImage_RGBA8888);
    image->Update(0.0f);
    image->Render(m_canvas, EOS_Landscape);
    std::fill(image->GetPicture().GetPixels(), image->GetPicture().GetPixels() + 64, std::uint8_t(5));
    // The refresh-all flag makes the grid's update rebuild the picture from the new bytes, and the
    // flag reads 0 afterwards.
    m_grid.mIsRefreshAll = 1;
    m_grid.Update(0.0f);
    m_grid.Render(m_canvas, EOS_Landscape);
    EXPECT_EQ(m_grid.mIsRefreshAll, 0);
    EXPECT_EQ(m_canvas.calls.back().firstByte, 5);
}

TEST_F(YGUIControlTest, Rgb888ImagesDrawOpaque)
{
    YGUIImage* image = Add<YGUIImage>("img", 3, 4, 1, 1);
    // A 2 x 1 RGB888 picture at 3 bytes a pixel. It draws 2 wide even though the control is 1 x 1.
    image->SetImage(new unsigned char[6]{8, 0, 0, 8, 0, 0}, 2, 1);
    image->Render(m_canvas, EOS_Landscape);
    ASSERT_EQ(m_canvas.calls.size(), 1u);
    EXPECT_TRUE(m_canvas.calls[0].rgb888);
    EXPECT_EQ(m_canvas.calls[0].w, 2);
    EXPECT_EQ(m_canvas.calls[0].firstByte, 8);
    image->SetImageEmpty();
    EXPECT_TRUE(image->IsImageEmpty());
}

TEST_F(YGUIControlTest, LabelsDrawTheirTextOffsetByTheirAnimation)
{
    m_grid.SetPosition(5, 6);
    YGUILabel* label = Add<YGUILabel>("l", 10, 20, 0, 0);
    label->mText = "hi";
    label->SetAnimation(MakeAnimation({MakeSet("", {Key{0.0f, 3, 4}})}));
    // Orientation 0 draws the text, while EOS_Landscape draws nothing for a label.
    label->Render(m_canvas, 0);
    label->Render(m_canvas, EOS_Landscape);  // the frame's own: nothing
    label->PlayAnime("");
    label->Update(0.1f);
    label->Render(m_canvas, 0);
    // The second string sits 3 right and 4 down of the first, which are the key frame's x and y.
    EXPECT_EQ(m_canvas.strings, (std::vector<std::string>{"25,41:hi", "28,45:hi"}));
}

}  // namespace
