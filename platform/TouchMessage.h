// A stylus sample as the touch service publishes it (tTouchData), and the
// event message that carries one to touch listeners.
#pragma once

#include "platform/EventMessage.h"

#include <cstddef>
#include <cstdint>

namespace Zendrak {
namespace Ostral {

// 16 bytes, laid out as on the device; the time is two 32-bit words, never the
// host's (64-bit) struct timeval.
struct tTouchData {
    std::uint16_t pen;               // 0 = pen up; else pen down (pressure 1 .. 100)
    std::uint16_t x;                 // device pixels
    std::uint16_t y;
    std::uint16_t pad;
    std::uint32_t timeSeconds;       // platform clock at the sample
    std::uint32_t timeMicroseconds;  // below the second
};
static_assert(sizeof(tTouchData) == 16, "tTouchData is 16 bytes on the device");
static_assert(offsetof(tTouchData, x) == 2 && offsetof(tTouchData, y) == 4, "tTouchData layout");
static_assert(offsetof(tTouchData, timeSeconds) == 8 && offsetof(tTouchData, timeMicroseconds) == 12,
              "tTouchData layout");

class CTouchMessage : public IEventMessage {
public:
    explicit CTouchMessage(tTouchData const& data);
    ~CTouchMessage() override;

    tTouchData const& GetTouchState() const { return m_data; }

private:
    tTouchData m_data;
};

}  // namespace Ostral
}  // namespace Zendrak
