// The deduction board's set-up on the deduction bench: loading the creature
// sheet, the game board, the how-to-play board, and sheets that do not fit.
#include "game/minigames/A3Scene.h"

#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveBase.h"
#include "engine/graphics2d/TileAnimation.h"
#include "tests/support/DeductionBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace boardbench {
namespace {

typedef game::MonsterProperty MP;

// TearDown turns shuffling back on because one test turns it off for every shuffler at once.
class A3BoardTest : public DeductionBench {
protected:
    void TearDown() override
    {
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        DeductionBench::TearDown();
    }

    // Writes the sheet, seeds rand so that the shuffle repeats for a given seed, builds the scene
    // and loads cards, then questions, from the sheet; dealing a board is left to each test.
    game::A3Scene& Loaded(DeductionSheet const& sheet, unsigned seed = 3)
    {
        WriteSheet(sheet);
        std::srand(seed);
        game::A3Scene& scene = BuildDeduction();
        scene.LoadMonsterCards();
        scene.LoadQuestions();
        return scene;
    }

    static bool Visible(game::A3MonsterTileInfo const* item) { return item->GetTileAnim()->IsVisible(); }
};

TEST_F(A3BoardTest, CardsTakeTheirPropertiesFromTheSheet)
{
    DeductionSheet sheet = FourPropertySheet();
    sheet.cards.push_back(Has(MP::eGlasses) | Has(MP::eJacket) | Has(MP::eGreen));
    game::A3Scene& scene = Loaded(sheet);
    // The four-property sheet holds 16 cards, so one more gives 17.
    ASSERT_EQ(17, scene.m_iNumMonsters);
    for (game::A3MonsterCard const* card : scene.m_Monsters.GetItems()) {
        // Each card's ID is its index in the sheet, and a card stays hidden until a board deals
        // it.
        EXPECT_EQ(sheet.cards[card->GetID()], card->GetProperties()) << card->GetID();
        EXPECT_FALSE(Visible(card));
    }
    ASSERT_EQ(4u, scene.m_Questions.size());
    for (game::A3MonsterQuestion const* question : scene.m_Questions) {
        EXPECT_EQ(MP::Bit(sheet.questions[question->GetID()]), question->GetProperties());
        // Questions wait invisible at (372, 87) until a board brings them in.
        EXPECT_EQ(Fixed(0), question->GetTileAnim()->GetAlpha());
        EXPECT_EQ(Fixed(372), question->GetTileAnim()->GetPosition().x);
        EXPECT_EQ(Fixed(87), question->GetTileAnim()->GetPosition().y);
    }
}

TEST_F(A3BoardTest, GameBoardDealsTheFirstSixteenAndHidesOneOfThem)
{
    DeductionSheet sheet = FourPropertySheet();
    // Four extra cards make 20, so four lie beyond the sixteen dealt.
    for (int i = 0; i < 4; ++i) {
        sheet.cards.push_back(Has(MP::eGreen));
    }
    for (unsigned seed = 1; seed <= 6; ++seed) {
        game::A3Scene& scene = Loaded(sheet, seed);
        // Reseeding before and after this draw gives the test the same value that SetupBoard draws
        // first, so rand() % 16 predicts which of the first sixteen cards is hidden.
        std::srand(seed * 7);
        std::uint32_t const hidden = static_cast<std::uint32_t>(std::rand()) % 16u;
        std::srand(seed * 7);
        scene.SetupBoard();

        ASSERT_EQ(16u, scene.m_Board.size());
        std::uint32_t slot = 1;
        for (game::A3MonsterCard* card : scene.m_Board) {
            EXPECT_EQ(scene.m_Monsters[slot - 1], card);
            // Board slots run from 1 in monster order, at depth 100.
            EXPECT_EQ(slot, CardSlotAt(card->GetTileAnim()->GetPosition()));
            EXPECT_EQ(Fixed(100), card->GetTileAnim()->GetDepth());
            EXPECT_TRUE(Visible(card));
            ++slot;
        }
        for (std::size_t i = 16; i < scene.m_Monsters.Size(); ++i) {
            EXPECT_FALSE(Visible(scene.m_Monsters[i]));
        }
        EXPECT_EQ(scene.m_Monsters[hidden], scene.m_pHiddenMonster) << seed;
        // The key sits under the hidden card at the same x and y, at depth 500 against the cards'
        // 100.
        ka::Vector3 const prize = scene.m_pKeyAnim->GetPosition();
        EXPECT_EQ(scene.m_pHiddenMonster->GetTileAnim()->GetPosition().x, prize.x);
        EXPECT_EQ(scene.m_pHiddenMonster->GetTileAnim()->GetPosition().y, prize.y);
        EXPECT_EQ(Fixed(500), scene.m_pKeyAnim->GetDepth());
    }
}

TEST_F(A3BoardTest, ThreeQuestionsShowAndEveryCountCoversTheBoard)
{
    DeductionSheet sheet = FourPropertySheet();
    // A fifth question, for a property that no card in this sheet has.
    sheet.questions.push_back(MP::eGlasses);
    game::A3Scene& scene = Loaded(sheet);
    scene.SetupBoard();
    ASSERT_EQ(5u, scene.m_QuestionsInPlay.size());
    EXPECT_EQ(scene.m_QuestionsInPlay.front(), *scene.m_TopQuestion);
    std::uint32_t slot = 1;
    for (game::A3MonsterQuestion* question : scene.m_QuestionsInPlay) {
        ka::TileAnimation const* const tile = question->GetTileAnim();
        // The first three questions take icon slots 1 to 3 fully shown; the rest wait invisible at
        // y 87.
        if (slot <= 3) {
            EXPECT_EQ(slot, IconSlotAt(tile->GetPosition()));
            EXPECT_EQ(Fixed(1), tile->GetAlpha());
        } else {
            EXPECT_EQ(Fixed(0), tile->GetAlpha());
            EXPECT_EQ(Fixed(87), tile->GetPosition().y);
        }
        ++slot;
        // Every question splits the 16 dealt cards: each of the sheet's properties is on 8 of
        // them, and glasses are on none.
        EXPECT_EQ(16, question->m_iCardsWithProperty + question->m_iCardsWithoutProperty);
        bool const glasses = question->HasProperty(MP::eGlasses);
        EXPECT_EQ(glasses ? 0 : 8, question->m_iCardsWithProperty);
    }
}

TEST_F(A3BoardTest, AllowanceFollowsTheSublevel)
{
    struct Case {
        std::uint32_t sublevel;
        std::int32_t strikes;
    };
    // Strikes fall by one per sublevel: 9 at sublevel 1, 7 at 3 and 5 at 5. The tally plays X
    // followed by the number, as in X7.
    for (Case const c : {Case{1, 9}, Case{3, 7}, Case{5, 5}}) {
        game::A3Scene& scene = Loaded(FourPropertySheet());
        scene.m_QuestionManager.SetSublevel(c.sublevel);
        scene.SetupBoard();
        EXPECT_EQ(c.strikes, scene.m_iStrikes);
        EXPECT_EQ(ka::HashString(("X" + std::to_string(c.strikes)).c_str()),
                  scene.m_pStrikeTallyAnim->m_uCurrentSequenceHash);
    }
}

TEST_F(A3BoardTest, PrizeFollowsTheGameMode)
{
    SetMode(game::GameSceneManager::eGameModeStory);
    // Only activity mode gives the key a Wumple sequence.
    EXPECT_FALSE(BuildDeduction().m_pKeyAnim->HasSequence(ka::HashString("Wumple")));
    SetMode(game::GameSceneManager::eGameModeActivity);
    EXPECT_TRUE(BuildDeduction().m_pKeyAnim->HasSequence(ka::HashString("Wumple")));
}

TEST_F(A3BoardTest, TutorialBoardShowsFourBlueCardsAndThePinkQuestion)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        game::A3Scene& scene = Loaded(FourPropertySheet(), seed);
        // For every seed the tutorial deals the same five slots, with the hidden pink card in slot
        // 12 last, one pink question at icon slot 1 and slot 10 as the card to flip.
        ASSERT_TRUE(scene.SetupBoardForHTP());
        ASSERT_EQ(5u, scene.m_Board.size());
        std::vector<std::uint32_t> slots;
        for (game::A3MonsterCard* card : scene.m_Board) {
            slots.push_back(CardSlotAt(card->GetTileAnim()->GetPosition()));
            EXPECT_TRUE(Visible(card));
        }
        EXPECT_EQ((std::vector<std::uint32_t>{2, 3, 10, 14, 12}), slots);
        for (std::uint32_t slot : {2u, 3u, 10u, 14u}) {
            EXPECT_TRUE(CardIn(slot)->HasProperty(MP::eBlue)) << slot;
        }
        EXPECT_EQ(CardIn(12), scene.m_pHiddenMonster);
        EXPECT_TRUE(scene.m_pHiddenMonster->HasProperty(MP::ePink));
        ASSERT_EQ(1u, scene.m_QuestionsInPlay.size());
        EXPECT_TRUE(scene.m_QuestionsInPlay.front()->HasProperty(MP::ePink));
        EXPECT_EQ(1u, IconSlotAt(scene.m_QuestionsInPlay.front()->GetTileAnim()->GetPosition()));
        EXPECT_EQ(CardSlot(10).x, scene.GetHTPFlippableCardPosition().x);
        EXPECT_EQ(CardSlot(10).y, scene.GetHTPFlippableCardPosition().y);
    }
}

// A tutorial may deal cards that lie beyond the first 16 of the shuffled
// list: they flip like the others and leave with the next board.
TEST_F(A3BoardTest, CardsBeyondTheFirstSixteenAreUpdatedAndCleared)
{
    DeductionSheet sheet;
    // Sixteen pink furry cards come first, then four blue ones; with shuffling off the blue cards
    // keep IDs 16 to 19, so the tutorial's blue cards come from beyond the first sixteen.
    sheet.cards.assign(16, Has(MP::ePink) | Has(MP::eFur));
    sheet.cards.insert(sheet.cards.end(), 4, Has(MP::eBlue));
    sheet.questions = {MP::ePink, MP::eFur};
    ka::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    game::A3Scene& scene = Loaded(sheet);
    ASSERT_TRUE(scene.SetupBoardForHTP());
    game::A3MonsterCard* const late = CardIn(2);
    ASSERT_GE(late->GetID(), 16u);

    late->FlipOver(false);
    // Two 10-ms updates take the late card past its sound step into the Flip sequence.
    scene.UpdateMonsterCards(10);
    scene.UpdateMonsterCards(10);
    EXPECT_EQ(ka::HashString("Flip"), late->GetTileAnim()->m_uCurrentSequenceHash);

    // The next board deals only the first sixteen and sends the late cards back to a hidden Idle
    // state.
    scene.SetupBoard();
    for (std::size_t i = 16; i < 20; ++i) {
        game::A3MonsterCard* const card = scene.m_Monsters[i];
        EXPECT_FALSE(Visible(card)) << i;
        EXPECT_EQ(ka::HashString("Idle"), card->GetTileAnim()->m_uCurrentSequenceHash) << i;
    }
    EXPECT_EQ(16u, scene.m_Board.size());
}

// Sheets that do not fit the numbers of the board: the cards there are are
// dealt, and the tutorial board is refused after one pass, dealing nothing.
TEST_F(A3BoardTest, ShortSheetsDealWhatTheyHave)
{
    struct Case {
        char const* name;
        std::vector<std::uint32_t> cards;
        std::vector<std::uint32_t> questions;
        bool tutorial;
    };
    std::uint32_t const blue = Has(MP::eBlue);
    std::uint32_t const pink = Has(MP::ePink);
    std::vector<std::uint32_t> const four = FourPropertySheet().cards;
    // The tutorial needs four blue cards, a pink card and a pink question; each refused sheet
    // lacks one of these or has nothing at all, while ten creatures of the four-property sheet
    // still fit.
    Case const cases[] = {
        {"ten creatures", std::vector<std::uint32_t>(four.begin(), four.begin() + 10), {MP::ePink, MP::eFur}, true},
        {"three blue", {blue, blue, blue, pink, pink}, {MP::ePink}, false},
        {"no pink card", {blue, blue, blue, blue, blue}, {MP::ePink}, false},
        {"no pink question", {blue, blue, blue, blue, pink}, {MP::eBlue}, false},
        {"no creatures", {}, {}, false},
    };
    for (Case const& c : cases) {
        DeductionSheet sheet;
        sheet.cards = c.cards;
        sheet.questions = c.questions;
        game::A3Scene& scene = Loaded(sheet);
        EXPECT_EQ(c.tutorial, scene.SetupBoardForHTP()) << c.name;
        if (!c.tutorial) {
            EXPECT_TRUE(scene.m_Board.empty()) << c.name;
            EXPECT_TRUE(scene.m_QuestionsInPlay.empty()) << c.name;
        }
        scene.SetupBoard();
        // SetupBoard deals every card a short sheet has, down to none.
        EXPECT_EQ(c.cards.size(), scene.m_Board.size()) << c.name;
        if (c.cards.empty()) {
            EXPECT_EQ(nullptr, scene.m_pHiddenMonster);
        } else {
            EXPECT_NE(scene.m_Board.end(), std::find(scene.m_Board.begin(), scene.m_Board.end(), scene.m_pHiddenMonster))
                << c.name;
        }
        // Steps the scene with the short board dealt, so its updates also run over fewer cards.
        Step(3);
    }
}

// Without the drum roll's sound in a loaded group, the drum roll is left out.
TEST_F(A3BoardTest, DrumRollWithoutItsSoundDoesNothing)
{
    game::A3Scene& scene = Loaded(FourPropertySheet());
    scene.SetupBoard();
    // Start, stop and a second start all run with the sound absent, and the scene is then
    // destroyed with the roll started; SUCCEED records that none of this failed.
    scene.StartDrumRollLoop();
    Step();
    scene.StopDrumRollLoop();
    scene.StartDrumRollLoop();
    m_pDeduction.reset();  // the destructor stops it too
    SUCCEED();
}

}  // namespace
}  // namespace boardbench
