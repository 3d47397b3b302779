// Why a scene ends. Reasons 0 to 6 index a scene-table row's next ids; 7
// always leads to scene 1 and runs only the scene's Leave. The framework uses
// 1 (to the settings scene), 2 (an event of the scene, the forward skip, a
// question activity left after a correct answer), 3 (a question activity left
// without one), 5 (the backward skip) and 7 (a title's default); the other
// values are the title's.
#pragma once

namespace kafw {
namespace ExitReason {

enum eExitReason {
    eExitReason0 = 0,
    eExitReason1 = 1,
    eExitReason2 = 2,
    eExitReason3 = 3,
    eExitReason4 = 4,
    eExitReason5 = 5,
    eExitReason6 = 6,
    eExitReason7 = 7,
};

}  // namespace ExitReason
}  // namespace kafw
