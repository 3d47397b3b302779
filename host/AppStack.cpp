/*
 * Runs a stack of loaded applications, kept in two parallel vectors of applications and library
 * paths whose back is the front application. Start loads the first one and hands the application
 * manager a launcher that loads pushed libraries with AppLoader. CarryOutRequests then works
 * through the manager's queue between frames. Whenever the front changes, FollowFront points the
 * platform's title folder at it.
 */
#include "host/AppStack.h"

#include "host/AppLoader.h"
#include "platform/AppManager.h"
#include "platform/control/PlatformControl.h"

#include <cstdio>
#include <filesystem>

namespace host {

namespace {

// The folder of a library that lies in <root>/Widgets/<Name>/, else empty.
std::string WidgetFolder(std::string const& library)
{
    namespace fs = std::filesystem;
    std::string const root = PlatformControl::GetDeviceRoot();
    if (root.empty() || library.empty()) {
        return std::string();
    }
    std::error_code error;
    // Both paths are resolved the same way, so relative paths and ".." compare by where they lead.
    fs::path const folder = fs::weakly_canonical(fs::absolute(library, error), error).parent_path();
    fs::path const widgets = fs::weakly_canonical(fs::absolute(fs::path(root) / "Widgets", error), error);
    // With root /dev, /dev/Widgets/Game/lib.so gives /dev/Widgets/Game, while /dev/Widgets/lib.so
    // and /dev/Widgets/Game/x/lib.so give an empty string.
    if (error || folder.parent_path() != widgets || folder == widgets) {
        return std::string();
    }
    return folder.string();
}

}  // namespace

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
        // A failed push is reported on stderr, and the empty pointer goes back to the manager.
        if (!made) {
            std::fprintf(stderr, "host: %s\n", reason.c_str());
        }
        return made;
    });
    // The two vectors grow and shrink together, so their backs always describe the same
    // application.
    m_vApps.push_back(app);
    m_vPaths.push_back(path);
    FollowFront();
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
        // Once the stack is empty, the rest of the batch is dropped along with the vector.
        if (m_vApps.empty()) {
            break;
        }
        if (request.kind == CAppManager::tRequest::kPop) {
            Pop(CAppManager::kExitPopped);
            if (!m_vApps.empty()) {
                FollowFront();
                m_vApps.back()->Resume();
            }
        } else if (request.pApp) {
            m_vApps.back()->Suspend();
            m_vApps.push_back(request.pApp);
            m_vPaths.push_back(request.path);
            // Dropping the request's share leaves the stack as the owner, so a pop later in the
            // same batch releases the application then, not when requests is destroyed.
            request.pApp.reset();
            FollowFront();
            m_vApps.back()->Enter();
        }
    }
}

void AppStack::Shutdown()
{
    while (!m_vApps.empty()) {
        // The folder is set before each Pop so that the exiting application still sees its own
        // folder during Exit.
        FollowFront();
        Pop(CAppManager::kExitClosed);
    }
    PlatformControl::SetTitleFolder(std::string());
    CAppManager::Instance()->SetLauncher(CAppManager::tLauncher());
    // Discards anything the exiting applications asked for.
    CAppManager::Instance()->TakeRequests();
}

void AppStack::Pop(std::uint8_t reason)
{
    boost::shared_ptr<CAppInterface> const front = m_vApps.back();
    m_vApps.pop_back();
    m_vPaths.pop_back();
    // The reason is set before Exit so the application can read it there. The local share keeps
    // the application alive through Exit; after that it may be released and its library unloaded.
    CAppManager::Instance()->SetExitReason(reason);
    front->Exit();
}

void AppStack::FollowFront()
{
    PlatformControl::SetTitleFolder(m_vPaths.empty() ? std::string() : WidgetFolder(m_vPaths.back()));
}

}  // namespace host
