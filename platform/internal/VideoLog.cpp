/*
 * Keeps a log of simulated video plays and of display redraw marks in one singleton guarded by a
 * mutex. No timer moves a play along. Instead, each call that looks at plays first brings them up
 * to the platform clock through Refresh, so a Playing record turns Finished once its length has
 * passed. WithPlay wraps that step for the calls that act on a single play.
 */
#include "platform/internal/VideoLog.h"

#include "platform/internal/PlatformState.h"

#include <mutex>

namespace VideoLog {

namespace {

struct Play {
    std::uint32_t id;
    PlatformControl::VideoPlay record;
    std::uint32_t startMsecs;  // platform clock at the start; a paused play never finishes
};

struct Log {
    std::mutex mutex;
    std::vector<Play> plays;
    std::uint32_t nextId = 1;
    std::vector<PlatformControl::DisplayInvalidation> invalidations;
};

Log& TheLog()
{
    static Log log;
    return log;
}

// Brings a playing record up to the clock: finished once its length has passed.
void Refresh(Play& play, std::uint32_t now)
{
    // The unsigned subtraction still gives the elapsed time after the 32-bit clock wraps. Only
    // Playing records move on, so a paused or ended play keeps its state.
    if (play.record.state == PlatformControl::VideoPlayState::Playing &&
        now - play.startMsecs >= play.record.lengthMsecs) {
        play.record.state = PlatformControl::VideoPlayState::Finished;
    }
}

Play* Find(Log& log, std::uint32_t id)
{
    for (Play& play : log.plays) {
        if (play.id == id) {
            return &play;
        }
    }
    return nullptr;
}

}  // namespace

std::uint32_t Start(std::string const& video, std::string const& audio, std::uint32_t lengthMsecs)
{
    // The clock is read before this log's lock is taken, so the platform mutex and this one are
    // never held together.
    std::uint32_t const now = PlatformState::NowMsecs();
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    Play play{log.nextId++, {video, audio, lengthMsecs, PlatformControl::VideoPlayState::Playing}, now};
    // After 4294967295 ids the counter wraps, and 0 is skipped so an id is never 0.
    if (log.nextId == 0) {
        log.nextId = 1;
    }
    // A length of 0 makes the play Finished at once, since 0 ms elapsed already meets it.
    Refresh(play, now);
    log.plays.push_back(play);
    return play.id;
}

namespace {

// Brings the play up to the clock and applies change to it under the lock;
// false for an unknown id.
template <typename Change>
bool WithPlay(std::uint32_t id, Change change)
{
    std::uint32_t const now = PlatformState::NowMsecs();
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    Play* const play = Find(log, id);
    if (play == nullptr) {
        return false;
    }
    Refresh(*play, now);
    // change gets the stored state itself, so a lambda that takes it by reference can set it, as
    // Pause and End do.
    change(play->record.state);
    return true;
}

}  // namespace

bool IsPlaying(std::uint32_t id)
{
    bool playing = false;
    WithPlay(id, [&playing](PlatformControl::VideoPlayState state) {
        // A Finished or Ended play, or an unknown id, leaves playing false.
        playing = state == PlatformControl::VideoPlayState::Playing || state == PlatformControl::VideoPlayState::Paused;
    });
    return playing;
}

void Pause(std::uint32_t id)
{
    WithPlay(id, [](PlatformControl::VideoPlayState& state) {
        if (state == PlatformControl::VideoPlayState::Playing) {
            state = PlatformControl::VideoPlayState::Paused;
        }
    });
}

void End(std::uint32_t id)
{
    // Sets Ended from any state, Finished included.
    WithPlay(id, [](PlatformControl::VideoPlayState& state) { state = PlatformControl::VideoPlayState::Ended; });
}

std::vector<PlatformControl::VideoPlay> Plays()
{
    std::uint32_t const now = PlatformState::NowMsecs();
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    std::vector<PlatformControl::VideoPlay> plays;
    for (Play& play : log.plays) {
        // Refresh changes the stored records, so a finish seen here stays recorded.
        Refresh(play, now);
        plays.push_back(play.record);
    }
    return plays;
}

void ClearPlays()
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.plays.clear();
}

void RecordInvalidate(Zendrak::Ostral::tDisplayScreen screen, Zendrak::Ostral::tRect const* rect)
{
    // A null rect marks the whole screen, with all four edges left at 0.
    PlatformControl::DisplayInvalidation mark{screen, rect == nullptr, 0, 0, 0, 0};
    if (rect != nullptr) {
        mark.left = rect->left;
        mark.right = rect->right;
        mark.top = rect->top;
        mark.bottom = rect->bottom;
    }
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.invalidations.push_back(mark);
}

std::vector<PlatformControl::DisplayInvalidation> Invalidations()
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    return log.invalidations;
}

void ClearInvalidations()
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.invalidations.clear();
}

}  // namespace VideoLog
