// One run of the host: sets up the simulated device from the options, starts
// the deliverable, drives its frames with scripted or window input, writes
// screenshots, and exits the applications at the end.
#pragma once

#include "host/HostOptions.h"

namespace host {

class HostRun {
public:
    explicit HostRun(HostOptions const& options);

    // The process exit status: 0 done, 1 failed (the reason went to stderr).
    int Run();

private:
    bool SetUpDevice();
    bool SaveScreenshot(std::string const& path) const;

    HostOptions m_options;
};

}  // namespace host
