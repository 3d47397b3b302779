/*
 * Tests the campus scene through the screen fixture. Opening plays an instruction queue that
 * highlights each destination in turn, and any news lines follow it. Taps, keys and the hint then
 * drive the selection, leaving, and the scene that comes next. The inputs varied are the save
 * record bytes for intro skipped, frat house news and creature maker news, the "Unlock All
 * Unlockables" setting, the screen size and capability 4. Campus::ResetRunFlags clears what the
 * scene keeps across openings in one run.
 */
#include "game/menus/Campus.h"

#include "engine/core/Settings.h"
#include "framework/app/Button.h"
#include "tests/game/menus/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace menutest;
using Names = std::vector<std::string>;
using Data = game::GameSaveGameData;

// Layout points of "M7_Background" and the hint icon in the sample package.
struct Point {
    int x;
    int y;
};
const Point kGrimbolt = {100, 110};
const Point kMonsterMaker = {220, 110};
const Point kMiniGames = {340, 110};
const Point kFratHouse = {160, 200};
const Point kBack = {40, 240};
// The hint icon exists only on the wide screen; on 320 by 240, a tap near the top right only
// clicks.
const Point kHintIcon = {423, 45};
// No button lies here, so a tap gives the default click.
const Point kNothing = {460, 150};

// GVNA002, then the descriptions of Grimbolt, the monster maker, the mini games and the frat
// house, in the order the selections change.
Names const kInstructions = {"GVNA002", "GVNA066", "GVNA078", "GVNA068", "GVNA069"};

// a is taken by value, so the caller's list is left unchanged.
Names Join(Names a, Names const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CampusTest : public ScreenTest {
protected:
    game::Campus* Campus() const { return View<game::Campus>(); }
    // The opening queue run out.
    void RunOpening() { ASSERT_TRUE(RunUntilQuiet()); }
    using ScreenTest::Tap;
    void Tap(Point p) { ScreenTest::Tap(p.x, p.y); }
};

TEST_F(CampusTest, TheInstructionsHighlightEachDestinationWhileItsDescriptionPlays)
{
    EnterTitle();
    MakeCurrent(game::Campus::kSceneId);
    std::vector<std::int32_t> selections;
    // Each change of the selected id is recorded, so selections begins with -1, from before the
    // first description.
    ASSERT_TRUE(RunUntil([&] {
        std::int32_t const id = Campus()->GetSelectedId();
        if (selections.empty() || selections.back() != id) {
            selections.push_back(id);
        }
        return PlayedNames().size() == kInstructions.size() && !IsPlaying("GVNA069");
    }));
    // Three more frames confirm that nothing follows the last description.
    Frames(3);
    EXPECT_EQ(kInstructions, PlayedNames());
    EXPECT_EQ(std::vector<std::int32_t>({-1, game::Campus::eGrimboltButton, game::Campus::eMonsterMakerButton,
                                         game::Campus::eMiniGamesButton, game::Campus::eFratHouseButton}),
              selections);
    EXPECT_STREQ("Active", Campus()->GetSelected()->GetState());

    // The frat house is still the selection: A chooses it.
    Press(kA);
    ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }));
    EXPECT_EQ("GVNA073", PlayedNames().back());
}

TEST_F(CampusTest, InstructionsComeOnEveryOpeningUnlessTheIntroWasSkipped)
{
    struct Case {
        char const* what;
        std::uint8_t introSkipped;
        bool second;  // instructions on the second opening of the run
    };
    Case const cases[] = {{"intro watched", 0, true}, {"intro skipped", 1, false}};
    EnterTitle();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a fresh run, so the first opening always plays the instructions.
        game::Campus::ResetRunFlags();
        Record().SetU8(Data::kIntroSkipped, c.introSkipped);
        MakeCurrent(game::Campus::kSceneId);
        RunOpening();
        EXPECT_EQ(kInstructions, PlayedNames());
        MakeCurrent(game::Campus::kSceneId);
        RunOpening();
        // An intro byte of 0 repeats the instructions on every opening; a byte of 1 plays them
        // only once per run.
        EXPECT_EQ(c.second ? kInstructions : Names{}, PlayedNames());
    }
}

TEST_F(CampusTest, NewsPutsStarsOnTheDestinationsAndAnnouncesThemAfterTheInstructions)
{
    struct Case {
        char const* what;
        std::uint8_t souvenir;
        std::uint8_t scareCard;
        bool unlockAll;
        Names after;
    };
    Case const cases[] = {
        {"none", 0, 0, false, {}},
        {"souvenir", 1, 0, false, {"GVNA074", "GVNA075"}},
        {"scare card", 0, 1, false, {"GVNA076", "GVNA077"}},
        {"both", 1, 1, false, {"GVNA074", "GVNA075", "GVNA076", "GVNA077"}},
        {"unlock all", 0, 0, true, {"GVNA074", "GVNA075"}},
    };
    EnterTitle();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Record().SetU8(Data::kFratHouseNews, c.souvenir);
        Record().SetU8(Data::kCreatureMakerNews, c.scareCard);
        // The setting stays on only in the last case; on its own it adds just the souvenir's two
        // lines.
        ka::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", c.unlockAll);
        MakeCurrent(game::Campus::kSceneId);
        RunOpening();
        EXPECT_EQ(Join(kInstructions, c.after), PlayedNames());
        // Opening clears nothing.
        EXPECT_EQ(c.souvenir, Record().U8(Data::kFratHouseNews));
        EXPECT_EQ(c.scareCard, Record().U8(Data::kCreatureMakerNews));
    }
}

struct Destination {
    char const* what;
    Point point;
    char const* voiceOver;
    std::uint32_t next;
    // The record offset that choosing this destination resets to 0, leaving the other news byte at
    // 1.
    std::size_t clears;  // 0: nothing
};

void PrintTo(Destination const& d, std::ostream* out)
{
    *out << d.what;
}

class CampusDestinationTest : public CampusTest, public ::testing::WithParamInterface<Destination> {};

TEST_P(CampusDestinationTest, ADestinationEndsTheSceneAfterItsVoiceOver)
{
    Destination const& d = GetParam();
    EnterTitle();
    // Both news bytes start at 1, so the test can see which one the choice clears.
    Record().SetU8(Data::kFratHouseNews, 1);
    Record().SetU8(Data::kCreatureMakerNews, 1);
    MakeCurrent(game::Campus::kSceneId);
    Tap(d.point);
    EXPECT_TRUE(Campus()->IsInputLocked());
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, StateOf("GVNA002")) << "the opening stops at once";
    ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }));
    EXPECT_EQ(Names({"GVNA002", "h_OROM_MenuSelectSfx_6", d.voiceOver}), PlayedNames());
    EXPECT_EQ(PlatformControl::AudioPlayState::Finished, StateOf(d.voiceOver));
    EXPECT_EQ(std::vector<std::uint32_t>({2}), Reasons());
    // For example, FratHouse expects 0 here and still 1 for the creature maker byte.
    EXPECT_EQ(d.clears != Data::kFratHouseNews ? 1 : 0, Record().U8(Data::kFratHouseNews));
    EXPECT_EQ(d.clears != Data::kCreatureMakerNews ? 1 : 0, Record().U8(Data::kCreatureMakerNews));
    EXPECT_TRUE(RunUntil([this, d] { return SceneId() == d.next; }));
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, CampusDestinationTest,
    ::testing::Values(Destination{"Grimbolt", kGrimbolt, "GVNA070", 65, 0},
                      Destination{"FratHouse", kFratHouse, "GVNA073", 63, Data::kFratHouseNews},
                      Destination{"MonsterMaker", kMonsterMaker, "GVNA071", 43, Data::kCreatureMakerNews},
                      Destination{"MiniGames", kMiniGames, "GVNA072", 59, 0}),
    [](::testing::TestParamInfo<Destination> const& info) { return std::string(info.param.what); });

TEST_F(CampusTest, TheWaysBackLeadToTheMainMenu)
{
    struct Case {
        char const* what;
        std::uint32_t buttons;  // 0: the back button tapped
        char const* sound;
        // A back-button tap may need up to three frames to report reason 5, a key only one.
        int framesToReason;  // at most
    };
    Case const cases[] = {
        {"back button", 0, "h_OROM_BackSfx_6", 3},
        {"B", kB, "h_OROM_BackSfx_6", 1},
        {"home", kHome, "h_OROM_HomeSfx_6", 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The title is entered only once across the cases.
        if (!m_bEntered) {
            EnterTitle();
        }
        MakeCurrent(game::Campus::kSceneId);
        if (c.buttons == 0) {
            Tap(kBack);
        } else {
            // One frame with the key held.
            Frame(c.buttons);
        }
        EXPECT_TRUE(RunUntil([this] { return !Reasons().empty(); }, c.framesToReason));
        EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
        // GVNA002 has started before the leaving sound plays.
        EXPECT_EQ(Names({"GVNA002", c.sound}), PlayedNames());
        Frame();
        // Every way back ends on scene 58.
        ASSERT_TRUE(RunUntil([this] { return SceneId() == 58; }));
        Settle();
    }
}

TEST_F(CampusTest, ThePadIsSilentAndTheShouldersClick)
{
    EnterTitle();
    Record().SetU8(Data::kIntroSkipped, 1);
    MakeCurrent(game::Campus::kSceneId);
    RunOpening();
    // The intro is skipped and one opening has already run, so this opening is silent.
    MakeCurrent(game::Campus::kSceneId);  // no instructions now
    for (std::uint32_t buttons : {kUp, kDown, kLeft, kRight}) {
        Press(buttons);
    }
    // The pad neither plays a sound nor selects anything; the shoulders and an empty tap each
    // click.
    EXPECT_EQ(Names({}), PlayedNames());
    EXPECT_EQ(-1, Campus()->GetSelectedId());
    Press(kLeftShoulder);
    Press(kRightShoulder);
    Tap(kNothing);
    EXPECT_EQ(Names({"h_OROM_DefaultClickSfx_6", "h_OROM_DefaultClickSfx_6", "h_OROM_DefaultClickSfx_6"}),
              PlayedNames());
    EXPECT_TRUE(Reasons().empty());
}

TEST_F(CampusTest, TheFirstHintDescribesGrimboltThenHintsPickAtRandom)
{
    EnterTitle();
    MakeCurrent(game::Campus::kSceneId);
    Press(kHint);
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, StateOf("GVNA002")) << "the opening stops";
    // The first hint stops the opening and always describes Grimbolt, selecting its button.
    RunOpening();
    EXPECT_EQ(Names({"GVNA002", "h_OROM_HintButtonSfx_6", "GVNA066"}), PlayedNames());
    EXPECT_EQ(game::Campus::eGrimboltButton, Campus()->GetSelectedId());

    char const* const descriptions[] = {"GVNA066", "GVNA078", "GVNA068", "GVNA069"};
    std::int32_t const buttons[] = {game::Campus::eGrimboltButton, game::Campus::eMonsterMakerButton,
                                    game::Campus::eMiniGamesButton, game::Campus::eFratHouseButton};
    for (unsigned seed : {1u, 2u, 3u, 5u, 8u}) {
        SCOPED_TRACE(seed);
        // The test relies on the hint drawing its pick as rand() % 4. It draws expected from a
        // seed and then reseeds, so the scene's draw returns the same value.
        std::srand(seed);
        int const expected = std::rand() % 4;
        std::srand(seed);
        ClearPlays();
        // The icon of the wide screen gives the same hint as the key.
        Tap(kHintIcon);
        RunOpening();
        EXPECT_EQ(Names({"h_OROM_HintButtonSfx_6", descriptions[expected]}), PlayedNames());
        EXPECT_EQ(buttons[expected], Campus()->GetSelectedId());
    }
    // A chooses the hinted destination.
    Press(kA);
    // A locks input on the last hinted destination.
    EXPECT_TRUE(Campus()->IsInputLocked());
}

TEST_F(CampusTest, TheNarrowScreenHasNoHintIcon)
{
    PlatformControl::SetScreenSize(320, 240);
    EnterTitle();
    Record().SetU8(Data::kIntroSkipped, 1);
    MakeCurrent(game::Campus::kSceneId);
    RunOpening();
    MakeCurrent(game::Campus::kSceneId);
    // On the narrow screen, the wide screen's icon spot is empty, so the tap only clicks.
    Tap(300, 30);
    EXPECT_EQ(Names({"h_OROM_DefaultClickSfx_6"}), PlayedNames());
    Press(kHint);
    RunOpening();
    EXPECT_EQ(Names({"h_OROM_DefaultClickSfx_6", "h_OROM_HintButtonSfx_6", "GVNA066"}), PlayedNames());
}

TEST_F(CampusTest, NothingAnswersOnceADestinationIsChosen)
{
    EnterTitle();
    MakeCurrent(game::Campus::kSceneId);
    // Once Grimbolt is chosen, the second tap, B, the hint and the empty tap are all ignored. The
    // selection stays, and only the select sound and GVNA070 play before reason 2.
    Tap(kGrimbolt);
    Tap(kFratHouse);
    Press(kB);
    Press(kHint);
    Tap(kNothing);
    EXPECT_EQ(game::Campus::eGrimboltButton, Campus()->GetSelectedId());
    ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }));
    EXPECT_EQ(Names({"GVNA002", "h_OROM_MenuSelectSfx_6", "GVNA070"}), PlayedNames());
    EXPECT_EQ(std::vector<std::uint32_t>({2}), Reasons());
}

TEST_F(CampusTest, Capability4ShowsTheMVGLayout)
{
    EnterTitle();
    Record().SetU8(Data::kIntroSkipped, 1);
    MakeCurrent(game::Campus::kSceneId);
    RunOpening();
    std::vector<std::vector<std::uint8_t>> frames;
    // The frame is captured with capability 4 off, then on, then off again. The two off frames
    // must match, and the on frame must differ.
    for (bool capability : {false, true, false}) {
        PlatformControl::SetCapability(4, capability);
        MakeCurrent(game::Campus::kSceneId);
        Frame();
        frames.push_back(LastFrame());
        ASSERT_FALSE(frames.back().empty());
    }
    EXPECT_NE(frames[0], frames[1]) << "\"MVG\" shows in place of \"Idle\"";
    EXPECT_EQ(frames[0], frames[2]);
}

}  // namespace
