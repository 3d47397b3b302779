// Power service. Power changes reach listeners registered with the event
// service as CPowerMessage; the object itself only has to exist.
#pragma once

#include "platform/PlatformTypes.h"

namespace Zendrak {
namespace Ostral {

class CPowerMPI {
public:
    CPowerMPI();
    ~CPowerMPI();
    CPowerMPI(CPowerMPI const&) = delete;
    CPowerMPI& operator=(CPowerMPI const&) = delete;

    bool IsValid() const { return true; }
};

}  // namespace Ostral
}  // namespace Zendrak
