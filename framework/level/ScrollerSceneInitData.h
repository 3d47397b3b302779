// What a scroller scene's second constructor takes besides the scene id.
#pragma once

#include <cstdint>

namespace kafw {

// Each geometry set takes its one value for both of its reservations.
struct ScrollerSceneInitData {
    std::uint32_t m_uWallReserve;         // 100 by default
    std::uint32_t m_uLadderReserve;       // 100
    std::uint32_t m_uPassThroughReserve;  // 400
    std::uint8_t m_uPhysicsSteps;         // physics steps per frame; 1
    std::uint8_t m_uSolverIterations;     // solver passes per step; 1
    std::uint32_t m_uCellWidth;           // automatic-arena cells, whole pixels; 0 chooses
    std::uint32_t m_uCellHeight;          // 0 chooses

    static ScrollerSceneInitData Defaults() { return ScrollerSceneInitData{100u, 100u, 400u, 1u, 1u, 0u, 0u}; }
};

}  // namespace kafw
