/*
 * Checks how A2Scene lays out its memory-match board. The areas covered are the random background
 * and key looks, the timer dial, and dealing picture pairs and bonus tiles from the
 * NumberOfBonusTiles setting. They also include the 4 by 4 grid with its key block, the blanks and
 * bonus roles each sublevel brings, and the tutorial preparation. BoardBench builds the scene and
 * maps tile positions to place numbers 1 to 16 through PlaceAt. Board sets the question manager's
 * sublevel before SetupTiles, because the layout reads it. std::srand is seeded in SetUp and per
 * case, so the draws that pick layouts and looks repeat from run to run.
 */
#include "game/minigames/A2Scene.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameSaveGame.h"
#include "tests/support/BoardBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace boardbench {
namespace {

typedef game::A2Scene::tileInfo Tile;

// Sequences are compared by hash, so expected names go through ka::HashString.
std::uint32_t Sequence(ka::TileAnimation const* anim)
{
    return anim->m_uCurrentSequenceHash;
}

class A2BoardTest : public BoardBench {
protected:
    void SetUp() override
    {
        BoardBench::SetUp();
        // A fixed seed makes every std::rand draw in a test repeatable.
        std::srand(7);
    }

    // Kept in the global settings and read when the board is dealt, so it must be set before
    // Build.
    static void SetBonusTiles(std::uint32_t count) { ka::Settings::s_pSettings->SetU32Value("NumberOfBonusTiles", count); }

    // The tiles by place number 1 to 16.
    std::map<std::uint32_t, Tile*> ByPlace() const
    {
        std::map<std::uint32_t, Tile*> places;
        for (Tile* tile : m_pScene->m_TileList.GetItems()) {
            // Two tiles on one place would collapse into one entry, so a map of 16 entries shows
            // that every place is distinct.
            places[PlaceAt(tile->m_pAnim->GetPosition())] = tile;
        }
        return places;
    }

    game::A2Scene& Board(std::uint32_t sublevel, bool tutorial = false)
    {
        // Reuses the fixture's scene when one exists, so successive calls lay out the same tiles
        // again; tests call m_pScene.reset() to start fresh.
        game::A2Scene& scene = m_pScene != nullptr ? *m_pScene : Build();
        // The sublevel must be set before SetupTiles, which reads it for the blanks and bonus
        // roles.
        scene.m_QuestionManager.SetSublevel(sublevel);
        scene.SetupTiles(tutorial);
        return scene;
    }
};

TEST_F(A2BoardTest, BackgroundIsChosenByTheDrawAfterTheVoiceTables)
{
    char const* const names[] = {"Idle", "Bg2", "Bg3"};
    // The scene's and the manager's voice tables shuffle their win lines first.
    std::size_t const shuffleDraws = 2u * (game::A2Dialogue().m_ActivityWinList.Size() - 1u);
    std::set<std::uint32_t> seen;
    // For each seed, the expected index comes from replaying the shuffle draws and taking the next
    // draw below 3. Building with the same seed must land on that name, and twelve seeds reach all
    // three backgrounds.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::srand(seed);
        for (std::size_t draw = 0; draw < shuffleDraws; ++draw) {
            std::rand();
        }
        std::uint32_t const expected = ka::GameHost::GetRandomU32(3);
        std::srand(seed);
        game::A2Scene& scene = Build();
        EXPECT_EQ(ka::HashString(names[expected]), Sequence(scene.m_pBackgroundAnim)) << seed;
        EXPECT_EQ(Fixed(1000), scene.m_pBackgroundAnim->GetDepth());
        seen.insert(expected);
    }
    EXPECT_EQ(3u, seen.size());
}

TEST_F(A2BoardTest, DialSitsAtTheTimerPoint)
{
    game::A2Scene& scene = Build();
    for (ka::TileAnimation const* anim : {scene.m_Timer.m_pDialAnim, scene.m_Timer.m_pFlashAnim}) {
        // The dial and the flash share the timer point (30, 200) and differ by one step of depth.
        EXPECT_EQ(Fixed(30), anim->GetPosition().x);
        EXPECT_EQ(Fixed(200), anim->GetPosition().y);
    }
    EXPECT_EQ(Fixed(10), scene.m_Timer.m_pDialAnim->GetDepth());
    EXPECT_EQ(Fixed(11), scene.m_Timer.m_pFlashAnim->GetDepth());
    EXPECT_EQ(60000, scene.m_Timer.m_iRemainingMs);
}

TEST_F(A2BoardTest, DealsPairsAndBonusTilesByTheSetting)
{
    struct Case {
        std::uint32_t bonus;
        std::uint32_t pairs;
    };
    // Pairs fill the tiles the bonus tiles leave: 16 - 2 = 14 gives 7 pairs, 16 - 0 gives 8, and
    // 16 - 10 = 6 gives 3.
    for (Case const c : {Case{2, 7}, Case{0, 8}, Case{10, 3}}) {
        SetBonusTiles(c.bonus);
        game::A2Scene& scene = Build();
        std::uint32_t const n = scene.m_uPictureCount;
        ASSERT_EQ(12u, n);
        ASSERT_EQ(16u, scene.m_TileList.Size()) << c.bonus;
        std::map<std::uint32_t, int> pictures;
        for (Tile* tile : scene.m_TileList.GetItems()) {
            if (tile->m_uKind == game::A2Scene::eNone) {
                ++pictures[tile->m_uPictureId];
                EXPECT_LT(tile->m_uPictureId, n);
                EXPECT_EQ(ka::HashString("Highlight"), Sequence(tile->m_pHighlightAnim));
            } else {
                EXPECT_EQ(ka::HashString("BrightHighlight"), Sequence(tile->m_pHighlightAnim));
            }
            EXPECT_FALSE(tile->m_pHighlightAnim->IsVisible());
        }
        EXPECT_EQ(c.pairs, pictures.size()) << c.bonus;
        for (auto const& picture : pictures) {
            EXPECT_EQ(2, picture.second) << "picture " << picture.first;
        }
        ASSERT_EQ(c.bonus, scene.m_BonusTiles.size());
        // Bonus tiles take picture ids after the last real picture (n + i) and alternate bomb
        // (kind 2) and x-ray (kind 4), starting with a bomb. Their switch countdown starts as a
        // multiple of 100 ms below 1000.
        for (std::uint32_t i = 0; i < c.bonus; ++i) {
            Tile const* const tile = scene.m_BonusTiles[i];
            bool const bomb = i % 2 == 0;
            EXPECT_EQ(n + i, tile->m_uPictureId);
            EXPECT_EQ(bomb ? 2u : 4u, tile->m_uKind);
            EXPECT_EQ(ka::HashString(bomb ? "Bomb" : "Xray"), Sequence(tile->m_pAnim));
            EXPECT_FALSE(tile->m_bSwitching);
            EXPECT_EQ(0u, tile->m_uSwitchCountdownMs % 100u);
            EXPECT_LT(tile->m_uSwitchCountdownMs, 1000u);
        }
    }
}

TEST_F(A2BoardTest, FewPicturesRepeatInTheSameOrder)
{
    SetBonusTiles(0);
    WriteBoard(BoardData{3});
    game::A2Scene& scene = Build();
    std::map<std::uint32_t, int> pictures;
    for (Tile* tile : scene.m_TileList.GetItems()) {
        ++pictures[tile->m_uPictureId];
    }
    // Eight pairs over three pictures: the first two pictures come up thrice.
    std::multiset<int> counts;
    for (auto const& picture : pictures) {
        counts.insert(picture.second);
    }
    // Pairs cycle through pictures 0, 1, 2, 0, 1, 2, 0, 1. Pictures 0 and 1 get three pairs (6
    // tiles each) and picture 2 gets two pairs (4 tiles).
    EXPECT_EQ((std::multiset<int>{4, 6, 6}), counts);
}

TEST_F(A2BoardTest, KeyLookFollowsTheGameMode)
{
    struct Case {
        game::GameSceneManager::GameMode mode;
        std::set<std::string> looks;
    };
    Case const cases[] = {{game::GameSceneManager::eGameModeStory, {"Idle1", "Idle2"}},
                          {game::GameSceneManager::eGameModeActivity, {"Idle3"}}};
    for (Case const& c : cases) {
        SetMode(c.mode);
        std::set<std::string> looks;
        // Ten seeds must between them show every look the mode allows and no other: story mode
        // picks Idle1 or Idle2, and activity mode only Idle3.
        for (unsigned seed = 1; seed <= 10; ++seed) {
            std::srand(seed);
            game::A2Scene& scene = Build();
            std::string const look = "Idle" + std::to_string(scene.m_uKeyVariant);
            EXPECT_EQ(ka::HashString(look.c_str()), Sequence(scene.m_pKeyAnim));
            EXPECT_EQ(0x1999, scene.m_pKeyAnim->GetAlpha().GetRaw());
            EXPECT_EQ(Fixed(100), scene.m_pKeyAnim->GetDepth());
            looks.insert(look);
        }
        EXPECT_EQ(c.looks, looks);
    }
}

TEST_F(A2BoardTest, LayoutPlacesEveryTileOnItsGridSlot)
{
    game::A2Scene& scene = Board(1);
    std::map<std::uint32_t, Tile*> const places = ByPlace();
    ASSERT_EQ(16u, places.size());
    EXPECT_EQ(0u, places.count(0));
    for (std::uint32_t row = 0; row < 4; ++row) {
        for (std::uint32_t column = 0; column < 4; ++column) {
            Tile* const tile = scene.m_Grid[row][column];
            ASSERT_NE(nullptr, tile);
            // Places run down each column: row r, column c is place 4 * c + r + 1. So row 1 of
            // column 0 is place 2, and row 0 of column 1 is place 5.
            EXPECT_EQ(4 * column + row + 1, PlaceAt(tile->m_pAnim->GetPosition()));
            EXPECT_EQ(row, tile->m_uRow);
            EXPECT_EQ(column, tile->m_uColumn);
            EXPECT_EQ(Fixed(9), tile->m_pAnim->GetDepth());
            EXPECT_EQ(Fixed(1), tile->m_pHighlightAnim->GetDepth());
            EXPECT_EQ(tile->m_pAnim->GetPosition().x, tile->m_pHighlightAnim->GetPosition().x);
            EXPECT_TRUE(tile->m_pAnim->IsVisible());
        }
    }
    // One layout produces exactly one "Level 1" line in the output the bench counts.
    EXPECT_EQ(1u, CountLines("Level 1\n"));
}

TEST_F(A2BoardTest, KeyBlockIsTwoByTwoAwayFromTheLastRowAndColumn)
{
    game::A2Scene& scene = Build();
    std::set<std::uint32_t> firsts;
    // Two hundred layouts on one scene are enough for the key block to start on each of its nine
    // allowed places.
    for (int layout = 0; layout < 200; ++layout) {
        Board(1);
        ASSERT_EQ(4u, scene.m_KeyTiles.size());
        std::uint32_t const k = PlaceAt(scene.m_KeyTiles[0]->m_pAnim->GetPosition());
        // With places running down columns, k + 1 is the tile below k and k + 4 the tile to its
        // right, so the block covers two rows and two columns.
        std::uint32_t const expected[] = {k, k + 1, k + 4, k + 5};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(expected[i], PlaceAt(scene.m_KeyTiles[i]->m_pAnim->GetPosition()));
        }
        EXPECT_NE(4u, k % 4);
        // Keeping k at most 11 keeps the block out of the last column, places 13 to 16. The
        // expected set below also lacks 4, 8 and 12, the last row.
        EXPECT_LE(k, 11u);
        ka::Vector3 const key = scene.m_pKeyAnim->GetPosition();
        EXPECT_EQ(k, PlaceAt(key));
        EXPECT_EQ(Fixed(10), key.z);
        EXPECT_EQ(0u, scene.m_uKeyTilesCleared);
        firsts.insert(k);
    }
    EXPECT_EQ((std::set<std::uint32_t>{1, 2, 3, 5, 6, 7, 9, 10, 11}), firsts);
}

// The blank tiles are the ordinary tiles at the lowest places; bonus tiles
// sit out below sublevel 3 and look blank from it.
TEST_F(A2BoardTest, SublevelSetsBlanksAndTheBonusTilesRole)
{
    // Each sublevel gets a fresh scene so that blanks from an earlier layout cannot carry over.
    for (std::uint32_t sublevel = 1; sublevel <= 6; ++sublevel) {
        m_pScene.reset();
        game::A2Scene& scene = Board(sublevel);
        std::uint32_t blanks = 0;
        bool ordinaryAfterBlank = false;
        // Walks places in ascending order. Once an ordinary tile that is not a bonus tile follows
        // a blank, any later blank would break the rule that blanks take the lowest places.
        for (auto const& place : ByPlace()) {
            Tile const* const tile = place.second;
            if (tile->m_uKind == game::A2Scene::eBlank) {
                EXPECT_FALSE(ordinaryAfterBlank) << "place " << place.first;
                EXPECT_EQ(ka::HashString("Blank"), Sequence(tile->m_pAnim));
                ++blanks;
            } else if (tile->m_uKind == game::A2Scene::eNone && blanks > 0 &&
                       std::find(scene.m_BonusTiles.begin(), scene.m_BonusTiles.end(), tile) ==
                           scene.m_BonusTiles.end()) {
                ordinaryAfterBlank = true;
            }
        }
        // Sublevel s asks for 2 * (s - 1) blanks: none at 1 and ten at 6.
        EXPECT_EQ(2 * (sublevel - 1), blanks) << sublevel;
        EXPECT_EQ(1u, CountLines("Level " + std::to_string(sublevel) + "\n"));
        for (Tile const* tile : scene.m_BonusTiles) {
            if (sublevel < 3) {
                EXPECT_EQ(0u, tile->m_uKind);
                EXPECT_EQ(1u, tile->m_uPictureId);
                EXPECT_EQ(ka::HashString("Idle"), Sequence(tile->m_pAnim));
                EXPECT_EQ(1, tile->m_pAnim->GetCurrentFrame());
            } else {
                EXPECT_EQ(4u, tile->m_uKind);
                EXPECT_EQ(ka::HashString("Blank"), Sequence(tile->m_pAnim));
            }
        }
        // With the setting this test leaves untouched, two bonus tiles count from sublevel 3 on,
        // and none below it.
        EXPECT_EQ(sublevel < 3 ? 0u : 2u, scene.m_uBonusCount);
    }
}

TEST_F(A2BoardTest, RetiredBonusTilesStayPictureOneInLaterLayouts)
{
    // Sublevel 2 turns the bonus tiles into picture 1. Sublevel 4 makes them kind 4 but keeps that
    // picture, and a later sublevel 1 layout still has at least two tiles on picture 1.
    game::A2Scene& scene = Board(2);
    Board(4);
    for (Tile const* tile : scene.m_BonusTiles) {
        EXPECT_EQ(1u, tile->m_uPictureId);
        EXPECT_EQ(4u, tile->m_uKind);
    }
    Board(1);
    int pictureOne = 0;
    for (Tile const* tile : scene.m_TileList.GetItems()) {
        pictureOne += tile->m_uPictureId == 1u ? 1 : 0;
    }
    EXPECT_GE(pictureOne, 2);
}

TEST_F(A2BoardTest, SwitchSettingIsReadAgainOnEachLayout)
{
    game::A2Scene& scene = Build();
    // Changed after the scene is built, so only a re-read on the next layout can make every bonus
    // tile switch.
    ka::Settings::s_pSettings->SetBoolValue("BonusTilesSwitch", true);
    Board(3);
    for (Tile const* tile : scene.m_BonusTiles) {
        EXPECT_TRUE(tile->m_bSwitching);
    }
}

// More blanks wanted than ordinary tiles exist: the search gives up after one
// pass of the board instead of walking the list for ever.
TEST_F(A2BoardTest, BlankSearchEndsWhenOrdinaryTilesRunOut)
{
    // Ten bonus tiles leave 16 - 10 = 6 ordinary tiles, so sublevel 6's ten wanted blanks stop at
    // 6.
    SetBonusTiles(10);
    game::A2Scene& scene = Board(6);
    int blanks = 0;
    for (Tile const* tile : scene.m_TileList.GetItems()) {
        blanks += tile->m_uKind == game::A2Scene::eBlank ? 1 : 0;
    }
    EXPECT_EQ(6, blanks);
    EXPECT_EQ(10u, scene.m_uBonusCount);
}

class A2TutorialBoardTest : public A2BoardTest {
protected:
    void SetUp() override
    {
        A2BoardTest::SetUp();
        // The run's first tutorial board is its own case (A2FirstTutorialTest).
        Board(1, true);
        // The flag is set after the first tutorial layout, so each test's own tutorial layout runs
        // with it already set.
        game::GameSaveGame::s_pSaveGame->Record().SetU8(game::GameSaveGameData::kA2TutorialOne, 1);
    }
};

TEST_F(A2TutorialBoardTest, SecondTutorialPreparesTileOneAndItsNeighbours)
{
    game::A2Scene& scene = Board(1, true);
    std::map<std::uint32_t, Tile*> const places = ByPlace();
    Tile const* const first = places.at(1);
    ka::Vector2 const tileOne = PlacePoint(1);
    // The x-ray point is 20 past tile one's point on both axes.
    EXPECT_EQ(tileOne.x + Fixed(20), scene.m_HTPXrayPoint.x);
    EXPECT_EQ(tileOne.y + Fixed(20), scene.m_HTPXrayPoint.y);
    // A bonus tile among the neighbours serves as an x-ray after all.
    for (std::uint32_t place : {2u, 5u}) {
        Tile const* const neighbour = places.at(place);
        bool const bonus = std::count(scene.m_BonusTiles.begin(), scene.m_BonusTiles.end(), neighbour) != 0;
        EXPECT_EQ(bonus ? game::A2Scene::eXray : game::A2Scene::eBlank, neighbour->m_uKind) << place;
    }
    // The first three tutorial pictures are tile one and its neighbours at places 2 and 5, the
    // tiles below it and to its right.
    ASSERT_EQ(4u, scene.m_HTPPictures.size());
    EXPECT_EQ(first->m_uPictureId, scene.m_HTPPictures[0]);
    EXPECT_EQ(places.at(2)->m_uPictureId, scene.m_HTPPictures[1]);
    EXPECT_EQ(places.at(5)->m_uPictureId, scene.m_HTPPictures[2]);

    // F: the first ordinary tile after T in list order with a fresh picture.
    std::vector<Tile*> const& list = scene.m_TileList.GetItems();
    Tile const* expected = nullptr;
    // Starts at list index 1 and skips any picture already among the first three, which is the F
    // rule stated above.
    for (std::size_t i = 1; i < list.size() && expected == nullptr; ++i) {
        if (list[i]->m_uKind == 0 && std::count(scene.m_HTPPictures.begin(), scene.m_HTPPictures.begin() + 3,
                                                list[i]->m_uPictureId) == 0) {
            expected = list[i];
        }
    }
    ASSERT_NE(nullptr, expected);
    EXPECT_EQ(expected->m_uPictureId, scene.m_HTPPictures[3]);
    EXPECT_EQ(expected->m_pAnim->GetPosition().x + Fixed(20), scene.m_HTPBombPoint.x);
    for (Tile const* tile : scene.m_BonusTiles) {
        EXPECT_EQ(4u, tile->m_uKind);
        EXPECT_EQ(ka::HashString("Xray"), Sequence(tile->m_pAnim));
    }
    EXPECT_EQ(Fixed(-1), scene.m_HTPTarget.x);
    EXPECT_FALSE(scene.GetTileTappedInHTP());
}

// One picture only: no tile qualifies as F, and the search ends.
TEST_F(A2TutorialBoardTest, SearchForTileFEndsWithoutOne)
{
    m_pScene.reset();
    WriteBoard(BoardData{1});
    game::A2Scene& scene = Board(1, true);
    // Without an F tile, only three pictures are recorded and the bomb point keeps x at -1, while
    // the x-ray point is still set.
    EXPECT_EQ(3u, scene.m_HTPPictures.size());
    EXPECT_EQ(Fixed(-1), scene.m_HTPBombPoint.x);
    EXPECT_NE(Fixed(-1), scene.m_HTPXrayPoint.x);
}

TEST_F(A2BoardTest, DestructionEmptiesTheEngine)
{
    // Building and then resetting the scene must run its destructor through without a test
    // failure; SUCCEED marks reaching the end.
    Build();
    m_pScene.reset();
    SUCCEED();
}

}  // namespace
}  // namespace boardbench

namespace boardbench {
namespace {

// Entering starts the question manager in its Setup state, which loads the
// memory match's progress.
TEST_F(A2BoardTest, EnterStartsTheQuestionManagersSetup)
{
    game::A2Scene& scene = Build();
    scene.Enter();
    // Right after Enter, the manager is in state 0 and reports activity 41, and one "Name=A2" line
    // has been counted.
    EXPECT_EQ(kafw::QuestionManager::eState(0), scene.m_QuestionManager.GetState());
    EXPECT_EQ(41u, scene.m_QuestionManager.GetActivityId());
    EXPECT_EQ(1u, CountLines("Name=A2\n"));
}

}  // namespace
}  // namespace boardbench
