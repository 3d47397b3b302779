// The deduction board's items on the deduction bench: flashes, flips, the
// question's property and counts, fades, moves and voice lines.
#include "game/minigames/A3MonsterCard.h"
#include "game/minigames/A3MonsterQuestion.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "tests/support/DeductionBench.h"

#include <gtest/gtest.h>

#include <memory>

namespace boardbench {
namespace {

typedef game::MonsterProperty MP;

class A3ItemsTest : public DeductionBench {
protected:
    void SetUp() override
    {
        DeductionBench::SetUp();
        // Builds a deduction scene so that items can take its context pool and its dialogue.
        BuildDeduction();
    }

    std::unique_ptr<game::A3MonsterCard> Card(std::uint32_t id = 0)
    {
        return std::unique_ptr<game::A3MonsterCard>(
            new game::A3MonsterCard(id, m_pDeduction->GetContextPool(), "A3_Monsters", "A3_Monsters"));
    }
    std::unique_ptr<game::A3MonsterQuestion> Question(std::uint32_t id = 0)
    {
        return std::unique_ptr<game::A3MonsterQuestion>(
            new game::A3MonsterQuestion(id, m_pDeduction->GetContextPool(), "A3_Monsters", "A3_Monsters"));
    }

    // Counts taken while an item is updated: the highlight's rising edges and the time it is
    // visible.
    struct Blinks {
        int shown = 0;    // hidden -> shown changes
        int shownMs = 0;  // time with the highlight shown
    };
    // Updates the item in 10-ms steps for ms and counts the highlight's blinks.
    static Blinks Run(game::A3MonsterTileInfo& item, int ms)
    {
        Blinks blinks;
        bool was = item.GetTileHighlightAnim()->IsVisible();
        for (int t = 0; t < ms; t += 10) {
            item.Update(10);
            bool const now = item.GetTileHighlightAnim()->IsVisible();
            // Counts only a change from hidden to shown, so a highlight held over many steps
            // counts once.
            blinks.shown += (now && !was) ? 1 : 0;
            blinks.shownMs += now ? 10 : 0;
            was = now;
        }
        return blinks;
    }
};

TEST_F(A3ItemsTest, FlashBlinksThreeTimesAndEndsHidden)
{
    std::unique_ptr<game::A3MonsterCard> card = Card();
    EXPECT_FALSE(card->GetTileHighlightAnim()->IsVisible());
    card->Flash();
    card->Flash();  // ignored while flashing
    EXPECT_TRUE(card->IsFlashing());
    EXPECT_EQ(7u, card->m_FlashSequencer.HasSeqID(10));
    EXPECT_EQ(6u, card->m_FlashSequencer.HasSeqID(11));

    // Over one second the flash shows three blinks, about 300 ms of highlight in all (give or take
    // 30 ms), and ends hidden.
    Blinks const blinks = Run(*card, 1000);
    EXPECT_EQ(3, blinks.shown);
    EXPECT_NEAR(300, blinks.shownMs, 30);
    EXPECT_FALSE(card->GetTileHighlightAnim()->IsVisible());
    EXPECT_FALSE(card->IsFlashing());
}

TEST_F(A3ItemsTest, FlashingIndefinitelyGoesOnUntilStopped)
{
    std::unique_ptr<game::A3MonsterCard> card = Card();
    card->FlashIndefinitely(true);
    // More than six blinks in three seconds shows that it keeps going past the three of a plain
    // flash.
    EXPECT_GT(Run(*card, 3000).shown, 6);
    card->StopFlashing();
    EXPECT_FALSE(card->IsFlashing());
    EXPECT_FALSE(card->GetTileHighlightAnim()->IsVisible());
    EXPECT_EQ(0, Run(*card, 1000).shown);
}

TEST_F(A3ItemsTest, FlipDuringAFlashKeepsReportingTheFlashUntilStopped)
{
    std::unique_ptr<game::A3MonsterCard> card = Card();
    card->Flash();
    Run(*card, 50);
    ASSERT_TRUE(card->GetTileHighlightAnim()->IsVisible());
    card->FlipOver(false);
    // Flipping hides the highlight and empties the flash steps, yet IsFlashing stays true, so a
    // new Flash is ignored and nothing blinks until StopFlashing.
    EXPECT_FALSE(card->GetTileHighlightAnim()->IsVisible());
    EXPECT_TRUE(card->m_FlashSequencer.IsEmpty());
    EXPECT_TRUE(card->IsFlashing());
    card->Flash();
    EXPECT_TRUE(card->m_FlashSequencer.IsEmpty());
    EXPECT_EQ(0, Run(*card, 500).shown);
    EXPECT_TRUE(card->IsFlashing());
    card->StopFlashing();
    EXPECT_FALSE(card->IsFlashing());
}

TEST_F(A3ItemsTest, FlipPlaysItsSequenceAndUnFlipShowsTheFaceAtOnce)
{
    struct Case {
        bool flourish;
        char const* sequence;
    };
    for (Case const& c : {Case{false, "Flip"}, Case{true, "Flip_Flourish"}}) {
        std::unique_ptr<game::A3MonsterCard> card = Card(5);
        // Starts from the face so that each case flips from the same state.
        card->UnFlip();
        card->FlipOver(c.flourish);
        EXPECT_EQ(2u, card->m_Sequencer.HasSeqID(0)) << c.sequence;  // the sound, then the flip
        card->Update(10);
        // Two updates get past the sound step to the flip sequence.
        card->Update(10);
        EXPECT_EQ(ka::HashString(c.sequence), card->GetTileAnim()->m_uCurrentSequenceHash) << c.sequence;
        EXPECT_FALSE(card->IsSequencerEmpty());
        card->UnFlip();
        EXPECT_EQ(ka::HashString("Idle"), card->GetTileAnim()->m_uCurrentSequenceHash);
        // UnFlip jumps to Idle on the frame equal to the card's ID, 5 here.
        EXPECT_EQ(5u, card->GetTileAnim()->GetCurrentFrame());
    }
}

TEST_F(A3ItemsTest, PropertiesFormAMaskBelow32)
{
    std::unique_ptr<game::A3MonsterCard> card = Card();
    card->AddProperty(MP::eHorns);
    card->AddProperty(static_cast<MP::MonsterProperties>(32));
    card->AddProperty(static_cast<MP::MonsterProperties>(40));
    // Each property sets bit 1 << value: eHorns gives the mask 1 << 5, while 32 and 40 set
    // nothing.
    EXPECT_EQ(1u << 5, card->GetProperties());
    EXPECT_TRUE(card->HasProperty(MP::eHorns));
    EXPECT_FALSE(card->HasProperty(static_cast<MP::MonsterProperties>(32)));
}

TEST_F(A3ItemsTest, QuestionKeepsItsFirstProperty)
{
    std::unique_ptr<game::A3MonsterQuestion> question = Question();
    question->AddProperty(static_cast<MP::MonsterProperties>(33));  // sets no bit: not taken
    question->AddProperty(MP::eWings);
    question->AddProperty(MP::eFur);
    // Only the first property that sets a bit is kept: wings, bit 6; fur is dropped.
    EXPECT_EQ(1u << 6, question->GetProperties());
    ASSERT_NE(nullptr, question->GetQuestionSet());
    // The question set is the dialogue's entry for the kept property.
    EXPECT_EQ(&m_pDeduction->m_Dialogue.m_QuestionSets[MP::eWings], question->GetQuestionSet());
    EXPECT_EQ("GVNA235", question->GetQuestionSet()->m_sQuestion);

    std::unique_ptr<game::A3MonsterCard> card = Card();
    card->AddProperty(MP::eFur);
    // CompareProperties is true only once the card has the question's property, here wings.
    EXPECT_FALSE(question->CompareProperties(card.get()));
    card->AddProperty(MP::eWings);
    EXPECT_TRUE(question->CompareProperties(card.get()));
}

TEST_F(A3ItemsTest, CountsGoBelowZero)
{
    std::unique_ptr<game::A3MonsterQuestion> question = Question();
    // Counts are plain integers. A decrement reports whether the count is still zero or more, so 1
    // to 0 gives true and 0 to -1 gives false; CardsRemaining is true at 1 and false at -1.
    question->IncrementNumberOfMonstersWithThisProperty();
    EXPECT_TRUE(question->CardsRemaining());
    EXPECT_TRUE(question->DecrementNumberOfMonstersWithThisProperty());
    EXPECT_FALSE(question->DecrementNumberOfMonstersWithThisProperty());
    EXPECT_EQ(-1, question->m_iCardsWithProperty);
    EXPECT_FALSE(question->CardsRemaining());
    EXPECT_FALSE(question->DecrementNumberOfMonstersWithoutThisProperty());
    EXPECT_EQ(-1, question->m_iCardsWithoutProperty);
    // ResetAfterHTP puts both counts back to 0.
    question->ResetAfterHTP();
    EXPECT_EQ(0, question->m_iCardsWithProperty);
    EXPECT_EQ(0, question->m_iCardsWithoutProperty);
}

TEST_F(A3ItemsTest, FadesEndExactlyAndDoNotCountAsTheQuestionsSteps)
{
    std::unique_ptr<game::A3MonsterQuestion> question = Question();
    ka::TileAnimation* const tile = question->GetTileAnim();
    // Fades run outside the question's sequencer, which stays empty while one runs.
    question->FadeIn(300);
    question->Update(10);
    EXPECT_TRUE(question->IsSequencerEmpty());
    EXPECT_LT(tile->GetAlpha(), Fixed(1));
    // Forty more 10-ms updates pass the 300 ms, so the fade in lands exactly on 1 and the fade out
    // below lands exactly on 0.
    for (int i = 0; i < 40; ++i) {
        question->Update(10);
    }
    EXPECT_EQ(Fixed(1), tile->GetAlpha());
    question->FadeOut(300);
    for (int i = 0; i < 40; ++i) {
        question->Update(10);
    }
    EXPECT_EQ(Fixed(0), tile->GetAlpha());
}

TEST_F(A3ItemsTest, TweenStartsWhereTheTileStoodWhenQueued)
{
    std::unique_ptr<game::A3MonsterQuestion> question = Question();
    ka::TileAnimation* const tile = question->GetTileAnim();
    tile->SetPosition(Fixed(0), Fixed(0), Fixed(100));
    question->TweenToPosition(ka::Vector3(Fixed(100), Fixed(0), Fixed(7)), 100);
    // The second move is queued while the tile still stands at x 0, so it starts from there and
    // not from where the first move ends.
    question->TweenToPosition(ka::Vector3(Fixed(200), Fixed(50), Fixed(7)), 100);
    for (int i = 0; i < 20 && tile->GetPosition().x != Fixed(100); ++i) {
        question->Update(10);
    }
    ASSERT_EQ(Fixed(100), tile->GetPosition().x);
    question->Update(10);
    question->Update(10);
    EXPECT_LT(tile->GetPosition().x, Fixed(100));  // the second move started from x 0
    for (int i = 0; i < 30; ++i) {
        question->Update(10);
    }
    // The tile ends at x 200 and y 50, while z stays 100 rather than taking the target's 7.
    EXPECT_EQ(Fixed(200), tile->GetPosition().x);
    EXPECT_EQ(Fixed(50), tile->GetPosition().y);
    EXPECT_EQ(Fixed(100), tile->GetPosition().z);
    EXPECT_TRUE(question->IsSequencerEmpty());
}

TEST_F(A3ItemsTest, AnswersQueueTheirLines)
{
    struct Case {
        MP::MonsterProperties property;
        void (game::A3MonsterQuestion::*answer)();
        std::vector<std::string> lines;
    };
    typedef game::A3MonsterQuestion Q;
    // Fur's redundant yes keeps only the first of its two yes lines, and its redundant no repeats
    // the plain no; pink has lines of its own.
    Case const cases[] = {
        {MP::eFur, &Q::YesResponse, {"GVNA201", "GVNA202"}},
        {MP::eFur, &Q::NoResponse, {"GVNA203", "GVNA204"}},
        {MP::eFur, &Q::YesRedundantResponse, {"GVNA201"}},
        {MP::eFur, &Q::NoRedundantResponse, {"GVNA203", "GVNA204"}},
        {MP::ePink, &Q::YesRedundantResponse, {"GVNA256", "GVNA352A"}},
        {MP::ePink, &Q::NoRedundantResponse, {"GVNA258", "GVNA259", "GVNA371"}},
        {MP::ePink, &Q::ReadQuestion, {"GVNA255"}},
    };
    for (Case const& c : cases) {
        std::unique_ptr<game::A3MonsterQuestion> question = Question();
        question->AddProperty(c.property);
        // Drops the lines heard so far, so the next call returns only this answer's lines.
        PlayedSince();
        (question.get()->*c.answer)();
        // Twenty 10-ms updates, each with a bench step, give the queued lines time to be spoken.
        for (int i = 0; i < 20; ++i) {
            question->Update(10);
            Step();
        }
        EXPECT_EQ(c.lines, PlayedSince()) << c.lines.front();
    }
}

TEST_F(A3ItemsTest, ReadingAQuestionDropsItsQueuedSteps)
{
    std::unique_ptr<game::A3MonsterQuestion> question = Question();
    question->AddProperty(MP::eHorns);
    question->TweenToPosition(ka::Vector3(Fixed(300), Fixed(0), Fixed(0)), 1000);
    question->ReadQuestion();
    // ReadQuestion drops the queued tween, leaving the reading as the one step under id 0.
    EXPECT_EQ(1u, question->m_Sequencer.HasSeqID(0));
}

}  // namespace
}  // namespace boardbench
