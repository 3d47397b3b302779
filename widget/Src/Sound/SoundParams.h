// What travels down a cue's node tree and reaches the platform for each
// sound it starts. A cue play starts from {0, volume, 0}; Loop nodes set the
// loop count, and what a node sets stays for every later sound of the play.
#pragma once

#include <cstdint>

struct SoundParams {
    std::int32_t mLoopCount = 0;  // 0 once, -1 without end, n > 0 loops n times
    std::int32_t mVolume = 100;   // 0 .. 100
    std::int32_t mPan = 0;        // handed on as a signed byte
};
