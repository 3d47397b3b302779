// What the host tests hand the HostCheck deliverable through CreateApp's
// parameter pointer. Run without one (from the command line) it only draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostCheckParams {
    std::string name = "HostCheck";         // tag of its log lines
    std::vector<std::string>* pLog = nullptr;  // gets "<name>.<call>" for each call
    std::uint32_t pushOnUpdate = 0;         // 1-based Update that pushes pushPath; 0 = never
    std::string pushPath;
    HostCheckParams const* pPushParams = nullptr;  // copied to the stack, then pushed
    std::uint32_t popOnUpdate = 0;          // 1-based Update from which it calls PopApp; 0 = never
    bool returnNull = false;                // CreateApp returns no application
    std::uint8_t clearRed = 0;              // background colour, 0 or 255 each
    std::uint8_t clearGreen = 0;
    std::uint8_t clearBlue = 255;
};

// The picture: the background colour, and a yellow quad over
// [width/4, width/2) x [height/4, height/2) in screen pixels (top-left origin).
const std::uint8_t kHostCheckQuadRgba[4] = {255, 255, 0, 255};
