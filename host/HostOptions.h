// The host's command line: which deliverable to run, on what simulated device,
// for how long, with what input, and where screenshots go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Frames first .. first + count - 1 of a --measure window.
struct MeasureWindow {
    std::uint32_t first;
    std::uint32_t count;
};

struct HostOptions {
    std::string appPath;                 // --app: the deliverable library
    std::string rootPath = "device";     // --root: the device root folder
    std::uint16_t screenWidth = 480;     // --screen WxH
    std::uint16_t screenHeight = 272;
    std::uint32_t frames = 0;            // --frames: 0 = until the app ends itself or the window closes
    std::uint32_t frameMs = 0;           // --frame-ms: ms of the manual clock per frame; 0 = the real clock
    std::int64_t calendarStart = -1;     // --calendar-start: time() at frame 0 on the manual clock; -1 = default
    bool window = false;                 // --window / --headless
    std::string inputScript;             // --input
    std::uint32_t screenshotEvery = 0;   // --screenshot-every N DIR: 0 = none
    std::string screenshotDir;
    std::string screenshotEnd;           // --screenshot-end FILE
    std::string frameDigests;            // --frame-digests FILE: a digest of every frame's picture
    bool cheats = false;                 // --cheats
    std::vector<int> capabilities;       // --capability N, repeatable
    std::string paramsPath;              // --params FILE: JSON handed to CreateApp
    std::string paramsOutPath;           // --params-out FILE: that object as the run left it
    std::int64_t freeBytes = -1;         // --free-bytes N: free bulk storage; negative = measured
    bool noMicrophone = false;           // --no-microphone
    std::vector<MeasureWindow> measures; // --measure FROM COUNT, repeatable
    bool help = false;                   // --help
};

// Reads argv[1..argc-1]. False with a one-line reason in error on a misuse.
bool ParseHostOptions(int argc, char const* const* argv, HostOptions& options, std::string& error);

// The --help text: options, the input-script format and the window's key map.
std::string HostUsage();

}  // namespace host
