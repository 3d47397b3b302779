/*
 * Turns the platform accelerometer service's data-changed messages into AccelerometerState records
 * and hands them to the engine's Accelerometer. The constructor creates the service object.
 * Register and Unregister join and leave it, guarded by m_bRegistered. The destructor leaves the
 * service before the unique_ptr member deletes it, because members are destroyed only after the
 * destructor body has run.
 */
#include "engine/core/Accelerometer_pf.h"

#include "engine/core/Accelerometer.h"

namespace ka {

namespace {

using namespace Zendrak::Ostral;

// The listener's single type filter, passed with its count of 1 to the IEventListener base.
const tEventType kACCListenerTypes[] = {kAllAccelerometerEvents};

}  // namespace

Accelerometer_pf::Accelerometer_pf()
    : IEventListener(kACCListenerTypes, 1), m_pService(new CAccelerometerMPI()), m_bRegistered(false)
{
}

Accelerometer_pf::~Accelerometer_pf()
{
    Unregister();
}

void Accelerometer_pf::Register()
{
    if (!m_bRegistered) {
        // The flag is set only on kNoErr, so a failed join can be tried again and Unregister never
        // leaves a service it did not join.
        m_bRegistered = m_pService->RegisterEventListener(this) == kNoErr;
    }
}

void Accelerometer_pf::Unregister()
{
    if (m_bRegistered) {
        m_pService->UnregisterEventListener(this);
        m_bRegistered = false;
    }
}

tEventStatus Accelerometer_pf::Notify(IEventMessage const& message)
{
    // Other message types are answered as handled but not consumed, so other listeners still see
    // them.
    if (message.GetEventType() != kAccelerometerDataChanged) {
        return kEventStatusOK;
    }
    tAccelerometerData const& data = static_cast<CAccelerometerMessage const&>(message).GetAccelerometerData();
    AccelerometerState state = {};
    state.m_x = FixedPoint<long, 16u>(data.accelX);
    state.m_y = FixedPoint<long, 16u>(data.accelY);
    state.m_z = FixedPoint<long, 16u>(data.accelZ);
    // Integer division drops the remainder: a time of 2999 becomes 2.
    state.m_time = FixedPoint<long, 16u>(data.time / 1000);
    // The one accelerometer is the input service's, and this is its platform half.
    static_cast<Accelerometer*>(this)->FireAccelerometerEvent(state);
    return kEventStatusOKConsumed;
}

}  // namespace ka
