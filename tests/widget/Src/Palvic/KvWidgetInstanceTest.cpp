/*
 * Drives KvWidgetInstance through Enter, Update or Frame, and Exit against the test platform. The
 * checks cover the exit code it leaves in the game manager, the pop requests it sends to
 * CAppManager, its frame timing and what its listeners print. TestWidget hands the widget a game
 * manager owned by the test at the start of Enter, records each frame's elapsed milliseconds, and
 * destroys the manager in OnPreExit before running an optional hook. PlatformControl sets the
 * power state, clock and buttons, and StdoutCapture collects printed lines.
 */
#include "widget/Src/Palvic/KvWidgetInstance.h"

#include "platform/AccelerometerMessage.h"
#include "platform/AppManager.h"
#include "platform/ButtonMessage.h"
#include "platform/TouchMessage.h"
#include "platform/control/PlatformControl.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/BaseFramework/GameManager.h"
#include "widget/Src/Palvic/KvWidgetListeners.h"
#include "widget/Src/Palvic/KvWidgetServices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace Zendrak::Ostral;
using widgettest::Count;
using widgettest::StdoutCapture;

// A widget around a game manager the test owns, so that the exit code stays readable.
class TestWidget : public KvWidgetInstance {
public:
    // The manager is only referred to, so it must outlive the widget.
    explicit TestWidget(GameManager& manager) : KvWidgetInstance(nullptr), m_manager(manager) {}

    void Enter() override
    {
        SetGameManager(&m_manager);
        KvWidgetInstance::Enter();
    }
    void Frame(std::uint32_t elapsedMs) override
    {
        frames.push_back(elapsedMs);
        KvWidgetInstance::Frame(elapsedMs);
    }
    // The hook runs after the manager is gone, which lets a test send input at the moment the
    // widget is being torn down.
    void OnPreExit() override
    {
        m_manager.Destroy();
        if (duringPreExit) {
            duringPreExit();
        }
    }

    std::vector<std::uint32_t> frames;
    std::function<void()> duringPreExit;

private:
    GameManager& m_manager;
};

class KvWidgetInstanceTest : public widgettest::WidgetTest {
protected:
    GameManager m_manager;
    // m_manager is declared first, so it is built before the widget that refers to it and
    // destroyed after it.
    TestWidget m_widget{m_manager};
};

TEST_F(KvWidgetInstanceTest, ExitCodeFollowsReasonBatteryAndFinishedFlag)
{
    struct Case {
        std::uint8_t reason;
        std::vector<std::int32_t> powerStates;  // sent after Enter, in order
        bool finished;
        std::int32_t code;
    };
    // Reason 0 gives 0 unless power state 3 arrived, which gives 3. Reason 1 gives 1 only for a
    // finished game. After state 3 a later state 1 brings the code back to 1, while state 2 does
    // not. Reasons 2, 3 and 6 give 3, reasons 4 and 7 give 1, and reason 5 unfinished gives 3.
    Case const cases[] = {
        {0, {}, false, 0},     {0, {3}, false, 3},   {1, {}, true, 1},     {1, {}, false, 3},
        {1, {3}, true, 3},     {1, {3, 2}, true, 3}, {1, {3, 1}, true, 1}, {2, {}, true, 3},
        {3, {}, true, 3},      {6, {}, true, 3},     {4, {}, true, 1},     {7, {}, true, 1},
        {5, {}, false, 3},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << int(test.reason) << ", finished " << test.finished);
        // Reset per row, so a power state from an earlier row cannot carry over.
        PlatformControl::Reset();
        GameManager manager;
        TestWidget widget(manager);
        StdoutCapture out;
        widget.Enter();
        for (std::int32_t state : test.powerStates) {
            PlatformControl::SetPowerState(state);
        }
        manager.SetGameFinished(test.finished ? 1 : 0);
        CAppManager::Instance()->SetExitReason(test.reason);
        widget.Exit();
        EXPECT_EQ(test.code, manager.GetExitCode());
        // One "kPowerStateChanged!" line per state sent shows the widget heard each change.
        EXPECT_EQ(static_cast<int>(test.powerStates.size()), Count(out.Lines(), "kPowerStateChanged!"));
    }
}

// Nothing is requested while the game runs; after it finishes, each Update asks again and prints a
// PopApp line, two in all.
TEST_F(KvWidgetInstanceTest, FinishedGameAsksToBePoppedEveryFrame)
{
    StdoutCapture out;
    m_widget.Enter();
    m_widget.Update();
    EXPECT_TRUE(CAppManager::Instance()->TakeRequests().empty());
    m_manager.SetGameFinished(1);
    m_widget.Update();
    m_widget.Update();
    std::vector<CAppManager::tRequest> const requests = CAppManager::Instance()->TakeRequests();
    ASSERT_EQ(1u, requests.size());  // the manager counts repeated requests once
    EXPECT_EQ(CAppManager::tRequest::kPop, requests[0].kind);
    m_widget.Exit();
    EXPECT_EQ(2, Count(out.Lines(), "ZNB CAppManager::Instance()->PopApp()"));
}

// Enter ends at 0xFFFFFF00, and advancing 0x200 wraps the clock to 0x100. Unsigned subtraction
// still gives 512 ms, then 33, then 0 with no time passed. The timer counts from the end of Enter:
// 512 + 33 + 1500 = 2045 ms, or 2.045 s.
TEST_F(KvWidgetInstanceTest, FramesMeasureWrapSafeMillisecondsFromTheEndOfEnter)
{
    PlatformControl::SetClock(0xFFFFFF00u);
    m_widget.Enter();
    PlatformControl::AdvanceClock(0x200);
    m_widget.Update();
    PlatformControl::AdvanceClock(33);
    m_widget.Update();
    m_widget.Update();
    EXPECT_EQ((std::vector<std::uint32_t>{512, 33, 0}), m_widget.frames);
    PlatformControl::AdvanceClock(1500);
    EXPECT_FLOAT_EQ(2.045f, m_widget.getTimer()->getElapsedTime());
    m_widget.Exit();
}

// The button is pressed during OnPreExit, after the manager is gone. No "BUTTON" or "after exit"
// line means the listeners were already removed, and the active instance and the two global
// pointers are cleared by Exit.
TEST_F(KvWidgetInstanceTest, ListenersLeaveBeforeTheGameManagerGoes)
{
    bool printedAfterExit = false;
    m_widget.duringPreExit = [] { PlatformControl::SetButtons(0x2); };
    StdoutCapture out;
    m_widget.Enter();
    m_widget.Exit();
    std::vector<std::string> const lines = out.Lines();
    for (std::string const& line : lines) {
        printedAfterExit = printedAfterExit || line.find("BUTTON") != std::string::npos ||
                           line.find("after exit") != std::string::npos;
    }
    EXPECT_FALSE(printedAfterExit);
    EXPECT_EQ(nullptr, KvWidgetInstance::GetActiveInstance());
    EXPECT_EQ(nullptr, gEventMPI.load());
    EXPECT_EQ(nullptr, gKernelMPI);
}

// Calling the listeners directly after Exit only prints one line each and reaches no game manager.
TEST_F(KvWidgetInstanceTest, MessagesAfterExitAreReportedAndIgnored)
{
    m_widget.Enter();
    m_widget.Exit();
    StdoutCapture out;
    gTouchListener.Notify(CTouchMessage(tTouchData{1, 10, 10, 0, 0, 0}));
    gEventListerner.Notify(CButtonMessage(tButtonData2{0x1, 0x1, 0, 0}));
    gAccelerometerListener.Notify(CAccelerometerMessage(kOrientationChanged, tAccelerometerData{}, 1));
    EXPECT_EQ((std::vector<std::string>{"receive Touch message after exit!", "receive Button message after exit!",
                                        "receive Accelerometer message after exit!"}),
              out.Lines());
}

TEST_F(KvWidgetInstanceTest, SetGameManagerSaysWhenGivenNone)
{
    StdoutCapture out;
    m_widget.SetGameManager(nullptr);
    EXPECT_EQ(nullptr, m_widget.GetGameManager());
    EXPECT_EQ((std::vector<std::string>{"gameManager is NULL"}), out.Lines());
}

// The threadsafe style runs the body in a re-executed child. dup2 sends its stdout to stderr,
// where EXPECT_DEATH looks for the assertion text. The parent never ran SetIsUseOgl, so its flag
// stays 0.
TEST_F(KvWidgetInstanceTest, OpenGLPathWithoutAConfigurationStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            m_widget.SetIsUseOgl(1);
            m_widget.Enter();
        },
        "Assertion failed: mOpenGLConfig != 0");
    EXPECT_EQ(0, KvWidgetInstance::GetIsUseOgl());
}

}  // namespace

namespace {

// A game manager whose Initialize or Update fails the way a resource that
// does not load fails.
class FailingManager : public GameManager {
public:
    // Initialize throws after the base initialization, while Update throws before calling the
    // base, counting each call first.
    explicit FailingManager(bool inInitialize) : m_inInitialize(inInitialize) {}
    void Initialize() override
    {
        GameManager::Initialize();
        if (m_inInitialize) {
            throw std::runtime_error("cannot open file res/x.xml");
        }
    }
    void Update(float seconds) override
    {
        ++updates;
        if (!m_inInitialize) {
            throw std::runtime_error("cannot open file res/UI/Page/y.xml");
        }
        GameManager::Update(seconds);
    }
    int updates = 0;

private:
    bool m_inInitialize;
};

// Either failure prints one line naming the method, marks the game finished and leads to two
// PopApp lines. With Initialize failing, neither Frame reaches Update. With Update failing, the
// second Frame does not call it again, so the count is 1.
TEST_F(KvWidgetInstanceTest, AFailureInEnterOrAFrameIsPrintedAndEndsTheWidget)
{
    struct Case {
        bool inInitialize;
        char const* line;
        int updates;
    } const cases[] = {
        {true, "[KvWidgetInstance][Enter] cannot open file res/x.xml; the widget ends", 0},
        {false, "[KvWidgetInstance][Frame] cannot open file res/UI/Page/y.xml; the widget ends", 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        PlatformControl::Reset();
        FailingManager manager(c.inInitialize);
        TestWidget widget(manager);
        StdoutCapture out;
        widget.Enter();
        widget.Frame(10);
        widget.Frame(10);
        widget.Exit();
        std::vector<std::string> const lines = out.Lines();
        EXPECT_EQ(1, Count(lines, c.line));
        EXPECT_EQ(2, Count(lines, "ZNB CAppManager::Instance()->PopApp()"));
        EXPECT_EQ(c.updates, manager.updates);
        EXPECT_EQ(1, manager.IsGameFinished());
    }
}

}  // namespace
