// An accelerometer reading (tAccelerometerData) and the event message that
// brings a reading (kAccelerometerDataChanged) or a new device orientation
// (kOrientationChanged) to accelerometer listeners.
#pragma once

#include "platform/EventMessage.h"

#include <cstdint>

namespace Zendrak {
namespace Ostral {

struct tAccelerometerData {
    std::int32_t accelX;  // device axes, whole units
    std::int32_t accelY;
    std::int32_t accelZ;
    std::int32_t unused;
    std::int32_t time;    // platform clock in milliseconds
};
static_assert(sizeof(tAccelerometerData) == 20, "tAccelerometerData is five 32-bit words");

class CAccelerometerMessage : public IEventMessage {
public:
    // type: kAccelerometerDataChanged or kOrientationChanged; orientation 0 .. 3.
    CAccelerometerMessage(tEventType type, tAccelerometerData const& data, std::int32_t orientation);
    ~CAccelerometerMessage() override;

    tAccelerometerData const& GetAccelerometerData() const { return m_data; }
    std::int32_t GetOrientation() const { return m_iOrientation; }

private:
    tAccelerometerData m_data;
    std::int32_t m_iOrientation;
};

}  // namespace Ostral
}  // namespace Zendrak
