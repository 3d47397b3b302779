// Button service: the mask of the buttons down now, read on demand, and
// CButtonMessage events to registered listeners when it changes.
#pragma once

#include "platform/ButtonMessage.h"
#include "platform/EventListener.h"

namespace Zendrak {
namespace Ostral {

class CButtonMPI {
public:
    CButtonMPI();
    ~CButtonMPI();
    CButtonMPI(CButtonMPI const&) = delete;
    CButtonMPI& operator=(CButtonMPI const&) = delete;

    bool IsValid() const { return true; }

    // buttonState is the mask down now; the transition and time are 0.
    tButtonData2 GetButtonState2() const;

    // kNoErr, or kErr for a null listener.
    tErrType RegisterEventListener(IEventListener* listener);
    tErrType UnregisterEventListener(IEventListener* listener);
};

}  // namespace Ostral
}  // namespace Zendrak
