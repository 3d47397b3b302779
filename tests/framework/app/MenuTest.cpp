/*
 * Checks Menu's selection, touch, button and pause behaviour by driving a TestMenu one frame at a
 * time. TestMenu wraps each virtual slot so the test can read back, in order, which of Select,
 * Deselect, Trigger, Activate, Untrigger, Invalid, Back and Navigate ran. TakeJournal empties that
 * record between phases. MenuTest writes a six-look button animation and a red full-screen
 * background, and MakeMenu builds three buttons in a row. Input goes through FrameInput, which
 * calls the menu's HandleInput and Update(50), so each step advances animations by 50 ms.
 */
#include "framework/app/Menu.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/WaitSeqItem.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/FrameInput.h"
#include "tests/framework/app/SceneFixture.h"
#include "tests/support/AnimFolderTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ka::Fixed;
using kafw::Button;
using kafw::Menu;
using namespace apptest;


// A menu whose buttons the test makes; it journals the operations that
// HandleInput and Navigate call through their slots.
class TestMenu : public Menu {
public:
    // Every TestMenu is attached to the ScreenManager's screen at construction, so tests need no
    // separate step before drawing or sending input.
    TestMenu(char const* animDataName, char const* backgroundName) : Menu(animDataName, backgroundName)
    {
        SetScreen(ka::ScreenManager::Get());
    }
    // Deletes the test's buttons in the destructor body, so they are gone before the Menu base
    // destructor runs.
    ~TestMenu() override { m_Buttons.clear(); }

    // An enabled button at (x, y), registered with every link to itself
    // unless the test links it.
    Button* Make(ka::TileAnimData* data, int x, int y, bool selfLinked = true)
    {
        // The test owns each button through m_Buttons; it sits at z 5 in the menu's own animation
        // engine.
        m_Buttons.emplace_back(new Button(data, m_animEngine, ka::Vector3(Fixed(x), Fixed(y), Fixed(5))));
        Button* const button = m_Buttons.back().get();
        // With selfLinked, every direction leads back to the button itself. Unlinked buttons are
        // not registered at all until the test calls AddButton, and only a button's first links
        // are kept.
        if (selfLinked) {
            AddButton(button, button, button, button, button, button, button);
        }
        // Enabled only after registration; tests that need a disabled button call Disable
        // themselves.
        button->Enable();
        return button;
    }

    // Each override records its name and then defers to Menu, so behaviour is unchanged. Calls
    // that Menu makes to its own virtuals, such as Select calling Deselect, also land in the
    // journal.
    void Select(Button* button) override
    {
        m_Journal.push_back("Select");
        Menu::Select(button);
    }
    void Deselect() override
    {
        m_Journal.push_back("Deselect");
        Menu::Deselect();
    }
    void Trigger() override
    {
        m_Journal.push_back("Trigger");
        Menu::Trigger();
    }
    void Untrigger() override
    {
        m_Journal.push_back("Untrigger");
        Menu::Untrigger();
    }
    void Activate() override
    {
        m_Journal.push_back("Activate");
        Menu::Activate();
    }
    void Invalid(Button* button) override
    {
        m_Journal.push_back("Invalid");
        Menu::Invalid(button);
    }
    void Back() override
    {
        m_Journal.push_back("Back");
        Menu::Back();
    }
    // Records the direction as its number, so eMenuRight appears as "Navigate 3"; the tests
    // compare these strings.
    Button* Navigate(kafw::eMenuDirection direction) override
    {
        m_Journal.push_back("Navigate " + std::to_string(direction));
        return Menu::Navigate(direction);
    }

    // Expose Menu's protected engine, background, own animation data and sequencer to the tests.
    ka::AnimationEngine& Engine() { return m_animEngine; }
    ka::TileAnimation* Background() const { return m_pBackground.get(); }
    ka::TileAnimData* OwnData() const { return m_pAnimData.get(); }
    kafw::Sequencer& Script() { return m_sequencer; }

    // Filled by Make in creation order and cleared in the destructor.
    std::vector<std::unique_ptr<Button>> m_Buttons;
    // Appended to by every override; TakeJournal swaps it out so each phase starts empty.
    std::vector<std::string> m_Journal;
};

// Buttons are 40 x 20 from their origin, bounds and hot spot alike, except
// that "Select" has a hot spot 10 pixels larger all round than its bounds.
testsupport::AnimRect const kHotspot = {0, 0, 40, 20};
// A point in this 10-pixel margin but outside the button's bounds is found only when some
// animation's bounds also hold it, as the FindButton test checks.
testsupport::AnimRect const kSelectHotspot = {-10, -10, 50, 30};

class MenuTest : public apptest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        std::vector<testsupport::AnimSequence> looks;
        // The looks a Button switches among, three frames each; the tests read them back through
        // GetState, and a disabled button shows "Inactive".
        for (char const* name : {"Inactive", "Active", "Select", "Trigger", "Activate", "Prompt"}) {
            testsupport::AnimSequence look = animfolder::Sequence(name, 3);
            // Only the Select look gets the enlarged hot spot.
            animfolder::AddRect(look, "Hotspot0", std::string(name) == "Select" ? kSelectHotspot : kHotspot);
            apptest::AddBounds(look, kHotspot);
            look.points.push_back({ka::HashString("Origin"), {{0, 0}, {0, 0}, {0, 0}}});
            looks.push_back(look);
        }
        WriteAnim("MenuButton", animfolder::Description(looks));
        // A red background over the whole screen.
        testsupport::AnimSequence idle = apptest::SolidSequence("Idle", 2, 40, 30, 255, 0, 0);
        // Bounds covering the 320 x 240 screen; FindButton relies on these to accept points that
        // only a hot spot reaches.
        apptest::AddBounds(idle, {0, 0, 320, 240});
        WriteAnim("MenuBackground", apptest::SolidDescription({idle}));
        // Loaded once per test and shared by every button. The ASSERT stops the test before any
        // button is built from data that failed to load.
        m_pButtonData.reset(new ka::TileAnimData("MenuButton", false, false));
        ASSERT_TRUE(m_pButtonData->IsLoaded());
    }
    void TearDown() override
    {
        // The menu, and with it the buttons made from m_pButtonData, goes first; the fixture tears
        // down last.
        m_pMenu.reset();
        m_pButtonData.reset();
        SceneFixture::TearDown();
    }

    // A menu of three buttons in a row at (20, 20), (100, 20) and (180, 20).
    void MakeMenu(char const* background = nullptr)
    {
        // No animation name, so OwnData stays null and the buttons take their data from the
        // fixture.
        m_pMenu.reset(new TestMenu(nullptr, background));
        for (int i = 0; i < 3; ++i) {
            // Worked: i = 1 gives x = 100, so its 40 x 20 bounds cover x 100..140 and y 20..40,
            // and a touch at (110, 30) lands on it.
            m_button[i] = m_pMenu->Make(m_pButtonData.get(), 20 + 80 * i, 20);
        }
    }
    // Hands back everything journalled since the last call and leaves the menu's journal empty.
    std::vector<std::string> TakeJournal()
    {
        std::vector<std::string> journal;
        journal.swap(m_pMenu->m_Journal);
        return journal;
    }

    // Each FrameInput step returns what the menu's HandleInput returns, that is, whether the menu
    // took the frame, and it advances the menu 50 ms. The lambdas read m_pMenu at call time, so
    // tests may swap the menu between cases.
    apptest::FrameInput m_input{[this] { return m_pMenu->HandleInput(); }, [this] { m_pMenu->Update(50); }};
    std::unique_ptr<ka::TileAnimData> m_pButtonData;
    std::unique_ptr<TestMenu> m_pMenu;
    // Filled by MakeMenu; null until then.
    Button* m_button[3] = {};
};

TEST_F(MenuTest, ANewMenuHasNothingSelectedAndItsBackgroundPlaysIdleAtDepth900)
{
    MakeMenu("MenuBackground");
    EXPECT_EQ(ka::HashString("Menu"), m_pMenu->GetTypeInfo()->m_uHash);
    EXPECT_EQ(&ka::Window::typeInfo, m_pMenu->GetTypeInfo()->m_pParent);
    EXPECT_EQ(nullptr, m_pMenu->GetSelected());
    EXPECT_EQ(-1, m_pMenu->GetSelectedId());
    EXPECT_FALSE(m_pMenu->IsInputLocked());
    EXPECT_FALSE(m_pMenu->IsPaused());
    EXPECT_TRUE(m_pMenu->GetVisible());

    ka::TileAnimation* const background = m_pMenu->Background();
    ASSERT_NE(nullptr, background);
    EXPECT_TRUE(m_pMenu->Engine().HasAnimation(background));
    EXPECT_EQ(Fixed(900), background->GetDepth());
    EXPECT_EQ(Fixed(0), background->GetPosition().x);
    EXPECT_EQ(ka::HashString("Idle"), background->m_uCurrentSequenceHash);
    EXPECT_EQ(nullptr, m_pMenu->OwnData());

    m_pMenu->Select(m_button[1]);
    EXPECT_EQ(0, m_pMenu->GetSelectedId());
    // GetSelectedId follows the selected button's m_iId live: 0 at first, 7 once the field
    // changes, and -1 with no selection.
    m_button[1]->m_iId = 7;
    EXPECT_EQ(7, m_pMenu->GetSelectedId());

    // Given an animation name and no background, a menu loads its own data and adds nothing to its
    // engine.
    TestMenu bare("MenuButton", nullptr);
    EXPECT_EQ(nullptr, bare.Background());
    EXPECT_TRUE(bare.Engine().GetAnimations().empty());
    ASSERT_NE(nullptr, bare.OwnData());
    EXPECT_TRUE(bare.OwnData()->IsLoaded());
}

TEST_F(MenuTest, ATapOnAnEnabledButtonSelectsTriggersAndActivatesItInOneFrame)
{
    MakeMenu();
    // A press at (110, 30) falls inside button 1. One Step both selects and activates it, and
    // Select's own Deselect shows between them in the journal.
    PlatformControl::InjectTouch(100, 110, 30);
    EXPECT_TRUE(m_input.Step());
    EXPECT_EQ(m_button[1], m_pMenu->GetSelected());
    EXPECT_STREQ("Activate", m_button[1]->GetState());
    EXPECT_EQ((std::vector<std::string>{"Select", "Deselect", "Trigger", "Activate"}), TakeJournal());

    // Held on the same button: nothing more; released: back to "Active".
    EXPECT_TRUE(m_input.Step());
    EXPECT_TRUE(TakeJournal().empty());
    // A first argument of 0 lifts the stylus, which untriggers without changing the selection.
    PlatformControl::InjectTouch(0, 110, 30);
    m_input.Step();
    EXPECT_EQ((std::vector<std::string>{"Untrigger"}), TakeJournal());
    EXPECT_STREQ("Active", m_button[1]->GetState());
    EXPECT_EQ(m_button[1], m_pMenu->GetSelected());
}

TEST_F(MenuTest, ATapOnADisabledButtonIsInvalidAndTriggersItOnlyWhenItIsTheSelection)
{
    MakeMenu();
    m_pMenu->Select(m_button[0]);
    m_button[1]->Disable();
    // Drops the Select and Deselect journalled while setting up.
    TakeJournal();

    // The stylus is also held over another button than the selection, which
    // deselects it, and its release untriggers it: the selection stays.
    m_input.Tap(110, 30);
    EXPECT_EQ((std::vector<std::string>{"Invalid", "Deselect", "Untrigger"}), TakeJournal());
    EXPECT_EQ(m_button[0], m_pMenu->GetSelected());
    EXPECT_STREQ("Active", m_button[0]->GetState());
    EXPECT_STREQ("Inactive", m_button[1]->GetState());

    m_pMenu->Select(m_button[1]);  // a disabled button can be selected
    TakeJournal();
    // Pressing a selected disabled button is still Invalid, yet it goes on to Trigger and
    // Activate.
    PlatformControl::InjectTouch(100, 110, 30);
    m_input.Step();
    EXPECT_EQ((std::vector<std::string>{"Invalid", "Trigger", "Activate"}), TakeJournal());
    EXPECT_STREQ("Activate", m_button[1]->GetState());
}

TEST_F(MenuTest, BOrHomeGoBackWithOrWithoutASelectionAndLockTheMenu)
{
    struct {
        char const* name;
        std::uint32_t buttons;
        bool selected;
    } const cases[] = {
        {"B", kB, true},
        {"home", kHome, true},
        {"B without a selection", kB, false},
        {"home with A and up", kHome | kA | kUp, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMenu();
        // The fixture's manager outlives each menu, so its recorded reasons are cleared per case.
        m_pManager->m_reasons.clear();
        if (c.selected) {
            m_pMenu->Select(m_button[2]);
        }
        TakeJournal();
        // Every case, selection or not, calls Back once and records exit reason 5. With home, A
        // and up held too, only Back runs.
        EXPECT_TRUE(m_input.Press(c.buttons));
        EXPECT_EQ((std::vector<std::string>{"Back"}), TakeJournal());
        EXPECT_EQ((std::vector<std::uint32_t>{5}), Reasons());
        EXPECT_TRUE(m_pMenu->IsInputLocked());
        EXPECT_FALSE(m_input.Press(kB)) << "a locked menu takes no input";
        EXPECT_EQ(1u, Reasons().size());
    }
}

TEST_F(MenuTest, ButtonsMoveTheSelectionAlongTheirLinksAndAActivates)
{
    // The centre button links to a different button in each direction.
    struct {
        char const* name;
        std::uint32_t buttons;
        int selectedAfter;  // 0 the centre, 1 to 6 its links in direction order
        std::vector<std::string> journal;
    } const cases[] = {
        {"up", kUp, 1, {"Navigate 0"}},
        {"down", kDown, 2, {"Navigate 1"}},
        {"left", kLeft, 3, {"Navigate 2"}},
        {"right", kRight, 4, {"Navigate 3"}},
        {"left shoulder", kLeftShoulder, 5, {"Navigate 4"}},
        {"right shoulder", kRightShoulder, 6, {"Navigate 5"}},
        {"up and down together", kUp | kDown, 1, {"Navigate 0"}},
        {"left and right shoulder together", kLeftShoulder | kRightShoulder, 6, {"Navigate 5"}},
        {"right and A together", kRight | kA, 4, {"Navigate 3"}},
        {"A", kA, 0, {"Trigger", "Activate"}},
        {"hint", 0x200, 0, {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        m_pMenu.reset(new TestMenu(nullptr, nullptr));
        Button* button[7];
        for (int i = 0; i < 7; ++i) {
            // Button 0 is left unlinked, and buttons 1 to 6 each link to themselves. They sit at x
            // = 20 + 40 i along y = 150.
            button[i] = m_pMenu->Make(m_pButtonData.get(), 20 + 40 * i, 150, i != 0);
        }
        // Links button 0 up, down, left, right, left shoulder and right shoulder to buttons 1 to
        // 6, matching Navigate's direction numbers 0 to 5.
        m_pMenu->AddButton(button[0], button[1], button[2], button[3], button[4], button[5], button[6]);
        m_pMenu->Select(button[0]);
        TakeJournal();

        // Held together, only one direction is taken: up beats down, and the right shoulder beats
        // the left. A direction beats A, which then neither triggers nor activates. The hint bit
        // is taken but does nothing.
        EXPECT_TRUE(m_input.Press(c.buttons));
        std::vector<std::string> journal = TakeJournal();
        // Navigate selects the button it lands on, so only its first entry is compared.
        if (!journal.empty() && journal[0].compare(0, 8, "Navigate") == 0) {
            journal.resize(1);  // Navigate's own Select and Deselect follow
        }
        EXPECT_EQ(c.journal, journal);
        EXPECT_EQ(button[c.selectedAfter], m_pMenu->GetSelected());
    }
}

TEST_F(MenuTest, WithoutASelectionTheDirectionsAndADoNothing)
{
    MakeMenu();
    // With nothing selected, each of these, including no key at all, is refused and nothing is
    // journalled.
    for (std::uint32_t buttons : std::vector<std::uint32_t>{0u, kUp, kDown, kLeft, kRight, kLeftShoulder, kRightShoulder, kA}) {
        SCOPED_TRACE(buttons);
        EXPECT_FALSE(m_input.Press(buttons));
    }
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(nullptr, m_pMenu->Navigate(kafw::eMenuRight)) << "nothing to start from";
    EXPECT_EQ((std::vector<std::string>{"Navigate 3"}), TakeJournal());

    m_pMenu->Select(m_button[0]);
    EXPECT_TRUE(m_input.Press(0)) << "a menu with a selection takes the frame";
}

TEST_F(MenuTest, NavigateSkipsDisabledButtonsAndComesBackAfterOneLinkPerButton)
{
    // Links to the right: each case names the buttons' right neighbours
    // (-1 a null link) and which are disabled; the walk starts at button 0.
    struct {
        char const* name;
        int right[3];
        bool disabled[3];
        int selectedAfter;
    } const cases[] = {
        {"next enabled", {1, 2, 0}, {false, false, false}, 1},
        {"past a disabled one", {1, 2, 0}, {false, true, false}, 2},
        {"all others disabled", {1, 2, 0}, {false, true, true}, 0},
        {"to itself", {0, 2, 0}, {false, false, false}, 0},
        {"a pair, the other disabled", {1, 0, 2}, {false, true, false}, 0},
        {"a null link", {1, -1, 0}, {false, true, false}, 0},
        {"a cycle among disabled ones", {1, 2, 1}, {false, true, true}, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        m_pMenu.reset(new TestMenu(nullptr, nullptr));
        Button* button[3];
        for (int i = 0; i < 3; ++i) {
            // Registered only below, with the right links each case names.
            button[i] = m_pMenu->Make(m_pButtonData.get(), 20 + 80 * i, 20, false);
        }
        for (int i = 0; i < 3; ++i) {
            Button* const right = c.right[i] < 0 ? nullptr : button[c.right[i]];
            // Only the right link, the fifth argument, varies; every other link points back at the
            // button.
            m_pMenu->AddButton(button[i], button[i], button[i], button[i], right, button[i], button[i]);
            if (c.disabled[i]) {
                button[i]->Disable();
            }
        }
        m_pMenu->Select(button[0]);
        m_input.Step();  // the "Select" look moves on a frame (83 ms)
        m_input.Step();
        // The look must have moved off frame 0 so that the later frame-0 check proves Navigate
        // restarted it.
        ASSERT_NE(0u, button[0]->GetAnimation()->GetCurrentFrame());
        TakeJournal();

        // Worked, "a cycle among disabled ones": from 0 the walk goes to 1, then to 2, then back
        // to 1, all disabled. After three links, one per button, it returns to button 0. With
        // "past a disabled one" it passes 1 and stops at enabled 2.
        EXPECT_EQ(button[c.selectedAfter], m_pMenu->Navigate(kafw::eMenuRight));
        EXPECT_EQ(button[c.selectedAfter], m_pMenu->GetSelected());
        EXPECT_STREQ("Select", button[c.selectedAfter]->GetState());
        EXPECT_EQ(0u, button[c.selectedAfter]->GetAnimation()->GetCurrentFrame()) << "its look restarts";
        std::vector<std::string> const journal = TakeJournal();
        // Navigate reselects even when it ends where it started, so Select and its Deselect always
        // follow.
        EXPECT_EQ((std::vector<std::string>{"Navigate 3", "Select", "Deselect"}), journal);
        // The old selection returns to Active only when another button took over.
        if (c.selectedAfter != 0) {
            EXPECT_STREQ("Active", button[0]->GetState());
        }
    }
}

TEST_F(MenuTest, ADragOverAnotherButtonSelectsItOnlyWhenItIsTriggered)
{
    MakeMenu();
    // (30, 30) lies inside button 0 at x 20..60, so this press selects it.
    PlatformControl::InjectTouch(100, 30, 30);
    m_input.Step();
    ASSERT_EQ(m_button[0], m_pMenu->GetSelected());
    TakeJournal();

    // Dragging onto button 1, which is not in its Trigger state, only deselects.
    PlatformControl::InjectTouch(100, 110, 30);
    m_input.Step();
    EXPECT_EQ((std::vector<std::string>{"Deselect"}), TakeJournal());
    EXPECT_EQ(m_button[0], m_pMenu->GetSelected()) << "deselected but still the selection";
    EXPECT_STREQ("Active", m_button[0]->GetState());

    // Forcing Trigger on button 2 lets the drag onto it at (190, 30) take the selection.
    m_button[2]->SetState("Trigger");
    PlatformControl::InjectTouch(100, 190, 30);
    m_input.Step();
    EXPECT_EQ(m_button[2], m_pMenu->GetSelected());
    EXPECT_STREQ("Select", m_button[2]->GetState());

    PlatformControl::InjectTouch(100, 300, 200);  // off every button: nothing
    m_input.Step();
    EXPECT_EQ(m_button[2], m_pMenu->GetSelected());
    EXPECT_STREQ("Select", m_button[2]->GetState());
}

TEST_F(MenuTest, FindButtonNeedsAnAnimationsBoundsAndSkipsHiddenAndLockedButtons)
{
    MakeMenu();
    m_pMenu->Select(m_button[0]);  // its hot spot now reaches 10 pixels past its bounds
    // Worked: button 0 spans x 20..60 and y 20..40, and with the Select hot spot it reaches x
    // 10..70 and y 10..50. (12, 12) is in the hot spot but outside the bounds, so it counts only
    // when another animation's bounds also hold it.
    ka::Vector2 const inBounds(Fixed(30), Fixed(30));
    ka::Vector2 const outsideBounds(Fixed(12), Fixed(12));
    EXPECT_EQ(m_button[0], m_pMenu->FindButton(inBounds));
    EXPECT_EQ(nullptr, m_pMenu->FindButton(outsideBounds)) << "no animation's bounds hold the point";

    TestMenu withBackground(nullptr, "MenuBackground");
    Button* const button = withBackground.Make(m_pButtonData.get(), 20, 20);
    withBackground.Select(button);
    EXPECT_EQ(button, withBackground.FindButton(outsideBounds)) << "the background's bounds hold it";
    // (200, 200) lies outside the hot spot of the button at (20, 20), so the background's bounds
    // alone do not find it.
    EXPECT_EQ(nullptr, withBackground.FindButton(ka::Vector2(Fixed(200), Fixed(200))));

    // Hidden and locked buttons are skipped even when the point is inside them.
    m_button[0]->SetVisible(false);
    EXPECT_EQ(nullptr, m_pMenu->FindButton(inBounds));
    m_button[0]->SetVisible(true);
    m_button[0]->SetLocked(true);
    EXPECT_EQ(nullptr, m_pMenu->FindButton(inBounds));
}

TEST_F(MenuTest, APausedMenuStandsStillTakesNoInputAndStillDraws)
{
    MakeMenu("MenuBackground");
    m_pMenu->Select(m_button[0]);
    // A 50 ms wait on the menu's sequencer shows whether Update runs the script.
    m_pMenu->Script().AppendItem(new kafw::WaitSeqItem(50, 0));
    // Pausing also locks input.
    m_pMenu->Pause();
    TakeJournal();
    EXPECT_TRUE(m_pMenu->IsPaused());
    EXPECT_TRUE(m_pMenu->IsInputLocked());

    // While paused, the menu refuses presses and taps, and neither the Select look nor the script
    // advances.
    EXPECT_FALSE(m_input.Press(kA));
    EXPECT_FALSE(m_input.Tap(30, 30));
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(0u, m_button[0]->GetAnimation()->GetCurrentFrame());
    EXPECT_FALSE(m_pMenu->Script().IsEmpty());

    // Drawing still works: the red background shows at (160, 200), below the buttons at y 20..40.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ApplyScreenProjection();
    m_pMenu->Draw();
    testsupport::Rgba const pixel = ReadPixel(160, 200);
    EXPECT_EQ(255, pixel.r);
    EXPECT_EQ(0, pixel.g);

    // Resume unlocks input that was locked before the pause too.
    m_pMenu->Resume();
    m_pMenu->LockInput();
    m_pMenu->Pause();
    m_pMenu->Resume();
    EXPECT_FALSE(m_pMenu->IsInputLocked());
    // Two 50 ms steps pass the 83 ms frame of the Select look and finish the 50 ms wait.
    m_input.Step();
    m_input.Step();
    EXPECT_NE(0u, m_button[0]->GetAnimation()->GetCurrentFrame());
    EXPECT_TRUE(m_pMenu->Script().IsEmpty());
}

TEST_F(MenuTest, AddingAButtonTwiceKeepsItsFirstLinks)
{
    MakeMenu();
    Button* const extra = m_pMenu->Make(m_pButtonData.get(), 20, 100, false);
    // The first registration links right to button 1. The second, pointing to button 2, is
    // ignored.
    m_pMenu->AddButton(extra, extra, extra, extra, m_button[1], extra, extra);
    m_pMenu->AddButton(extra, extra, extra, extra, m_button[2], extra, extra);
    EXPECT_EQ(nullptr, m_pMenu->GetSelected()) << "adding selects nothing";
    m_pMenu->Select(extra);
    EXPECT_EQ(m_button[1], m_pMenu->Navigate(kafw::eMenuRight));
}

TEST_F(MenuTest, SelectingTheSelectionShowsActiveThenSelectAgain)
{
    MakeMenu();
    m_pMenu->Select(m_button[0]);
    m_input.Step();
    TakeJournal();
    // Reselecting the current selection still runs Deselect, then Select, which restarts the look
    // at frame 0.
    m_pMenu->Select(m_button[0]);
    EXPECT_EQ((std::vector<std::string>{"Select", "Deselect"}), TakeJournal());
    EXPECT_STREQ("Select", m_button[0]->GetState());
    EXPECT_EQ(0u, m_button[0]->GetAnimation()->GetCurrentFrame());

    // Selecting null clears the selection and leaves the old button Active.
    m_pMenu->Select(nullptr);
    EXPECT_EQ(-1, m_pMenu->GetSelectedId());
    EXPECT_STREQ("Active", m_button[0]->GetState());
}

}  // namespace
