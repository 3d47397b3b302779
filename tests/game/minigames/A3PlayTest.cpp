// The deduction game's play on the deduction bench: asking, flipping,
// questions leaving the column, scrolling, strikes, hints and the final guess.
#include "game/minigames/A3Scene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "game/shell/GameSaveGame.h"
#include "tests/support/DeductionBench.h"
#include "tests/support/FreshRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace boardbench {
namespace {

typedef game::MonsterProperty MP;
typedef kafw::QuestionManager QM;

// Linear search for an exact line name; a name played twice counts once here, so the tests that
// count repeats use std::count instead.
bool Contains(std::vector<std::string> const& lines, std::string const& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// 16 creatures on which Pink goes with Horns (else Blue); Fur, Wings and Hat
// independent; a question for each of the five.
DeductionSheet PinkHornsSheet()
{
    // Bit 0 of i picks Pink with Horns or else Blue, and bits 1 to 3 add Fur, Wings and Hat, so
    // each of the 16 combinations appears once; for example i = 5 (binary 0101) gives Pink, Horns
    // and Wings.
    DeductionSheet sheet;
    for (std::uint32_t i = 0; i < 16; ++i) {
        std::uint32_t mask = (i & 1u) != 0u ? Has(MP::ePink) | Has(MP::eHorns) : Has(MP::eBlue);
        mask |= (i & 2u) != 0u ? Has(MP::eFur) : 0u;
        mask |= (i & 4u) != 0u ? Has(MP::eWings) : 0u;
        mask |= (i & 8u) != 0u ? Has(MP::eHat) : 0u;
        sheet.cards.push_back(mask);
    }
    // Blue has no question, and Pink and Horns always come together, so once Horns is answered
    // Pink can rule out nothing more; the redundant-question tests build on this.
    sheet.questions = {MP::ePink, MP::eHorns, MP::eFur, MP::eWings, MP::eHat};
    return sheet;
}

// Helpers that drive a deduction board by taps and frames, and that locate shown questions and
// cards by their slot numbers.
class A3PlayTest : public DeductionBench {
protected:
    // A game board in the manager's answer state, its opening steps run.
    game::A3Scene& Play(DeductionSheet const& sheet, std::uint32_t sublevel = 1, unsigned seed = 5)
    {
        // The sheet is written before the scene is built so that the scene loads it, and srand
        // comes first so that a given seed repeats the scene's rand-based choices; the
        // seed-searching tests depend on that.
        WriteSheet(sheet);
        std::srand(seed);
        game::A3Scene& scene = BuildDeduction();
        scene.LoadMonsterCards();
        scene.LoadQuestions();
        // The tests below expect a starting allowance of 10 minus this sublevel: 5 gives 5
        // strikes, and 1 gives 9, which the first finished question turns into 8.
        scene.m_QuestionManager.SetSublevel(sublevel);
        scene.m_QuestionManager.SetState(QM::eWaitForAnswer);
        scene.SetupBoard();
        // Two frames run the opening steps, and the PlayedSince call then drops their lines, so a
        // test's own PlayedSince sees only what the test caused.
        Step(2);
        PlayedSince();
        return scene;
    }

    // The icon slot of the shown question of that property; 0 when not shown.
    std::uint32_t SlotOf(MP::MonsterProperties property) const
    {
        // Slots 1 to 3 are the visible column; a question that has scrolled away still exists but
        // has alpha 0, so the alpha check separates shown questions from hidden ones.
        for (std::uint32_t slot = 1; slot <= 3; ++slot) {
            game::A3MonsterQuestion* const question = QuestionIn(slot);
            if (question != nullptr && question->HasProperty(property) && question->GetTileAnim()->GetAlpha() > Fixed(0)) {
                return slot;
            }
        }
        return 0;
    }

    // A shown question whose answer is the wanted one; 0 when none.
    std::uint32_t SlotAnswering(bool yes) const
    {
        // Removed questions are skipped, and CompareProperties against the hidden monster gives
        // the answer the game will give, so yes = true finds a question whose answer is yes.
        for (std::uint32_t slot = 1; slot <= 3; ++slot) {
            game::A3MonsterQuestion* const question = QuestionIn(slot);
            if (question != nullptr && !question->m_bRemoved &&
                question->CompareProperties(m_pDeduction->m_pHiddenMonster) == yes) {
                return slot;
            }
        }
        return 0;
    }

    // Taps every card slot: the cards that the answer rules out flip.
    void FlipAll()
    {
        // Tapping a card that agrees with the answer only plays the error sound and leaves it on
        // the board, so tapping all 16 leaves exactly the cards consistent with the answer.
        for (std::uint32_t slot = 1; slot <= 16; ++slot) {
            Tap(CardSlot(slot));
        }
    }

    // The first shown question still in play; 0 when none.
    std::uint32_t OpenSlot() const
    {
        // Goes by m_bRemoved rather than alpha, so a hidden but unfinished question in one of the
        // three slots still counts.
        for (std::uint32_t slot = 1; slot <= 3; ++slot) {
            game::A3MonsterQuestion* const question = QuestionIn(slot);
            if (question != nullptr && !question->m_bRemoved) {
                return slot;
            }
        }
        return 0;
    }

    // Asks the question in the slot and flips what its answer rules out.
    void AskAndFinish(std::uint32_t slot)
    {
        // On failure ASSERT_NE returns only from this helper; the test records the failure and
        // carries on.
        ASSERT_NE(0u, slot);
        Tap(IconSlot(slot));
        FlipAll();
        // The frames and the settle let the finished question leave the column and its lines play
        // out before the next ask.
        Step(2);
        Settle();
    }
};

TEST_F(A3PlayTest, FlipsAreTheCardsThatTheAnswerRulesOut)
{
    // wrongCategory is the sound category expected to be playing after a wrong tap; counted is the
    // expected m_iHTPCardsFlipped after all flips.
    struct Case {
        bool yes;
        std::uint32_t wrongCategory;
        std::int32_t counted;
    };
    // Either answer leaves 8 of the 16 cards, but only the yes case is expected to add the 8 flips
    // to m_iHTPCardsFlipped.
    for (Case const c : {Case{false, 10, 0}, Case{true, 6, 8}}) {
        game::A3Scene& scene = Play(FourPropertySheet());
        std::uint32_t const slot = SlotAnswering(c.yes);
        ASSERT_NE(0u, slot);
        game::A3MonsterQuestion* const question = QuestionIn(slot);
        // The fourth question in play waits off the column and is expected to take the slot that
        // the asked question gives up.
        game::A3MonsterQuestion* const fourth = scene.m_QuestionsInPlay.back();
        Tap(IconSlot(slot));
        EXPECT_FALSE(scene.m_bChoosingQuestion);
        EXPECT_EQ(question, scene.m_pCurrentQuestion);
        EXPECT_EQ(c.yes, scene.m_bAnswerYes);

        // A card that stays: only the error sound.
        game::A3MonsterCard* keep = nullptr;
        // Taps the first card that agrees with the answer, so that card must stay on the board.
        for (std::uint32_t s = 1; s <= 16 && keep == nullptr; ++s) {
            if (question->CompareProperties(CardIn(s)) == c.yes) {
                keep = CardIn(s);
                Tap(CardSlot(s));
            }
        }
        ASSERT_NE(nullptr, keep);
        EXPECT_TRUE(ka::SoundManager::sm_pInstance->IsPlaying(c.wrongCategory));
        EXPECT_EQ(16u, scene.m_Board.size());
        // The wrong-answer effect only shows up among the played lines a frame later.
        Step();
        EXPECT_TRUE(Contains(PlayedSince(), "h_OROM_WrongAnswerSfx_6"));

        // 16 cards minus the 8 that are ruled out leaves 8, and each of them must agree with the
        // answer.
        FlipAll();
        EXPECT_EQ(8u, scene.m_Board.size());
        for (game::A3MonsterCard const* card : scene.m_Board) {
            EXPECT_EQ(c.yes, question->CompareProperties(card));
        }
        EXPECT_EQ(c.counted, scene.m_iHTPCardsFlipped);
        // One frame after the last flip the question finishes: choosing resumes and a strike is
        // spent, 9 down to 8, which the tally shows as X8.
        Step();
        EXPECT_TRUE(scene.m_bChoosingQuestion);
        EXPECT_EQ(nullptr, scene.m_pCurrentQuestion);
        EXPECT_EQ(8, scene.m_iStrikes);
        EXPECT_EQ(ka::HashString("X8"), scene.m_pStrikeTallyAnim->m_uCurrentSequenceHash);
        // After settling, the asked question has faded out, the fourth shows in its slot, and 3
        // questions remain in play.
        Settle();
        EXPECT_EQ(Fixed(0), question->GetTileAnim()->GetAlpha());
        EXPECT_EQ(fourth, QuestionIn(slot));
        EXPECT_EQ(Fixed(1), fourth->GetTileAnim()->GetAlpha());
        EXPECT_EQ(3u, scene.m_QuestionsInPlay.size());
    }
}

TEST_F(A3PlayTest, RedundantColourQuestionCostsAStrikeAndOnlyAnswers)
{
    unsigned seed = 1;
    // Tries seeds until Pink and Horns are both shown at once; if no seed below 60 gives that, the
    // ASSERT below stops the test.
    for (; seed < 60; ++seed) {
        Play(PinkHornsSheet(), 1, seed);
        if (SlotOf(MP::ePink) != 0 && SlotOf(MP::eHorns) != 0) {
            break;
        }
    }
    game::A3Scene& scene = *m_pDeduction;
    ASSERT_NE(0u, SlotOf(MP::eHorns));
    // Asking Horns settles Pink as well, because every Horns card is Pink and every other card is
    // Blue, so the scene marks Pink redundant.
    AskAndFinish(SlotOf(MP::eHorns));
    game::A3MonsterQuestion* const pink = QuestionIn(SlotOf(MP::ePink));
    ASSERT_NE(nullptr, pink);
    EXPECT_TRUE(pink->m_bRedundant);
    EXPECT_EQ(8, scene.m_iStrikes);
    // The column is saved here to show later that the redundant question stays in it.
    std::vector<game::A3MonsterQuestion*> const column = scene.VisibleQuestions();
    PlayedSince();

    // A redundant question costs a strike (8 down to 7) without a flipping phase: choosing resumes
    // at once and two redundant-answer steps are queued.
    Tap(IconSlot(SlotOf(MP::ePink)));
    EXPECT_EQ(7, scene.m_iStrikes);
    EXPECT_TRUE(scene.m_bChoosingQuestion);
    EXPECT_EQ(nullptr, scene.m_pCurrentQuestion);
    EXPECT_EQ(2u, scene.m_SceneSequencer.HasSeqID(game::A3Scene::kRedundantAnswerId));
    Settle();
    Step(10);
    std::vector<std::string> const lines = PlayedSince();
    // The spoken reply follows the hidden card's true answer: two lines for yes, three for no.
    bool const yes = scene.m_pHiddenMonster->HasProperty(MP::ePink);
    std::vector<std::string> const expected =
        yes ? std::vector<std::string>{"GVNA256", "GVNA352A"} : std::vector<std::string>{"GVNA258", "GVNA259", "GVNA371"};
    EXPECT_EQ(expected, lines);
    EXPECT_EQ(column, scene.VisibleQuestions());
}

TEST_F(A3PlayTest, ColumnScrollsOnlyWithMoreThanThreeAndShowsNoQuestionTwice)
{
    struct Case {
        std::size_t questions;
        bool down;
        std::vector<std::size_t> shown;  // indices into the column before the scroll
    };
    // With 3 questions neither arrow moves anything. With 4 or 5, down brings the last question to
    // the top (4, 0, 1 for five) and up shifts by one (1, 2, 3), and the rest are hidden.
    Case const cases[] = {
        {3, true, {0, 1, 2}},
        {3, false, {0, 1, 2}},
        {4, true, {3, 0, 1}},
        {4, false, {1, 2, 3}},
        {5, true, {4, 0, 1}},
        {5, false, {1, 2, 3}},
    };
    for (Case const& c : cases) {
        DeductionSheet sheet = PinkHornsSheet();
        // resize keeps the first entries of Pink, Horns, Fur, Wings, Hat, so 3 gives Pink, Horns
        // and Fur.
        sheet.questions.resize(c.questions);
        game::A3Scene& scene = Play(sheet);
        std::vector<game::A3MonsterQuestion*> const before(scene.m_QuestionsInPlay.begin(),
                                                          scene.m_QuestionsInPlay.end());
        ka::TileAnimation* const arrow = c.down ? scene.m_pDownArrowAnim : scene.m_pUpArrowAnim;
        Tap(c.down ? DownArrow() : UpArrow());
        // The arrow plays Trigger on the tap and is back to Active within 20 frames, and by then
        // the input is free again.
        EXPECT_EQ(ka::HashString("Trigger"), arrow->m_uCurrentSequenceHash);
        Step(20);
        EXPECT_EQ(ka::HashString("Active"), arrow->m_uCurrentSequenceHash);
        EXPECT_FALSE(scene.IsInputLocked());
        for (std::uint32_t slot = 1; slot <= 3; ++slot) {
            std::size_t const index = c.shown[slot - 1];
            game::A3MonsterQuestion* const question = before[index];
            EXPECT_EQ(slot, IconSlotAt(question->GetTileAnim()->GetPosition())) << c.questions << " " << slot;
            EXPECT_EQ(Fixed(1), question->GetTileAnim()->GetAlpha()) << c.questions << " " << slot;
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (std::find(c.shown.begin(), c.shown.end(), i) == c.shown.end()) {
                EXPECT_EQ(Fixed(0), before[i]->GetTileAnim()->GetAlpha()) << c.questions << " hidden " << i;
            }
        }
        // m_TopQuestion refers to the question in the first slot after the scroll.
        EXPECT_EQ(before[c.shown[0]], *scene.m_TopQuestion);
    }
}

TEST_F(A3PlayTest, FewQuestionsLeftWarnsOnce)
{
    // Sublevel 5 starts with 5 strikes, and three asks leave 2; the warning line is expected on
    // the second ask (i = 1) and not again on the third.
    game::A3Scene& scene = Play(FourPropertySheet(), 5);
    ASSERT_EQ(5, scene.m_iStrikes);
    int warnings = 0;
    for (int i = 0; i < 3; ++i) {
        AskAndFinish(OpenSlot());
        std::vector<std::string> const lines = PlayedSince();
        warnings += static_cast<int>(std::count(lines.begin(), lines.end(), "GVNA336"));
        EXPECT_EQ(i < 1 ? 0 : 1, warnings) << i;
    }
    EXPECT_EQ(2, scene.m_iStrikes);
}

TEST_F(A3PlayTest, QuestionThatRulesOutNothingFinishesAtOnce)
{
    DeductionSheet sheet = FourPropertySheet();
    // On this sheet the Glasses question rules out no card, so the flipping phase has nothing to
    // wait for.
    sheet.questions = {MP::eGlasses, MP::eFur, MP::eHorns};
    game::A3Scene& scene = Play(sheet);
    Tap(IconSlot(SlotOf(MP::eGlasses)));
    EXPECT_FALSE(scene.m_bChoosingQuestion);
    // One frame later the question is done: choosing resumes, one strike goes (9 to 8) and all 16
    // cards remain.
    Step();
    EXPECT_TRUE(scene.m_bChoosingQuestion);
    EXPECT_EQ(nullptr, scene.m_pCurrentQuestion);
    EXPECT_EQ(8, scene.m_iStrikes);
    EXPECT_EQ(16u, scene.m_Board.size());
}

TEST_F(A3PlayTest, InactivityGivesAnAutomaticHintOutsideTheTutorial)
{
    game::A3Scene& scene = Play(FourPropertySheet());
    // Play already stepped 2 frames, so this leaves the count one frame short of the timeout and
    // the next Step crosses it.
    Step(static_cast<int>(game::A3Scene::kInactivityHintMs / kFrameMs) - 3);  // 100 ms went by already
    EXPECT_EQ(0u, scene.m_SceneSequencer.HasSeqID(game::A3Scene::kHintId));
    Step();
    EXPECT_GT(scene.m_SceneSequencer.HasSeqID(game::A3Scene::kHintId), 0u);
    // The automatic hint leaves the manager in its answer state.
    EXPECT_EQ(QM::eWaitForAnswer, scene.m_QuestionManager.GetState());
    Settle();
    std::vector<std::string> const lines = PlayedSince();
    EXPECT_TRUE(Contains(lines, "GVNA261"));
    EXPECT_TRUE(Contains(lines, "GVNA261A"));
    EXPECT_FALSE(Contains(lines, "h_OROM_HintButtonSfx_6"));  // no hint of the child's

    // In the instruction state the timer gives no hint, even after twice the timeout.
    scene.m_QuestionManager.m_state = QM::eInstruction;
    Step(static_cast<int>(2 * game::A3Scene::kInactivityHintMs / kFrameMs));
    EXPECT_EQ(0u, scene.m_SceneSequencer.HasSeqID(game::A3Scene::kHintId));
}

TEST_F(A3PlayTest, OneCardLeftIsASureWin)
{
    game::A3Scene& scene = Play(FourPropertySheet());
    // Stops as soon as one card is left; the ASSERT checks that four asks at most got there.
    for (int i = 0; i < 4 && scene.m_Board.size() > 1u; ++i) {
        AskAndFinish(OpenSlot());
    }
    ASSERT_EQ(1u, scene.m_Board.size());
    // With one card left the final phase opens with the guess allowed and the input free, and that
    // card is the hidden one.
    EXPECT_TRUE(scene.m_bFinalPhase);
    EXPECT_TRUE(scene.m_bFinalGuessAllowed);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(scene.m_pHiddenMonster, scene.m_Board.front());
    Step(3);
    EXPECT_TRUE(scene.m_pHiddenMonster->IsFlashing());
    // CardSlotAt maps the card's screen position back to the slot number to tap.
    Tap(CardSlot(CardSlotAt(scene.m_pHiddenMonster->GetTileAnim()->GetPosition())));
    EXPECT_TRUE(scene.FinalAnswerMade());
    // Waits up to 20 frames; states compare by their order, so anything from eFeedbackCa onward
    // passes.
    for (int i = 0; i < 20 && scene.m_QuestionManager.GetState() < QM::eFeedbackCa; ++i) {
        Step();
    }
    EXPECT_GE(scene.m_QuestionManager.GetState(), QM::eFeedbackCa);
    // A right guess sets the popup result to 2, and a wrong one sets it to 1, as the next test
    // shows.
    EXPECT_EQ(2u, game::GameSceneManager::Get()->m_PopupResult);
}

TEST_F(A3PlayTest, NoQuestionsLeftAsksForAGuessAmongTheCards)
{
    struct Case {
        bool right;
        std::uint32_t result;
    };
    for (Case const c : {Case{true, 2}, Case{false, 1}}) {
        unsigned seed = 1;
        for (; seed < 60; ++seed) {
            // Sublevel 5 gives 5 strikes: Horns takes one, and each redundant Pink tap below takes
            // one more, 4 down to 0.
            Play(PinkHornsSheet(), 5, seed);
            if (SlotOf(MP::ePink) != 0 && SlotOf(MP::eHorns) != 0) {
                break;
            }
        }
        game::A3Scene& scene = *m_pDeduction;
        // Cleared so that the result checked at the end can only come from this guess.
        game::GameSceneManager::Get()->m_PopupResult = 0;
        AskAndFinish(SlotOf(MP::eHorns));
        while (scene.m_iStrikes > 0) {
            Tap(IconSlot(SlotOf(MP::ePink)));
        }
        PlayedSince();
        Step();
        // With no strikes left, the final phase opens with the input locked while its line plays.
        EXPECT_TRUE(scene.m_bFinalPhase);
        EXPECT_TRUE(scene.IsInputLocked());
        Settle(60);
        EXPECT_TRUE(Contains(PlayedSince(), "GVNA361"));
        EXPECT_FALSE(scene.IsInputLocked());
        // The cards still on the board flash to invite a guess among them.
        EXPECT_TRUE(scene.m_Board.front()->IsFlashing());
        game::A3MonsterCard* guess = scene.m_pHiddenMonster;
        if (!c.right) {
            // A wrong guess takes the front card, or the back one when the front card is the
            // hidden one.
            guess = scene.m_Board.front() != scene.m_pHiddenMonster ? scene.m_Board.front() : scene.m_Board.back();
        }
        Tap(CardSlot(CardSlotAt(guess->GetTileAnim()->GetPosition())));
        Step(6);
        EXPECT_EQ(c.result, game::GameSceneManager::Get()->m_PopupResult);
        EXPECT_FALSE(scene.m_Board.back()->GetTileHighlightAnim()->IsVisible());
    }
}

// A new run of the program: an earlier test may have finished the run's first question.
TEST_F(A3PlayTest, FirstFinishedQuestionOfTheRunIsExplainedOnce)
{
    testsupport::ExpectInFreshRun([&] {
        game::A3Scene& scene = Play(FourPropertySheet());
        AskAndFinish(OpenSlot());
        std::vector<std::string> lines = PlayedSince();
        // The explanation line plays once, on the first finished question, and every shown
        // question flashes; the second finished question plays it no more.
        EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "GVNA352"));
        for (game::A3MonsterQuestion* question : scene.VisibleQuestions()) {
            EXPECT_TRUE(question->IsFlashing());
        }
        AskAndFinish(OpenSlot());
        lines = PlayedSince();
        EXPECT_EQ(0, std::count(lines.begin(), lines.end(), "GVNA352"));
    });
}

TEST_F(A3PlayTest, HintPressedTwiceStopsItsLinesAndTheThirdStartsThemAgain)
{
    game::A3Scene& scene = Play(FourPropertySheet());
    scene.PressedHint();
    // HasSeqID counts the queued hint steps, and the hint animation adds one when it exists, so
    // the hint itself is expected to queue two.
    EXPECT_EQ(2u, scene.m_SceneSequencer.HasSeqID(game::A3Scene::kHintId) - (scene.GetHintAnim() != nullptr ? 1u : 0u));
    for (game::A3MonsterQuestion* question : scene.VisibleQuestions()) {
        EXPECT_TRUE(question->IsFlashing());
    }
    Step();
    // A second press a frame later clears the hint steps, and a third queues them again without
    // leaving the answer state.
    scene.PressedHint();
    EXPECT_EQ(0u, scene.m_SceneSequencer.HasSeqID(game::A3Scene::kHintId));
    scene.PressedHint();
    EXPECT_GT(scene.m_SceneSequencer.HasSeqID(game::A3Scene::kHintId), 0u);
    EXPECT_EQ(QM::eWaitForAnswer, scene.m_QuestionManager.GetState());
    Settle();
    std::vector<std::string> const lines = PlayedSince();
    EXPECT_TRUE(Contains(lines, "h_OROM_HintButtonSfx_6"));
    // The hint button sets the record's byte at kAchievement + 2 to 1.
    EXPECT_EQ(1u, game::GameSaveGame::s_pSaveGame->Record().U8(game::GameSaveGameData::kAchievement + 2));
}

TEST_F(A3PlayTest, HintWhileFlippingFlashesTheCardsToFlip)
{
    game::A3Scene& scene = Play(FourPropertySheet());
    // Asking slot 1 without any flips leaves the question current and the scene waiting for flips.
    Tap(IconSlot(1));
    Settle();
    PlayedSince();
    scene.PressedHint();
    for (game::A3MonsterCard* card : scene.m_Board) {
        // A card is ruled out when its answer differs from the given one, and only those cards
        // flash.
        bool const ruledOut = scene.m_pCurrentQuestion->CompareProperties(card) != scene.m_bAnswerYes;
        EXPECT_EQ(ruledOut, card->IsFlashing());
    }
    Settle();
    std::vector<std::string> const lines = PlayedSince();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](std::string const& line) {
        return line == "GVNA347" || line == "GVNA348" || line == "GVNA349" || line == "GVNA350";
    }));
}

TEST_F(A3PlayTest, HintOutsideTheAnswerStateOnlyClicks)
{
    // In each of these states a press queues no hint, leaves the state as it is, and plays only
    // the dead-click sound.
    for (QM::eState state : {QM::eInstruction, QM::eFeedbackCa, QM::eAskQuestion}) {
        game::A3Scene& scene = Play(FourPropertySheet());
        scene.m_QuestionManager.m_state = state;
        scene.PressedHint();
        EXPECT_EQ(0u, scene.m_SceneSequencer.HasSeqID(game::A3Scene::kHintId));
        EXPECT_EQ(state, scene.m_QuestionManager.GetState());
        Step();
        EXPECT_EQ(std::vector<std::string>{"h_OROM_DeadClickSfx_6"}, PlayedSince());
    }
}

TEST_F(A3PlayTest, HintsDuringTheFinalGuess)
{
    game::A3Scene& scene = Play(FourPropertySheet());
    scene.m_bFinalPhase = true;
    // Several cards: each press starts the line again.
    scene.PressedHint();
    scene.PressedHint();
    // With several cards the second press restarts the line instead of stopping it, so one hint
    // step remains.
    EXPECT_EQ(1u, scene.m_GuessHintSequencer.HasSeqID(game::A3Scene::kHintId));
    Step(3);
    EXPECT_TRUE(Contains(PlayedSince(), "GVNA361"));
    // One card: a second press stops the line.
    while (scene.m_Board.size() > 1u) {
        scene.m_Board.pop_back();
    }
    scene.m_GuessHintSequencer.Empty();
    scene.PressedHint();
    EXPECT_GT(scene.m_GuessHintSequencer.HasSeqID(game::A3Scene::kHintId), 0u);
    scene.PressedHint();
    EXPECT_EQ(0u, scene.m_GuessHintSequencer.HasSeqID(game::A3Scene::kHintId));
}

TEST_F(A3PlayTest, RevealsSpeakByModeAndLead)
{
    struct Case {
        game::GameSceneManager::GameMode mode;
        // pello picks which set of lead lines the story mode speaks.
        bool pello;
        std::vector<std::string> leads;  // one of these is spoken
        bool leadSpoken;
    };
    Case const cases[] = {
        {game::GameSceneManager::eGameModeStory, true, {"GVPL064", "GVPL079"}, true},
        {game::GameSceneManager::eGameModeStory, false, {"GVBR069", "GVBR056"}, true},
        {game::GameSceneManager::eGameModeActivity, true, {"GVPL064", "GVPL079", "GVBR069", "GVBR056"}, false},
    };
    for (Case const& c : cases) {
        // The mode is set before Play so that the scene is built under it.
        SetMode(c.mode, c.pello);
        game::A3Scene& scene = Play(FourPropertySheet());
        scene.RevealCardCA(true);
        EXPECT_TRUE(scene.m_SceneSequencer.IsEmpty()) << "the tutorial's reveal runs on the manager's steps";
        Settle();
        Step(5);
        std::vector<std::string> const lines = PlayedSince();
        bool const spoken = std::any_of(c.leads.begin(), c.leads.end(),
                                        [&lines](std::string const& lead) { return Contains(lines, lead); });
        // In story mode one of the case's lead lines is spoken; in activity mode none of the four
        // is.
        EXPECT_EQ(c.leadSpoken, spoken);
        EXPECT_TRUE(Contains(lines, "GVNA357"));
        // GVNA333 follows the reveal only in activity mode, while GVNA357 follows it in each mode.
        EXPECT_EQ(c.mode == game::GameSceneManager::eGameModeActivity, Contains(lines, "GVNA333"));
        // After the reveal the hidden card's animation is hidden, the key shows, and the manager
        // is still waiting for an answer.
        EXPECT_FALSE(scene.m_pHiddenMonster->GetTileAnim()->IsVisible());
        EXPECT_TRUE(scene.m_pKeyAnim->IsVisible());
        EXPECT_EQ(QM::eWaitForAnswer, scene.m_QuestionManager.GetState());
    }
}

}  // namespace
}  // namespace boardbench
