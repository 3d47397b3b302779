/*
 * Runs every audio play of the process as bookkeeping on the platform clock, mirrored into an
 * AudioOutput that only renders. Each entry point takes the state mutex and first calls Update,
 * which advances running plays by the time since the last tick and ends those whose last round is
 * over. Ending a play marks its log record, stops it in the output and may post a done message
 * through the event thread. A background thread does the same on the real clock, waking shortly
 * after the nearest end; with a manual clock, only the entry points and ClockMoved advance time.
 * Plays live in a map by id, and their records stay in the log, failures included, until ClearLog
 * or Reset.
 */
#include "platform/internal/AudioService.h"

#include "platform/AudioEventMessage.h"
#include "platform/DebugMPI.h"
#include "platform/internal/AudioOutput.h"
#include "platform/internal/EventRegistry.h"
#include "platform/internal/EventThread.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"
#include "platform/internal/WaveFile.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace Zendrak {
namespace Ostral {

namespace {

using PlatformControl::AudioPlayState;

// logIndex points into State::log and is rewritten by ClearLog. After each tick, elapsed is at
// most duration.
struct Play {
    std::size_t logIndex;
    std::uint32_t duration;  // ms of one round
    std::uint32_t elapsed;   // ms played within the current round
    bool paused;
    IEventListener* listener;
    bool endless;            // a loop without a round count
    std::uint32_t rounds;    // rounds left, the current one included (not endless)
};

// A looped play's payload below this counts its rounds; 0 and larger
// payloads (0x40000000 is the titles' "forever") loop without end.
const tAudioPayload kFirstEndlessPayload = 0x40000000u;

// Examples: looped with payload 3 gives three rounds, and looped with payload 0 is endless.
// Without the looped flag a play has one round whatever its payload.
void PlanRounds(Play& play, tAudioOptionsFlags flags, tAudioPayload payload)
{
    bool const loop = (flags & kAudioOptionsLooped) != 0;
    play.endless = loop && (payload == 0 || payload >= kFirstEndlessPayload);
    play.rounds = loop && !play.endless ? payload : 1u;
}

struct State {
    std::mutex mutex;  // guards everything below
    std::map<tAudioID, Play> plays;
    std::vector<PlatformControl::AudioPlay> log;
    std::set<IEventListener*> detached;
    std::set<std::string> reported;  // files already reported as unplayable or cut short
    tAudioID lastId = 0;
    std::uint32_t lastTick = 0;
    bool systemPaused = false;
    std::uint8_t master = 100;
    std::unique_ptr<AudioOutput> output;

    // The audio thread: ends plays on the real clock.
    std::condition_variable changed;
    std::thread thread;
    bool stopping = false;
    bool exiting = false;
};

// Never freed, so that plays may be stopped from other libraries' destructors.
State& Get()
{
    static State* state = new State;
    return *state;
}

using Lock = std::unique_lock<std::mutex>;

const tDebugSignature kAudioDebugSignature = 0x0A0D;

bool IsManualClock()
{
    // Read under the platform lock; the audio thread calls this while holding the audio state
    // mutex.
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    return PlatformState::Get().manualClock;
}

AudioOutput& Output(State& state)
{
    // Created on first use, so after a Reset drops the output, the next call opens a fresh one
    // with the current master volume.
    if (!state.output) {
        state.output.reset(AudioOutput::Create());
        state.output->SetMaster(state.master);
    }
    return *state.output;
}

// Moves every running play on by the time since the last tick. A clock set
// backwards moves nothing.
void Tick(State& state)
{
    std::uint32_t const now = PlatformState::NowMsecs();
    // A signed difference of the unsigned clock, so wraparound is handled and a clock moved back
    // gives a negative delta. lastTick is updated even then, so time during a system pause or
    // before a backward step is never counted later.
    std::int32_t const delta = static_cast<std::int32_t>(now - state.lastTick);
    state.lastTick = now;
    if (delta <= 0 || state.systemPaused) {
        return;
    }
    for (auto& entry : state.plays) {
        Play& play = entry.second;
        if (play.paused) {
            continue;
        }
        std::uint64_t elapsed = static_cast<std::uint64_t>(play.elapsed) + static_cast<std::uint32_t>(delta);
        if (play.endless) {
            // An endless play only wraps within its round; with duration 0 it stays at 0 and never
            // ends.
            play.elapsed = play.duration == 0 ? 0 : static_cast<std::uint32_t>(elapsed % play.duration);
            continue;
        }
        if (play.duration != 0) {
            // Counts whole rounds done but never uses up the last round here. Example: duration
            // 1000, elapsed 300, rounds 3 and delta 2500 give 2800, so done is 2, elapsed becomes
            // 800 and rounds 1. With delta 5000, done is still 2, and the leftover 3300 is clamped
            // to 1000, so EndDue ends the play.
            std::uint64_t const done = std::min<std::uint64_t>(elapsed / play.duration, play.rounds - 1u);
            elapsed -= done * play.duration;
            play.rounds -= static_cast<std::uint32_t>(done);
        }
        play.elapsed = static_cast<std::uint32_t>(std::min<std::uint64_t>(elapsed, play.duration));
    }
}

void PostDone(State& state, IEventListener* listener, tAudioID id, tAudioPayload payload)
{
    // Checked when posting and again on the event thread, because Detach may come between the post
    // and the delivery.
    if (listener == nullptr || state.detached.count(listener) != 0) {
        return;
    }
    EventThread::Post([listener, id, payload] {
        {
            State& now = Get();
            std::lock_guard<std::mutex> lock(now.mutex);
            if (now.detached.count(listener) != 0) {
                return;
            }
        }
        EventRegistry::DeliverTo(listener, CAudioEventMessage(id, payload));
    });
}

// Removes the play; posts its done message when asked and the play wants one.
// Posting happens under the lock, so whoever ticks next and then flushes the
// event thread waits for it.
void End(State& state, std::map<tAudioID, Play>::iterator found, AudioPlayState how, bool doneMessage)
{
    tAudioID const id = found->first;
    // Copied before the erase, since the iterator and its element are gone afterwards.
    Play const play = found->second;
    state.plays.erase(found);
    PlatformControl::AudioPlay& record = state.log[play.logIndex];
    record.state = how;
    Output(state).Stop(id);
    // A done message needs both the caller's request and the DoneMsgAfterComplete flag in the
    // play's recorded options.
    if (doneMessage && (record.flags & kAudioOptionsDoneMsgAfterComplete) != 0) {
        PostDone(state, play.listener, id, record.payload);
    }
}

void EndDue(State& state)
{
    for (auto it = state.plays.begin(); it != state.plays.end();) {
        // next is taken first because End erases the current element.
        auto const next = std::next(it);
        // A play ends only on its last round, once elapsed reaches duration; a non-endless play of
        // duration 0 ends at the first update.
        if (!it->second.endless && it->second.rounds <= 1u && it->second.elapsed >= it->second.duration) {
            End(state, it, AudioPlayState::Finished, true);
        }
        it = next;
    }
}

// Brings the plays up to now; every entry point starts with it.
void Update(State& state)
{
    Tick(state);
    EndDue(state);
}

// Milliseconds until the first running play ends, at most cap.
std::uint32_t NextEnd(State const& state, std::uint32_t cap)
{
    std::uint32_t wait = cap;
    if (state.systemPaused) {
        return wait;
    }
    for (auto const& entry : state.plays) {
        Play const& play = entry.second;
        if (!play.endless && !play.paused) {
            // Time left over every round still to come: rounds 2, duration 1000 and elapsed 400
            // give 1000 + 600 = 1600 ms. Paused and endless plays do not shorten the wait.
            std::uint64_t const left =
                static_cast<std::uint64_t>(play.rounds - 1u) * play.duration + (play.duration - play.elapsed);
            wait = static_cast<std::uint32_t>(std::min<std::uint64_t>(wait, left));
        }
    }
    return wait;
}

void AudioThread(State& state)
{
    // The lock is held except while waiting, so ticks on this thread never overlap an entry point.
    Lock lock(state.mutex);
    while (!state.stopping) {
        // With a manual clock, time moves only when an entry point or ClockMoved calls Update.
        if (!IsManualClock()) {
            Update(state);
        }
        // Wake a little after the next end; the cap lets a change of clock
        // mode be noticed.
        std::uint32_t const wait = NextEnd(state, 50) + 1;
        state.changed.wait_for(lock, std::chrono::milliseconds(wait));
    }
}

void StartThread(State& state)
{
    // Once the exit guard has run, no new thread starts, so a play started from a later static
    // destructor is tracked without a thread.
    if (!state.thread.joinable() && !state.exiting) {
        state.stopping = false;
        state.thread = std::thread(AudioThread, std::ref(state));
    }
}

void StopThread(State& state)
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.stopping = true;
        // The thread is moved out under the lock and joined without it, because the thread must
        // take the lock to see stopping.
        thread = std::move(state.thread);
    }
    state.changed.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

// Its destructor runs at static destruction: it stops the thread and then prevents StartThread
// from starting another.
struct ExitGuard {
    ~ExitGuard()
    {
        State& state = Get();
        StopThread(state);
        std::lock_guard<std::mutex> lock(state.mutex);
        state.exiting = true;
    }
} s_exitGuard;

Play* Find(State& state, tAudioID id)
{
    auto const found = state.plays.find(id);
    return found == state.plays.end() ? nullptr : &found->second;
}

std::uint32_t BufferMsecs(std::uint32_t bytes, std::uint32_t rate)
{
    // Rounds up, and a rate of 0 counts as 16000: 32000 bytes at 16000 Hz give 1000 ms, and 3
    // bytes give 1 ms.
    std::uint64_t const samples = bytes / 2u;
    std::uint64_t const perSecond = rate == 0 ? 16000u : rate;
    return static_cast<std::uint32_t>((samples * 1000u + perSecond - 1u) / perSecond);
}

}  // namespace

tAudioID AudioService::Start(AudioStart const& start)
{
    State& state = Get();
    PlatformControl::AudioPlay record = {};
    record.file = start.file;
    // Buffer size, format and rate are recorded only for a play from memory; a file play logs them
    // as 0.
    record.bytes = start.file.empty() ? start.bytes : 0u;
    record.format = start.file.empty() ? start.format : 0u;
    record.rate = start.file.empty() ? start.rate : 0u;
    record.volume = start.volume;
    record.priority = start.priority;
    record.pan = start.pan;
    record.payload = start.payload;
    record.flags = start.flags;

    std::uint32_t duration = 0;
    bool playable;
    bool cut = false;
    // A buffer needs at least one whole 2-byte sample. Lengths are measured before the lock is
    // taken, so file reads do not hold up other calls.
    if (start.file.empty()) {
        playable = start.samples != nullptr && start.bytes >= 2u;
        duration = BufferMsecs(start.bytes, start.rate);
    } else {
        playable = IsWaveFile(start.file) ? WaveFileLengthMsecs(start.file, duration, &cut)
                                          : OggLengthMsecs(start.file, duration);
    }

    Lock lock(state.mutex);
    Update(state);
    // A WAVE cut short plays what it holds; it is named once, as a damaged one is.
    if (cut && state.reported.insert(start.file).second) {
        CDebugMPI(kAudioDebugSignature)
            .DebugOut(1, "Audio file %s is cut short: it holds less data than its header says\n", start.file.c_str());
    }
    if (!playable) {
        // A missing file is the caller's to report; a damaged one is ours, once.
        if (!start.file.empty() && PathText::IsFile(start.file) && state.reported.insert(start.file).second) {
            CDebugMPI(kAudioDebugSignature)
                .DebugOut(1, "Audio file %s cannot be read: not a whole WAVE or Ogg file\n", start.file.c_str());
        }
        record.id = kNoAudioID;
        record.state = AudioPlayState::Failed;
        state.log.push_back(record);
        return kNoAudioID;
    }
    // Skips 0, kNoAudioID and ids still in use after the counter wraps, so an active id is never
    // handed out twice.
    do {
        ++state.lastId;
    } while (state.lastId == 0 || state.lastId == kNoAudioID || state.plays.count(state.lastId) != 0);
    record.id = state.lastId;
    record.state = AudioPlayState::Playing;
    state.log.push_back(record);
    // The new record is the last one in the log, so its index is size - 1.
    Play play{state.log.size() - 1u, duration, 0u, false, start.listener, false, 1u};
    PlanRounds(play, start.flags, start.payload);
    state.plays[record.id] = play;
    // A listener detached earlier receives messages again once it starts a new play.
    if (start.listener != nullptr) {
        state.detached.erase(start.listener);
        EventRegistry::Add(start.listener);
    }
    AudioOutput& output = Output(state);
    // For a rate of 0, the output gets the same 16000 Hz default that BufferMsecs counts with.
    output.Play(record.id, start.samples, start.bytes, start.rate == 0 ? 16000u : start.rate, start.file,
                (start.flags & kAudioOptionsLooped) != 0);
    output.SetMix(record.id, record.volume, record.pan);
    StartThread(state);
    lock.unlock();
    // Wakes the audio thread so it waits for the nearest end, which may now be the new play's.
    state.changed.notify_all();
    return record.id;
}

tErrType AudioService::Stop(tAudioID id, bool noDoneMessage)
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    auto const found = state.plays.find(id);
    if (found == state.plays.end()) {
        return kErr;
    }
    // noDoneMessage is the inverse of End's doneMessage argument.
    End(state, found, AudioPlayState::Stopped, !noDoneMessage);
    return kNoErr;
}

namespace {

tErrType SetPaused(tAudioID id, bool paused)
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    Play* const play = Find(state, id);
    if (play == nullptr) {
        return kErr;
    }
    play->paused = paused;
    state.log[play->logIndex].state = paused ? AudioPlayState::Paused : AudioPlayState::Playing;
    Output(state).SetPaused(id, paused);
    lock.unlock();
    state.changed.notify_all();
    return kNoErr;
}

}  // namespace

tErrType AudioService::Pause(tAudioID id)
{
    return SetPaused(id, true);
}

tErrType AudioService::Resume(tAudioID id)
{
    return SetPaused(id, false);
}

void AudioService::PauseEvery(bool paused)
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    // Every play gets the same flag, but the output stays paused while the system pause is on,
    // even for plays resumed here.
    for (auto& entry : state.plays) {
        entry.second.paused = paused;
        state.log[entry.second.logIndex].state = paused ? AudioPlayState::Paused : AudioPlayState::Playing;
        Output(state).SetPaused(entry.first, paused || state.systemPaused);
    }
    lock.unlock();
    state.changed.notify_all();
}

tErrType AudioService::Seek(tAudioID id, std::uint32_t msecs)
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    Play* const play = Find(state, id);
    if (play == nullptr) {
        return kErr;
    }
    // Within the current round; a point past a last round's end ends the play.
    if (play->endless) {
        play->elapsed = play->duration == 0 ? 0u : msecs % play->duration;
    } else {
        play->elapsed = std::min(msecs, play->duration);
    }
    // The output moves to the clamped or wrapped point. EndDue then ends a last-round play moved
    // to its end, such as a seek to 1500 in a one-round 1000 ms play.
    Output(state).Seek(id, play->elapsed);
    EndDue(state);
    lock.unlock();
    state.changed.notify_all();
    return kNoErr;
}

void AudioService::StopAll()
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    while (!state.plays.empty()) {
        // Ended without done messages; begin is taken again each time because End erases it.
        End(state, state.plays.begin(), AudioPlayState::Stopped, false);
    }
}

void AudioService::PauseSystem(bool paused)
{
    State& state = Get();
    Lock lock(state.mutex);
    // Updated before the flag changes, so time up to now is counted; while the system is paused,
    // Tick counts nothing.
    Update(state);
    state.systemPaused = paused;
    for (auto const& entry : state.plays) {
        Output(state).SetPaused(entry.first, paused || entry.second.paused);
    }
    lock.unlock();
    state.changed.notify_all();
}

bool AudioService::IsActive(tAudioID id)
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    return Find(state, id) != nullptr;
}

bool AudioService::AnyActive()
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    return !state.plays.empty();
}

std::uint32_t AudioService::Time(tAudioID id)
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    Play const* const play = Find(state, id);
    return play == nullptr ? 0u : play->elapsed;
}

namespace {

// Reads a field of the log record of an active play; 0 when none.
template <typename T>
T ReadField(tAudioID id, T PlatformControl::AudioPlay::*field)
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    Play const* const play = Find(state, id);
    // T(0) when the id is not active.
    return play == nullptr ? T(0) : state.log[play->logIndex].*field;
}

// Writes a field of an active play's record and passes the mix on.
template <typename T>
void WriteField(tAudioID id, T PlatformControl::AudioPlay::*field, T value)
{
    State& state = Get();
    Lock lock(state.mutex);
    Update(state);
    Play const* const play = Find(state, id);
    if (play == nullptr) {
        return;
    }
    PlatformControl::AudioPlay& record = state.log[play->logIndex];
    record.*field = value;
    // Volume and pan are both passed on whichever field changed, priority included.
    Output(state).SetMix(id, record.volume, record.pan);
}

}  // namespace

tAudioVolume AudioService::Volume(tAudioID id)
{
    return ReadField(id, &PlatformControl::AudioPlay::volume);
}

void AudioService::SetVolume(tAudioID id, tAudioVolume volume)
{
    WriteField(id, &PlatformControl::AudioPlay::volume, volume);
}

tAudioPan AudioService::Pan(tAudioID id)
{
    return ReadField(id, &PlatformControl::AudioPlay::pan);
}

void AudioService::SetPan(tAudioID id, tAudioPan pan)
{
    WriteField(id, &PlatformControl::AudioPlay::pan, pan);
}

tAudioPriority AudioService::Priority(tAudioID id)
{
    return ReadField(id, &PlatformControl::AudioPlay::priority);
}

void AudioService::SetPriority(tAudioID id, tAudioPriority priority)
{
    WriteField(id, &PlatformControl::AudioPlay::priority, priority);
}

std::uint8_t AudioService::MasterVolume()
{
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.master;
}

void AudioService::SetMasterVolume(std::uint8_t volume)
{
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Values above 100 are held at 100. The output is told only if it already exists; Output
    // passes the master volume on when it creates one.
    state.master = volume > 100 ? 100 : volume;
    if (state.output) {
        state.output->SetMaster(state.master);
    }
}

void AudioService::Detach(IEventListener* listener)
{
    if (listener == nullptr) {
        return;
    }
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.mutex);
    // A detached listener gets no done messages from End, nor from messages already posted; Attach
    // or a new Start with that listener undoes this.
    state.detached.insert(listener);
}

void AudioService::Attach(IEventListener* listener)
{
    if (listener == nullptr) {
        return;
    }
    State& state = Get();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.detached.erase(listener);
    }
    EventRegistry::Add(listener);
}

void AudioService::ClockMoved()
{
    State& state = Get();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // Updated under the lock but flushed without it, because the posted deliveries take the
        // state mutex and a flush under it would wait forever. On return, every done message due
        // by the clock has been delivered.
        Update(state);
    }
    EventThread::Flush();
}

bool AudioService::Finish(tAudioID id)
{
    State& state = Get();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        Update(state);
        auto const found = state.plays.find(id);
        if (found == state.plays.end()) {
            return false;
        }
        // Ends the play as if it had run out, with its done message when the options ask for one,
        // delivered before return.
        End(state, found, AudioPlayState::Finished, true);
    }
    EventThread::Flush();
    return true;
}

std::vector<PlatformControl::AudioPlay> AudioService::Log()
{
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Updated first, so the records show plays that have ended by now as Finished.
    Update(state);
    return state.log;
}

void AudioService::ClearLog()
{
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Active plays keep their records; only the ended ones go.
    std::vector<PlatformControl::AudioPlay> kept;
    // The kept records end up ordered by id, and each active play's logIndex is rewritten to its
    // new place.
    for (auto& entry : state.plays) {
        kept.push_back(state.log[entry.second.logIndex]);
        entry.second.logIndex = kept.size() - 1u;
    }
    state.log.swap(kept);
}

void AudioService::Reset()
{
    State& state = Get();
    // The thread is stopped first, without the state lock, since it needs that lock to finish. It
    // starts again at the next Start.
    StopThread(state);
    std::lock_guard<std::mutex> lock(state.mutex);
    state.plays.clear();
    state.log.clear();
    state.detached.clear();
    state.reported.clear();
    state.lastId = 0;
    // Set to now so that the first tick after the reset does not count time from before it.
    state.lastTick = PlatformState::NowMsecs();
    state.systemPaused = false;
    state.master = 100;
    state.output.reset();
    state.stopping = false;
}

}  // namespace Ostral
}  // namespace Zendrak
