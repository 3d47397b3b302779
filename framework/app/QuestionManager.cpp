/*
 * Drives a question activity through its states: SetState stores a state and runs its handler, and
 * the base handlers keep the counters. A new question bumps the question count and clears the
 * answer count, feedback counts only the first answer to each question, and the end of a round
 * counts the round and asks the activity for a sublevel change. Most counters go through the
 * virtual getters and setters so an override sees each change. The Seq operations build steps and
 * append them to the sequencer, which Update advances, so a script of state changes, sounds,
 * animations and waits runs over frames.
 */
#include "framework/app/QuestionManager.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/app/ClassCheckBoolFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ExitReason.h"
#include "framework/app/FaderSeqItem.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/Logger.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/QuestionManagerSteps.h"
#include "framework/app/SceneManager.h"
#include "framework/app/WaitSeqItem.h"
#include "platform/AppManager.h"

namespace kafw {

QuestionManager::QuestionManager()
    : m_bFirstAnswer(true),
      m_maxLevel(1),
      m_caCount(0),
      m_waCount(0),
      m_caRun(0),
      m_waRun(0),
      m_level(1),
      m_sublevel(1),
      m_round(1),
      m_question(1),
      m_roundCount(0),
      m_questionCount(0),
      m_answerCount(0),
      m_state(eSetup),
      m_questionsPerRound(2),
      m_questionId(0),
      m_bSubleveledUp(false),
      m_bSubleveledDown(false),
      m_bCaLoggingActive(true),
      m_bWaLoggingActive(true),
      m_bAnsweredCorrectly(false)
{
    // Every level starts with one sublevel; the table is indexed by level - 1.
    for (std::uint32_t& count : m_sublevelsPerLevel) {
        count = 1;
    }
}

QuestionManager::~QuestionManager() = default;

// Steps appended by the Seq operations run only here, so without calls to Update the script stands
// still.
void QuestionManager::Update(std::uint32_t ms) { m_sequencer.Update(ms); }

// ---- States --------------------------------------------------------------------

void QuestionManager::SetState(eState state)
{
    // The state is stored before the handler runs, so a handler that calls SetState again, as
    // FeedbackComplete does, leaves the newer state behind.
    m_state = state;
    switch (state) {
    case eSetup: Setup(); break;
    case eIntroduction: Introduction(); break;
    case eInstruction: Instruction(); break;
    case eSetupQuestion: SetupQuestion(); break;
    case eAskQuestion: AskQuestion(); break;
    case eWaitForAnswer: WaitForAnswer(); break;
    case eProcessAnswer: ProcessAnswer(); break;
    case eFeedbackCa: FeedbackCa(); break;
    case eFeedbackWa: FeedbackWa(); break;
    case ePlayHint: PlayHint(); break;
    case eFeedbackComplete: FeedbackComplete(); break;
    case eRoundComplete: RoundComplete(); break;
    case eLeaving: Leaving(); break;
    default: break;
    }
}

void QuestionManager::SetupQuestion()
{
    IncrementQuestionCount(1);
    // Reopens counting, so FeedbackCa or FeedbackWa moves the counters for this question's first
    // answer.
    m_bFirstAnswer = true;
    SetAnswerCount(0);
}

// Counts every answer to the current question; SetupQuestion sets it back to 0.
void QuestionManager::ProcessAnswer() { IncrementAnswerCount(1); }

// Every answer is logged while logging is on; only the first answer to a
// question moves the counts and runs.
void QuestionManager::FeedbackCa()
{
    // Any correct answer, not only the first, marks the activity as answered correctly for the
    // exit reason chosen in Leaving.
    m_bAnsweredCorrectly = true;
    if (GetCaLoggingActive() && Logger::sm_pInstance != nullptr) {
        Logger::sm_pInstance->LogAnswer(m_questionId, m_questionText, m_answerText, true);
    }
    // Example: a wrong and then a right answer to one question adds 1 to the wrong count and its
    // run and clears the correct run; the right answer is logged but moves no counter.
    if (m_bFirstAnswer) {
        IncrementCaCount(1);
    }
    m_bFirstAnswer = false;
}

void QuestionManager::FeedbackWa()
{
    if (GetWaLoggingActive() && Logger::sm_pInstance != nullptr) {
        Logger::sm_pInstance->LogAnswer(m_questionId, m_questionText, m_answerText, false);
    }
    if (m_bFirstAnswer) {
        IncrementWaCount(1);
    }
    m_bFirstAnswer = false;
}

void QuestionManager::PlayHint()
{
    // Hints are logged whenever a logger exists; no logging switch applies to them.
    if (Logger::sm_pInstance != nullptr) {
        Logger::sm_pInstance->LogHint(m_questionId, m_questionText);
    }
}

void QuestionManager::FeedbackComplete()
{
    // Example: with the default two questions per round, feedback on the first question finds a
    // count of 1 and sets up another question; on the second it finds 2 and ends the round.
    SetState(GetQuestionCount() >= GetQuestionsPerRound() ? eRoundComplete : eSetupQuestion);
}

// The round count counts the rounds played at the current sublevel.
void QuestionManager::RoundComplete()
{
    IncrementRoundCount(1);
    // SublevelDown is only asked when no rise happened, so at most one of the two flags is set.
    m_bSubleveledUp = SublevelUp();
    m_bSubleveledDown = m_bSubleveledUp ? false : SublevelDown();
    if (m_bSubleveledUp || m_bSubleveledDown) {
        // Example: three rounds at one sublevel with a rise on the third take the round count to 3
        // and then back to 0.
        SetRoundCount(0);
    }
}

void QuestionManager::Leaving()
{
    // Without a scene manager leaving does nothing; otherwise any correct answer gives exit reason
    // 2, and none gives 3.
    if (SceneManager::sm_pInstance != nullptr) {
        SceneManager::sm_pInstance->DoneScene(m_bAnsweredCorrectly ? ExitReason::eExitReason2
                                                                   : ExitReason::eExitReason3);
    }
}

// ---- Counters with rules ---------------------------------------------------------

void QuestionManager::SetMaxLevel(std::uint32_t level)
{
    m_maxLevel = level;
    // Example: at level 5 a new maximum of 3 drops the level to 3; at level 2 it stays.
    if (GetLevel() > level) {
        SetLevel(level);
    }
}

void QuestionManager::SetSublevelsPerLevel(std::uint32_t level, std::uint32_t count)
{
    // These levels would index outside the table through level - 1 below.
    if (level < 1 || level > kMaxLevels) {
        return;
    }
    m_sublevelsPerLevel[level - 1] = count;
    // Only the current level's sublevel is lowered. Example: at level 2 sublevel 4, a count of 3
    // for level 2 sets sublevel 3; a count of 3 for level 5 changes nothing now.
    if (level == GetLevel() && GetSublevel() > count) {
        SetSublevel(count);
    }
}

std::uint32_t QuestionManager::GetSublevelsPerLevel(std::uint32_t level) const
{
    return (level >= 1 && level <= kMaxLevels) ? m_sublevelsPerLevel[level - 1] : 0;
}

void QuestionManager::IncrementCaCount(std::uint32_t n)
{
    // The wrong run is cleared before the correct run advances, each through its virtual setter.
    SetCaCount(GetCaCount() + n);
    SetWaRun(0);
    IncrementCaRun(n);
}

void QuestionManager::IncrementWaCount(std::uint32_t n)
{
    // Unlike IncrementCaCount, the count is added to the field directly, so an override of
    // SetWaCount is not called here.
    m_waCount += n;
    SetCaRun(0);
    IncrementWaRun(n);
}

// ---- Tutorials -------------------------------------------------------------------

void QuestionManager::StartTutorial(std::string path, std::string tutorialId, std::string extra)
{
    // The extra text follows the id with no separator. Example: id "7" and extra "&x=1" give
    // "tutorialId=7&x=1".
    std::string text = "tutorialId=" + tutorialId + extra;
    ka::AutomationPrintf("QuestionManager::StartTutorial() path:%s  vars:%s", path.c_str(), text.c_str());
    // The application is created before PushApp returns, so the text may be local.
    CAppManager::Instance()->PushApp(path, &text);
}

// ---- Scripted steps --------------------------------------------------------------

void QuestionManager::SeqFade(bool fadeIn, std::uint32_t ms)
{
    // Only the low 16 bits of ms reach the fader.
    m_sequencer.AppendItem(new FaderSeqItem(static_cast<std::uint16_t>(ms), fadeIn, 0));
}

void QuestionManager::SeqState(eState state, std::uint32_t id)
{
    // The step keeps this pointer and calls SetState on it when it starts, so the manager must
    // outlive the step.
    m_sequencer.AppendItem(new ChangeStateSeqItem(this, state, id));
}

void QuestionManager::SeqState(eState state) { SeqState(state, 0); }

void QuestionManager::SeqHold(ka::TileAnimation* anim, std::uint32_t sequence, std::uint32_t frame)
{
    m_sequencer.AppendItem(new HoldAnimSequenceSeqItem(anim, sequence, static_cast<std::int32_t>(frame), 0));
}

void QuestionManager::SeqAnim(ka::TileAnimation* anim, std::uint32_t sequence, std::uint32_t id, bool dontWait)
{
    // The constructor takes the id last, after dontWait.
    m_sequencer.AppendItem(new PlayAnimSequenceSeqItem(anim, sequence, 0, dontWait, id));
}

void QuestionManager::SeqAnim(ka::TileAnimation* anim, std::uint32_t sequence, bool dontWait)
{
    SeqAnim(anim, sequence, 0, dontWait);
}

void QuestionManager::SeqWait(int ms, std::uint32_t id)
{
    m_sequencer.AppendItem(new WaitSeqItem(static_cast<std::uint32_t>(ms), id));
}

void QuestionManager::SeqWait(int ms) { SeqWait(ms, 0); }

void QuestionManager::SeqMemorySound(ka::MemorySound& sound, bool dontWait, std::uint32_t category)
{
    // The step is given the address of the caller's sound, not a copy of it.
    m_sequencer.AppendItem(new PlayMyMemorySoundSeqItem(&sound, category, dontWait));
}

void QuestionManager::SeqStreamingSound(ka::StreamingSound& sound, std::string const& name, bool dontWait,
                                        std::uint32_t category)
{
    m_sequencer.AppendItem(new PlayMyStreamingSoundSeqItem(&sound, category, name, dontWait));
}

void QuestionManager::SeqSound(std::string name, bool dontWait, std::uint32_t category)
{
    // Named sound steps play at volume 100.
    m_sequencer.AppendItem(new PlaySoundSeqItem(name, category, 0, dontWait, 100));
}

void QuestionManager::SeqMemorySound(std::string name, bool dontWait, std::uint32_t category, std::uint32_t id)
{
    m_sequencer.AppendItem(new PlayMemorySoundSeqItem(name.c_str(), category, id, dontWait, 100));
}

void QuestionManager::SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category)
{
    // Passes the default priority 100 and id 0 to the five-argument form.
    SeqStreamingSound(name, dontWait, category, 100, 0);
}

void QuestionManager::SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category,
                                        std::uint32_t priority)
{
    // Passes id 0 to the five-argument form.
    SeqStreamingSound(name, dontWait, category, priority, 0);
}

void QuestionManager::SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category,
                                        std::uint32_t priority, std::uint32_t id)
{
    m_sequencer.AppendItem(new PlayStreamingSoundSeqItem(name.c_str(), category, id, dontWait, priority));
}

void QuestionManager::SeqFunction(ClassFuncSeqItem* step) { m_sequencer.AppendItem(step); }

void QuestionManager::SeqRetBoolFunction(ClassCheckBoolFuncSeqItem* step) { m_sequencer.AppendItem(step); }

void QuestionManager::SeqSequenceItem(SequencerItem* step) { m_sequencer.AppendItem(step); }

}  // namespace kafw
