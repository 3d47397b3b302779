// The learning-progress engine of a question activity: thirteen states whose
// handlers an activity overrides, the activity's counters (levels, sublevels,
// rounds, questions, answers, correct and wrong answers and runs), sublevel
// changes at the end of a round, the answer and hint records of the learning
// log, and a sequencer with operations that append scripted steps. Every
// operation is virtual so that a title overrides single steps; counters are
// changed through the virtual getters and setters for the same reason.
#pragma once

#include "framework/app/Sequencer.h"

#include <cstdint>
#include <string>

namespace ka {
class MemorySound;
class StreamingSound;
class TileAnimation;
}  // namespace ka

namespace kafw {

class ClassCheckBoolFuncSeqItem;
class ClassFuncSeqItem;
class SequencerItem;

class QuestionManager {
public:
    enum eState : std::uint32_t {
        eSetup = 0,
        eIntroduction = 1,
        eInstruction = 2,
        eSetupQuestion = 3,
        eAskQuestion = 4,
        eWaitForAnswer = 5,
        eProcessAnswer = 6,
        eFeedbackCa = 7,
        eFeedbackWa = 8,
        ePlayHint = 9,
        eFeedbackComplete = 10,
        eRoundComplete = 11,
        eLeaving = 12,
    };
    enum { kMaxLevels = 40 };

    QuestionManager();
    virtual ~QuestionManager();
    QuestionManager(QuestionManager const&) = delete;
    QuestionManager& operator=(QuestionManager const&) = delete;

    // Advances the sequencer; the owning scene calls it once per frame.
    virtual void Update(std::uint32_t ms);

    // State handlers, called by SetState.
    virtual void Setup() {}
    virtual void Introduction() {}
    virtual void Instruction() {}
    virtual void SetupQuestion();
    virtual void AskQuestion() {}
    virtual void WaitForAnswer() {}
    virtual void ProcessAnswer();
    virtual void FeedbackCa();
    virtual void FeedbackWa();
    virtual void PlayHint();
    virtual void FeedbackComplete();
    virtual void RoundComplete();
    virtual void Leaving();

    // Lowers the current level to a new maximum below it.
    virtual void SetMaxLevel(std::uint32_t level);
    virtual std::uint32_t GetMaxLevel() const { return m_maxLevel; }
    virtual void SetQuestionsPerRound(std::uint32_t count) { m_questionsPerRound = count; }
    virtual std::uint32_t GetQuestionsPerRound() const { return m_questionsPerRound; }
    // Levels 1 to 40; lowers the sublevel of the current level to a new count
    // below it. Levels outside the table are ignored (and read as 0).
    virtual void SetSublevelsPerLevel(std::uint32_t level, std::uint32_t count);
    virtual std::uint32_t GetSublevelsPerLevel(std::uint32_t level) const;

    virtual std::uint32_t GetCaCount() const { return m_caCount; }
    virtual void SetCaCount(std::uint32_t n) { m_caCount = n; }
    // Also clears the wrong run and advances the correct run.
    virtual void IncrementCaCount(std::uint32_t n);
    virtual std::uint32_t GetWaCount() const { return m_waCount; }
    virtual void SetWaCount(std::uint32_t n) { m_waCount = n; }
    // Also clears the correct run and advances the wrong run.
    virtual void IncrementWaCount(std::uint32_t n);
    virtual std::uint32_t GetCaRun() const { return m_caRun; }
    virtual void SetCaRun(std::uint32_t n) { m_caRun = n; }
    virtual void IncrementCaRun(std::uint32_t n) { SetCaRun(GetCaRun() + n); }
    virtual std::uint32_t GetWaRun() const { return m_waRun; }
    virtual void SetWaRun(std::uint32_t n) { m_waRun = n; }
    virtual void IncrementWaRun(std::uint32_t n) { SetWaRun(GetWaRun() + n); }

    virtual std::uint32_t GetLevel() const { return m_level; }
    virtual void SetLevel(std::uint32_t n) { m_level = n; }
    virtual std::uint32_t GetSublevel() const { return m_sublevel; }
    virtual void SetSublevel(std::uint32_t n) { m_sublevel = n; }
    virtual std::uint32_t GetRound() const { return m_round; }
    virtual void SetRound(std::uint32_t n) { m_round = n; }
    virtual std::uint32_t GetQuestion() const { return m_question; }
    virtual void SetQuestion(std::uint32_t n) { m_question = n; }

    virtual std::uint32_t GetRoundCount() const { return m_roundCount; }
    virtual void SetRoundCount(std::uint32_t n) { m_roundCount = n; }
    virtual void IncrementRoundCount(std::uint32_t n) { SetRoundCount(GetRoundCount() + n); }
    virtual std::uint32_t GetQuestionCount() const { return m_questionCount; }
    virtual void SetQuestionCount(std::uint32_t n) { m_questionCount = n; }
    virtual void IncrementQuestionCount(std::uint32_t n) { SetQuestionCount(GetQuestionCount() + n); }
    virtual std::uint32_t GetAnswerCount() const { return m_answerCount; }
    virtual void SetAnswerCount(std::uint32_t n) { m_answerCount = n; }
    virtual void IncrementAnswerCount(std::uint32_t n) { SetAnswerCount(GetAnswerCount() + n); }

    virtual eState GetState() const { return m_state; }
    // Stores the state and calls its handler (none for values past 12).
    virtual void SetState(eState state);

    virtual bool GetSubleveledUp() const { return m_bSubleveledUp; }
    virtual void SetSubleveledUp(bool value) { m_bSubleveledUp = value; }
    virtual bool GetSubleveledDown() const { return m_bSubleveledDown; }
    virtual void SetSubleveledDown(bool value) { m_bSubleveledDown = value; }
    virtual bool GetCaLoggingActive() const { return m_bCaLoggingActive; }
    virtual void SetCaLoggingActive(bool value) { m_bCaLoggingActive = value; }
    virtual bool GetWaLoggingActive() const { return m_bWaLoggingActive; }
    virtual void SetWaLoggingActive(bool value) { m_bWaLoggingActive = value; }

    // Starts the application at path with "tutorialId=<id><extra>".
    virtual void StartTutorial(std::string path, std::string tutorialId, std::string extra);
    // Whether the sublevel went up or down at the end of a round; an activity
    // decides (and applies the change). The base changes nothing.
    virtual bool SublevelUp() { return false; }
    virtual bool SublevelDown() { return false; }

    // Scripted steps appended to the sequencer.
    void SeqFade(bool fadeIn, std::uint32_t ms);
    void SeqState(eState state, std::uint32_t id);
    void SeqState(eState state);
    void SeqHold(ka::TileAnimation* anim, std::uint32_t sequence, std::uint32_t frame);
    void SeqAnim(ka::TileAnimation* anim, std::uint32_t sequence, std::uint32_t id, bool dontWait);
    void SeqAnim(ka::TileAnimation* anim, std::uint32_t sequence, bool dontWait);
    void SeqWait(int ms, std::uint32_t id);
    void SeqWait(int ms);
    // The sound belongs to the caller and must outlive the step.
    void SeqMemorySound(ka::MemorySound& sound, bool dontWait, std::uint32_t category);
    void SeqStreamingSound(ka::StreamingSound& sound, std::string const& name, bool dontWait, std::uint32_t category);
    void SeqSound(std::string name, bool dontWait, std::uint32_t category);
    void SeqMemorySound(std::string name, bool dontWait, std::uint32_t category, std::uint32_t id);
    void SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category);
    void SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category, std::uint32_t priority);
    void SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category, std::uint32_t priority,
                           std::uint32_t id);
    // The sequencer takes ownership of these.
    void SeqFunction(ClassFuncSeqItem* step);
    void SeqRetBoolFunction(ClassCheckBoolFuncSeqItem* step);
    void SeqSequenceItem(SequencerItem* step);

    Sequencer m_sequencer;
    bool m_bFirstAnswer;
    std::uint32_t m_maxLevel;
    std::uint32_t m_caCount;
    std::uint32_t m_waCount;
    std::uint32_t m_caRun;
    std::uint32_t m_waRun;
    std::uint32_t m_level;
    std::uint32_t m_sublevel;
    std::uint32_t m_round;
    std::uint32_t m_question;
    std::uint32_t m_roundCount;
    std::uint32_t m_questionCount;
    std::uint32_t m_answerCount;
    eState m_state;
    std::uint32_t m_questionsPerRound;
    std::uint32_t m_sublevelsPerLevel[kMaxLevels];  // entry i for level i + 1
    std::uint32_t m_questionId;  // set by the activity
    std::string m_questionText;
    std::string m_answerText;
    bool m_bSubleveledUp;
    bool m_bSubleveledDown;
    bool m_bCaLoggingActive;
    bool m_bWaLoggingActive;
    bool m_bAnsweredCorrectly;
};

}  // namespace kafw
