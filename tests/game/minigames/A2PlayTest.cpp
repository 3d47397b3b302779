/*
 * Plays real memory-match boards through BoardBench with both how-to-play flags cleared, so no
 * script runs. The tests tap tiles at their middle and step frames, then check selection, input
 * lock, the timer, key tiles, bonus tiles, sounds and the save record. Board() lays out a play at
 * a sublevel and draws one frame before the taps begin. Many effects land only on a later frame,
 * so each test sets its frame counts to cover an animation or a queued unlock step.
 */
#include "game/minigames/A2Scene.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/minigames/A2QuestionManager.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "tests/support/BoardBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace boardbench {
namespace {

typedef game::A2Scene::tileInfo Tile;
typedef std::vector<std::string> Names;
typedef kafw::QuestionManager::eState State;

std::size_t Count(Names const& names, std::string const& name)
{
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

// Compares the hash of the tile's current sequence name, so it tells which picture or state the
// tile shows.
bool Shows(Tile const* tile, char const* sequence)
{
    return tile->m_pAnim->m_uCurrentSequenceHash == ka::HashString(sequence);
}

class A2PlayTest : public BoardBench {
protected:
    void SetUp() override
    {
        BoardBench::SetUp();
        std::srand(3);
        // Clears both run flags so no how-to-play script delays the board. TearDown sets them
        // again for later tests in the process.
        game::A2QuestionManager::sm_bFirstHTP = false;
        game::A2QuestionManager::sm_bSecondHTP = false;
        WriteVoices({"h_OROM_CorrectAnswerSfx_6", "h_OROM_WrongAnswerSfx_6", "h_OROM_MenuSelectSfx_6", "GVNA194",
                     "GVPL082", "GVPL083", "GVPL084", "GVBR072", "GVBR073", "GVBR074"});
        WriteEffects({"SFX_SemiCorrect", "SFX_SpecialTile", "SFX_ScifiXray", "SFX_SplashFlip", "SFX_PigSqueal"});
    }
    void TearDown() override
    {
        game::A2QuestionManager::sm_bFirstHTP = true;
        game::A2QuestionManager::sm_bSecondHTP = true;
        BoardBench::TearDown();
    }

    static game::GameSaveGame& Save() { return *game::GameSaveGame::s_pSaveGame; }
    // The save record's running count of bonus tile uses. It persists across scenes, so tests set
    // it themselves before checking it.
    static std::uint32_t BonusUses() { return Save().Record().U32(game::GameSaveGameData::kA2SpecialTiles); }

    // A play at the sublevel, its board laid out, drawn and awaiting answers.
    game::A2Scene& Board(std::uint32_t sublevel)
    {
        Save().SetData_ActivityLevel(0, 1);
        Save().SetData_ActivitySublevel(0, static_cast<std::uint8_t>(sublevel));
        game::A2Scene& scene = Play();
        Frame();
        // Drops the sounds of the board's start, so Played() shows only what the test's own taps
        // cause.
        ForgetPlays();
        return scene;
    }
    game::A2Scene& Scene() { return *m_pScene; }
    // A release in the middle of the tile.
    void Tap(Tile const* tile)
    {
        ka::Vector3 const at = tile->m_pAnim->GetPosition();
        // Offsets the tile's position by 16 in x and y so the release lands on the tile.
        Scene().StylusUp(ka::Vector2(at.x + Fixed(16), at.y + Fixed(16)));
    }
    bool IsKey(Tile const* tile) const
    {
        std::vector<Tile*> const& keys = m_pScene->m_KeyTiles;
        return std::find(keys.begin(), keys.end(), tile) != keys.end();
    }
    // The first tile in list order that passes the test, or null.
    Tile* Find(std::function<bool(Tile const*)> const& test) const
    {
        for (Tile* tile : m_pScene->m_TileList.GetItems()) {
            if (test(tile)) {
                return tile;
            }
        }
        return nullptr;
    }
    Tile* Ordinary(std::function<bool(Tile const*)> const& also)
    {
        // A tile of kind eNone, meaning not blank, bonus or otherwise special, that also passes
        // the given test.
        return Find([&](Tile const* t) { return t->m_uKind == game::A2Scene::eNone && also(t); });
    }
    std::int32_t Remaining() const { return m_pScene->m_Timer.m_iRemainingMs; }
    std::uint32_t PopupResult() const { return game::GameSceneManager::Get()->m_PopupResult; }
};

TEST_F(A2PlayTest, TapsActOnReleaseOnVisibleTilesAndHoldInputUntilShown)
{
    game::A2Scene& scene = Board(1);
    Tile* const tile = scene.m_Grid[0][0];
    ka::Vector3 const at = tile->m_pAnim->GetPosition();
    // A press alone selects nothing. Tiles act on the release.
    scene.StylusDown(ka::Vector2(at.x + Fixed(16), at.y + Fixed(16)));
    EXPECT_FALSE(scene.m_bTileSelected) << "a touch alone";
    tile->m_pAnim->SetVisible(false);
    Tap(tile);
    EXPECT_FALSE(scene.m_bTileSelected) << "a hidden tile";
    tile->m_pAnim->SetVisible(true);
    scene.m_bIgnoreStylusUp = true;
    Tap(tile);
    EXPECT_FALSE(scene.m_bTileSelected) << "releases ignored";
    scene.m_bIgnoreStylusUp = false;
    // A release away from every tile neither selects nor locks input.
    scene.StylusUp(ka::Vector2(Fixed(1), Fixed(1)));
    EXPECT_FALSE(scene.IsInputLocked()) << "a release beside the board";

    Tap(tile);
    EXPECT_TRUE(scene.m_bTileSelected);
    EXPECT_EQ(tile, scene.m_pSelectedTile);
    EXPECT_TRUE(tile->m_pHighlightAnim->IsVisible());
    EXPECT_TRUE(scene.IsInputLocked());
    // Selecting locks input, and the unlock arrives two frames later, after the selection sound's
    // step.
    Frame(2);  // the sound's step, then the unlock
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(Names{"SFX_SemiCorrect"}, Played());
}

TEST_F(A2PlayTest, TheSelectedTileTappedAgainGoesDownAtNoCost)
{
    game::A2Scene& scene = Board(1);
    Tile* const tile = scene.m_Grid[1][2];
    Tap(tile);
    Frame();
    std::int32_t const before = Remaining();
    Tap(tile);
    // Deselecting the selected tile takes no time off, unlike a mismatch.
    EXPECT_EQ(before, Remaining());
    EXPECT_FALSE(scene.m_bTileSelected);
    EXPECT_FALSE(tile->m_pHighlightAnim->IsVisible());
    EXPECT_TRUE(tile->m_pAnim->IsVisible());
    Frame();
    EXPECT_EQ((Names{"SFX_SemiCorrect", "h_OROM_MenuSelectSfx_6"}), Played());
}

TEST_F(A2PlayTest, AMismatchCostsOneSecondAndOneAtTheEndEndsTheBoard)
{
    game::A2Scene& scene = Board(1);
    Tile* const first = Ordinary([](Tile const*) { return true; });
    // The second tap needs an ordinary tile with a different picture, so the pair is a mismatch.
    Tile* const other = Ordinary([&](Tile const* t) { return t->m_uPictureId != first->m_uPictureId; });
    Tap(first);
    Frame();
    std::int32_t const before = Remaining();
    Tap(other);
    // The mismatch takes 1000 ms off at once and deselects without locking input.
    EXPECT_EQ(before - 1000, Remaining());
    EXPECT_FALSE(scene.m_bTileSelected);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_FALSE(first->m_pHighlightAnim->IsVisible());
    Frame();
    EXPECT_EQ(1u, Count(Played(), "h_OROM_WrongAnswerSfx_6"));

    // The last second goes: the next update ends the board.
    scene.m_Timer.m_iRemainingMs = 1000;
    Tap(first);
    Tap(other);
    EXPECT_FALSE(scene.m_bTimeUp);
    Frame();
    EXPECT_TRUE(scene.m_bTimeUp);
    EXPECT_EQ(1u, PopupResult());
}

TEST_F(A2PlayTest, BlankTilesShowTheirPictureWhileSelectedAndTurnBackAfterAMismatch)
{
    // Sublevel 3 boards include blank tiles, which show their picture ("Idle") only while
    // selected.
    game::A2Scene& scene = Board(3);
    Tile* const first = Find([](Tile const* t) { return t->m_uKind == game::A2Scene::eBlank; });
    Tile* const second = Find([&](Tile const* t) {
        return t->m_uKind == game::A2Scene::eBlank && t->m_uPictureId != first->m_uPictureId;
    });
    ASSERT_NE(nullptr, second);
    Tap(first);
    Frame(10);
    EXPECT_TRUE(Shows(first, "Idle"));
    EXPECT_TRUE(first->m_pHighlightAnim->IsVisible());
    Tap(second);
    Frame(10);  // the flip and half the second
    EXPECT_TRUE(Shows(first, "Idle"));
    EXPECT_TRUE(Shows(second, "Idle"));
    // Thirty more frames after the flip, both mismatched blanks are back to "Blank" and input is
    // open again.
    Frame(30);
    EXPECT_TRUE(Shows(first, "Blank"));
    EXPECT_TRUE(Shows(second, "Blank"));
    EXPECT_FALSE(scene.IsInputLocked());
}

TEST_F(A2PlayTest, MatchesRaiseTheKeysAlphaAndUncoveringTheKeyEndsTheBoard)
{
    WriteBoard(BoardData{1});  // every ordinary tile matches every other
    game::A2Scene& scene = Board(1);
    EXPECT_EQ(Fixed::FromRaw(0x1999), scene.m_pKeyAnim->GetAlpha());
    for (Tile* const key : std::vector<Tile*>(scene.m_KeyTiles)) {
        // Skips keys already cleared as the partner of an earlier key.
        if (!key->m_pAnim->IsVisible()) {
            continue;
        }
        // Prefers a partner that is not itself a key. Only if none exists does it take another
        // visible key with the same picture.
        Tile* partner = Find([&](Tile const* t) {
            return t != key && !IsKey(t) && t->m_pAnim->IsVisible() && t->m_uPictureId == key->m_uPictureId;
        });
        if (partner == nullptr) {
            partner = Find([&](Tile const* t) {
                return t != key && t->m_pAnim->IsVisible() && t->m_uPictureId == key->m_uPictureId;
            });
        }
        ASSERT_NE(nullptr, partner);
        Tap(key);
        Frame();
        Tap(partner);
        // The key's alpha is the number of cleared key tiles over 4. For example, 2 cleared gives
        // 2 / 4 = 0.5.
        EXPECT_EQ(Fixed(static_cast<int>(scene.m_uKeyTilesCleared)) / Fixed(4), scene.m_pKeyAnim->GetAlpha());
        Frame(20);
        EXPECT_FALSE(key->m_pAnim->IsVisible());
        EXPECT_FALSE(partner->m_pAnim->IsVisible());
    }
    // Full alpha only once every key tile is uncovered. The board then ends with popup result 2
    // and locks input.
    EXPECT_EQ(Fixed(1), scene.m_pKeyAnim->GetAlpha());
    EXPECT_TRUE(scene.m_bKeyFound);
    EXPECT_EQ(2u, PopupResult());
    EXPECT_TRUE(scene.IsInputLocked());
    std::int32_t const dial = Remaining();
    Frame(40);
    EXPECT_EQ(std::vector<int>{2}, DoneReasons());
    // Forty frames later the play is done with reason 2, and the timer has not moved since the key
    // was found.
    EXPECT_EQ(dial, Remaining()) << "the dial stops with the key";
    EXPECT_EQ(ka::HashString(("flourish" + std::to_string(scene.m_uKeyVariant)).c_str()),
              scene.m_pKeyAnim->m_uCurrentSequenceHash);
    EXPECT_TRUE(scene.IsCompleted());
}

TEST_F(A2PlayTest, TimeUpEndsTheBoardAndTheKeyIsNoLongerFound)
{
    game::A2Scene& scene = Board(1);
    // 40 ms is used up within one frame, which ends the board with popup result 1 and the timer
    // flashing.
    scene.m_Timer.m_iRemainingMs = 40;
    Frame();
    EXPECT_TRUE(scene.m_bTimeUp);
    EXPECT_EQ(1u, PopupResult());
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_TRUE(scene.m_Timer.m_pFlashAnim->IsVisible());
    EXPECT_EQ(ka::HashString("Flash"), scene.m_Timer.m_pFlashAnim->m_uCurrentSequenceHash);
    // Once time is up, FoundKey no longer marks the key as found. The play finishes with reason 3.
    scene.FoundKey();
    EXPECT_FALSE(scene.m_bKeyFound);
    ASSERT_TRUE(RunToDone());
    EXPECT_EQ(3, DoneReasons().back());
    EXPECT_EQ(1u, PopupResult());
}

// A tap's unlock step still queued when the time runs out must not undo the end's lock.
TEST_F(A2PlayTest, TheEndsLockHoldsAgainstATapsPendingUnlock)
{
    game::A2Scene& scene = Board(1);
    Tap(scene.m_Grid[2][2]);
    // The tap queues its unlock step, then the timer runs out at 1 ms. After four frames the lock
    // from time-up must still hold.
    scene.m_Timer.m_iRemainingMs = 1;
    Frame(4);
    EXPECT_TRUE(scene.m_bTimeUp);
    EXPECT_TRUE(scene.IsInputLocked());
}

// Tiles cleared on the how-to-play's board are not cleared on the next one:
// otherwise a key under them and bonus tiles would count as found at once.
TEST_F(A2PlayTest, ANewLayoutForgetsTheTilesClearedBefore)
{
    game::A2Scene& scene = Board(3);
    for (Tile* tile : scene.m_TileList.GetItems()) {
        tile->m_bCleared = true;
    }
    // A fresh layout (false) must clear every tile's m_bCleared, or the next frame would count the
    // key as found.
    scene.SetupTiles(false);
    for (Tile const* tile : scene.m_TileList.GetItems()) {
        EXPECT_FALSE(tile->m_bCleared);
    }
    Frame();
    EXPECT_FALSE(scene.m_bKeyFound);
}

TEST_F(A2PlayTest, AKeyCoveredOnlyByBonusTilesCountsAsFound)
{
    struct Case {
        char const* what;
        bool lastIsBonus;
        bool othersCleared;
        bool found;
    };
    Case const cases[] = {
        {"only a bonus tile left", true, true, true},
        {"an ordinary tile left", false, true, false},
        {"bonus and ordinary tiles left", true, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::A2Scene& scene = Board(3);
        std::vector<Tile*> const& keys = scene.m_KeyTiles;
        // keys[0] is made the last covering tile, as either an x-ray or an ordinary tile. The
        // other key tiles are made ordinary and either all cleared or all left.
        keys[0]->m_uKind = c.lastIsBonus ? game::A2Scene::eXray : game::A2Scene::eNone;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            keys[i]->m_bCleared = c.othersCleared;
            keys[i]->m_uKind = game::A2Scene::eNone;
        }
        Frame();
        EXPECT_EQ(c.found, scene.m_bKeyFound);
        m_pScene.reset();
    }
}

TEST_F(A2PlayTest, AnXrayTurnsUpTheCrossOfTheSecondTile)
{
    game::A2Scene& scene = Board(6);  // ten blank tiles
    Tile* const xray = scene.m_BonusTiles.front();
    ASSERT_EQ(game::A2Scene::eXray, xray->m_uKind);
    // The target must share neither row nor column with the x-ray and must not be a key, so the
    // cross it reveals leaves the x-ray tile out.
    Tile* const target = Find([&](Tile const* t) {
        return t != xray && t->m_uRow != xray->m_uRow && t->m_uColumn != xray->m_uColumn && !IsKey(t);
    });
    ASSERT_NE(nullptr, target);
    // Records every tile's kind before the x-ray is used, to compare against afterwards.
    std::vector<std::uint8_t> kinds;
    for (Tile const* tile : scene.m_TileList.GetItems()) {
        kinds.push_back(tile->m_uKind);
    }
    Tap(xray);
    Frame(14);
    EXPECT_TRUE(Shows(xray, "Xray"));
    Tap(target);
    Frame(30);

    EXPECT_FALSE(xray->m_pAnim->IsVisible());
    EXPECT_FALSE(scene.m_bTileSelected);
    EXPECT_FALSE(scene.m_bBonusSelected);
    EXPECT_EQ(1u, BonusUses());
    std::vector<Tile*> const& tiles = scene.m_TileList.GetItems();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Tile const* const tile = tiles[i];
        // A tile is in the cross when it shares the target's row or column.
        bool const cross = tile->m_uRow == target->m_uRow || tile->m_uColumn == target->m_uColumn;
        SCOPED_TRACE(std::to_string(tile->m_uRow) + "," + std::to_string(tile->m_uColumn));
        if (kinds[i] == game::A2Scene::eBlank) {
            // Blanks in the cross become ordinary tiles showing their picture. Blanks outside stay
            // blank.
            EXPECT_EQ(cross ? game::A2Scene::eNone : game::A2Scene::eBlank, tile->m_uKind);
            EXPECT_EQ(cross, Shows(tile, "Idle"));
        } else if (kinds[i] == game::A2Scene::eXray && tile != xray && cross) {
            EXPECT_TRUE(Shows(tile, "Xray"));
            EXPECT_FALSE(tile->m_bSwitching);
        }
    }
    Names const played = Played();
    EXPECT_EQ(1u, Count(played, "SFX_ScifiXray"));
    EXPECT_EQ(1u, Count(played, "h_OROM_CorrectAnswerSfx_6"));
}

TEST_F(A2PlayTest, ABombClearsItsPictureAndIsRefusedOnTilesThatHideOne)
{
    game::A2Scene& scene = Board(3);
    Tile* const bomb = scene.m_BonusTiles.front();
    bomb->m_uKind = game::A2Scene::eBomb;  // as a switch leaves it
    Tile* const blank = Find([](Tile const* t) { return t->m_uKind == game::A2Scene::eBlank; });
    Tap(bomb);
    Frame(6);
    // A bomb on a blank tile is refused. Both tiles stay, the bomb is deselected, no use is
    // counted and the wrong-answer sound plays once.
    Tap(blank);
    EXPECT_FALSE(scene.m_bTileSelected);
    EXPECT_FALSE(bomb->m_pHighlightAnim->IsVisible());
    Frame(20);
    EXPECT_TRUE(bomb->m_pAnim->IsVisible());
    EXPECT_TRUE(blank->m_pAnim->IsVisible());
    EXPECT_EQ(0u, BonusUses());
    EXPECT_EQ(1u, Count(Played(), "h_OROM_WrongAnswerSfx_6"));

    Tile* const target = Ordinary([&](Tile const* t) { return !IsKey(t); });
    std::uint32_t const picture = target->m_uPictureId;
    Tap(bomb);
    Frame(6);
    Tap(target);
    Frame(30);
    for (Tile const* tile : scene.m_TileList.GetItems()) {
        // A bomb on an ordinary tile hides every tile with that picture, and the bomb itself, and
        // leaves all other tiles visible.
        EXPECT_EQ(tile->m_uPictureId != picture && tile != bomb, tile->m_pAnim->IsVisible())
            << tile->m_uRow << "," << tile->m_uColumn;
    }
    EXPECT_EQ(1u, BonusUses());
    EXPECT_EQ(1u, Count(Played(), "SFX_SplashFlip"));
    EXPECT_FALSE(scene.IsInputLocked());
}

TEST_F(A2PlayTest, BonusUsesCountAfterTheHowToPlayAndTheSixthEarnsBadge15)
{
    struct Case {
        bool howToPlayDone;
        std::uint32_t before;
        std::uint32_t after;
        bool badge;
    };
    // A badge once earned stays earned: the case that earns it comes last.
    for (Case const c : {Case{false, 5, 5, false}, Case{true, 4, 5, false}, Case{true, 5, 6, true}}) {
        SCOPED_TRACE(std::to_string(c.howToPlayDone) + " " + std::to_string(c.before));
        Save().Record().SetU32(game::GameSaveGameData::kA2SpecialTiles, c.before);
        game::A2Scene& scene = Board(3);
        // Setting m_bHTPDone by hand decides whether the use counts. Before it is set, the count
        // stays at 5.
        scene.m_bHTPDone = c.howToPlayDone;
        Tile* const xray = scene.m_BonusTiles.front();
        Tap(xray);
        // The x-ray is used at the second tap, with no frame stepped in between, and the count is
        // already updated when it is checked.
        Tap(Ordinary([](Tile const*) { return true; }));
        EXPECT_EQ(c.after, BonusUses());
        EXPECT_EQ(c.badge, Save().GetData_Badge(15));
        m_pScene.reset();
    }
}

TEST_F(A2PlayTest, AMatchSpeaksALineOfTheLeadInStoryModeAndOfEitherOtherwise)
{
    Names const pello = {"GVPL082", "GVPL083", "GVPL084"};
    Names const brumm = {"GVBR072", "GVBR073", "GVBR074"};
    Names both = pello;
    both.insert(both.end(), brumm.begin(), brumm.end());
    struct Case {
        game::GameSceneManager::GameMode mode;
        bool leadIsPello;
        Names lines;
    };
    auto const story = game::GameSceneManager::eGameModeStory;
    Case const cases[] = {{story, true, pello}, {story, false, brumm},
                          {game::GameSceneManager::eGameModeActivity, true, both}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.leadIsPello));
        // The second argument picks the lead character. In story mode only that lead's lines may
        // be heard, and in activity mode lines from both sets may be.
        SetMode(c.mode, c.leadIsPello);
        std::set<std::string> heard;
        // Six plays, each on a new board. A play with no ordinary non-key pair is skipped, and at
        // least one line must be heard over all of them.
        for (int play = 0; play < 6; ++play) {
            Board(1);
            Tile* const first = Ordinary([&](Tile const* t) { return !IsKey(t); });
            Tile* const partner = Ordinary(
                [&](Tile const* t) { return t != first && !IsKey(t) && t->m_uPictureId == first->m_uPictureId; });
            if (partner == nullptr) {
                continue;
            }
            Tap(first);
            Tap(partner);
            Frame(4);
            for (std::string const& name : Played()) {
                if (name.compare(0, 4, "GVPL") == 0 || name.compare(0, 4, "GVBR") == 0) {
                    heard.insert(name);
                    EXPECT_EQ(1u, Count(c.lines, name)) << name;
                }
            }
            m_pScene.reset();
        }
        EXPECT_FALSE(heard.empty());
    }
}

TEST_F(A2PlayTest, BonusTilesSwitchWhileIdleOnlyWithTheSetting)
{
    ka::Settings::s_pSettings->SetBoolValue("BonusTilesSwitch", true);
    game::A2Scene& scene = Board(3);
    Tile* const tile = scene.m_BonusTiles.front();
    std::vector<int> switches;
    std::uint8_t kind = tile->m_uKind;
    // Records the frame index at each change of kind. Every change must show the bomb or x-ray
    // sequence that matches the new kind.
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        if (tile->m_uKind != kind) {
            kind = tile->m_uKind;
            switches.push_back(frame);
            EXPECT_TRUE(Shows(tile, kind == game::A2Scene::eBomb ? "Bomb" : "Xray"));
        }
    }
    ASSERT_GE(switches.size(), 4u);
    for (std::size_t i = 1; i < switches.size(); ++i) {
        // Turns the frame gap between switches into milliseconds, which must fall between 300 and
        // 350.
        int const ms = (switches[i] - switches[i - 1]) * static_cast<int>(kFrameMs);
        EXPECT_GE(ms, 300);
        EXPECT_LE(ms, 350);  // 327 at most, in whole frames
    }
    // Selected (and so highlighted): it holds still.
    Tap(tile);
    Frame(8);
    kind = tile->m_uKind;
    Frame(20);
    EXPECT_EQ(kind, tile->m_uKind);
}

}  // namespace
}  // namespace boardbench
