// One accelerometer reading, and the record sent when the device's orientation
// changes. Both begin with an EventData, so either goes to listeners as it is.
#pragma once

#include "engine/core/EventData.h"
#include "engine/core/FixedPoint.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ka {

struct AccelerometerState {
    EventData m_Header;          // {0, 0}: a reading
    FixedPoint<long, 16u> m_x;   // whole platform units as 16.16
    FixedPoint<long, 16u> m_y;
    FixedPoint<long, 16u> m_z;
    FixedPoint<long, 16u> m_time;  // whole seconds of the platform's reading
};

// Event type 1; the new orientation 0 to 3 in the third 32-bit word.
struct AccelerometerOrientationEvent {
    enum { kEventType = 1 };
    EventData m_Header;
    std::uint32_t m_uOrientation;
};

static_assert(std::is_standard_layout<AccelerometerState>::value, "listeners read on from the header");
static_assert(std::is_standard_layout<AccelerometerOrientationEvent>::value, "listeners read on from the header");
static_assert(offsetof(AccelerometerOrientationEvent, m_uOrientation) == 8, "orientation is the third word");
static_assert(offsetof(AccelerometerState, m_x) == 8 && sizeof(AccelerometerState) == 24, "six 32-bit fields");

}  // namespace ka
