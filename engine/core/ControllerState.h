// The raw input a controller is given each frame.
#pragma once

#include <cstdint>

namespace ka {

struct ControllerState {
    std::uint32_t m_uButtons;  // raw platform mask: a set bit for each button down now
    std::uint32_t m_uExtra;    // carried along (a script controller merges it); nothing interprets it
};

}  // namespace ka
