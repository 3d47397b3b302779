// Input injection of the control interface. Each injected change is delivered
// to the registered listeners on the stand-in's event thread, as the device's
// input services deliver theirs; the call returns once it has been delivered.
#include "platform/control/PlatformControl.h"

#include "platform/AccelerometerMessage.h"
#include "platform/ButtonMessage.h"
#include "platform/DebugMPI.h"
#include "platform/internal/EventRegistry.h"
#include "platform/internal/EventThread.h"
#include "platform/internal/PlatformState.h"
#include "platform/internal/ResetHooks.h"
#include "platform/PowerMessage.h"
#include "platform/TouchMessage.h"

namespace PlatformControl {

namespace {

using namespace Zendrak::Ostral;
using Lock = std::lock_guard<std::mutex>;

// Every injector below delivers through this function. A message is dropped when no listener wants
// its type; otherwise delivery runs on the event thread. The lambda holds the caller's temporary
// message by reference, so Run must finish delivery before returning.
void DeliverOnEventThread(IEventMessage const& message)
{
    // Nobody listening: no thread is started for nothing.
    if (!EventRegistry::HasListenerFor(message.GetEventType())) {
        return;
    }
    EventThread::Run([&message] { EventRegistry::Deliver(message); });
}

// Splits the millisecond platform clock into the seconds and microseconds pair that the messages
// carry. For example, 12345 ms gives 12 s and 345000 µs, so microseconds never exceed 999000.
void SplitClock(std::uint32_t& seconds, std::uint32_t& microseconds)
{
    std::uint32_t const msecs = PlatformState::NowMsecs();
    seconds = msecs / 1000u;
    microseconds = (msecs % 1000u) * 1000u;
}

}  // namespace

void ResetInputServices()
{
    // Stops the event thread, then drops every registered listener.
    EventThread::Stop();
    EventRegistry::Clear();
}

void InjectTouch(std::uint16_t pen, std::uint16_t x, std::uint16_t y)
{
    // Zero-initialised, so pad is 0 in every injected sample.
    tTouchData sample = {};
    sample.pen = pen;
    sample.x = x;
    sample.y = y;
    SplitClock(sample.timeSeconds, sample.timeMicroseconds);
    DeliverOnEventThread(CTouchMessage(sample));
}

void SetButtons(std::uint32_t mask)
{
    std::uint32_t previous;
    {
        // The old mask is read and the new one stored under a single lock, so each caller sees the
        // true previous mask.
        Lock lock(PlatformState::Mutex());
        previous = PlatformState::Get().buttons;
        PlatformState::Get().buttons = mask;
    }
    // Setting the same mask again sends no message.
    if (previous == mask) {
        return;
    }
    tButtonData2 data = {};
    data.buttonState = mask;
    // The transition holds the bits that changed: a previous mask of 0x3 and a new mask of 0x6
    // give 0x5.
    data.buttonTransition = previous ^ mask;
    SplitClock(data.timeSeconds, data.timeMicroseconds);
    DeliverOnEventThread(CButtonMessage(data));
}

void InjectAcceleration(std::int32_t x, std::int32_t y, std::int32_t z)
{
    tAccelerometerData data = {};
    data.accelX = x;
    data.accelY = y;
    data.accelZ = z;
    // The accelerometer time is the millisecond clock as a signed 32-bit value, not the seconds
    // and microseconds pair used for touch and buttons.
    data.time = static_cast<std::int32_t>(PlatformState::NowMsecs());
    std::int32_t orientation;
    {
        Lock lock(PlatformState::Mutex());
        // Each reading carries the orientation currently stored in the device state.
        orientation = PlatformState::Get().accelerometerOrientation;
    }
    DeliverOnEventThread(CAccelerometerMessage(kAccelerometerDataChanged, data, orientation));
}

void SetAccelerometerOrientation(std::int32_t orientation)
{
    // Values outside 0..3 are only logged at debug level 1 and change nothing.
    if (orientation < 0 || orientation > 3) {
        CDebugMPI(0x400).DebugOut(1, "SetAccelerometerOrientation: %d is not an orientation 0..3; ignored\n",
                                  static_cast<int>(orientation));
        return;
    }
    {
        Lock lock(PlatformState::Mutex());
        // Repeating the current orientation sends nothing.
        if (PlatformState::Get().accelerometerOrientation == orientation) {
            return;
        }
        PlatformState::Get().accelerometerOrientation = orientation;
    }
    // An orientation change carries zero readings and only the time.
    tAccelerometerData data = {};
    data.time = static_cast<std::int32_t>(PlatformState::NowMsecs());
    DeliverOnEventThread(CAccelerometerMessage(kOrientationChanged, data, orientation));
}

void SetPowerState(std::int32_t state)
{
    {
        Lock lock(PlatformState::Mutex());
        // No range check is made here: any state value is stored, and it is reported only when it
        // differs from the current one.
        if (PlatformState::Get().powerState == state) {
            return;
        }
        PlatformState::Get().powerState = state;
    }
    DeliverOnEventThread(CPowerMessage(state));
}

std::int32_t GetPowerState()
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().powerState;
}

void FailNextListenerRegistration()
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().failNextRegistration = true;
}

}  // namespace PlatformControl
