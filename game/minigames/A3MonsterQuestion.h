// A property question of the deduction board: one property (the first one
// given), the counts of board cards with and without it, fades, tweened
// moves, and the voice lines with which it asks and answers.
#pragma once

#include "game/minigames/A3MonsterTileInfo.h"

namespace game {

class A3MonsterCard;

class A3MonsterQuestion : public A3MonsterTileInfo {
public:
    A3MonsterQuestion(std::uint32_t id, ka::ContextPool* pool, std::string const& animName,
                      std::string const& highlightName);
    ~A3MonsterQuestion() override;

    // The fades, the redundant answers, then the item's own steps.
    void Update(std::uint32_t ms) override;
    // Only the first property that sets a bit counts; it also picks the
    // question's voice set from the deduction scene's dialogue.
    void AddProperty(MonsterProperty::MonsterProperties property) override;
    // The main and the answer steps (fades and flashes do not count).
    bool IsSequencerEmpty() const override;

    // The card has the question's property.
    bool CompareProperties(A3MonsterCard const* card) const;
    void IncrementNumberOfMonstersWithThisProperty() { ++m_iCardsWithProperty; }
    void IncrementNumberOfMonstersWithoutThisProperty() { ++m_iCardsWithoutProperty; }
    // True exactly when the count is now 0.
    bool DecrementNumberOfMonstersWithThisProperty() { return --m_iCardsWithProperty == 0; }
    bool DecrementNumberOfMonstersWithoutThisProperty() { return --m_iCardsWithoutProperty == 0; }
    bool CardsRemaining() const { return m_iCardsWithProperty > 0; }
    void QueueForRemoval() { m_bQueuedForRemoval = true; }
    void ResetAfterHTP();
    // Greys the tile ("Questions_Grey").
    void Asked();
    void FadeIn(int durationMs);
    void FadeOut(int durationMs);
    // From where the tile stands now to target's x and y, then exactly there.
    void TweenToPosition(ka::Vector3 const& target, int durationMs);
    // Drops the queued steps, then the question line.
    void ReadQuestion();
    void YesResponse();
    void NoResponse();
    void YesRedundantResponse();
    void NoRedundantResponse();

    A3MonsterQuestionSet const* GetQuestionSet() const { return m_pQuestionSet; }

    kafw::Sequencer m_FadeSequencer;
    kafw::Sequencer m_ResponseSequencer;
    bool m_bHasProperty;
    A3MonsterQuestionSet const* m_pQuestionSet;  // not owned
    std::int32_t m_iCardsWithProperty;
    std::int32_t m_iCardsWithoutProperty;
    bool m_bQueuedForRemoval;
    bool m_bRemoved;
    bool m_bRedundant;

private:
    void Fade(float from, float to, int durationMs);
    // The tile's alpha exactly 1.0 (on) or 0.0.
    void SetOpaque(bool on);
    void Voice(kafw::Sequencer& sequencer, std::string const& id);
};

}  // namespace game
