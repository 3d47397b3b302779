// The applications the host runs, bottom (the one it started) to top (the one
// in front, the only one updated). Carries out the application manager's
// push and pop requests between frames.
#pragma once

#include "platform/AppInterface.h"

#include <cstddef>
#include <string>
#include <vector>

namespace host {

class AppStack {
public:
    AppStack();
    ~AppStack();  // shuts down what still runs
    AppStack(AppStack const&) = delete;
    AppStack& operator=(AppStack const&) = delete;

    // Loads the first application with pParam, attaches the application
    // manager's launcher and enters it. False with the reason in error.
    bool Start(std::string const& path, void* pParam, std::string& error);

    // One frame: Update of the application in front.
    void Update();

    // Carries out the requests made since the last call, in order: a push
    // suspends the one in front and enters the new one; a pop exits and
    // releases the one in front and resumes the one below.
    void CarryOutRequests();

    bool IsEmpty() const { return m_vApps.empty(); }
    std::size_t Depth() const { return m_vApps.size(); }

    // Exits and releases every application, front first, telling each that the
    // manager closed it; detaches the launcher.
    void Shutdown();

private:
    void Pop(std::uint8_t reason);
    // The title path of the application now in front: its own folder when
    // it came from <root>/Widgets/<Name>/, else the device's title.
    void FollowFront();

    std::vector<boost::shared_ptr<CAppInterface>> m_vApps;
    std::vector<std::string> m_vPaths;  // the library of each application
};

}  // namespace host
