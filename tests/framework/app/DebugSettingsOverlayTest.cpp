/*
 * Drives the debug settings overlay through input and drawing. At "Root" it lists setting groups;
 * opening a group lists its settings with their values, which left and right step, and taps in the
 * top corners act as buttons. The fixture saves a generated "Debug" font, creates the engine
 * services in order and registers settings in three groups out of name order; TearDown destroys
 * them in reverse. Each press goes through the frame input helper, which calls HandleInput and
 * then Update(50). The tests check the resulting group, cursor, top row, text surface and notifier
 * calls.
 */
#include "framework/app/DebugSettingsOverlay.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/ScreenManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"
#include "tests/framework/app/FrameInput.h"
#include "tests/support/FontWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace {

using ka::Fixed;
using kafw::DebugSettingsOverlay;
using testsupport::Rgba;

// The "Debug" 9 font: line height 9, solid glyphs 4 pixels wide, advance 5,
// the space 3.
std::uint16_t const kLineHeight = 9;

// Button bits as passed to the frame input helper.
enum : std::uint32_t { kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8, kA = 0x10, kB = 0x20 };

// Counts the calls of a notifier; a call may change its setting again.
struct NotifierProbe {
    // Calls so far, the name last reported, and whether a call sets that setting to 7, which tests
    // a change made from inside a notification.
    int m_iCalls = 0;
    std::string m_LastName;
    bool m_bChangeAgain = false;

    // object is the probe given when the notifier was built.
    static void Called(void* object, char const* name)
    {
        NotifierProbe* const probe = static_cast<NotifierProbe*>(object);
        ++probe->m_iCalls;
        probe->m_LastName = name;
        if (probe->m_bChangeAgain) {
            ka::Settings::s_pSettings->SetU32Value(name, 7);
        }
    }
};

// Screen 0 (320 x 240) with its headless context, the frame clock on the
// manual clock, the input service, fonts from the title's Fonts folder and a
// registry of settings in three groups, registered out of name order.
// Frame() runs one frame of 50 ms the way the title does: input, then update.
class DebugSettingsOverlayTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        // Font with line height 9, glyphs 4 wide, advance 5 and a space of 3; the row layout and
        // the pixels probed below depend on these sizes.
        ASSERT_TRUE(testsupport::PrintableFont(kLineHeight, 4, 5, 3).Save(m_device.TitlePath() + "/Fonts", "Debug", 9));
        ka::GameHost::Create();
        ka::PathRegistry::Create();
        ka::Input::Create(1);
        ka::FontManager::Create();
        ka::Settings::Create();
        m_Notifier = {&m_Probe, &NotifierProbe::Called, false};

        ka::Settings& settings = *ka::Settings::s_pSettings;
        // Groups sort by byte to "1.Global", "2.Debug" and then the group beginning "A1", which is
        // the row order and the index used by OpenGroup. For U32 settings the numbers after the
        // name work as default, minimum, maximum and step, as the value tests show.
        settings.RegisterU32("Lives", 3, 1, 9, 1, "A1.GrimboltGeneral");
        settings.RegisterBool("Show FPS", false, "2.Debug", &m_Notifier);
        settings.RegisterBool("Throttle Framerate", false, "1.Global", &m_Notifier);
        settings.RegisterU32("Frame Rate", 60, 0, 60, 5, "1.Global", &m_Notifier);
        settings.RegisterU32("Music Level", 3, 0, 100, 5, "1.Global", &m_Notifier);

        m_pOverlay.reset(new DebugSettingsOverlay());
        m_pOverlay->SetScreen(ka::ScreenManager::Get());
    }
    void TearDown() override
    {
        // The overlay goes first, while the services it uses still exist; SetButtons(0) releases
        // any button left held.
        m_pOverlay.reset();
        PlatformControl::SetButtons(0);
        ka::Settings::Destroy();
        ka::FontManager::Destroy();
        ka::Input::Destroy();
        ka::PathRegistry::Destroy();
        ka::GameHost::Destroy();
        ScreenGLTest::TearDown();
    }

    // 50-ms frames of input to the overlay, then its update.
    apptest::FrameInput m_Input{[this] { return m_pOverlay->HandleInput(); }, [this] { m_pOverlay->Update(50); }};
    bool Frame(std::uint32_t buttons) { return m_Input.Frame(buttons); }
    bool Tap(std::uint16_t x, std::uint16_t y) { return m_Input.Tap(x, y); }
    bool Step() { return m_Input.Step(); }
    bool Press(std::uint32_t buttons) { return m_Input.Press(buttons); }
    // Opens the group at index of the list of groups (with right).
    void OpenGroup(std::uint32_t index)
    {
        for (std::uint32_t i = 0; i < index; ++i) {
            Press(kDown);
        }
        Press(kRight);
    }

    static ka::Setting* Find(char const* name) { return ka::Settings::s_pSettings->Find(name); }
    // The visible characters of a row: the triangles the text surface holds for it, halved.
    static std::uint32_t VisibleCharacters(std::string const& text)
    {
        std::uint32_t count = 0;
        for (char c : text) {
            count += c != ' ' ? 1u : 0u;
        }
        return count;
    }

    NotifierProbe m_Probe;
    ka::SettingChangedNotifier m_Notifier = {};
    std::unique_ptr<DebugSettingsOverlay> m_pOverlay;
};

TEST_F(DebugSettingsOverlayTest, StartsAtTheListOfGroupsAndOpensWithItsFont)
{
    EXPECT_EQ(ka::HashString("DebugSettingsOverlay"), DebugSettingsOverlay::typeInfo.m_uHash);
    EXPECT_EQ(&ka::Window::typeInfo, DebugSettingsOverlay::typeInfo.m_pParent);
    EXPECT_EQ("Root", m_pOverlay->GetGroup());
    EXPECT_EQ(0u, m_pOverlay->GetRowCount());

    m_pOverlay->Open();
    EXPECT_EQ(2u, m_pOverlay->GetWindowState());
    EXPECT_EQ(3u, m_pOverlay->GetRowCount());
    // (240 - 20) / 9 = 24 whole rows fit the screen's height less 20.
    EXPECT_EQ((240 - 20) / kLineHeight, m_pOverlay->GetRowsPerPage());
    EXPECT_EQ(1u, ka::FontManager::Get()->GetFontCount());
    EXPECT_EQ(DebugSettingsOverlay::kTextCapacity, m_pOverlay->GetTextSurface().GetCapacity());

    m_pOverlay->Close();
    EXPECT_EQ(0u, m_pOverlay->GetWindowState());
    EXPECT_EQ(0u, ka::FontManager::Get()->GetFontCount()) << "Close gives the font back";
}

TEST_F(DebugSettingsOverlayTest, ClosedInAGroupItReopensThereWithTheGroupsRows)
{
    m_pOverlay->Open();
    // Index 2 of the sorted groups is the group beginning "A1", which holds one setting.
    OpenGroup(2);
    ASSERT_EQ("A1.GrimboltGeneral", m_pOverlay->GetGroup());
    m_pOverlay->Close();
    m_pOverlay->Open();
    EXPECT_EQ("A1.GrimboltGeneral", m_pOverlay->GetGroup());
    EXPECT_EQ(1u, m_pOverlay->GetRowCount()) << "its one setting, not the three groups";
    // With one row, down cannot move the cursor off row 0.
    Press(kDown);
    Press(kDown);
    EXPECT_EQ(0u, m_pOverlay->GetCursor());
    EXPECT_EQ(1u, m_pOverlay->GetTextSurface().GetTexts().size());
}

TEST_F(DebugSettingsOverlayTest, RowsListGroupsInByteOrderAndSettingsWithTheirValues)
{
    EXPECT_EQ("1.Global -->", DebugSettingsOverlay::CategoryRowText("1.Global"));
    EXPECT_EQ("Throttle Framerate   [ FALSE ]", DebugSettingsOverlay::SettingRowText(*Find("Throttle Framerate")));
    EXPECT_EQ("Frame Rate   [ 60 ]", DebugSettingsOverlay::SettingRowText(*Find("Frame Rate")));
    // A long name is cut at 62 characters.
    ka::Setting const longName(
        "A setting whose name is far too long to fit on one row of the overlay", ka::SettingType::Bool, Fixed(1),
        Fixed(), Fixed(1), Fixed(1), nullptr);
    EXPECT_EQ(62u, DebugSettingsOverlay::SettingRowText(longName).size());

    m_pOverlay->Open();
    struct Row {
        std::string text;
        bool cursor;
    };
    auto checkRows = [&](std::vector<Row> const& rows) {
        auto const& texts = m_pOverlay->GetTextSurface().GetTexts();
        ASSERT_EQ(rows.size(), texts.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].text);
            // Each row starts at x = 10, one line height below the previous one, and is green (0,
            // 1, 0); under the cursor, red is added to make it white.
            EXPECT_EQ(2u * VisibleCharacters(rows[i].text), texts[i].m_uTriangleCount);
            EXPECT_EQ(Fixed(10), texts[i].m_Position.x);
            EXPECT_EQ(Fixed(static_cast<std::int32_t>(i * kLineHeight)), texts[i].m_Position.y);
            Fixed const red = rows[i].cursor ? Fixed(1) : Fixed();
            EXPECT_EQ(ka::Vector3(red, Fixed(1), red), texts[i].m_Properties.m_Color) << "white under the cursor";
            EXPECT_EQ(Fixed(1), texts[i].m_Properties.m_Alpha);
        }
    };
    // Group rows end in "-->" and come in byte order, so the name starting with a letter follows
    // the names starting with digits.
    checkRows({{"1.Global -->", true}, {"2.Debug -->", false}, {"A1.GrimboltGeneral -->", false}});

    Press(kRight);
    EXPECT_EQ("1.Global", m_pOverlay->GetGroup());
    checkRows({{"Throttle Framerate   [ FALSE ]", true},
               {"Frame Rate   [ 60 ]", false},
               {"Music Level   [ 3 ]", false}});
}

TEST_F(DebugSettingsOverlayTest, DrawsAnOpaqueBlackPageWithTheCursorRowWhite)
{
    m_pOverlay->Open();
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_pOverlay->Draw();
    EXPECT_EQ((Rgba{0, 0, 0, 255}), ReadPixel(300, 200)) << "background";
    EXPECT_EQ((Rgba{0, 0, 0, 255}), ReadPixel(5, 2)) << "left of the rows";
    // x = 11 falls in the first 4-pixel glyph of a row drawn at x = 10; y = 2 and y = 9 + 2 lie
    // inside the first and second rows.
    EXPECT_EQ((Rgba{255, 255, 255, 255}), ReadPixel(11, 2)) << "first glyph of the cursor row";
    EXPECT_EQ((Rgba{0, 255, 0, 255}), ReadPixel(11, kLineHeight + 2)) << "first glyph of the next row";
}

TEST_F(DebugSettingsOverlayTest, WithoutTheFontOnlyTheBackgroundShows)
{
    // The title has no "Debug" font: the manager finds none to hand out.
    std::filesystem::remove_all(m_device.TitlePath() + "/Fonts");
    m_pOverlay->Open();
    // The rows are still counted and input is still used; only their texts are missing.
    EXPECT_EQ(3u, m_pOverlay->GetRowCount());
    EXPECT_TRUE(m_pOverlay->GetTextSurface().GetTexts().empty());
    EXPECT_TRUE(Press(kDown));
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_pOverlay->Draw();
    EXPECT_EQ((Rgba{0, 0, 0, 255}), ReadPixel(11, 2));
    m_pOverlay->Close();
}

TEST_F(DebugSettingsOverlayTest, WithNoSettingsTheCursorStaysAndNothingOpens)
{
    // Recreating Settings leaves the registry empty.
    ka::Settings::Destroy();
    ka::Settings::Create();
    m_pOverlay->Open();
    EXPECT_EQ(0u, m_pOverlay->GetRowCount());
    EXPECT_TRUE(Press(kDown));
    EXPECT_TRUE(Press(kRight));
    EXPECT_TRUE(Press(kA));
    EXPECT_EQ(0u, m_pOverlay->GetCursor());
    EXPECT_EQ("Root", m_pOverlay->GetGroup());
    EXPECT_TRUE(m_pOverlay->GetTextSurface().GetTexts().empty());
}

TEST_F(DebugSettingsOverlayTest, AHeldDirectionStepsAtOnceThenEveryUpdateMoreThan120MsLater)
{
    // Ten settings in a fourth group, "3.Many", which sorts third and so sits at index 2.
    static char const* const kNames[] = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"};
    for (char const* name : kNames) {
        ka::Settings::s_pSettings->RegisterBool(name, false, "3.Many");
    }
    m_pOverlay->Open();
    OpenGroup(2);
    ASSERT_EQ("3.Many", m_pOverlay->GetGroup());
    // 50-ms frames: a step on the frame down went down, then on every third.
    std::uint32_t const expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
    for (std::size_t frame = 0; frame < sizeof expected / sizeof expected[0]; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Frame reports use only on the frames that step: 0, 3, 6 and 9. Three 50-ms updates make
        // 150 ms, past 120 ms, while two make only 100 ms.
        EXPECT_EQ(frame % 3 == 0, Frame(kDown));
        EXPECT_EQ(expected[frame], m_pOverlay->GetCursor());
    }
}

TEST_F(DebugSettingsOverlayTest, TheCursorStaysOnItsRowsAndThePageFollowsIt)
{
    // A height of 20 + 2 x 9 fits exactly two rows.
    m_pOverlay->SetSize(ka::Vector2(Fixed(320), Fixed(20 + 2 * kLineHeight)));
    m_pOverlay->Open();
    ASSERT_EQ(2u, m_pOverlay->GetRowsPerPage());
    EXPECT_TRUE(Press(kUp)) << "up on row 0 is still used";
    EXPECT_EQ(0u, m_pOverlay->GetCursor());

    OpenGroup(0);
    struct Step {
        std::uint32_t button;
        std::uint32_t cursor;
        std::uint32_t topRow;
    } const steps[] = {{kDown, 1, 0}, {kDown, 2, 1}, {kDown, 2, 1}, {kUp, 1, 1}, {kUp, 0, 0}, {kUp, 0, 0}};
    for (Step const& s : steps) {
        SCOPED_TRACE(testing::Message() << "button " << s.button << " to row " << s.cursor);
        EXPECT_TRUE(Press(s.button));
        EXPECT_EQ(s.cursor, m_pOverlay->GetCursor());
        EXPECT_EQ(s.topRow, m_pOverlay->GetTopRow());
    }
    Press(kDown);
    Press(kDown);
    EXPECT_EQ(2u, m_pOverlay->GetTextSurface().GetTexts().size()) << "rows from the top row to the last";
}

TEST_F(DebugSettingsOverlayTest, RightAndLeftStepTheValueWithinItsBoundsAndTellTheNotifier)
{
    m_pOverlay->Open();
    OpenGroup(0);
    // Bool values are stored as 16.16, with true as 0x10000. A press at a bound is still used but
    // calls no notifier.
    struct Case {
        char const* setting;
        std::uint32_t row;
        std::uint32_t button;
        std::int32_t value;  // raw 16.16 afterwards
        int calls;           // notifier calls so far
    } const cases[] = {
        {"Throttle Framerate", 0, kRight, 0x10000, 1},
        {"Throttle Framerate", 0, kRight, 0x10000, 1},  // at its maximum: no call
        {"Throttle Framerate", 0, kLeft, 0, 2},
        {"Frame Rate", 1, kRight, 60 << 16, 2},  // at its maximum
        {"Frame Rate", 1, kLeft, 55 << 16, 3},
        {"Music Level", 2, kLeft, 0, 4},  // 3 - 5 stops at the minimum 0
        {"Music Level", 2, kLeft, 0, 4},
        {"Music Level", 2, kRight, 5 << 16, 5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << (c.button == kRight ? " right" : " left"));
        // Only down is needed, since the cases visit the rows in order.
        while (m_pOverlay->GetCursor() < c.row) {
            Press(kDown);
        }
        EXPECT_TRUE(Press(c.button));
        EXPECT_EQ(c.value, Find(c.setting)->m_rValue.GetRaw());
        EXPECT_EQ(c.calls, m_Probe.m_iCalls);
    }
    EXPECT_EQ("Music Level", m_Probe.m_LastName);
    EXPECT_EQ("Music Level   [ 5 ]", DebugSettingsOverlay::SettingRowText(*Find("Music Level")));
}

TEST_F(DebugSettingsOverlayTest, ANotifierThatChangesItsSettingIsNotCalledAgain)
{
    m_Probe.m_bChangeAgain = true;
    m_pOverlay->Open();
    OpenGroup(0);
    Press(kDown);
    // Left steps Frame Rate from 60 to 55 and notifies once. The probe's change to 7 is stored
    // without a second call, and the busy flag is clear again afterwards.
    Press(kLeft);
    EXPECT_EQ(1, m_Probe.m_iCalls);
    EXPECT_EQ(7u, ka::Settings::s_pSettings->GetU32Value("Frame Rate")) << "the change from within is stored";
    EXPECT_FALSE(m_Notifier.m_bBusy);
}

TEST_F(DebugSettingsOverlayTest, ButtonsOpenAndLeaveGroupsAndAnswerWhetherTheyWereUsed)
{
    m_pOverlay->Open();
    // At the list, left is used but changes nothing, B is not used, and A opens the group under
    // the cursor. In a group, A is not used and B goes back to the list.
    struct Step {
        char const* what;
        std::uint32_t button;
        bool used;
        char const* group;
    } const steps[] = {
        {"left at the list", kLeft, true, "Root"},
        {"B at the list", kB, false, "Root"},
        {"down", kDown, true, "Root"},
        {"A at the list", kA, true, "2.Debug"},
        {"A in a group", kA, false, "2.Debug"},
        {"B in a group", kB, true, "Root"},
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.used, Press(s.button));
        EXPECT_EQ(s.group, m_pOverlay->GetGroup());
    }
    EXPECT_EQ(0u, m_pOverlay->GetCursor()) << "back at the list, on the first group";
    EXPECT_EQ(3u, m_pOverlay->GetRowCount());
    EXPECT_EQ(0, m_Probe.m_iCalls);
}

TEST_F(DebugSettingsOverlayTest, TapsInTheTopCornersActAsBAndA)
{
    m_pOverlay->Open();
    // A tap within 60 pixels of the top-left corner acts as B. A tap within 60 of the top-right
    // corner, from x = 260 on the 320-wide screen, acts as A. One pixel further out, a tap is not
    // used, whether at the list or in a group.
    struct Step {
        char const* what;
        std::uint16_t x;
        std::uint16_t y;
        bool used;
        char const* group;
    } const steps[] = {
        {"top-left at the list", 60, 60, false, "Root"},
        {"beside the top-right corner", 259, 0, false, "Root"},
        {"below the top-right corner", 300, 61, false, "Root"},
        {"top-right at the list", 260, 60, true, "1.Global"},
        {"top-right in a group", 319, 0, false, "1.Global"},
        {"beside the top-left corner", 61, 0, false, "1.Global"},
        {"below the top-left corner", 0, 61, false, "1.Global"},
        {"top-left in a group", 60, 60, true, "Root"},
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.used, Tap(s.x, s.y));
        EXPECT_EQ(s.group, m_pOverlay->GetGroup());
    }
}

}  // namespace
