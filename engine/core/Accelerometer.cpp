#include "engine/core/Accelerometer.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/InputScreen.h"

namespace ka {

namespace {

typedef std::lock_guard<std::recursive_mutex> Lock;

// A reading beyond half the unit on an axis turns the device.
Fixed::RawType const kTurnThreshold = 0x8000;

std::int64_t const kOneSquared = std::int64_t(1) << 48;  // 1.0 as 16.16 times 2^32

}  // namespace

Accelerometer::Accelerometer() : m_State(), m_uOrientation(0)
{
    m_State.m_z = Fixed(-1);
    Register();
}

Accelerometer::~Accelerometer()
{
    // Readings arrive on the platform's thread; none may find this half-destroyed.
    Unregister();
}

FixedPoint<long, 16u> Accelerometer::GetUpdateInterval() const
{
    std::int64_t const rate = GetService().GetAccelerometerRate();
    if (rate == 0) {
        return Fixed();
    }
    return Fixed::FromRaw(static_cast<Fixed::RawType>((kOneSquared / (rate * 65536)) >> 16));
}

void Accelerometer::SetUpdateInterval(FixedPoint<long, 16u> interval)
{
    AutomationPrintf("Accelerometer SetUpdateInterval: %f\n", static_cast<double>(interval.ToFloat()));
    std::uint32_t rate = 0;
    if (interval.GetRaw() > 0) {
        rate = static_cast<std::uint32_t>((kOneSquared / interval.GetRaw()) >> 32);
    }
    GetService().SetAccelerometerRate(rate);
}

void Accelerometer::FireAccelerometerEvent(AccelerometerState const& state)
{
    Lock lock(m_Mutex);
    UpdateAccelerometerState(state);
    // Listeners get the device's own axes, not the turned ones.
    FireEvent(state.m_Header);
}

void Accelerometer::UpdateAccelerometerState(AccelerometerState const& state)
{
    Lock lock(m_Mutex);
    m_State = state;

    // Tested in this order; a reading past both a y and an x threshold sends two events.
    struct Turn {
        bool passed;
        std::uint32_t orientation;
    } const turns[] = {
        {m_State.m_y.GetRaw() < -kTurnThreshold, 0},
        {m_State.m_y.GetRaw() > kTurnThreshold, 3},
        {m_State.m_x.GetRaw() < -kTurnThreshold, 1},
        {m_State.m_x.GetRaw() > kTurnThreshold, 2},
    };
    for (Turn const& turn : turns) {
        if (turn.passed && m_uOrientation.load() != turn.orientation) {
            AccelerometerOrientationEvent record = {};
            record.m_Header.m_uType = AccelerometerOrientationEvent::kEventType;
            record.m_uOrientation = turn.orientation;
            FireEvent(record.m_Header);
            m_uOrientation.store(turn.orientation);
        }
    }

    // Into the screen's frame, by its orientation after its listener may have turned it.
    switch (InputScreen::GetScreen0Orientation()) {
    case 1:
        m_State.m_x = -state.m_y;
        m_State.m_y = state.m_x;
        break;
    case 2:
        m_State.m_x = state.m_y;
        m_State.m_y = -state.m_x;
        break;
    case 3:
        m_State.m_x = -state.m_x;
        m_State.m_y = -state.m_y;
        break;
    default:
        break;
    }
}

void Accelerometer::AddListener(EventListener<Accelerometer>* listener)
{
    Lock lock(m_Mutex);
    EventSource<Accelerometer>::AddListener(listener);
}

void Accelerometer::RemoveListener(EventListener<Accelerometer>* listener)
{
    Lock lock(m_Mutex);
    EventSource<Accelerometer>::RemoveListener(listener);
}

AccelerometerState Accelerometer::GetState() const
{
    Lock lock(m_Mutex);
    return m_State;
}

}  // namespace ka
