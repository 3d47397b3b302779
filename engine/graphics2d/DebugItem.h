// The records the debug overlay collects during a frame: points, lines,
// rectangles and strings, each behind a common header that says whether it is
// drawn, whether it outlives the next draw and which camera it is seen through.
#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

namespace ka {

class Camera;
class View3D;

// At most one camera is set; with neither the item is in screen pixels.
struct DebugItem {
    std::uint8_t m_uEnabled = 1;     // a clear flag skips the item when drawing
    std::uint8_t m_uPersistent = 0;  // kept after a draw until cleared
    Camera* m_pCamera = nullptr;     // not owned
    View3D* m_pCamera3D = nullptr; // not owned
};

struct DebugPoint : DebugItem {
    Vector3 m_Position;
    Vector3 m_Color;           // red, green, blue
    std::uint32_t m_uSize = 0; // pixels
};

struct DebugLine : DebugItem {
    Vector3 m_From;
    Vector3 m_To;
    Vector3 m_Color;
    std::uint32_t m_uWidth = 0;  // pixels
};

struct DebugRect : DebugItem {
    Vector3 m_Corner1;  // drawn at its z for all four corners
    Vector3 m_Corner2;
    Vector3 m_Color;
    std::uint32_t m_uWidth = 0;  // pixels
};

struct DebugString : DebugItem {
    std::string m_Text;
    Vector3 m_Position;  // world position; screen strings are stacked instead
    Vector3 m_Color;
};

}  // namespace ka
