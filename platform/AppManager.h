// The device's application manager as applications see it: starting another
// application on top with a parameter pointer, ending the current one, and why
// an application is told to exit. Requests are queued and carried out by the
// manager (the host) between frames, never inside the caller's frame.
#pragma once

#include "platform/AppInterface.h"
#include "platform/LogFile.h"
#include "platform/PlatformTypes.h"

#include <glibmm/ustring.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CAppManager {
public:
    // Values of GetExitReason.
    static const std::uint8_t kExitPopped = 0;  // the application ended itself with PopApp
    static const std::uint8_t kExitClosed = 1;  // the manager ended the run (frame limit, window closed)

    static CAppManager* Instance();

    // Starts the application in the library at path on top of the caller, its
    // CreateApp given pParam. The application is created before this returns,
    // so the parameter need only live until then; the caller is suspended and
    // the new one entered between frames. kErr when the library cannot be
    // loaded (said on the debug output). Without a manager attached the request
    // is only recorded.
    Zendrak::Ostral::tErrType PushApp(Glib::ustring const& path, void* pParam);

    // Ends the application in front between frames; it is then exited and the
    // one below resumed (ending the bottom one ends the run). Repeated calls
    // before the manager acts count once.
    Zendrak::Ostral::tErrType PopApp();

    // Why the application now being exited ends (kExitPopped, kExitClosed).
    std::uint8_t GetExitReason() const;

    // The learning log the manager holds for applications (level, tutorial,
    // hint, answer and create-your-own records of the widget library).
    CLogFile* GetLogFile();

    // --- The manager's side (host, tests); applications do not call these. ---

    // Loads a library and creates its application; an empty pointer after
    // saying why. The pointer keeps the library loaded while it lives.
    typedef std::function<boost::shared_ptr<CAppInterface>(std::string const& path, void* pParam)> tLauncher;

    struct tRequest {
        enum eKind { kPush, kPop };
        eKind kind;
        std::string path;                         // push: the library
        void* pParam;                             // push: what CreateApp was given
        boost::shared_ptr<CAppInterface> pApp;    // push: the application made, if a launcher is set
    };

    // Attaches the manager's launcher (an empty one detaches it).
    void SetLauncher(tLauncher launcher);
    // The requests made since the last call, oldest first.
    std::vector<tRequest> TakeRequests();
    void SetExitReason(std::uint8_t reason);
    // No launcher, no requests, reason kExitPopped.
    void Reset();

private:
    CAppManager();
    CAppManager(CAppManager const&) = delete;
    CAppManager& operator=(CAppManager const&) = delete;

    mutable std::mutex m_mutex;
    tLauncher m_fnLauncher;
    std::vector<tRequest> m_vRequests;
    std::uint8_t m_uExitReason;
    CLogFile m_logFile;
};
