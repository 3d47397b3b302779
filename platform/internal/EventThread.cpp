/*
 * Runs jobs one at a time, in the order they were queued, on a single worker thread that Run or
 * Post starts on first use. Each queued job gets a number from posted, and the worker stores in
 * done the number of the last job it finished, so Run and Flush wait on workDone until done
 * reaches the number they need. Run hands over a pointer to the caller's function, while Post
 * hands over a moved copy. Stop lets the queue drain and joins the thread. ExitGuard does the same
 * at unload and sets exiting, after which Run runs jobs on the caller's thread and Post drops
 * them.
 */
#include "platform/internal/EventThread.h"

#include "platform/DebugMPI.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace Zendrak {
namespace Ostral {

namespace {

struct Job {
    // Points at the blocked Run call's argument, which stays alive because Run returns only after
    // done reaches this job's number.
    std::function<void()> const* work;  // the caller's, who waits for it (Run)
    std::function<void()> owned;        // a posted copy (Post)
    // Starts at 1 and rises in queue order, so done >= n means job n and every job before it has
    // finished.
    std::uint64_t number;
};

struct State {
    // Taken before mutex wherever both are held, in Run, Post and StopThread.
    std::mutex lifeMutex;  // held while the thread is started or stopped
    std::mutex mutex;      // guards the fields below
    std::condition_variable workReady;
    std::condition_variable workDone;
    std::deque<Job> jobs;
    std::uint64_t posted = 0;
    std::uint64_t done = 0;
    bool stopping = false;
    bool exiting = false;  // process exit: jobs run on the caller's thread
    std::thread thread;
    std::thread::id threadId;
};

// Never freed, so that Run stays usable from other libraries' destructors.
State& Get()
{
    static State* state = new State;
    return *state;
}

void Loop(State& state)
{
    std::unique_lock<std::mutex> lock(state.mutex);
    for (;;) {
        // The loop ends only when stopping is set and the queue is empty, so Stop lets the queued
        // jobs run first.
        state.workReady.wait(lock, [&state] { return !state.jobs.empty() || state.stopping; });
        if (state.jobs.empty()) {
            return;
        }
        Job const job = std::move(state.jobs.front());
        state.jobs.pop_front();
        // The job runs without the lock, so other threads can queue work and Run callers can wait
        // meanwhile, and a job that calls Post does not block on a mutex this thread holds.
        lock.unlock();
        if (job.work != nullptr) {
            (*job.work)();
        } else {
            job.owned();
        }
        lock.lock();
        state.done = job.number;
        state.workDone.notify_all();
    }
}

void StopThread(State& state)
{
    std::lock_guard<std::mutex> life(state.lifeMutex);
    if (!state.thread.joinable()) {
        return;
    }
    // A thread cannot join itself, so a call made from inside a job is only reported.
    if (std::this_thread::get_id() == state.threadId) {
        CDebugMPI(0x400).DebugOut(1, "EventThread: Stop called on the event thread; ignored\n");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.stopping = true;
    }
    state.workReady.notify_all();
    state.thread.join();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Cleared after the join so that a thread started later does not leave its loop at once;
    // threadId is reset so that Run no longer treats any thread as the event thread.
    state.stopping = false;
    state.threadId = std::thread::id();
}

// Ends the thread when the library goes, before the process tears down.
struct ExitGuard {
    ~ExitGuard()
    {
        State& state = Get();
        StopThread(state);
        std::lock_guard<std::mutex> lock(state.mutex);
        // Set only after the thread has ended, so Run from later destructors runs the job inline
        // and Post drops it.
        state.exiting = true;
    }
} s_exitGuard;

}  // namespace

void EventThread::Run(std::function<void()> const& job)
{
    State& state = Get();
    std::uint64_t number;
    {
        std::lock_guard<std::mutex> life(state.lifeMutex);
        std::lock_guard<std::mutex> lock(state.mutex);
        // 0 means "run here": on the event thread the job would otherwise wait for itself, and
        // after exit no thread is left to run it; queued jobs always get 1 or more.
        if (state.exiting || std::this_thread::get_id() == state.threadId) {
            number = 0;
        } else {
            if (!state.thread.joinable()) {
                state.thread = std::thread(Loop, std::ref(state));
                state.threadId = state.thread.get_id();
            }
            number = ++state.posted;
            state.jobs.push_back(Job{&job, {}, number});
        }
    }
    if (number == 0) {
        job();
        return;
    }
    state.workReady.notify_one();
    std::unique_lock<std::mutex> lock(state.mutex);
    // Returns once the worker has finished this job; jobs queued earlier have finished by then.
    state.workDone.wait(lock, [&state, number] { return state.done >= number; });
}

void EventThread::Post(std::function<void()> job)
{
    State& state = Get();
    {
        std::lock_guard<std::mutex> life(state.lifeMutex);
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.exiting) {
            return;
        }
        if (!state.thread.joinable()) {
            state.thread = std::thread(Loop, std::ref(state));
            state.threadId = state.thread.get_id();
        }
        std::uint64_t const number = ++state.posted;
        state.jobs.push_back(Job{nullptr, std::move(job), number});
    }
    state.workReady.notify_one();
}

void EventThread::Flush()
{
    State& state = Get();
    std::unique_lock<std::mutex> lock(state.mutex);
    // Waiting here would block the very thread that must run the jobs.
    if (state.exiting || std::this_thread::get_id() == state.threadId) {
        return;
    }
    // Only jobs queued before this point are waited for; with posted 5 and done 3, it returns once
    // done is 5, whatever else is queued meanwhile.
    std::uint64_t const number = state.posted;
    state.workDone.wait(lock, [&state, number] { return state.done >= number; });
}

void EventThread::Stop()
{
    StopThread(Get());
}

bool EventThread::IsRunning()
{
    State& state = Get();
    std::lock_guard<std::mutex> life(state.lifeMutex);
    return state.thread.joinable();
}

}  // namespace Ostral
}  // namespace Zendrak
