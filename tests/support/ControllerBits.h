// The controller's button bits of player 0, for tests that press them.
#pragma once

#include <cstdint>

namespace testsupport {
namespace controller {

enum : std::uint32_t {
    kUp = 0x1,
    kDown = 0x2,
    kRight = 0x4,
    kLeft = 0x8,
    kA = 0x10,
    kB = 0x20,
    kLeftShoulder = 0x40,
    kRightShoulder = 0x80,
    kHome = 0x100,
    kHint = 0x200,
    kPause = 0x400,
};

}  // namespace controller
}  // namespace testsupport
