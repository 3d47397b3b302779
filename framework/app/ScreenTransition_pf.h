// The platform half of the screen transition: holds nothing while the
// transition only fades.
#pragma once

namespace kafw {

class ScreenTransition_pf {
protected:
    ScreenTransition_pf() = default;
    ~ScreenTransition_pf() = default;
};

}  // namespace kafw
