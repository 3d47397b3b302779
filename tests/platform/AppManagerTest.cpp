/*
 * Checks the application manager's request queue: pushes and pops are recorded for the host to
 * take, a launcher set beforehand builds the pushed application inside PushApp, a push the
 * launcher cannot start is refused, runs of pops collapse into one, and the exit reason lasts
 * until the platform is reset.
 */
#include "platform/AppManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AppManager = testsupport::DeviceTest;

// An application that does nothing, for the launcher to hand back.
class QuietApp : public CAppInterface {
public:
    void Enter() override {}
    void Update() override {}
    void Exit() override {}
    void Suspend() override {}
    void Resume() override {}
};

TEST_F(AppManager, PushWithoutAManagerIsRecordedWithItsParameter)
{
    int parameter = 7;
    // With no launcher set, the push is queued with its path and parameter pointer and no
    // application object.
    EXPECT_EQ(Zendrak::Ostral::kNoErr, CAppManager::Instance()->PushApp("/widgets/libPavlet.so", &parameter));
    std::vector<CAppManager::tRequest> const requests = CAppManager::Instance()->TakeRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(CAppManager::tRequest::kPush, requests[0].kind);
    EXPECT_EQ("/widgets/libPavlet.so", requests[0].path);
    EXPECT_EQ(&parameter, requests[0].pParam);
    EXPECT_FALSE(requests[0].pApp);
    // TakeRequests empties the queue, so a second call finds nothing.
    EXPECT_TRUE(CAppManager::Instance()->TakeRequests().empty()) << "each request is handed over once";
}

TEST_F(AppManager, LauncherMakesThePushedApplicationWhileTheParameterLives)
{
    std::string seen;
    // The parameter string is gone by the time PushApp returns, so seen holding its text shows the
    // launcher ran during the push itself.
    CAppManager::Instance()->SetLauncher([&seen](std::string const& path, void* pParam) {
        seen = path + " " + *static_cast<std::string*>(pParam);
        return boost::shared_ptr<CAppInterface>(new QuietApp());
    });
    {
        std::string text = "tutorialId=7";
        EXPECT_EQ(Zendrak::Ostral::kNoErr, CAppManager::Instance()->PushApp("libTutorial.so", &text));
    }
    EXPECT_EQ("libTutorial.so tutorialId=7", seen);
    std::vector<CAppManager::tRequest> const requests = CAppManager::Instance()->TakeRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_TRUE(requests[0].pApp);
}

TEST_F(AppManager, PushThatCannotStartIsRefusedAndNotQueued)
{
    // A launcher returning an empty pointer makes PushApp give kErr, queue nothing and write a
    // debug line naming the path.
    CAppManager::Instance()->SetLauncher(
        [](std::string const&, void*) { return boost::shared_ptr<CAppInterface>(); });
    EXPECT_EQ(Zendrak::Ostral::kErr, CAppManager::Instance()->PushApp("libMissing.so", nullptr));
    EXPECT_TRUE(CAppManager::Instance()->TakeRequests().empty());
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::string::npos, lines.back().find("libMissing.so"));
}

TEST_F(AppManager, RepeatedPopsBeforeTheManagerActsCountOnce)
{
    CAppManager* manager = CAppManager::Instance();
    // Three pops in a row with no take in between leave one pop request.
    manager->PopApp();
    manager->PopApp();
    manager->PopApp();
    std::vector<CAppManager::tRequest> requests = manager->TakeRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(CAppManager::tRequest::kPop, requests[0].kind);

    // A pop after a push is kept, and the two come out in the order made.
    manager->PushApp("libOther.so", nullptr);
    manager->PopApp();
    requests = manager->TakeRequests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(CAppManager::tRequest::kPush, requests[0].kind);
    EXPECT_EQ(CAppManager::tRequest::kPop, requests[1].kind);
}

TEST_F(AppManager, ExitReasonIsKeptUntilReset)
{
    CAppManager* manager = CAppManager::Instance();
    // kExitPopped is the reason before any is set.
    EXPECT_EQ(CAppManager::kExitPopped, manager->GetExitReason());
    manager->SetExitReason(CAppManager::kExitClosed);
    EXPECT_EQ(CAppManager::kExitClosed, manager->GetExitReason());
    manager->PopApp();
    // Reset restores kExitPopped and drops the pop still waiting in the queue.
    PlatformControl::Reset();
    EXPECT_EQ(CAppManager::kExitPopped, manager->GetExitReason());
    EXPECT_TRUE(manager->TakeRequests().empty());
}

}  // namespace
