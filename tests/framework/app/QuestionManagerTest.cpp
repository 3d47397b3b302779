/*
 * Exercises QuestionManager's state machine through ProbeManager, a subclass that journals every
 * SetState value and every sublevel call while still letting the base class handle each state.
 * Tests set states directly, or through sequencer steps driven by Update, and then read back
 * several things: the answer counters and runs, the learning-log records gathered by
 * PlatformControl, round and level bookkeeping, tutorial launches, and the exit reasons passed to
 * a probe SceneManager. Every test in the fixture starts with an empty learning log and with
 * question 12, "2+2", answer "4". TearDown destroys the logger and resets the CAppManager
 * singleton so launchers set in one test do not carry over. A second fixture runs the memory and
 * streaming sound steps against a real sound manager.
 */
#include "framework/app/Logger.h"
#include "framework/app/QuestionManager.h"
#include "framework/app/SceneManager.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/SoundManagerFixture.h"
#include "platform/AppManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kafw::QuestionManager;
// The same vector type holds both the record types read from the learning log and the sublevel
// calls the probe makes, so one EXPECT_EQ compares either.
typedef std::vector<std::string> Log;

// Records the calls that an activity would override.
class ProbeManager : public QuestionManager {
public:
    // Pushes the state before delegating. The vector therefore lists each requested state,
    // including those requested by scripted steps, even when the base handler moves on to another
    // state.
    void SetState(eState state) override
    {
        states.push_back(state);
        QuestionManager::SetState(state);
    }
    // Returns the flag set by the test, which lets a case choose whether the round-complete
    // handling sees a sublevel change.
    bool SublevelUp() override
    {
        calls.push_back("up");
        return up;
    }
    bool SublevelDown() override
    {
        calls.push_back("down");
        return down;
    }

    // Kept as plain numbers so tests can compare against numeric literals without naming each
    // enumerator.
    std::vector<std::uint32_t> states;
    Log calls;
    bool up = false;
    bool down = false;
};

// The learning log's record types, in order.
Log RecordTypes()
{
    // Copies only the type of each record, in log order, so a test can check the sequence of
    // events without the field values.
    Log types;
    for (PlatformControl::LogRecord const& record : PlatformControl::GetLearningLog()) {
        types.push_back(record.type);
    }
    return types;
}

class QuestionManagerTest : public testsupport::DeviceTest {
protected:
    // The question id, text and answer set here are what every answer record carries as its
    // fields.
    void SetUp() override
    {
        DeviceTest::SetUp();
        kafw::Logger::Create();
        PlatformControl::ClearLearningLog();
        manager.m_questionId = 12;
        manager.m_questionText = "2+2";
        manager.m_answerText = "4";
    }
    void TearDown() override
    {
        // Teardown runs in reverse of setup, and the app manager reset drops any launcher
        // installed by a test.
        kafw::Logger::Destroy();
        CAppManager::Instance()->Reset();
        DeviceTest::TearDown();
    }

    ProbeManager manager;
};

// One question gets two wrong answers and then a correct one. Only the first answer moves a
// counter, so WaCount and WaRun are 1 and the correct answer adds nothing. Even so,
// m_bAnsweredCorrectly is set and all three answers are logged.
TEST_F(QuestionManagerTest, OnlyTheFirstAnswerToAQuestionCountsButEveryOneIsLogged)
{
    manager.SetState(QuestionManager::eSetupQuestion);
    manager.SetState(QuestionManager::eFeedbackWa);
    manager.SetState(QuestionManager::eFeedbackWa);
    manager.SetState(QuestionManager::eFeedbackCa);
    EXPECT_EQ(1u, manager.GetWaCount());
    EXPECT_EQ(1u, manager.GetWaRun());
    EXPECT_EQ(0u, manager.GetCaCount());
    EXPECT_EQ(0u, manager.GetCaRun());
    EXPECT_TRUE(manager.m_bAnsweredCorrectly);
    EXPECT_EQ((Log{"WrongAnswer", "WrongAnswer", "CorrectAnswer"}), RecordTypes());
    ASSERT_FALSE(PlatformControl::GetLearningLog().empty());
    // The answer record's fields are the question id, the question text and the answer text, in
    // that order.
    EXPECT_EQ((Log{"12", "2+2", "4"}), PlatformControl::GetLearningLog().back().fields);

    manager.SetState(QuestionManager::ePlayHint);
    EXPECT_EQ("HintRequest", RecordTypes().back());
    EXPECT_EQ(1u, manager.GetWaCount()) << "hints change no counter";
}

// Three questions each answered wrong first make a wrong run of 3. IncrementCaCount(1) zeroes that
// run and starts a correct run of 1. IncrementWaCount(2) then zeroes the correct run, starts the
// wrong run at 2 and raises the wrong total from 3 to 5.
TEST_F(QuestionManagerTest, ACorrectAnswerEndsTheWrongRun)
{
    for (int question = 0; question < 3; ++question) {
        manager.SetState(QuestionManager::eSetupQuestion);
        manager.SetState(QuestionManager::eFeedbackWa);
    }
    EXPECT_EQ(3u, manager.GetWaRun());
    manager.IncrementCaCount(1);
    EXPECT_EQ(0u, manager.GetWaRun());
    EXPECT_EQ(1u, manager.GetCaRun());
    EXPECT_EQ(1u, manager.GetCaCount());
    manager.IncrementWaCount(2);
    EXPECT_EQ(0u, manager.GetCaRun());
    EXPECT_EQ(2u, manager.GetWaRun());
    EXPECT_EQ(5u, manager.GetWaCount());
}

// With both logging switches off, the counters still move, but nothing reaches the learning log.
TEST_F(QuestionManagerTest, WithLoggingOffAnswersCountWithoutRecords)
{
    manager.SetCaLoggingActive(false);
    manager.SetWaLoggingActive(false);
    manager.SetState(QuestionManager::eSetupQuestion);
    manager.SetState(QuestionManager::eFeedbackCa);
    manager.SetState(QuestionManager::eSetupQuestion);
    manager.SetState(QuestionManager::eFeedbackWa);
    EXPECT_EQ(1u, manager.GetCaCount());
    EXPECT_EQ(1u, manager.GetWaCount());
    EXPECT_TRUE(RecordTypes().empty());
}

// Questions per round is 2 here. Two eProcessAnswer calls raise the answer count to 2. The first
// FeedbackComplete sets up another question, which clears the answer count. The second, with two
// questions counted, lands on eRoundComplete and adds a round without resetting the question
// count.
TEST_F(QuestionManagerTest, FeedbackCompleteMovesToTheNextQuestionOrTheRoundEnd)
{
    EXPECT_EQ(2u, manager.GetQuestionsPerRound());
    manager.SetState(QuestionManager::eSetupQuestion);
    manager.SetState(QuestionManager::eProcessAnswer);
    manager.SetState(QuestionManager::eProcessAnswer);
    EXPECT_EQ(2u, manager.GetAnswerCount());
    manager.SetState(QuestionManager::eFeedbackComplete);
    EXPECT_EQ(QuestionManager::eSetupQuestion, manager.GetState());
    EXPECT_EQ(2u, manager.GetQuestionCount());
    EXPECT_EQ(0u, manager.GetAnswerCount()) << "reset by the next question";
    manager.SetState(QuestionManager::eFeedbackComplete);
    EXPECT_EQ(QuestionManager::eRoundComplete, manager.GetState());
    EXPECT_EQ(1u, manager.GetRoundCount());
    EXPECT_EQ(2u, manager.GetQuestionCount()) << "the activity starts the next round's count";

    manager.SetState(static_cast<QuestionManager::eState>(13));
    EXPECT_EQ(13u, static_cast<std::uint32_t>(manager.GetState())) << "stored, no handler";
}

// Each case uses a fresh probe that has already finished one round. SublevelUp is always asked
// first, and SublevelDown is asked only when up refuses. A change of either kind resets the round
// count to 0; with no change the count goes from 1 to 2.
TEST_F(QuestionManagerTest, RoundCompleteCountsRoundsAtTheCurrentSublevel)
{
    struct Case {
        char const* name;
        bool up;
        bool down;
        Log calls;
        std::uint32_t roundCount;  // after a second round (one before)
    };
    Case const cases[] = {
        {"no change", false, false, {"up", "down"}, 2},
        {"up", true, false, {"up"}, 0},
        {"down", false, true, {"up", "down"}, 0},
        {"up wins over down", true, true, {"up"}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeManager probe;
        probe.SetRoundCount(1);
        probe.up = c.up;
        probe.down = c.down;
        probe.SetState(QuestionManager::eRoundComplete);
        EXPECT_EQ(c.calls, probe.calls);
        EXPECT_EQ(c.roundCount, probe.GetRoundCount());
        EXPECT_EQ(c.up, probe.GetSubleveledUp());
        // A refused-up, accepted-down case is the only one that reports subleveled down; when both
        // flags are set, up wins and down is never asked.
        EXPECT_EQ(c.down && !c.up, probe.GetSubleveledDown());
    }
}

// Lowering the maximum level to 3 pulls a current level of 5 down to it, but raising the maximum
// afterwards does not raise the level. A sublevel limit clamps only when it is set for the current
// level: a limit for level 1 leaves sublevel 6 alone, while a limit of 4 for level 2 lowers it to
// 4.
TEST_F(QuestionManagerTest, LimitsLowerTheCurrentLevelAndSublevel)
{
    manager.SetLevel(5);
    manager.SetMaxLevel(3);
    EXPECT_EQ(3u, manager.GetLevel());
    EXPECT_EQ(3u, manager.GetMaxLevel());
    manager.SetMaxLevel(4);
    EXPECT_EQ(3u, manager.GetLevel());

    manager.SetLevel(2);
    manager.SetSublevel(6);
    manager.SetSublevelsPerLevel(1, 4);
    EXPECT_EQ(6u, manager.GetSublevel()) << "another level";
    manager.SetSublevelsPerLevel(2, 4);
    EXPECT_EQ(4u, manager.GetSublevel());
    EXPECT_EQ(4u, manager.GetSublevelsPerLevel(2));
    // Levels with no limit set report 1, while index 41 and index 0 fall outside the table: the
    // setter ignores 41 and the getter returns 0 for both.
    EXPECT_EQ(1u, manager.GetSublevelsPerLevel(40));
    manager.SetSublevelsPerLevel(41, 9);
    EXPECT_EQ(0u, manager.GetSublevelsPerLevel(41)) << "outside the table";
    EXPECT_EQ(0u, manager.GetSublevelsPerLevel(0));
}

TEST_F(QuestionManagerTest, StartTutorialPushesTheApplicationWithItsParameters)
{
    std::string seen;
    // The launcher stub records the path and the string passed as the parameter, then returns an
    // empty pointer in place of an application.
    CAppManager::Instance()->SetLauncher([&seen](std::string const& path, void* pParam) {
        seen = path + " " + *static_cast<std::string*>(pParam);
        return boost::shared_ptr<CAppInterface>();
    });
    PlatformControl::ClearDebugLines();
    // The parameter string is "tutorialId=" followed by the id and the extra variables, so "7" and
    // "&x=1" give "tutorialId=7&x=1". The same text is printed to the debug lines.
    manager.StartTutorial("p", "7", "&x=1");
    EXPECT_EQ("p tutorialId=7&x=1", seen);
    ASSERT_FALSE(PlatformControl::GetDebugLines().empty());
    EXPECT_EQ("QuestionManager::StartTutorial() path:p  vars:tutorialId=7&x=1\n",
              PlatformControl::GetDebugLines().front());

    manager.StartTutorial("q", "8", "");
    EXPECT_EQ("q tutorialId=8", seen);
}

TEST_F(QuestionManagerTest, ScriptedStateStepsCallSetStateThroughItsSlot)
{
    // The recorded numbers 4 and 5 are the values of these two states.
    manager.SeqState(QuestionManager::eAskQuestion);
    manager.SeqWait(100, 4);
    manager.SeqState(QuestionManager::eWaitForAnswer, 9);
    // Steps advance at most one per Update. The first Update runs the state step and begins the
    // 100 ms wait. The wait reaches 100 ms on the third Update, so the second state lands on the
    // fourth.
    manager.Update(50);
    EXPECT_EQ((std::vector<std::uint32_t>{4}), manager.states);
    manager.Update(50);
    manager.Update(50);  // the wait ends
    EXPECT_EQ((std::vector<std::uint32_t>{4}), manager.states);
    manager.Update(50);
    EXPECT_EQ((std::vector<std::uint32_t>{4, 5}), manager.states);
    EXPECT_TRUE(manager.m_sequencer.IsEmpty());
}

// Records the exit reasons the scenes are left with.
class ReasonProbe : public kafw::SceneManager {
public:
    void DoneScene(kafw::ExitReason::eExitReason reason) override { reasons.push_back(reason); }
    std::vector<std::uint32_t> reasons;
};

TEST_F(QuestionManagerTest, LeavingEndsTheSceneByWhetherAnyAnswerWasCorrect)
{
    ReasonProbe scenes;
    // The global scene manager points at this local probe and is cleared again before the probe
    // goes out of scope.
    kafw::SceneManager::sm_pInstance = &scenes;
    manager.SetState(QuestionManager::eSetupQuestion);
    manager.SetState(QuestionManager::eFeedbackWa);
    // This first leave happens before any correct answer and reports 3. The second leave, after
    // the correct answer in between, reports 2.
    manager.SetState(QuestionManager::eLeaving);
    manager.SetState(QuestionManager::eFeedbackCa);
    manager.SetState(QuestionManager::eSetupQuestion);
    manager.SetState(QuestionManager::eFeedbackWa);
    manager.SetState(QuestionManager::eLeaving);
    kafw::SceneManager::sm_pInstance = nullptr;
    EXPECT_EQ((std::vector<std::uint32_t>{3, 2}), scenes.reasons);
}

using QuestionSoundStepsTest = soundtest::SoundManagerFixture;

// The caller's own sounds: a waiting step lasts while its sound plays and
// stops it when removed early; a non-waiting one finishes at once and leaves
// it playing.
TEST_F(QuestionSoundStepsTest, OwnSoundStepsPlayTheCallersSound)
{
    WriteOgg("Music/Line.ogg", 3000);
    // Runs once with waiting steps and once with non-waiting steps. Each pass uses new sound
    // objects and a new manager so nothing carries over.
    for (bool const dontWait : {false, true}) {
        SCOPED_TRACE(dontWait);
        ka::MemorySound* const beep = Beep(100);
        ka::StreamingSound line;
        {
            QuestionManager manager;
            manager.SeqMemorySound(*beep, dontWait, 2);
            manager.SeqStreamingSound(line, "Line", dontWait, 3);
            // The first Update starts the beep at slot 2. The sound manager holds the caller's own
            // object there.
            manager.Update(16);
            EXPECT_EQ(beep, Manager().GetSound(2)) << "no copy";
            EXPECT_TRUE(beep->IsPlaying());
            // After two updates, non-waiting steps have both finished and left the sequencer
            // empty, while a waiting beep step is still running.
            manager.Update(16);
            EXPECT_EQ(dontWait, manager.m_sequencer.IsEmpty());
            if (!dontWait) {
                // Moves time past the beep's end. The next update finishes its step, and the one
                // after starts the line, whose waiting step then stays queued.
                Advance(1000);  // the beep ends: the line starts
                manager.Update(16);
                manager.Update(16);
                EXPECT_FALSE(manager.m_sequencer.IsEmpty());
            }
            EXPECT_EQ(&line, Manager().GetSound(3));
            EXPECT_EQ("Line", line.GetName());
            EXPECT_TRUE(line.IsPlaying());
        }
        // Destroying the manager at the end of the block stops the line only when its step was
        // still waiting. A non-waiting step had already finished and left the line playing.
        EXPECT_EQ(dontWait, line.IsPlaying()) << "removed with the manager";
        // Both sounds are stopped so the next pass starts with neither playing.
        line.Stop();
        beep->Stop();
    }
}

}  // namespace
