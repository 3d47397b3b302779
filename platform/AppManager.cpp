/*
 * Keeps one process-wide application manager that collects push and pop requests from applications
 * until TakeRequests hands them over as a batch. PushApp creates the application at once through
 * the launcher when one is set, PopApp queues at most one pop in a row, and Reset clears the
 * launcher, the queue and the exit reason. A mutex guards the launcher, the queue and the exit
 * reason, and the launcher itself runs outside it.
 */
#include "platform/AppManager.h"

#include "platform/DebugMPI.h"
#include "platform/internal/LogLine.h"
#include "platform/internal/ResetHooks.h"

namespace {

const Zendrak::Ostral::tDebugSignature kAppManagerDebugSignature = 0x0A99;

}  // namespace

// Out-of-class definitions of the static constants, so that code taking their address or binding
// them to references links.
const std::uint8_t CAppManager::kExitPopped;
const std::uint8_t CAppManager::kExitClosed;

CAppManager::CAppManager() : m_uExitReason(kExitPopped), m_logFile(LogLine::kAppManagerLogFile) {}

CLogFile* CAppManager::GetLogFile()
{
    return &m_logFile;
}

CAppManager* CAppManager::Instance()
{
    // Created on the first call and shared by every caller after that.
    static CAppManager s_manager;
    return &s_manager;
}

Zendrak::Ostral::tErrType CAppManager::PushApp(Glib::ustring const& path, void* pParam)
{
    tLauncher launcher;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copied under the lock and called without it, so a launcher that calls back into the
        // manager does not block on the non-recursive mutex.
        launcher = m_fnLauncher;
    }
    tRequest request{tRequest::kPush, path.raw(), pParam, boost::shared_ptr<CAppInterface>()};
    // With no launcher set, the push is queued with a null pApp.
    if (launcher) {
        // Created now: the caller's parameter may not outlive this call.
        request.pApp = launcher(request.path, pParam);
        if (!request.pApp) {
            Zendrak::Ostral::CDebugMPI debug(kAppManagerDebugSignature);
            debug.DebugOut(1, "CAppManager::PushApp: %s was not started\n", request.path.c_str());
            return Zendrak::Ostral::kErr;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vRequests.push_back(request);
    return Zendrak::Ostral::kNoErr;
}

Zendrak::Ostral::tErrType CAppManager::PopApp()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An application that is done asks again every frame until it is ended.
    if (m_vRequests.empty() || m_vRequests.back().kind != tRequest::kPop) {
        m_vRequests.push_back(tRequest{tRequest::kPop, std::string(), nullptr, boost::shared_ptr<CAppInterface>()});
    }
    return Zendrak::Ostral::kNoErr;
}

std::uint8_t CAppManager::GetExitReason() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uExitReason;
}

void CAppManager::SetLauncher(tLauncher launcher)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fnLauncher = launcher;
}

std::vector<CAppManager::tRequest> CAppManager::TakeRequests()
{
    std::vector<tRequest> taken;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The swap empties the queue and hands over the requests in the order they came.
    taken.swap(m_vRequests);
    return taken;
}

void CAppManager::SetExitReason(std::uint8_t reason)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uExitReason = reason;
}

void CAppManager::Reset()
{
    tLauncher launcher;
    std::vector<tRequest> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The launcher and queued requests are moved into locals so they are destroyed when the
        // function returns, after the lock is released.
        launcher.swap(m_fnLauncher);
        dropped.swap(m_vRequests);
        m_uExitReason = kExitPopped;
    }
    // Applications made for dropped pushes are released here, outside the lock.
}

namespace PlatformControl {

void ResetAppServices()
{
    CAppManager::Instance()->Reset();
}

}  // namespace PlatformControl
