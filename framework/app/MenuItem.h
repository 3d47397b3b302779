// A menu's record of one button and its neighbours: where the direction pad
// and the shoulder buttons lead from it.
#pragma once

#include <cstdint>

namespace kafw {

class Button;

// Directions of a menu's links. Controller bits: 0x1 up, 0x2 down, 0x8 left,
// 0x4 right, 0x40 left shoulder, 0x80 right shoulder.
enum eMenuDirection {
    eMenuUp = 0,
    eMenuDown = 1,
    eMenuLeft = 2,
    eMenuRight = 3,
    eMenuLeftShoulder = 4,
    eMenuRightShoulder = 5,
};
enum { kMenuDirectionCount = 6 };

// Owned by the menu; the buttons are not. A button without a neighbour in a
// direction links to itself.
struct MenuItem {
    Button* m_pButton;
    Button* m_pLinks[kMenuDirectionCount];  // indexed by eMenuDirection
};

}  // namespace kafw
