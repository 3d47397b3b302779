// Which engine button bits each of the twelve platform buttons produces, and
// the three maps the engine defines. A controller keeps its own copy.
#pragma once

#include <cstdint>

namespace ka {

struct ButtonMap {
    // Slots, and the raw platform bit that feeds each when the screen is unturned.
    enum Slot {
        kSlotA = 0,            // raw 0x10
        kSlotB = 1,            // raw 0x20
        kSlotHint = 2,         // raw 0x200
        kSlotMenu = 3,         // raw 0x100
        kSlotPad4 = 4,         // raw 0x4
        kSlotPad8 = 5,         // raw 0x8
        kSlotPad1 = 6,         // raw 0x1
        kSlotPad2 = 7,         // raw 0x2
        kSlotRightShoulder = 8,  // raw 0x80
        kSlotLeftShoulder = 9,   // raw 0x40
        kSlotPause = 10,       // raw 0x400
        kSlotTwelfth = 11,     // raw 0x800
        kSlotCount = 12
    };

    std::uint16_t m_uMasks[kSlotCount];  // engine bits per slot
};

// Every button its own bit (the platform's raw bits).
extern const ButtonMap ButtonMapNormal;
// The direction pad turned a quarter, and the hint button a second pause button.
extern const ButtonMap ButtonMapSideways;
// Every button off.
extern const ButtonMap ButtonMapNull;

}  // namespace ka
