// GUI layout files: which elements become controls, attribute defaults and
// conversions, animations read from elements, pictures, and broken files.
#include "tests/support/BinaryWriter.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/widget/Src/YGUI/YGUITestSupport.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/YGUI/YGUIGrid.h"
#include "widget/Src/YGUI/YGUIImage.h"
#include "widget/Src/YGUI/YGUIImageButton.h"
#include "widget/Src/YGUI/YGUILabel.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <stdexcept>
#include <unistd.h>

namespace {

class YGUILayoutTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Pages and pictures are named by relative res/ paths, so the working folder must be the
        // device root before anything loads.
        ASSERT_EQ(::chdir(m_device.Root().c_str()), 0);
        testsupport::MakeFolders("res/UI/Page/");
        testsupport::MakeFolders("res/UI/UITexture/");
        // The grid is 480 x 272 before each load; a page without Width or Height ends up 0 x 0, so
        // the load overwrites these.
        m_grid.SetSize(480, 272);
    }
    void TearDown() override
    {
        m_grid.Destroy();
        WidgetTest::TearDown();
    }

    // Writes text to page.xml and loads it; a failed load reaches the test as an exception.
    void Load(std::string const& text)
    {
        testsupport::WriteFile("res/UI/Page/page.xml", std::vector<std::uint8_t>(text.begin(), text.end()));
        m_grid.LoadFromXml("res/UI/Page/page.xml");
    }

    // A w x h picture of one colour under res/UI/UITexture/.
    static void Picture(std::string const& name, int w, int h, std::uint8_t r)
    {
        testsupport::UdiFixture udi;
        udi.width = static_cast<std::uint16_t>(w);
        udi.height = static_cast<std::uint16_t>(h);
        for (int i = 0; i < w * h; ++i) {
            // Four bytes per pixel with red first, so GetPixels()[0] and the canvas's red byte
            // both read r.
            udi.pixels.insert(udi.pixels.end(), {r, 0, 0, 255});
        }
        testsupport::WriteFile("res/UI/UITexture/" + name + ".udi", testsupport::UdiFileBytes(udi));
    }

    // dynamic_cast yields null when the frame at index is not a YGUIControl, which the tests
    // assert against.
    YGUIControl* Control(int index) { return dynamic_cast<YGUIControl*>(m_grid.GetControl(index)); }

    // No observer is given; these tests check controls, not notices.
    YGUIGrid m_grid{nullptr};
};

TEST_F(YGUILayoutTest, ControlsInDocumentOrderWithDefaults)
{
    // Only ImageButton, Image and Label become controls, in document order. TextButton, Panel, the
    // AnimationSet and the text node add none.
    Load("<Page x='3' y='4' Width='200' Height='100'>"
         "<TextButton Name='t'/><Panel Name='p'/><AnimationSet Name='in' KeyFrameNum='1'/>"
         "<ImageButton Name='b'/>text<Image Name='i'/><Label Name='l' Content='Hello'/>"
         "</Page>");
    EXPECT_EQ(m_grid.GetPositionX(), 3);
    EXPECT_EQ(m_grid.GetPositionY(), 4);
    EXPECT_EQ(m_grid.GetWidth(), 200);
    EXPECT_EQ(m_grid.GetHeight(), 100);
    EXPECT_EQ(m_grid.GetAnimation(), nullptr);  // no AnimSetNum
    ASSERT_EQ(m_grid.GetControlNum(), 3);
    struct Case {
        char const* name;
        int type;
        bool enabled;
    } const cases[] = {{"b", 1, true}, {"i", 0, false}, {"l", 2, false}};
    for (int i = 0; i < 3; ++i) {
        YGUIControl* control = Control(i);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->mName, cases[i].name);
        EXPECT_EQ(control->GetControlType(), cases[i].type);
        EXPECT_EQ(control->IsEnabled(), cases[i].enabled);
        // An unset Id and unset navigation give -1; opacity defaults to 4096 and there is no
        // animation.
        EXPECT_EQ(control->mId, -1);
        EXPECT_EQ(control->mNavigation.mUp, -1);
        EXPECT_EQ(control->mNavigation.mRight, -1);
        EXPECT_EQ(control->GetAnimation(), nullptr);
        EXPECT_EQ(control->GetAppliedOpacity(), 4096);
        // A render left of 3 is the page's x added to the control's x of 0.
        EXPECT_EQ(control->GetRenderLeft(), 3);
    }
    EXPECT_EQ(static_cast<YGUILabel*>(Control(2))->mText, "Hello");
}

TEST_F(YGUILayoutTest, CommonAttributesFirstOfTwoAndPageWithoutSize)
{
    // Name appears twice, and the first, "first", is kept.
    Load("<Page><ImageButton Id='4' x='10' y='20' Width='30' Height='40' NavUp='1' NavDown='2' NavLeft='3'"
         " NavRight='5' Name='first' Name='second' FocusAnimation='fa' FocusOffAnimation='fo'/>"
         "<Image Role=''/><Image Role='7'/><Image Id='12abc' x=' -3'/></Page>");
    EXPECT_EQ(m_grid.GetWidth(), 0);
    EXPECT_EQ(m_grid.GetHeight(), 0);
    YGUIControl* button = Control(0);
    EXPECT_EQ(button->mName, "first");
    EXPECT_EQ(button->mId, 4);
    EXPECT_EQ(button->GetPositionX(), 10);
    EXPECT_EQ(button->GetHeight(), 40);
    // Render width follows Width, 30.
    EXPECT_EQ(button->GetRenderWidth(), 30);
    EXPECT_EQ(button->mNavigation.mUp, 1);
    EXPECT_EQ(button->mNavigation.mDown, 2);
    EXPECT_EQ(button->mNavigation.mLeft, 3);
    EXPECT_EQ(button->mNavigation.mRight, 5);
    EXPECT_EQ(button->mFocusAnimeName, "fa");
    EXPECT_EQ(button->mFocusOffAnimeName, "fo");
    // An empty Role reads 0; Id '12abc' reads its leading digits, 12; x ' -3' skips the space and
    // gives -3.
    EXPECT_EQ(static_cast<YGUIImage*>(Control(1))->mRole, 0);
    EXPECT_EQ(static_cast<YGUIImage*>(Control(2))->mRole, 7);
    EXPECT_EQ(Control(3)->mId, 12);
    EXPECT_EQ(Control(3)->GetPositionX(), -3);
}

TEST_F(YGUILayoutTest, KeyFrameValuesAsFixedPoint)
{
    // Key values are stored in units of 4096: Time 0.5 gives 2048, Angle 1.5 gives 6144, ScaleX 2
    // gives 8192 and ScaleY 0.25 gives 1024.
    Load("<Page AnimSetNum='1' Width='9'>"
         "<AnimationSet Name='in' KeyFrameNum='3'>"
         "<KeyFrame Time='0.5' x='4' y='-2' Opacity='0' Angle='1.5'/>"
         "<KeyFrame Time='-0.3' ScaleX='2' ScaleY='0.25'/>"
         "<KeyFrame Time='0.1' Time='9'/>"
         "</AnimationSet></Page>");
    YGUIAnimation* animation = m_grid.GetAnimation();
    ASSERT_NE(animation, nullptr);
    YGUIAnimeSet* set = animation->GetCurrentAnimeSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->mName, "in");
    ASSERT_EQ(set->GetKeyFrameCount(), 3);
    YGUIAnimeFrame const& a = *set->GetKeyFrame(0);
    EXPECT_EQ(a.mTime, 2048);
    EXPECT_EQ(a.mX, 4);
    EXPECT_EQ(a.mY, -2);
    EXPECT_EQ(a.mOpacity, 0);
    EXPECT_EQ(a.mAngle, 6144);
    EXPECT_EQ(a.mScaleX, 4096);
    // A key frame without Width takes the element's Width, 9 from the page here.
    EXPECT_EQ(a.mWidth, 9);
    YGUIAnimeFrame const& b = *set->GetKeyFrame(1);
    // -0.3 * 4096 = -1228.8 is stored as -1229, so negative values round to the nearest step, not
    // toward zero.
    EXPECT_EQ(b.mTime, -1229);
    EXPECT_EQ(b.mScaleX, 8192);
    EXPECT_EQ(b.mScaleY, 1024);
    // Opacity left out reads 4096, while an explicit Opacity of 0 stays 0.
    EXPECT_EQ(b.mOpacity, 4096);
    // Of the two Time attributes the first, 0.1, is kept, and 409.6 rounds to 410.
    EXPECT_EQ(set->GetKeyFrame(2)->mTime, 410);
}

TEST_F(YGUILayoutTest, AnimationsThatCannotPlayAreNotKept)
{
    // An animation survives only with a positive AnimSetNum and a set that has a positive
    // KeyFrameNum and at least one KeyFrame. With capacity 1, the second set and the second key
    // are dropped. Capacities far beyond the file keep the one set and two keys actually present.
    struct Case {
        char const* what;
        char const* element;
        int sets;  // -1: no animation
        int keys;  // of the first set
    } const cases[] = {
        {"no child", "<Image AnimSetNum='1'/>", -1, 0},
        {"AnimSetNum 0", "<Image><AnimationSet KeyFrameNum='1'><KeyFrame/></AnimationSet></Image>", -1, 0},
        {"text only", "<Image AnimSetNum='2'>text</Image>", -1, 0},
        {"KeyFrameNum missing", "<Image AnimSetNum='1'><AnimationSet><KeyFrame/></AnimationSet></Image>", -1, 0},
        {"KeyFrameNum 0", "<Image AnimSetNum='1'><AnimationSet KeyFrameNum='0'><KeyFrame/></AnimationSet></Image>",
         -1, 0},
        {"no key frame", "<Image AnimSetNum='1'><AnimationSet KeyFrameNum='2'/></Image>", -1, 0},
        {"negative", "<Image AnimSetNum='-1'><AnimationSet KeyFrameNum='1'><KeyFrame/></AnimationSet></Image>", -1,
         0},
        {"surplus", "<Image AnimSetNum='1'><AnimationSet KeyFrameNum='1'><KeyFrame/><KeyFrame/></AnimationSet>"
                    "<AnimationSet KeyFrameNum='1'><KeyFrame/></AnimationSet></Image>",
         1, 1},
        {"huge capacities", "<Image AnimSetNum='2000000000'><AnimationSet KeyFrameNum='99999999999'>"
                            "<KeyFrame/><KeyFrame/></AnimationSet></Image>",
         1, 2},
    };
    // Destroy before each load, so the grid holds only this case's control.
    for (Case const& c : cases) {
        m_grid.Destroy();
        Load(std::string("<Page>") + c.element + "</Page>");
        ASSERT_EQ(m_grid.GetControlNum(), 1) << c.what;
        YGUIAnimation* animation = Control(0)->GetAnimation();
        if (c.sets < 0) {
            EXPECT_EQ(animation, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(animation, nullptr) << c.what;
        EXPECT_EQ(animation->GetAnimeSetCount(), c.sets) << c.what;
        EXPECT_EQ(animation->GetCurrentAnimeSet()->GetKeyFrameCount(), c.keys) << c.what;
    }
}

TEST_F(YGUILayoutTest, PicturesComeFromTheTextureFolder)
{
    // Each picture is 2 x 2 of one red value, so pixel 0 tells which file a slot received.
    Picture("n", 2, 2, 10);
    Picture("s", 2, 2, 20);
    Picture("d", 2, 2, 30);
    // A name without an extension and 'n.png' both load the picture written as n.
    // SelectedBackground fills the focus picture and FocusBackground the disable picture. A slot
    // with no attribute keeps null pixels.
    Load("<Page><ImageButton NormalBackground='n' SelectedBackground='s'/>"
         "<ImageButton NormalBackground='n.png' SelectedBackground='s' FocusBackground='d'/>"
         "<Image NormalBackground='d'/>"
         // Controls given an animation keep their pictures.
         "<ImageButton NormalBackground='n' AnimSetNum='1'><AnimationSet Name='a' KeyFrameNum='1'>"
         "<KeyFrame Time='0'/></AnimationSet></ImageButton>"
         "<Image NormalBackground='d' AnimSetNum='1'><AnimationSet Name='a' KeyFrameNum='1'>"
         "<KeyFrame Time='0'/></AnimationSet></Image></Page>");
    auto* first = static_cast<YGUIImageButton*>(Control(0));
    auto* second = static_cast<YGUIImageButton*>(Control(1));
    EXPECT_EQ(first->GetNormalPicture().GetPixels()[0], 10);
    EXPECT_EQ(first->GetFocusPicture().GetPixels()[0], 20);
    EXPECT_EQ(first->GetDisablePicture().GetPixels(), nullptr);
    EXPECT_EQ(second->GetNormalPicture().GetPixels()[0], 10);
    EXPECT_EQ(second->GetDisablePicture().GetPixels()[0], 30);
    EXPECT_EQ(static_cast<YGUIImage*>(Control(2))->GetPicture().GetPixels()[0], 30);
    auto* animated = static_cast<YGUIImageButton*>(Control(3));
    ASSERT_NE(animated->GetAnimation(), nullptr);
    ASSERT_NE(animated->GetNormalPicture().GetPixels(), nullptr);
    EXPECT_EQ(animated->GetNormalPicture().GetPixels()[0], 10);
    ASSERT_NE(static_cast<YGUIImage*>(Control(4))->GetPicture().GetPixels(), nullptr);
    EXPECT_EQ(static_cast<YGUIImage*>(Control(4))->GetPicture().GetPixels()[0], 30);
}

TEST_F(YGUILayoutTest, ImageAndButtonDrawnIntoACanvasLayer)
{
    // The 4 x 4 picture is drawn stretched over the 8 x 8 Image at (1,1), covering 1..8 on each
    // axis. The button covers x 4..7 and y 5..6 on top of it.
    Picture("back", 4, 4, 200);
    Picture("btn", 2, 2, 100);
    Load("<Page Width='480' Height='272'><Image x='1' y='1' Width='8' Height='8' NormalBackground='back'/>"
         "<ImageButton x='4' y='5' Width='4' Height='2' NormalBackground='btn'/></Page>");
    CanvasLayer canvas;
    canvas.Initialize(0, 0, 16, 16);
    canvas.Clear();
    m_grid.Update(0.0f);
    m_grid.Render(canvas, EOS_Landscape);
    // Red byte of pixel (x, y) in the 16-wide RGBA buffer.
    auto red = [&](int x, int y) { return canvas.GetBuffer()[(y * 16 + x) * 4]; };
    EXPECT_EQ(red(0, 0), 0);
    EXPECT_EQ(red(1, 1), 200);
    EXPECT_EQ(red(8, 8), 200);
    EXPECT_EQ(red(9, 9), 0);
    EXPECT_EQ(red(4, 5), 100);
    EXPECT_EQ(red(7, 6), 100);
    // (8,6) and (4,7) lie just outside the button but inside the image, so they show the image's
    // 200.
    EXPECT_EQ(red(8, 6), 200);
    EXPECT_EQ(red(4, 7), 200);
}

TEST_F(YGUILayoutTest, MissingMalformedAndCutFilesRaiseTheirErrors)
{
    // A missing file throws runtime_error naming the path and adds no control.
    try {
        m_grid.LoadFromXml("res/UI/Page/none.xml");
        FAIL() << "no error";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "cannot open file res/UI/Page/none.xml");
    }
    EXPECT_EQ(m_grid.GetControlNum(), 0);

    // An unclosed element, an unclosed quote, a bad character reference and non-XML text each
    // throw rapidxml's parse_error.
    for (char const* text : {"<Page><Image></Page>", "<Page x='1></Page>", "<Page>&#xZZ;</Page>", "garbage"}) {
        m_grid.Destroy();
        EXPECT_THROW(Load(text), rapidxml::parse_error) << text;
    }

    // Mixes page attributes, a page animation, a button with its own animation and a picture 'x'
    // that was never written, and an escaped label, so the cuts fall inside every kind of
    // construct.
    std::string const whole = "<Page x='1' Width='480' AnimSetNum='1'><AnimationSet Name='in' KeyFrameNum='2'>"
                              "<KeyFrame Time='0.5' ScaleX='1.5'/></AnimationSet>"
                              "<ImageButton Id='1' Name='b' AnimSetNum='1' NormalBackground='x'>"
                              "<AnimationSet KeyFrameNum='1'><KeyFrame Opacity='0.5'/></AnimationSet></ImageButton>"
                              "<Label Content='&amp;'/></Page>";
    // Each prefix, from empty to whole, is loaded on an emptied grid; a parse error moves on to
    // the next cut.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        m_grid.Destroy();
        try {
            Load(whole.substr(0, cut));
        } catch (rapidxml::parse_error const&) {
            continue;
        }
        // Only an empty text or the whole page parses.
        EXPECT_TRUE(cut == 0 || cut == whole.size()) << cut;
    }
    // The last cut is the whole page, whose unwritten picture 'x' does not stop the load: the
    // button and the label make two controls.
    EXPECT_EQ(m_grid.GetControlNum(), 2);
}

}  // namespace
