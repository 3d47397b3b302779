// The device's accelerometer, owned by the input service: the latest reading
// in screen 0's frame, the orientation the device is held in (0 to 3, the
// screen's numbering), and events to its listeners, sent on the platform's
// thread: every reading (type 0, device axes) and each orientation change (type 1).
#pragma once

#include "engine/core/AccelerometerState.h"
#include "engine/core/Accelerometer_pf.h"
#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace ka {

class Accelerometer : public Accelerometer_pf, public EventSource<Accelerometer> {
public:
    // State 0 but z = -1.0; orientation 0; registered with the platform.
    Accelerometer();
    // Leaves the platform first, so that no reading arrives while it goes.
    ~Accelerometer() override;

    bool HasAccelerometer() const { return true; }

    // Seconds between readings: 1.0 / the platform's rate; 0 while the rate is 0.
    FixedPoint<long, 16u> GetUpdateInterval() const;
    // Prints the interval, then sets the platform's rate to the whole part of
    // 1.0 / interval (so an interval above 1.0 gives rate 0); an interval of 0
    // or less also gives rate 0, the rate GetUpdateInterval reports as 0.
    void SetUpdateInterval(FixedPoint<long, 16u> interval);

    // One reading: stored, orientation events sent, then the reading to every listener.
    void FireAccelerometerEvent(AccelerometerState const& state);
    // The storage and orientation step of FireAccelerometerEvent.
    void UpdateAccelerometerState(AccelerometerState const& state);

    // These hide EventSource's: the platform's thread walks the list. Once
    // RemoveListener returns, the listener is not being called and will not be.
    void AddListener(EventListener<Accelerometer>* listener);
    void RemoveListener(EventListener<Accelerometer>* listener);

    // A copy of the latest reading, x and y turned into screen 0's frame. Any thread.
    AccelerometerState GetState() const;
    // The orientation last derived, 0 to 3. Any thread.
    std::uint32_t GetOrientation() const { return m_uOrientation.load(); }

private:
    // Guards the state and the listener list; held through each pass over the
    // listeners, and recursive so that a listener may remove itself.
    mutable std::recursive_mutex m_Mutex;
    AccelerometerState m_State;
    std::atomic<std::uint32_t> m_uOrientation;
};

}  // namespace ka
