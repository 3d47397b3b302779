// One run of the host: sets up the simulated device from the options, starts
// the deliverable, drives its frames with scripted or window input, writes
// screenshots, and exits the applications at the end.
#pragma once

#include "host/HostOptions.h"

#include <cstdint>

namespace host {

struct FrameSteps;

class HostRun {
public:
    explicit HostRun(HostOptions const& options);

    // The process exit status: 0 done, 1 failed (the reason went to stderr).
    int Run();

private:
    bool SetUpDevice();
    bool SaveScreenshot(std::string const& path) const;
    // Whether the frame's picture is taken afterwards (a screenshot, a digest).
    bool SavesFrame(std::uint32_t frame) const;
    // The --measure window holding frame; null when none does.
    MeasureWindow const* MeasureOf(std::uint32_t frame) const;
    // Runs the frame inside host_measured_frame, counting its allocations;
    // prints the window's count after its last frame.
    void RunMeasuredFrame(MeasureWindow const& window, FrameSteps& steps);

    HostOptions m_options;
    std::uint64_t m_uHeapCountAtStart = 0;
};

}  // namespace host
