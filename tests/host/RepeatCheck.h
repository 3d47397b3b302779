// Test helper: two host runs of the same thing on the deterministic clock
// must repeat frame for frame: the same digest of every frame, the same
// screenshots byte for byte and the same standard error and output.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hosttest {

struct RunRecord {
    std::string digests;  // the --frame-digests file
    std::string shots;    // the screenshot folder ("" for a run that writes none)
    std::string output;   // the debug output (standard error)
    std::string printed;  // the standard output
};

// Fails the current test where second differs from first, naming the first
// frame, screenshot or line that differs, and where first has a screenshot
// folder but no screenshot in it.
void ExpectRunsRepeat(RunRecord const& first, RunRecord const& second);

// The host's arguments for a run whose device root is folder/device and
// whose screenshots (if any) go to folder/shots.
using HostArguments = std::function<std::vector<std::string>(std::string const& folder)>;

// Runs the host in folder, then again at the same paths from the device root
// as it stood before the first run (paths show in the debug output), each
// writing its frame digests, and expects the two to repeat (with screenshots
// when the arguments ask for them). Afterwards folder
// holds the first run's files and folder/again the second's. The first run's
// status, its debug output in output.
int RunHostTwice(std::string const& folder, HostArguments const& arguments, std::string& output);

}  // namespace hosttest
