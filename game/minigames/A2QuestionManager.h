// The memory match's question manager (activity 41, save entry 0). One play
// of the board is one round with one answer: the key found is the correct
// answer, the time running out the wrong one. It loads the progress, runs a
// how-to-play or lays out the board, serves the hint button, speaks the
// feedback, scores blocks of three plays into sublevel changes, stores the
// progress and ends the scene (exit reason 2 for a win, 3 for a loss).
#pragma once

#include "game/minigames/A2Dialogue.h"
#include "game/shell/GameQuestionManager.h"

#include <boost/function.hpp>

#include <cstdint>
#include <string>

namespace game {

class A2Scene;

class A2QuestionManager : public GameQuestionManager {
public:
    static constexpr std::uint32_t kActivityId = 41;
    // Step id of the hint lines, so that a second press can stop them.
    static constexpr std::uint32_t kHintStepId = 500;

    // Whether the first and the second how-to-play are still to come in
    // this program run; not stored.
    static bool sm_bFirstHTP;
    static bool sm_bSecondHTP;

    explicit A2QuestionManager(A2Scene* scene);
    // Writes the save record when it changed.
    ~A2QuestionManager() override;

    std::uint32_t GetActivityId() override { return kActivityId; }

    // Progress, limits (one level of six sublevels), answer id by sublevel,
    // then a how-to-play (queued) or the board and WaitForAnswer at once.
    void Setup() override;
    // The how-to-play script due (the first one, else the second), then the
    // real board; the scene's input stays locked until its end.
    void Instruction() override;
    // A press during a how-to-play: skips to the real board when the running
    // script has been played to its end before (its stored flag is set).
    void SkipHTP();
    // The scene takes input again, releases included.
    void WaitForAnswer() override;
    // Fanfare, win lines, the answer scored and stored, then DoneScene(2).
    void FeedbackCa() override;
    // Achievement 5, lose lines, the answer scored and stored, then DoneScene(3).
    void FeedbackWa() override;
    // Hint record and sound; the hint lines queued, or stopped when queued.
    void PlayHint() override;
    void RoundComplete() override;
    // Up after three found keys, down after three time-outs (blocks of three).
    bool SublevelUp() override;
    bool SublevelDown() override;

    // The save record's flags of the two how-to-play scripts (the file is not written).
    void SetTutorialOnePlayed();
    void SetTutorialTwoPlayed();

    // Story mode (game mode 0); without a game scene manager, too.
    static bool IsStoryMode();
    // The lead of the last stealth level is Pello.
    static bool LeadIsPello();

    A2Scene* m_pScene;  // not owned
    A2Dialogue m_Dialogue;
    std::string m_sWrongAnswerSfx;

private:
    enum Script { eNoScript = 0, eFirstScript = 1, eSecondScript = 2 };

    // The scripts' steps, T ms apart.
    // A line, then the hand finds and taps the first tile of a pair or its partner.
    void SeqPairTap(std::string const& line, bool first, int wait);
    void SeqFirstScript(std::uint32_t t);
    void SeqSecondScript(std::uint32_t t);
    // Fade to the real board, input back, the dial running, WaitForAnswer.
    void SeqRealBoard();
    // A call of a scene hook.
    void SeqCall(boost::function<void()> const& function);
    // Waits until the demonstration hand's tap has ended.
    void SeqWaitForTap();
    // A voice line on the sequencer: category 1, priority 100, waited for.
    void SeqVoice(std::string const& name, std::uint32_t id = 0);
    // Queues the scene's end with the exit reason.
    void SeqDone(bool won);
    // The share of correct answers in percent, truncated to 8 bits, once a
    // block of three rounds is complete; false before, or when the record
    // holds no answers to share.
    bool BlockPercentage(std::uint8_t& percent);

    Script m_eScript;  // the script Instruction queued, until a press skips it
};

}  // namespace game
