// The deduction activity (scene 42), on its own or as a pop-up over a
// stealth level. A board of 16 creature cards hides one creature; a column
// shows yes/no property questions three at a time. The child asks, flips the
// cards that the answer rules out, and guesses when one card is left or the
// questions allowed (10 - sublevel) are used up. The question manager drives
// the phases (introduction, how-to-play, asking, feedback).
//
// Files: A3Scene.cpp (building, entering, destruction), A3SceneBoard.cpp
// (loading and laying out cards and questions), A3ScenePlay.cpp (update,
// input, answers, flips, strikes, the final guess), A3SceneColumn.cpp (the
// scrolling question column and questions leaving it), A3SceneHints.cpp
// (hints, reveals, tutorial hooks, flashing).
#pragma once

#include "game/minigames/A3Data.h"
#include "game/minigames/A3MonsterCard.h"
#include "game/minigames/A3MonsterQuestion.h"
#include "game/minigames/A3QuestionManager.h"
#include "game/shell/GameActivityScene.h"

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector2.h"
#include "framework/app/Sequencer.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace ka {
class TileAnimation;
}

namespace game {

class A3Scene : public GameActivityScene {
    KA_DECLARE_TYPE_INFO()

    typedef std::list<A3MonsterQuestion*> QuestionList;

    static constexpr std::uint32_t kBoardSlots = 16;
    static constexpr std::uint32_t kVisibleQuestions = 3;
    static constexpr std::int32_t sm_iCardsToFlip = 4;
    static constexpr std::int32_t kQuestionAllowance = 10;
    static constexpr std::uint32_t kInactivityHintMs = 15000;
    // Step ids: the answers to a redundant question; the hint steps.
    static constexpr std::uint32_t kRedundantAnswerId = 101;
    static constexpr std::uint32_t kHintId = 999;

    // firstVisit: the scene id is built for the first time in the run.
    explicit A3Scene(bool firstVisit);
    ~A3Scene() override;

    // Loads the cards and the questions, then the manager's introduction.
    void Enter() override;
    void Leave() override;
    void Update(std::uint32_t ms) override;
    bool HandleInput(kafw::ActivityView& view) override;
    void StylusDown(ka::Vector2 pos) override;
    void StylusUp(ka::Vector2 pos) override;
    void PressedHint() override;

    // Board set-up (A3SceneBoard.cpp).
    void SetupBoard();
    // The how-to-play board: four blue cards, the pink hidden one and the
    // pink question. False, with nothing dealt, when the sheet lacks them.
    bool SetupBoardForHTP();
    void LoadMonsterCards();
    void LoadQuestions();
    void ClearBoard();
    void UnloadMonsterCards();
    void UnloadQuestions();
    void UpdateMonsterCards(std::uint32_t ms);
    void UpdateQuestions(std::uint32_t ms);
    void EnsureQuestionPositions() {}
    void PrintQuestionsPositions() {}
    void PrintQuestionsPositions(A3MonsterQuestion*) {}

    // Play (A3ScenePlay.cpp).
    bool CompareQuestionWithHiddenMonster();
    void CheckFinalAnswer();
    void SetFinalGuess(bool allowed) { m_bFinalGuessAllowed = allowed; }
    bool FinalAnswerMade() const { return m_pFinalGuess != nullptr; }
    void StartDrumRollLoop();
    void StopDrumRollLoop();
    void AddStrike();
    void RemoveCard(A3MonsterCard* card);
    void DecrementQuestionsWithThisProperty(A3MonsterCard* card);
    void DecrementQuestionsWithoutThisProperty(A3MonsterCard* card);
    static bool QuestionIsAColor(A3MonsterQuestion const* question);

    // The column (A3SceneColumn.cpp).
    bool CycleQuestionsUp();
    bool CycleQuestionsDown();
    void CycleQuestions(int direction, int visible);
    void CheckToRemoveQuestions();
    void RemoveQuestion(A3MonsterQuestion* question);
    void RemoveQuestionInPlay(A3MonsterQuestion* question);

    // Flashing, hints, reveals and tutorial hooks (A3SceneHints.cpp).
    void FlashCards(bool forever);
    void StopFlashing();
    void StopFlashingQuestions();
    void FlashQuestions(bool forever);
    void FlashRelevantCards(bool forever);
    void FlashTally();
    void ReadQuestion();
    void YesResponse();
    void RevealCardCA(bool inTutorial);
    void RevealCardWA(bool inTutorial);
    void HighlightHTPFlippableCards(bool on);
    ka::Vector2 GetHTPFlippableCardPosition() const;
    bool HasFlippedAllHTPCards() const { return m_iHTPCardsFlipped == sm_iCardsToFlip; }
    bool HasTouchedQuestion() const { return m_bTouchedQuestion; }
    void HideKey();
    void ResetInactivityTimer() { m_uInactivityMs = 0; }

    // The questions shown in the column, from the top slot on (at most three).
    std::vector<A3MonsterQuestion*> VisibleQuestions();
    // The voice line that matches the game mode.
    static std::string const& ByMode(std::string const& story, std::string const& activity);

    A3Dialogue m_Dialogue;
    A3Sfx m_Sfx;
    A3QuestionManager m_QuestionManager;
    kafw::Sequencer m_SceneSequencer;
    kafw::Sequencer m_GuessHintSequencer;
    ka::TileAnimation* m_pBackgroundAnim;            // owned
    ka::TileAnimation* m_pQuestionPanelAnim;         // owned
    ka::TileAnimation* m_pUpArrowAnim;               // owned
    ka::TileAnimation* m_pDownArrowAnim;             // owned
    ka::TileAnimation* m_pStrikeTallyAnim;           // owned
    ka::TileAnimation* m_pStrikeTallyHighlightAnim;  // owned
    ka::TileAnimation* m_pKeyAnim;                   // owned
    bool m_bFinalPhase;
    bool m_bChoosingQuestion;
    bool m_bFinalGuessAllowed;
    std::int32_t m_iNumMonsters;
    ka::RandomExhaustiveList<A3MonsterCard*> m_Monsters;  // owns the cards
    std::list<A3MonsterCard*> m_Board;
    A3MonsterCard* m_pHiddenMonster;
    A3MonsterCard* m_pFinalGuess;
    bool m_bAnswerYes;
    QuestionList::iterator m_TopQuestion;
    QuestionList m_Questions;  // owns the questions
    QuestionList m_QuestionsInPlay;
    QuestionList m_QuestionsToRemove;
    A3MonsterQuestion* m_pCurrentQuestion;
    std::int32_t m_iStrikes;
    std::uint32_t m_uInactivityMs;
    bool m_bLowStrikesWarning;
    bool m_bHintFromChild;
    bool m_bInactivityHints;
    bool m_bTouchedQuestion;
    std::int32_t m_iHTPCardsFlipped;

private:
    ka::TileAnimation* MakeBoardAnimation(char const* data, char const* sequence, bool anchored);
    ka::Vector3 PointOf(ka::TileAnimation const* anim, std::string const& name) const;
    // Shows the card at the background's point "Monster" slot, depth 100.
    void PlaceCard(A3MonsterCard* card, std::uint32_t slot);
    // The prize under the hidden card, depth 500.
    void PlacePrize();
    void SetTally();
    void ParkQuestion(A3MonsterQuestion* question);
    // Properties from the named points of the frame the tile holds.
    void ReadProperties(A3MonsterTileInfo* item);
    bool AnswerRulesOut(A3MonsterCard const* card) const;
    // No card on the board can be flipped for the current answer.
    bool NothingToFlip() const;
    void StartOneCardGuess();
    void StartGuessAmongCards();
    // Ring steps in m_QuestionsInPlay.
    QuestionList::iterator NextInRing(QuestionList::iterator it);
    QuestionList::iterator PrevInRing(QuestionList::iterator it);
    // Place of the question from the top slot in ring order; the count in
    // play when it is not in play.
    std::size_t RingPlace(A3MonsterQuestion const* question);
    A3MonsterQuestion* QuestionHit(ka::Vector2 const& pos);
    bool ArrowPressed(ka::TileAnimation* arrow, ka::Vector2 const& pos, bool down);
    void QueueCall(void (*thunk)(void*), std::uint32_t id = 0);
    void QueueCall(void (*thunk)(void*, bool), bool value, std::uint32_t id = 0);
    void QueueInputLock(bool lock);
    void QueueRemoval(A3MonsterQuestion* question);
    kafw::Sequencer& RevealSequencer(bool inTutorial);
};

}  // namespace game
