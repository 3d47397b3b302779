// Platform half of the accelerometer: the listener that the platform's
// accelerometer service calls, on the platform's thread, with each reading.
#pragma once

#include "platform/AccelerometerMPI.h"
#include "platform/EventListener.h"

#include <memory>

namespace ka {

class Accelerometer_pf : public Zendrak::Ostral::IEventListener {
public:
    // Leaves the service, then deletes it.
    ~Accelerometer_pf() override;

    // A data-changed message becomes a state handed to FireAccelerometerEvent
    // (1); every other message is ignored (0). Platform thread.
    Zendrak::Ostral::tEventStatus Notify(Zendrak::Ostral::IEventMessage const& message) override;

protected:
    // Only as the base of ka::Accelerometer: makes the service.
    Accelerometer_pf();

    Zendrak::Ostral::CAccelerometerMPI& GetService() const { return *m_pService; }
    // Joins the service. Readings arrive from then on, on the platform's
    // thread, so the accelerometer calls it once it is whole.
    void Register();
    // Leaves the service; waits for a reading being delivered to end. Safe to repeat.
    void Unregister();

private:
    std::unique_ptr<Zendrak::Ostral::CAccelerometerMPI> m_pService;
    bool m_bRegistered;
};

}  // namespace ka
