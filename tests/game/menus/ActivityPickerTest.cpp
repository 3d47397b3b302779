/*
 * Tests the activity picker scene through the screen fixture. Each test enters the title, makes
 * the picker the current scene, and drives it with presses and taps. It then checks the input
 * lock, the selected button id, the sounds played, the reasons reported and the scene that
 * follows. The picker's tutorial flag in the save game decides whether its introduction runs on
 * opening, so most tests set it first. Unlocking depends on the "Unlock All Games" setting and on
 * the save game's counts for scenes 41 and 42, and a parameterised suite covers those rules.
 */
#include "game/menus/ActivityPicker.h"

#include "game/shell/GameSaveGame.h"

#include "engine/core/Settings.h"
#include "framework/app/Button.h"
#include "tests/game/menus/ScreenFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace menutest;
using Names = std::vector<std::string>;
using Data = game::GameSaveGameData;

// Layout points of "M2_Background" and the hint icon in the sample package.
const int kA2X = 160;
const int kA3X = 320;
const int kButtonsY = 136;
const int kBackX = 40;
// The back button's point; a tap here leads back even while input is locked.
const int kBackY = 240;

// The introduction's lines in play order, as a first opening plays them to the end.
Names const kIntroduction = {"GVNA108", "GVNA109", "GVNA110"};

class ActivityPickerTest : public ScreenTest {
protected:
    // Only meaningful once MakeCurrent has opened the picker's scene.
    game::ActivityPicker* Picker() const { return View<game::ActivityPicker>(); }
    void SetTutorialPlayed(bool played)
    {
        // Writes straight into the shared save game. The first test shows that a first opening
        // sets this flag to true by itself.
        game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(game::ActivityPicker::kSceneId, played);
    }
    // A new run of the picker: its introduction behind it.
    void OpenAfterIntroduction()
    {
        // With the flag set, the first opening is run until its queue is quiet. The second opening
        // then gives the test a fresh run with nothing left over from the first.
        SetTutorialPlayed(true);
        MakeCurrent(game::ActivityPicker::kSceneId);
        ASSERT_TRUE(RunUntilQuiet());
        MakeCurrent(game::ActivityPicker::kSceneId);
    }
};

// On a first opening, input is locked and the flag is already recorded before any frame runs. B
// and a tap on activity 2 during the introduction report no reason. Input unlocks only after all
// three lines have played.
TEST_F(ActivityPickerTest, ANewPlayersIntroductionLocksInputAndIsRecorded)
{
    EnterTitle();
    MakeCurrent(game::ActivityPicker::kSceneId);
    EXPECT_TRUE(Picker()->IsInputLocked());
    EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_ActivityPlayedTutorial(game::ActivityPicker::kSceneId));
    Press(kB);
    Tap(kA2X, kButtonsY);
    EXPECT_TRUE(Reasons().empty());
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(kIntroduction, PlayedNames());
    EXPECT_FALSE(Picker()->IsInputLocked());

    // Once a run: no introduction on the next opening.
    MakeCurrent(game::ActivityPicker::kSceneId);
    // The flag set by the first opening keeps this second opening silent.
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(Names({}), PlayedNames());
}

// Even while locked, the back button stops the first introduction line at once. The back sound
// follows, then reason 5, then scene 64.
TEST_F(ActivityPickerTest, WhileLockedTheBackButtonStillLeads)
{
    EnterTitle();
    MakeCurrent(game::ActivityPicker::kSceneId);
    ASSERT_TRUE(Picker()->IsInputLocked());
    Tap(kBackX, kBackY);
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, StateOf("GVNA108"));
    ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }, 3));
    EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
    EXPECT_EQ(Names({"GVNA108", "h_OROM_BackSfx_6"}), PlayedNames());
    EXPECT_TRUE(RunUntil([this] { return SceneId() == 64; }));
}

// A recorded tutorial leaves input unlocked, though GVNA108 still starts. The hint key cuts it,
// plays the hint sound, and then starts GVNA108 again.
TEST_F(ActivityPickerTest, AKnownPlayerCanCutTheIntroductionShort)
{
    EnterTitle();
    SetTutorialPlayed(true);
    MakeCurrent(game::ActivityPicker::kSceneId);
    EXPECT_FALSE(Picker()->IsInputLocked());
    Press(kHint);
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(Names({"GVNA108", "h_OROM_HintButtonSfx_6", "GVNA108"}), PlayedNames());
}

// what names the case in test output; visits2 and visits3 go into the counts for scenes 41 and 42;
// enabled2 and enabled3 are the expected outcomes.
struct UnlockCase {
    char const* what;
    bool unlockAll;
    std::uint16_t visits2;
    std::uint16_t visits3;
    bool enabled2;
    bool enabled3;
};

// Lets gtest print a case by its name alone.
void PrintTo(UnlockCase const& c, std::ostream* out)
{
    *out << c.what;
}

class ActivityPickerUnlockTest : public ActivityPickerTest, public ::testing::WithParamInterface<UnlockCase> {};

// A tap on an enabled button chooses it; on a locked one it only silences.
TEST_P(ActivityPickerUnlockTest, ActivitiesOpenByTheSettingOrOncePlayed)
{
    UnlockCase const& c = GetParam();
    EnterTitle();
    ka::Settings::s_pSettings->SetBoolValue("Unlock All Games", c.unlockAll);
    // Without the setting, a nonzero count for scene 41 or 42 is what opens activity 2 or 3.
    // BothPlayed uses counts 2 and 1 to show that any nonzero value works.
    game::GameSaveGame::s_pSaveGame->SetData_SceneCount(41, c.visits2);
    game::GameSaveGame::s_pSaveGame->SetData_SceneCount(42, c.visits3);
    OpenAfterIntroduction();
    // The first direction press selects activity 2 only when it is open.
    Press(kDown);
    // -1 means nothing is selected: down finds no open activity to land on.
    EXPECT_EQ(c.enabled2 ? game::ActivityPicker::eActivity2Button : -1, Picker()->GetSelectedId());
    if (c.enabled2) {
        Press(kDown);  // on to activity 3, or past it while it is locked
        EXPECT_EQ(c.enabled3 ? game::ActivityPicker::eActivity3Button : game::ActivityPicker::eActivity2Button,
                  Picker()->GetSelectedId());
    }
    // The tap on activity 3 comes first, so the lock it may set carries into the next check. In
    // Activity2Played, the tap on 3 leaves input open and the tap on 2 locks it (false || true).
    // In UnlockAll, the tap on 3 already locks, so the check stays true.
    Tap(kA3X, kButtonsY);
    EXPECT_EQ(c.enabled3, Picker()->IsInputLocked());
    Tap(kA2X, kButtonsY);
    EXPECT_EQ(c.enabled2 || c.enabled3, Picker()->IsInputLocked());
}

INSTANTIATE_TEST_SUITE_P(Rules, ActivityPickerUnlockTest,
                         ::testing::Values(UnlockCase{"UnlockAll", true, 0, 0, true, true},
                                           UnlockCase{"Noneplayed", false, 0, 0, false, false},
                                           UnlockCase{"Activity2Played", false, 1, 0, true, false},
                                           UnlockCase{"BothPlayed", false, 2, 1, true, true}),
                         [](::testing::TestParamInfo<UnlockCase> const& info) { return std::string(info.param.what); });

// With the setting off and no counts set, activity 2 stays locked.
TEST_F(ActivityPickerTest, LockedButtonsFlashWithTheHintButStillRefuseTaps)
{
    EnterTitle();
    ka::Settings::s_pSettings->SetBoolValue("Unlock All Games", false);
    OpenAfterIntroduction();
    Press(kHint);
    // Hint icon 100 ms, then the hint sound to its end, then the line runs
    // on while the buttons flash.
    ASSERT_TRUE(RunUntil([] { return IsPlaying("GVNA108"); }));
    // The hint sound has already finished by the time GVNA108 is playing.
    EXPECT_EQ(PlatformControl::AudioPlayState::Finished, StateOf("h_OROM_HintButtonSfx_6"));
    kafw::Button* const button = Picker()->FindButton(ka::Vector2(ka::Fixed(kA2X), ka::Fixed(kButtonsY)));
    ASSERT_NE(nullptr, button);
    // looks records each change of activity 2's button state, starting from its current one.
    std::vector<std::string> looks = {button->GetState()};
    ASSERT_TRUE(RunUntil([&] {
        if (looks.back() != button->GetState()) {
            looks.push_back(button->GetState());
        }
        // The wait ends only once the line has stopped and seven looks are recorded: Inactive,
        // then three Prompt and Active pairs.
        return !IsPlaying("GVNA108") && looks.size() == 7;
    }));
    EXPECT_EQ(Names({"Inactive", "Prompt", "Active", "Prompt", "Active", "Prompt", "Active"}), looks);
    EXPECT_EQ(Names({"h_OROM_HintButtonSfx_6", "GVNA108"}), PlayedNames());
    // After the flash the button is still locked, so the tap neither locks input nor selects it.
    Tap(kA2X, kButtonsY);
    EXPECT_FALSE(Picker()->IsInputLocked());
    EXPECT_EQ(-1, Picker()->GetSelectedId());
}

// ChoiceCase comes from the fixture header; this test uses its x, voiceOver and next fields.
class ActivityPickerChoiceTest : public ActivityPickerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ActivityPickerChoiceTest, AnActivityStartsAfterTheSelectSoundAndItsVoiceOver)
{
    ChoiceCase const& c = GetParam();
    EnterTitle();
    OpenAfterIntroduction();
    // The tap locks input at once and leaves the button in its Trigger state.
    Tap(c.x, kButtonsY);
    EXPECT_TRUE(Picker()->IsInputLocked());
    EXPECT_STREQ("Trigger", Picker()->GetSelected()->GetState());
    ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }));
    // The select sound and then the activity's voice over must both finish before reason 2 is
    // reported.
    EXPECT_EQ(Names({"h_OROM_MenuSelectSfx_6", c.voiceOver}), PlayedNames());
    EXPECT_EQ(PlatformControl::AudioPlayState::Finished, StateOf("h_OROM_MenuSelectSfx_6"));
    EXPECT_EQ(PlatformControl::AudioPlayState::Finished, StateOf(c.voiceOver));
    EXPECT_EQ(std::vector<std::uint32_t>({2}), Reasons());
    EXPECT_TRUE(RunUntil([this, c] { return SceneId() == c.next; }));
    // Choosing either activity sets the byte at kAchievement + 3 to 1.
    EXPECT_EQ(1, Record().U8(Data::kAchievement + 3));
}

INSTANTIATE_TEST_SUITE_P(Activities, ActivityPickerChoiceTest,
                         ::testing::Values(ChoiceCase{"Activity2", kA2X, "GVNA111", 41},
                                           ChoiceCase{"Activity3", kA3X, "GVNA112", 42}),
                         ChoiceName);

TEST_F(ActivityPickerTest, HomeBAndTheBackButtonLeadToTheCampus)
{
    struct Case {
        char const* what;
        std::uint32_t buttons;  // 0: the back button tapped
        char const* sound;
        // Tapping the back button leaves it selected; the keys leave nothing selected (-1).
        std::int32_t selected;  // when the scene ends
    };
    Case const cases[] = {
        {"home", kHome, "h_OROM_HomeSfx_6", -1},
        {"B", kB, "h_OROM_BackSfx_6", -1},
        {"back button", 0, "h_OROM_BackSfx_6", game::ActivityPicker::eBackButton},
    };
    EnterTitle();
    // With the tutorial recorded, each opening has only the short GVNA108 to run out before
    // ClearPlays.
    SetTutorialPlayed(true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCurrent(game::ActivityPicker::kSceneId);
        ASSERT_TRUE(RunUntilQuiet());
        ClearPlays();
        if (c.buttons == 0) {
            Tap(kBackX, kBackY);
        } else {
            Press(c.buttons);
            // The second press must not give a second sound or a second reason.
            Press(c.buttons);  // once only
        }
        // Each way out must report reason 5 within four frames.
        ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }, 4));
        EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
        EXPECT_EQ(Names({c.sound}), PlayedNames());
        EXPECT_EQ(c.selected, Picker()->GetSelectedId());
        ASSERT_TRUE(RunUntil([this] { return SceneId() == 64; }));
        // Settles before the next case reopens the picker.
        Settle();
    }
}

TEST_F(ActivityPickerTest, ThePadAndShouldersClickInTheirCategories)
{
    EnterTitle();
    OpenAfterIntroduction();
    // The first right selects activity 2, each pad move plays the select sound, and the shoulder
    // gives the default click instead.
    Press(kRight);
    EXPECT_EQ(game::ActivityPicker::eActivity2Button, Picker()->GetSelectedId());
    Press(kRight);  // slot 3: to the back button
    EXPECT_EQ(game::ActivityPicker::eBackButton, Picker()->GetSelectedId());
    Press(kLeftShoulder);
    EXPECT_EQ(game::ActivityPicker::eActivity2Button, Picker()->GetSelectedId());
    // Frames(6) gives the three sounds time to be logged; none of these presses reports a reason.
    Frames(6);
    EXPECT_EQ(Names({"h_OROM_MenuSelectSfx_6", "h_OROM_MenuSelectSfx_6", "h_OROM_DefaultClickSfx_6"}), PlayedNames());
    EXPECT_TRUE(Reasons().empty());
}

}  // namespace
