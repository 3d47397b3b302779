/*
 * Drives the memory match's how-to-play scripts through BoardBench. Each test sets the two static
 * run flags and the save record, starts a story-mode play, and steps frames until the question
 * manager reaches eWaitForAnswer. Along the way it watches which sounds started, which tiles are
 * hidden and what was stored. The fixture writes the script's voice files at setup and sets both
 * flags again at teardown, because the flags are process-wide and outlive every scene.
 */
#include "game/minigames/A2QuestionManager.h"

#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/minigames/A2Scene.h"
#include "game/shell/GameSaveGame.h"
#include "tests/support/BoardBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace boardbench {
namespace {

typedef game::A2QuestionManager Manager;
typedef game::A2Scene::tileInfo Tile;
typedef std::vector<std::string> Names;
typedef kafw::QuestionManager::eState State;

// Every voice line either script may speak. They are written as files at setup, and the tests
// check which subset each script plays.
Names const kScriptLines = {"GVNA186", "GVNA187", "GVNA188", "GVNA189", "GVNA190", "GVNA191A", "GVNA192", "GVNA193"};

class A2HowToPlayTest : public BoardBench {
protected:
    void SetUp() override
    {
        BoardBench::SetUp();
        // A fixed seed keeps the board layout, and so the demonstrated tiles, the same on every
        // run.
        std::srand(9);
        WriteVoices(kScriptLines);
    }
    void TearDown() override
    {
        // Sets both run flags again, their state at program start, so a later test in this process
        // does not find them spent.
        Manager::sm_bFirstHTP = true;
        Manager::sm_bSecondHTP = true;
        BoardBench::TearDown();
    }

    static game::GameSaveGameData& Record() { return game::GameSaveGame::s_pSaveGame->Record(); }
    static std::uint8_t Stored(std::size_t offset) { return Record().U8(offset); }
    // This setting is the wait between the script's voice steps. A value of 0 still costs the
    // frame in which each step first runs.
    static void SetWait(std::uint32_t ms) { ka::Settings::s_pSettings->SetU32Value("TimeBetweenVOsInHTP", ms); }

    // A story-mode play with these run flags at the sublevel.
    game::A2Scene& PlayWith(bool first, bool second, std::uint32_t sublevel)
    {
        Manager::sm_bFirstHTP = first;
        Manager::sm_bSecondHTP = second;
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(0, 1);
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(0, static_cast<std::uint8_t>(sublevel));
        game::A2Scene& scene = Play();
        // Clears the recorded sounds, so Played() holds only those started after the play began.
        ForgetPlays();
        return scene;
    }
    // Frames until the answer is awaited; each frame the watcher sees the
    // sounds started so far. The number of frames, or -1.
    int RunScript(std::function<void(Names const&)> const& watch = nullptr, int limit = 800)
    {
        // Frames are counted from 1. The returned number is the frame on which eWaitForAnswer was
        // first seen, and -1 means the limit passed without it.
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (watch) {
                watch(Played());
            }
            if (m_pScene->m_QuestionManager.GetState() == State::eWaitForAnswer) {
                return frame;
            }
        }
        return -1;
    }
    std::size_t HiddenTiles() const
    {
        std::size_t hidden = 0;
        for (Tile const* tile : m_pScene->m_TileList.GetItems()) {
            // A tile counts as hidden when its animation is invisible, which is how a cleared tile
            // ends up.
            hidden += tile->m_pAnim->IsVisible() ? 0u : 1u;
        }
        return hidden;
    }
    // The real board is laid out and awaits the child.
    void ExpectPlayBegins()
    {
        game::A2Scene& scene = *m_pScene;
        EXPECT_TRUE(scene.m_bHTPDone);
        EXPECT_FALSE(scene.IsInputLocked());
        EXPECT_FALSE(scene.m_bIgnoreStylusUp);
        EXPECT_EQ(0u, HiddenTiles());
        // The key's alpha at the start of real play. It is the same raw value A2PlayTest checks on
        // a freshly drawn board.
        EXPECT_EQ(Fixed::FromRaw(0x1999), scene.m_pKeyAnim->GetAlpha());
        EXPECT_FALSE(scene.GetTrainingOverlay()->IsVisible());
    }
};

bool Heard(Names const& played, char const* name)
{
    return std::find(played.begin(), played.end(), name) != played.end();
}

// The voice lines among the sounds.
Names Lines(Names const& played)
{
    Names lines;
    for (std::string const& name : played) {
        // Voice lines are told apart by the "GVNA" prefix. Effects and other sounds are dropped.
        if (name.compare(0, 4, "GVNA") == 0) {
            lines.push_back(name);
        }
    }
    return lines;
}

TEST_F(A2HowToPlayTest, FirstScriptTurnsAPairAndShowsTheKeyThenTheRealBoard)
{
    // Both flags set at sublevel 5: the first script runs.
    game::A2Scene& scene = PlayWith(true, true, 5);
    Frame();
    EXPECT_EQ(State::eInstruction, scene.m_QuestionManager.GetState());
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_TRUE(scene.m_bIgnoreStylusUp);
    EXPECT_TRUE(scene.GetTrainingOverlay()->IsVisible());
    // The first flag is spent as soon as the script starts, long before it ends.
    EXPECT_FALSE(Manager::sm_bFirstHTP);
    EXPECT_TRUE(Manager::sm_bSecondHTP);

    std::size_t hiddenAtKey = 0;
    int storedAtKey = -1;
    bool handShown = false;
    // The watcher runs every frame but records the hidden tiles and the stored flag only once, on
    // the first frame GVNA189 is among the sounds.
    int const frames = RunScript([&](Names const& played) {
        handShown = handShown || scene.GetStylusAnim()->IsVisible();
        if (Heard(played, "GVNA189") && storedAtKey < 0) {
            hiddenAtKey = HiddenTiles();
            storedAtKey = Stored(game::GameSaveGameData::kA2TutorialOne);
        }
    });
    ASSERT_GT(frames, 0);
    // The first script speaks GVNA186 to GVNA189 and then GVNA193. GVNA190 to GVNA192 belong to
    // the second script.
    EXPECT_EQ((Names{"GVNA186", "GVNA187", "GVNA188", "GVNA189", "GVNA193"}), Lines(Played()));
    EXPECT_EQ(2u, hiddenAtKey) << "the demonstrated pair is cleared";
    EXPECT_TRUE(handShown);
    // The record still read 0 midway, so a script cut short would leave kA2TutorialOne unset.
    EXPECT_EQ(0, storedAtKey) << "stored only by the last step";
    EXPECT_EQ(1u, Stored(game::GameSaveGameData::kA2TutorialOne));
    EXPECT_EQ(0u, Stored(game::GameSaveGameData::kA2TutorialTwo));
    ExpectPlayBegins();
}

TEST_F(A2HowToPlayTest, SecondScriptUsesAnXrayTileAtSublevelThreeOrMore)
{
    WriteEffects({"SFX_ScifiXray"});
    // The first tutorial must be recorded, otherwise nothing of the second script's board is
    // prepared.
    Record().SetU8(game::GameSaveGameData::kA2TutorialOne, 1);
    PlayWith(false, true, 3);
    ASSERT_GT(RunScript(), 0);
    Names const played = Played();
    EXPECT_EQ((Names{"GVNA186", "GVNA190", "GVNA191A", "GVNA192", "GVNA193"}), Lines(played));
    // The demonstration uses the x-ray before the last line.
    EXPECT_LT(std::find(played.begin(), played.end(), "SFX_ScifiXray"),
              std::find(played.begin(), played.end(), "GVNA193"));
    EXPECT_FALSE(Manager::sm_bSecondHTP);
    EXPECT_EQ(1u, Stored(game::GameSaveGameData::kA2TutorialTwo));
    ExpectPlayBegins();

    // Next play: no script.
    m_pScene.reset();
    // Both flags are now spent, so the new play goes straight to awaiting an answer.
    Play();
    EXPECT_EQ(State::eWaitForAnswer, m_pScene->m_QuestionManager.GetState());
}

TEST_F(A2HowToPlayTest, StepsAreTheSettingsTimeApartButWaitForTheHandsTap)
{
    std::vector<int> frames;
    // Two runs that differ only in the wait setting. The second flag is false, so only the first
    // script plays.
    for (std::uint32_t t : {0u, 500u}) {
        SCOPED_TRACE(t);
        SetWait(t);
        PlayWith(true, false, 1);
        frames.push_back(RunScript());
        ASSERT_GT(frames.back(), 0);
        EXPECT_EQ(1u, Stored(game::GameSaveGameData::kA2TutorialOne));
        m_pScene.reset();
        // Clears the stored tutorial, so the second run starts from the same record as the first.
        // For instance, with 20 ms frames each 500 ms wait adds 24 frames, and ten waits make 240.
        Record().SetU8(game::GameSaveGameData::kA2TutorialOne, 0);
    }
    // Ten waits of T in the first script and its opening; a wait of 0 still
    // takes the frame its step comes first in.
    EXPECT_EQ(10 * (500 / static_cast<int>(kFrameMs) - 1), frames[1] - frames[0]);
}

TEST_F(A2HowToPlayTest, ATouchSkipsOnlyAScriptWatchedToItsEndBefore)
{
    struct Case {
        bool storedBefore;
        bool skips;
    };
    // An unseen first tutorial cannot be skipped by a touch. One already recorded is skipped, and
    // the play is awaited within 10 frames without GVNA193.
    for (Case const c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.storedBefore);
        Record().SetU8(game::GameSaveGameData::kA2TutorialOne, c.storedBefore ? 1 : 0);
        game::A2Scene& scene = PlayWith(true, false, 1);
        // Ten frames in, the script is still running. A touch down and a touch up then make one
        // tap.
        Frame(10);
        ASSERT_EQ(State::eInstruction, scene.m_QuestionManager.GetState());
        Touch(true, 200, 200);
        Touch(false, 200, 200);
        ForgetPlays();
        int const frames = RunScript();
        ASSERT_GT(frames, 0);
        EXPECT_EQ(c.skips, !Heard(Played(), "GVNA193"));
        EXPECT_EQ(c.skips, frames < 10) << frames;
        // A skipped script stores nothing; one played to its end stores its flag.
        EXPECT_EQ(1u, Stored(game::GameSaveGameData::kA2TutorialOne));
        ExpectPlayBegins();
        m_pScene.reset();
    }
}

// Few pictures: no tile qualifies as the hand's target, and the search ends
// after one pass of the board with the target unchanged.
TEST_F(A2HowToPlayTest, TargetSearchesEndOnBoardsWithoutACandidate)
{
    WriteBoard(BoardData{1});
    ka::Settings::s_pSettings->SetU32Value("NumberOfBonusTiles", 0);  // every tile shows picture 0
    Record().SetU8(game::GameSaveGameData::kA2TutorialOne, 1);
    game::A2Scene& scene = Build();
    scene.SetupTiles(true);
    ASSERT_FALSE(scene.m_HTPPictures.empty());
    // (-1, -1) is a marker: finding it unchanged shows the search picked no tile.
    ka::Vector2 const off(Fixed(-1), Fixed(-1));
    scene.m_HTPTarget = off;
    scene.FindTileForHTP(true, game::A2Scene::eNone);
    EXPECT_EQ(off.x, scene.m_HTPTarget.x);
    EXPECT_EQ(off.y, scene.m_HTPTarget.y);

    // A second search with a tile selected looks for that tile's partner. It also finds none and
    // leaves the target as it was.
    scene.m_pSelectedTile = scene.m_Grid[3][3];
    scene.m_bTileSelected = true;
    scene.FindTileForHTP(false, game::A2Scene::eNone);
    EXPECT_EQ(off.x, scene.m_HTPTarget.x);
    EXPECT_EQ(off.y, scene.m_HTPTarget.y);
}

}  // namespace
}  // namespace boardbench
