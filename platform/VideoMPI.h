// Video playback service. Nothing here plays video: applications that hold
// the service only create and release it.
#pragma once

#include "platform/PlatformTypes.h"

namespace Zendrak {
namespace Ostral {

class CVideoMPI {
public:
    CVideoMPI();
    ~CVideoMPI();
    CVideoMPI(CVideoMPI const&) = delete;
    CVideoMPI& operator=(CVideoMPI const&) = delete;

    bool IsValid() const { return true; }
};

}  // namespace Ostral
}  // namespace Zendrak
