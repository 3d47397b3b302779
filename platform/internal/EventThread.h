// Internal to the stand-in: the platform's event thread, on which listeners
// receive their messages as they do on the device. Started on first use,
// ended by Stop (PlatformControl::Reset) and at exit.
#pragma once

#include <functional>

namespace Zendrak {
namespace Ostral {

class EventThread {
public:
    // Runs job on the event thread and returns once it has run; called on the
    // event thread itself (a listener injecting input), runs it at once.
    static void Run(std::function<void()> const& job);
    // Queues job (a copy) behind those already queued and returns at once;
    // dropped once the process is exiting.
    static void Post(std::function<void()> job);
    // Returns once every job queued before the call has run; at once on the
    // event thread itself.
    static void Flush();
    // Lets queued jobs finish, then ends the thread; the next Run starts a new
    // one. Must not be called from the event thread.
    static void Stop();
    static bool IsRunning();
};

}  // namespace Ostral
}  // namespace Zendrak
