/*
 * Implements the test listener, which copies the payload of each delivered message into a Received
 * record under a mutex, so tests on another thread can read them safely. It also has helpers that
 * count this process's threads through /proc.
 */
#include "tests/platform/RecordingListener.h"

#include "platform/EventMPI.h"

#include <dirent.h>

#include <chrono>
#include <thread>

#include <string>

namespace platformtest {

using namespace Zendrak::Ostral;

RecordingListener::RecordingListener(std::initializer_list<tEventType> types)
    : IEventListener(types.begin(), static_cast<std::uint32_t>(types.size()))
{
}

RecordingListener::~RecordingListener()
{
    // Unregistering in the destructor stops the platform from delivering to a listener that no
    // longer exists.
    CEventMPI().UnregisterEventListener(this);
}

tEventStatus RecordingListener::Notify(IEventMessage const& message)
{
    // Zero-filling leaves the fields of other event groups at known values.
    Received received = {};
    received.type = message.GetEventType();
    received.thread = std::this_thread::get_id();
    // The group bits say which concrete message type arrived, so the cast matches the sender.
    // Groups not listed record only the type and the thread.
    switch (message.GetEventType() & kEventGroupMask) {
    case kAllButtonEvents:
        received.button = static_cast<CButtonMessage const&>(message).GetButtonState();
        break;
    case kAllTouchEvents:
        received.touch = static_cast<CTouchMessage const&>(message).GetTouchState();
        break;
    case kAllPowerEvents:
        received.power = static_cast<CPowerMessage const&>(message).GetPowerState();
        break;
    case kAllAccelerometerEvents:
        received.acceleration = static_cast<CAccelerometerMessage const&>(message).GetAccelerometerData();
        received.orientation = static_cast<CAccelerometerMessage const&>(message).GetOrientation();
        break;
    default:
        break;
    }
    {
        // Notify runs on the event thread while Messages runs on the test thread, so both take the
        // same lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vReceived.push_back(received);
    }
    // The callback runs after the lock is released, so it may call Messages without deadlocking on
    // the non-recursive mutex.
    if (m_onNotify) {
        m_onNotify();
    }
    return kEventStatusOKConsumed;
}

std::vector<Received> RecordingListener::Messages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The list is returned as a copy made under the lock.
    return m_vReceived;
}

int CountThreads()
{
    // Each entry in /proc/self/task is one thread; -1 means the folder could not be opened.
    DIR* const tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) {
        return -1;
    }
    int count = 0;
    while (dirent const* entry = ::readdir(tasks)) {
        // This skips the "." and ".." entries.
        if (entry->d_name[0] != '.') {
            ++count;
        }
    }
    ::closedir(tasks);
    return count;
}

int CountThreadsSettled(int expected)
{
    int count = CountThreads();
    // The loop makes up to 200 tries 10 ms apart, about two seconds, and stops as soon as the
    // count matches.
    for (int attempt = 0; attempt < 200 && count != expected; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = CountThreads();
    }
    return count;
}

}  // namespace platformtest
