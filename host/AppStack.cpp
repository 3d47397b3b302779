#include "host/AppStack.h"

#include "host/AppLoader.h"
#include "platform/AppManager.h"

#include <cstdio>

namespace host {

AppStack::AppStack() = default;

AppStack::~AppStack()
{
    Shutdown();
}

bool AppStack::Start(std::string const& path, void* pParam, std::string& error)
{
    if (!m_vApps.empty()) {
        error = "an application is already running";
        return false;
    }
    boost::shared_ptr<CAppInterface> app = AppLoader::Load(path, pParam, error);
    if (!app) {
        return false;
    }
    CAppManager* const manager = CAppManager::Instance();
    manager->TakeRequests();  // nothing left over from an earlier run
    manager->SetLauncher([](std::string const& pushed, void* pPushParam) {
        std::string reason;
        boost::shared_ptr<CAppInterface> made = AppLoader::Load(pushed, pPushParam, reason);
        if (!made) {
            std::fprintf(stderr, "host: %s\n", reason.c_str());
        }
        return made;
    });
    m_vApps.push_back(app);
    app->Enter();
    return true;
}

void AppStack::Update()
{
    if (!m_vApps.empty()) {
        // A share of our own: the application stays alive through its frame.
        boost::shared_ptr<CAppInterface> const front = m_vApps.back();
        front->Update();
    }
}

void AppStack::CarryOutRequests()
{
    // Requests made while these are carried out (in Enter, Exit or Resume)
    // wait for the next frame.
    std::vector<CAppManager::tRequest> requests = CAppManager::Instance()->TakeRequests();
    for (CAppManager::tRequest& request : requests) {
        if (m_vApps.empty()) {
            break;
        }
        if (request.kind == CAppManager::tRequest::kPop) {
            Pop(CAppManager::kExitPopped);
            if (!m_vApps.empty()) {
                m_vApps.back()->Resume();
            }
        } else if (request.pApp) {
            m_vApps.back()->Suspend();
            m_vApps.push_back(request.pApp);
            request.pApp.reset();
            m_vApps.back()->Enter();
        }
    }
}

void AppStack::Shutdown()
{
    while (!m_vApps.empty()) {
        Pop(CAppManager::kExitClosed);
    }
    CAppManager::Instance()->SetLauncher(CAppManager::tLauncher());
    CAppManager::Instance()->TakeRequests();
}

void AppStack::Pop(std::uint8_t reason)
{
    boost::shared_ptr<CAppInterface> const front = m_vApps.back();
    m_vApps.pop_back();
    CAppManager::Instance()->SetExitReason(reason);
    front->Exit();
}

}  // namespace host
