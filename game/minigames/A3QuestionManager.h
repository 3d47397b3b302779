// The deduction game's question manager (activity 42, save entry 1): one
// game is one round with one answer. It loads and stores the progress,
// runs the how-to-play once per program run, introduces each game, scores
// the final guess into sublevel changes in blocks of three games, counts the
// games won (badge 14 at the fifth) and ends the scene.
#pragma once

#include "game/minigames/A3Data.h"
#include "game/shell/GameQuestionManager.h"

namespace game {

class A3Scene;

class A3QuestionManager : public GameQuestionManager {
public:
    static constexpr std::uint32_t kActivityId = 42;
    static constexpr std::uint32_t kSublevels = 5;
    static constexpr std::uint32_t kWinsForBadge = 5;

    explicit A3QuestionManager(A3Scene* scene);
    ~A3QuestionManager() override;

    std::uint32_t GetActivityId() override { return kActivityId; }

    void Setup() override;
    void Introduction() override;
    void Instruction() override;
    void AskQuestion() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    void PlayHint() override;
    void RoundComplete() override;
    bool SublevelUp() override;
    bool SublevelDown() override;
    // The child skipped the how-to-play: the rest of the script is dropped
    // and a game board laid out.
    virtual void SkipHTP();

    // Whether the how-to-play has started in this program run.
    static bool TutorialThisPowerOn();

    A3Scene* m_pScene;  // not owned
    A3Dialogue m_Dialogue;
    A3Sfx m_Sfx;

private:
    // The percentage of correct answers when three or more rounds are
    // counted; false when there is none to judge.
    bool Percentage(std::uint32_t& percent);
    void ResetCounts();
    void QueueIntroLines();
    void QueueVoice(std::string const& id);
    void QueueCall(void (*thunk)(void*));
    void QueueCall(void (*thunk)(void*, bool), bool value);
    void QueueWaitUntil(bool (*thunk)(void*));
    void QueueWaitWhileSpeaking();
    void QueueInput(bool unlock);
    void QueueOverlay(bool show);
    // Fade out, overlay and prize gone, a game board, fade in.
    void QueueBoardAfterTutorial();
    std::string const& IntroLine() const;
};

}  // namespace game
