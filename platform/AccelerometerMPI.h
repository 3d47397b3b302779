// Accelerometer service: its rate, mode and the device orientation, and
// registration of listeners, which receive CAccelerometerMessage readings
// and orientation changes on the platform's event thread.
#pragma once

#include "platform/AccelerometerMessage.h"
#include "platform/EventListener.h"

namespace Zendrak {
namespace Ostral {

class CAccelerometerMPI {
public:
    CAccelerometerMPI();
    ~CAccelerometerMPI();
    CAccelerometerMPI(CAccelerometerMPI const&) = delete;
    CAccelerometerMPI& operator=(CAccelerometerMPI const&) = delete;

    bool IsValid() const { return true; }
    bool IsAccelerometerPresent() const { return true; }

    // kNoErr, or kErr for a null listener.
    tErrType RegisterEventListener(IEventListener* listener);
    tErrType UnregisterEventListener(IEventListener* listener);

    // Readings per second (20 at start). The rate belongs to the device, not
    // to this object.
    std::uint32_t GetAccelerometerRate() const;
    tErrType SetAccelerometerRate(std::uint32_t rate);
    std::uint32_t GetAccelerometerMode() const;
    tErrType SetAccelerometerMode(std::uint32_t mode);
    // 0 .. 3, the orientation the device is held in.
    std::int32_t GetOrientation() const;
};

}  // namespace Ostral
}  // namespace Zendrak
