// Test listener: keeps a copy of every message the platform delivers to it,
// with the thread it arrived on.
#pragma once

#include "platform/AccelerometerMessage.h"
#include "platform/ButtonMessage.h"
#include "platform/EventListener.h"
#include "platform/PowerMessage.h"
#include "platform/TouchMessage.h"

#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

namespace platformtest {

struct Received {
    Zendrak::Ostral::tEventType type;
    std::thread::id thread;
    Zendrak::Ostral::tButtonData2 button;
    Zendrak::Ostral::tTouchData touch;
    Zendrak::Ostral::tAccelerometerData acceleration;
    std::int32_t orientation;
    Zendrak::Ostral::tPowerState power;
};

class RecordingListener : public Zendrak::Ostral::IEventListener {
public:
    explicit RecordingListener(std::initializer_list<Zendrak::Ostral::tEventType> types);
    ~RecordingListener() override;

    Zendrak::Ostral::tEventStatus Notify(Zendrak::Ostral::IEventMessage const& message) override;

    std::vector<Received> Messages() const;
    // Runs inside Notify, after the message is recorded.
    void OnNotify(std::function<void()> action) { m_onNotify = std::move(action); }

private:
    mutable std::mutex m_mutex;
    std::vector<Received> m_vReceived;
    std::function<void()> m_onNotify;
};

// Threads of this process now (from /proc/self/task).
int CountThreads();
// The thread count once it reaches expected, or after two seconds whatever it
// is then: a joined thread can stay listed in /proc for a moment after it ended.
int CountThreadsSettled(int expected);

}  // namespace platformtest
