/*
 * Tests the main menu scene through ScreenTest. Each test enters the title and makes the main menu
 * current, then presses buttons, taps or runs frames. It checks the sounds played, the selection,
 * input lock, the reasons the scene ended with and the next scene reached. On a new record the
 * menu walks through its buttons with input locked. With the menu's scene count set, it plays the
 * walk-through unlocked, and it plays none when rebuilt in the same run. The last tests build
 * downloaded mod packages in the device folder and check the mod switches, music and skin.
 */
#include "game/menus/MainMenu.h"

#include "game/shell/GameSaveGame.h"

#include "framework/app/BadgeManager.h"
#include "framework/app/Button.h"
#include "tests/game/menus/ScreenFixture.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <string>
#include <vector>

namespace {

using namespace menutest;
using Names = std::vector<std::string>;

// Layout points of "M1_Background" in the sample package.
const int kStoryX = 120;
const int kMicroModX = 240;
const int kBadgeX = 360;
// The three buttons share this y; ChoiceCase carries the x to tap.
const int kButtonsY = 170;

class MainMenuTest : public ScreenTest {
protected:
    game::MainMenu* Menu() const { return View<game::MainMenu>(); }
    // The selected button's id each frame until the menu's script is done,
    // each change once.
    std::vector<std::int32_t> SelectionsUntilUnlocked()
    {
        // Adds an id only when it differs from the last one, so a selection held over many frames
        // appears once; the first entry is whatever was selected when the loop began.
        std::vector<std::int32_t> ids;
        RunUntil([&] {
            std::int32_t const id = Menu()->GetSelectedId();
            if (ids.empty() || ids.back() != id) {
                ids.push_back(id);
            }
            return !Menu()->IsInputLocked();
        });
        return ids;
    }
    void SetSceneCount(std::uint16_t count)
    {
        // Writes the menu's own scene count; tests set 1 or 3 so the menu counts as visited
        // before.
        game::GameSaveGame::s_pSaveGame->SetData_SceneCount(game::MainMenu::kSceneId, count);
    }
};

TEST_F(MainMenuTest, FirstVisitOfANewPlayerWalksThroughTheButtonsWithInputLocked)
{
    EnterTitle();
    MakeCurrent(game::MainMenu::kSceneId);
    ASSERT_NE(nullptr, Menu());
    EXPECT_TRUE(Menu()->IsInputLocked());
    EXPECT_TRUE(IsPlaying("GVNA002"));
    // Locked: B clicks nothing and cuts nothing short.
    Press(kB);
    EXPECT_EQ(Names({"GVNA002"}), PlayedNames());

    std::vector<std::int32_t> const selections = SelectionsUntilUnlocked();
    // From no selection to Story, badges and then mods, each with its own line following GVNA002.
    EXPECT_EQ(std::vector<std::int32_t>({-1, game::MainMenu::eStoryButton, game::MainMenu::eBadgeButton,
                                         game::MainMenu::eModsButton}),
              selections);
    EXPECT_EQ(Names({"GVNA002", "GVNA003", "GVNA004", "GVNA005"}), PlayedNames());
    // Deselected: the mods button is still the selection, shown "Active".
    EXPECT_STREQ("Active", Menu()->GetSelected()->GetState());
    EXPECT_FALSE(Menu()->IsInputLocked());
}

TEST_F(MainMenuTest, TheWalkThroughUnlocksOnlyAfterItsLastWait)
{
    EnterTitle();
    MakeCurrent(game::MainMenu::kSceneId);
    ASSERT_TRUE(RunUntil([] { return IsPlaying("GVNA005"); }));
    ASSERT_TRUE(RunUntil([] { return !IsPlaying("GVNA005"); }));
    // The 250-ms wait (five frames), the deselect step and the unlock step.
    int frames = 0;
    while (Menu()->IsInputLocked() && frames < 20) {
        Frame();
        ++frames;
    }
    // Five to nine frames covers the wait plus the two steps after it without fixing an exact
    // count.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 9);
}

// A later run (the main menu left before): the walk-through plays unlocked,
// and each of these inputs empties the menu's script, cutting it short.
struct CutCase {
    char const* what;
    std::uint32_t buttons;  // 0: a tap on the background
    std::vector<std::string> sounds;  // after "GVNA002"
    std::int32_t selected;
};

// gtest prints a failing case by its what through this function, not as the struct's bytes.
void PrintTo(CutCase const& c, std::ostream* out)
{
    *out << c.what;
}

class MainMenuCutTest : public MainMenuTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(MainMenuCutTest, ALaterRunPlaysTheWalkThroughUnlockedAndInputCutsItShort)
{
    CutCase const& c = GetParam();
    EnterTitle();
    SetSceneCount(3);
    MakeCurrent(game::MainMenu::kSceneId);
    EXPECT_FALSE(Menu()->IsInputLocked());
    if (c.buttons != 0) {
        Press(c.buttons);
    } else {
        // (400, 40) is off every button, which all lie at y 170.
        Tap(400, 40);
    }
    Names expected = {"GVNA002"};
    expected.insert(expected.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(expected, PlayedNames());
    // Stopped rather than finished: the input cut the opening line short.
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, StateOf("GVNA002"));
    EXPECT_EQ(c.selected, Menu()->GetSelectedId());
    // Sixty more frames show that the emptied script queues nothing more.
    Frames(60);
    EXPECT_EQ(expected, PlayedNames()) << "the walk-through must not go on";
    EXPECT_EQ(game::MainMenu::kSceneId, SceneId());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MainMenuCutTest,
    ::testing::Values(CutCase{"B", kB, {"h_OROM_DefaultClickSfx_6"}, -1},
                      CutCase{"hint", kHint, {"h_OROM_DefaultClickSfx_6"}, -1},
                      CutCase{"up", kUp, {"h_OROM_MenuSelectSfx_6"}, game::MainMenu::eStoryButton},
                      CutCase{"down", kDown, {"h_OROM_MenuSelectSfx_6"}, game::MainMenu::eStoryButton},
                      CutCase{"tap", 0, {"h_OROM_DefaultClickSfx_6", "GVNA006"}, game::MainMenu::eStoryButton}),
    [](::testing::TestParamInfo<CutCase> const& info) { return std::string(info.param.what); });

TEST_F(MainMenuTest, BuiltAgainInTheRunPlaysNoWalkThrough)
{
    EnterTitle();
    MakeCurrent(game::MainMenu::kSceneId);
    // The second MakeCurrent rebuilds the menu in the same run, and that build plays no
    // walk-through even on a new record.
    MakeCurrent(game::MainMenu::kSceneId);
    Frames(40);
    EXPECT_EQ(Names({}), PlayedNames());
    EXPECT_FALSE(Menu()->IsInputLocked());
}

TEST_F(MainMenuTest, NewBadgesAreAnnouncedAfterTheWalkThrough)
{
    // The count of earned badges is taken with the first scene; a badge
    // earned after the campus was left for the main menu is news there.
    EnterTitle();
    SetSceneCount(1);
    // The badge is awarded while scene 64 is current, then B leaves that scene for the main menu.
    MakeCurrent(64);
    kafw::BadgeManager::sm_pInstance->AwardBadge(2);
    Press(kB);
    ASSERT_TRUE(RunUntil([this] { return SceneId() == game::MainMenu::kSceneId && Menu() != nullptr; }));
    ClearPlays();
    ASSERT_TRUE(RunUntil([] { return IsPlaying("h_OROM_AchievementNtfctnSfx_6"); }));
    Names const names = PlayedNames();
    EXPECT_EQ(Names({"GVNA003", "GVNA004", "GVNA005", "h_OROM_AchievementNtfctnSfx_6"}),
              Names(names.end() - std::min<std::size_t>(4, names.size()), names.end()));
    EXPECT_EQ(game::MainMenu::eBadgeButton, Menu()->GetSelectedId());
    ASSERT_TRUE(RunUntil([] { return !IsPlaying("h_OROM_AchievementNtfctnSfx_6"); }));
    Frames(2);
    EXPECT_STREQ("Select", Menu()->GetSelected()->GetState()) << "a prompt keeps the state";

    // Back in the same run with no badge in between: nothing announced.
    MakeCurrent(game::MainMenu::kSceneId);
    Frames(60);
    EXPECT_EQ(Names({}), PlayedNames());
}

class MainMenuChoiceTest : public MainMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MainMenuChoiceTest, ATapPlaysTheButtonsVoiceOverThenEndsTheSceneTowardsItsScreen)
{
    ChoiceCase const& c = GetParam();
    EnterTitle();
    MakeCurrent(game::MainMenu::kSceneId);
    MakeCurrent(game::MainMenu::kSceneId);  // built again: no walk-through
    // The walk-through is gone, so the tap is taken at once and locks input while the button reads
    // Activate.
    Tap(c.x, kButtonsY);
    EXPECT_TRUE(Menu()->IsInputLocked());
    EXPECT_STREQ("Activate", Menu()->GetSelected()->GetState());
    ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }));
    EXPECT_EQ(Names({"h_OROM_MenuSelectSfx_6", c.voiceOver}), PlayedNames());
    EXPECT_EQ(PlatformControl::AudioPlayState::Finished, Plays().back().state) << "the voice-over ends first";
    EXPECT_EQ(std::vector<std::uint32_t>({2}), Reasons());
    // Each button leads to its own scene id, given by the case.
    EXPECT_TRUE(RunUntil([this, c] { return SceneId() == c.next; }));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuChoiceTest,
                         ::testing::Values(ChoiceCase{"Story", kStoryX, "GVNA007", 44},
                                           ChoiceCase{"mods", kMicroModX, "GVNA009", 61},
                                           ChoiceCase{"badges", kBadgeX, "GVNA008", 60}),
                         ChoiceName);

TEST_F(MainMenuTest, ADirectionOrAButtonActivatesTheSelection)
{
    EnterTitle();
    SetSceneCount(1);
    MakeCurrent(game::MainMenu::kSceneId);
    Press(kUp);  // selects Story
    Press(kUp);  // slot 0: Story to mods
    EXPECT_EQ(game::MainMenu::eModsButton, Menu()->GetSelectedId());
    Press(kDown);  // back to Story
    Press(kDown);  // on to badges
    EXPECT_EQ(game::MainMenu::eBadgeButton, Menu()->GetSelectedId());
    // Frames and ClearPlays leave only the A press's own plays to compare.
    Frames(5);
    ClearPlays();
    Press(kA);
    ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }));
    EXPECT_EQ(Names({"h_OROM_MenuSelectSfx_6", "GVNA008"}), PlayedNames());
}

TEST_F(MainMenuTest, SidewaysAndShouldersOnlySelectStoryAndClick)
{
    EnterTitle();
    SetSceneCount(1);
    // Each pass rebuilds the menu, presses twice and expects three plays, of which the second and
    // third are the two clicks.
    for (std::uint32_t buttons : {kLeft, kRight, kLeftShoulder, kRightShoulder}) {
        SCOPED_TRACE(buttons);
        MakeCurrent(game::MainMenu::kSceneId);
        Press(buttons);
        EXPECT_EQ(game::MainMenu::eStoryButton, Menu()->GetSelectedId());
        Press(buttons);
        EXPECT_EQ(game::MainMenu::eStoryButton, Menu()->GetSelectedId()) << "never moves";
        Names const names = PlayedNames();
        ASSERT_EQ(3u, names.size());
        EXPECT_EQ("h_OROM_DefaultClickSfx_6", names[1]);
        EXPECT_EQ("h_OROM_DefaultClickSfx_6", names[2]);
    }
}

TEST_F(MainMenuTest, BOnlyClicksAndATapOnNothingHighlightsStory)
{
    EnterTitle();
    SetSceneCount(1);
    MakeCurrent(game::MainMenu::kSceneId);
    Press(kB);
    Frames(10);
    EXPECT_TRUE(Reasons().empty());
    EXPECT_EQ(game::MainMenu::kSceneId, SceneId());

    ClearPlays();
    // A tap on the background selects Story in state Select and plays GVNA006; once that line
    // ends, the state falls back to Active.
    Tap(400, 40);
    EXPECT_EQ(Names({"h_OROM_DefaultClickSfx_6", "GVNA006"}), PlayedNames());
    EXPECT_STREQ("Select", Menu()->GetSelected()->GetState());
    ASSERT_TRUE(RunUntil([] { return !IsPlaying("GVNA006"); }));
    Frames(2);
    EXPECT_EQ(game::MainMenu::eStoryButton, Menu()->GetSelectedId());
    EXPECT_STREQ("Active", Menu()->GetSelected()->GetState());
}

// A downloaded package whose key (characters 16 to 21 of its id) is the mod's.
void DownloadMods(testsupport::TempDeviceRoot const& device, std::vector<int> const& mods)
{
    std::vector<std::string> folders;
    for (int mod : mods) {
        std::string const folder = device.MakePath("Downloads/mod" + std::to_string(mod));
        char id[40];
        // Sixteen zeros, then %06d puts the mod number in characters 16 to 21: mod 3 gives 000003
        // there.
        std::snprintf(id, sizeof id, "0000000000000000%06dXX", mod);
        ASSERT_TRUE(testsupport::WritePackageFolder(folder, id, "Mod", true));
        folders.push_back(folder);
    }
    PlatformControl::SetDownloadedPackages(folders);
}


TEST_F(MainMenuTest, TheMusicModPlaysItsMusicWhileItsPackageIsThere)
{
    // With packages for mods 3 and 5 and every switch turned on, only indexes 2 and 4 stay on, the
    // mod number minus one, and the mod menu's music plays.
    DownloadMods(m_device, {3, 5});
    EnterTitle();
    SetSceneCount(1);
    for (int mod = 0; mod < 6; ++mod) {
        Record().SetU8(game::GameSaveGameData::kModSwitchedOn + mod, 1);
    }
    MakeCurrent(game::MainMenu::kSceneId);
    EXPECT_EQ(Names({"MUS_Gorvath_ModMenu"}), MusicNames());
    std::vector<int> switches;
    for (int mod = 0; mod < 6; ++mod) {
        switches.push_back(Record().U8(game::GameSaveGameData::kModSwitchedOn + mod));
    }
    EXPECT_EQ(std::vector<int>({0, 0, 1, 0, 1, 0}), switches);
}

TEST_F(MainMenuTest, AModWhosePackageIsGoneIsSwitchedOff)
{
    DownloadMods(m_device, {2});
    EnterTitle();
    SetSceneCount(1);
    Record().SetU8(game::GameSaveGameData::kModSwitchedOn + 2, 1);
    MakeCurrent(game::MainMenu::kSceneId);
    EXPECT_EQ(0, Record().U8(game::GameSaveGameData::kModSwitchedOn + 2));
    // With no music mod switched on, the menu's usual music plays.
    EXPECT_EQ(Names({"MUS_Gorvath_MenuMX"}), MusicNames());
}

TEST_F(MainMenuTest, TheSkinModHoldsTheBackgroundsSkin)
{
    DownloadMods(m_device, {2});
    EnterTitle();
    SetSceneCount(1);
    std::vector<std::vector<std::uint8_t>> frames;
    // Turns the skin switch off, on and off again, rebuilding the menu each time and keeping its
    // first frame.
    for (std::uint8_t skin : {0, 1, 0}) {
        Record().SetU8(game::GameSaveGameData::kModSwitchedOn + 1, skin);
        MakeCurrent(game::MainMenu::kSceneId);
        Frame();
        frames.push_back(LastFrame());
        ASSERT_FALSE(frames.back().empty());
    }
    EXPECT_NE(frames[0], frames[1]) << "\"Skin0\" shows in place of \"Idle\"";
    EXPECT_EQ(frames[0], frames[2]);
}

}  // namespace
