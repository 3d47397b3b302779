/*
 * Keeps one process-wide table of audio captures and the camera-present flag behind a single
 * mutex, and turns a stopped capture into a WAVE file of a steady tone as long as the capture ran.
 * Start checks the path against the device root and refuses while any logged capture is still
 * unstopped. Pause and Resume fold running time into capturedMsecs, and Stop adds the last
 * stretch. Stop then builds and writes the file outside the lock and records its data size. Log
 * returns a copy of every capture since the last Reset, stopped ones included.
 */
#include "platform/internal/AudioCapture.h"

#include "platform/AtomicFile.h"
#include "platform/DebugMPI.h"
#include "platform/internal/PlatformState.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace AudioCapture {

namespace {

using Lock = std::lock_guard<std::mutex>;

// Sample rate of the tone; at 2 bytes per mono sample, one second of capture is 32000 data bytes.
const std::uint32_t kRate = 16000;
const double kToneHz = 440.0;
const double kAmplitude = 6000.0;

// Handles start at 1, and Reset does not rewind nextHandle, so a handle from before a Reset never
// matches a later capture.
struct Captures {
    std::mutex mutex;
    bool present = true;
    std::uint32_t nextHandle = 1;
    std::vector<Capture> log;
};

Captures& State()
{
    static Captures captures;
    return captures;
}

// The caller must hold the mutex. Handle 0, which Start returns on failure, never matches. The
// pointer points into the log and is valid only until the log changes.
Capture* Find(std::uint32_t handle)
{
    for (Capture& capture : State().log) {
        if (capture.handle == handle && handle != 0) {
            return &capture;
        }
    }
    return nullptr;
}

// Little-endian, low byte first: 0x0102 written with 2 bytes gives 0x02 then 0x01.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Copies exactly four chars, so the tag must have at least four.
void PutTag(std::vector<std::uint8_t>& out, char const* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// Replaces the file as a whole: a write cut short leaves the old file (or none).
bool WriteFile(std::string const& path, std::vector<std::uint8_t> const& bytes)
{
    std::FILE* const file = fopenAtomic(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // On a short write the atomic file is abandoned, so the old file stays in place.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        fabandonAtomic(file);
        return false;
    }
    return fcloseAtomic(file) == 0;
}

}  // namespace

std::vector<std::uint8_t> ToneWave(std::uint32_t msecs)
{
    // Example: 1000 ms gives 16000 samples and 32000 data bytes, so the RIFF size field is 36 +
    // 32000, which covers everything after its own first 8 bytes.
    std::uint64_t const samples = static_cast<std::uint64_t>(msecs) * kRate / 1000u;
    std::uint32_t const dataBytes = static_cast<std::uint32_t>(samples * 2u);
    std::vector<std::uint8_t> out;
    out.reserve(44u + dataBytes);
    PutTag(out, "RIFF");
    PutLE(out, 36u + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, 1, 2);  // mono
    PutLE(out, kRate, 4);
    // The byte rate is the sample rate times the 2-byte block; block align 2 and 16 bits per
    // sample follow.
    PutLE(out, kRate * 2u, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    PutTag(out, "data");
    PutLE(out, dataBytes, 4);
    // Phase step per sample for 440 Hz at 16000 samples/s. The peak of 6000 stays well within
    // int16.
    double const step = 2.0 * 3.14159265358979323846 * kToneHz / kRate;
    for (std::uint64_t i = 0; i < samples; ++i) {
        auto const sample = static_cast<std::int16_t>(std::lround(kAmplitude * std::sin(step * static_cast<double>(i))));
        PutLE(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

// The root is copied under the platform state lock so the lock is not held for the check. The path
// must be the root followed by '/' and at least one more character, and then each slash-separated
// part is checked. With root "/r", "/r/a/b" passes, while "/r/../x" and "/rx/a" fail; empty parts
// from "//" pass.
bool IsInsideDeviceRoot(std::string const& path)
{
    std::string root;
    {
        Lock lock(PlatformState::Mutex());
        root = PlatformState::Get().root;
    }
    if (root.empty() || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/') {
        return false;
    }
    std::string::size_type begin = root.size() + 1;
    while (begin <= path.size()) {
        std::string::size_type end = path.find('/', begin);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string const part = path.substr(begin, end - begin);
        if (part == "." || part == ".." || part.find('\0') != std::string::npos) {
            return false;
        }
        begin = end + 1;
    }
    return true;
}

void SetPresent(bool present)
{
    Lock lock(State().mutex);
    State().present = present;
}

bool IsPresent()
{
    Lock lock(State().mutex);
    return State().present;
}

std::uint32_t Start(std::string const& path)
{
    // The path check and the clock read happen before the capture lock is taken, so the platform
    // state lock is never taken while the capture lock is held.
    bool const inside = IsInsideDeviceRoot(path);
    std::uint32_t const now = PlatformState::NowMsecs();
    Lock lock(State().mutex);
    if (!State().present || !inside) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CCameraMPI: no capture into %s (%s)\n", path.c_str(),
                                                   inside ? "no camera" : "outside the device root");
        return 0;
    }
    // Only one capture runs at a time: any unstopped capture, paused ones included, refuses a new
    // start.
    for (Capture const& capture : State().log) {
        if (!capture.stopped) {
            return 0;
        }
    }
    Capture capture;
    capture.handle = State().nextHandle++;
    capture.path = path;
    capture.runningSince = now;
    State().log.push_back(capture);
    return capture.handle;
}

bool Pause(std::uint32_t handle)
{
    std::uint32_t const now = PlatformState::NowMsecs();
    Lock lock(State().mutex);
    Capture* const capture = Find(handle);
    if (capture == nullptr || capture->stopped || capture->paused) {
        return false;
    }
    // Adds the stretch since the last start or resume, so capturedMsecs then holds all running
    // time up to the pause.
    capture->capturedMsecs += now - capture->runningSince;
    capture->paused = true;
    return true;
}

bool Resume(std::uint32_t handle)
{
    std::uint32_t const now = PlatformState::NowMsecs();
    Lock lock(State().mutex);
    Capture* const capture = Find(handle);
    if (capture == nullptr || capture->stopped || !capture->paused) {
        return false;
    }
    capture->paused = false;
    // Time spent paused is not counted; only the stretch from this resume is added at the next
    // pause or stop.
    capture->runningSince = now;
    return true;
}

bool Stop(std::uint32_t handle)
{
    std::uint32_t const now = PlatformState::NowMsecs();
    std::string path;
    std::uint32_t msecs;
    {
        Lock lock(State().mutex);
        Capture* const capture = Find(handle);
        if (capture == nullptr || capture->stopped) {
            return false;
        }
        // A paused capture already counted its time when it was paused.
        if (!capture->paused) {
            capture->capturedMsecs += now - capture->runningSince;
        }
        capture->stopped = true;
        capture->paused = false;
        path = capture->path;
        msecs = capture->capturedMsecs;
    }
    // The file is built and written without the lock, so calls on the capture table are not held
    // up by file I/O.
    std::vector<std::uint8_t> const wave = ToneWave(msecs);
    bool const written = WriteFile(path, wave);
    Lock lock(State().mutex);
    // Looked up again because Reset may have cleared the log while unlocked. dataBytes leaves out
    // the 44-byte header and is 0 when the file was not written.
    if (Capture* const capture = Find(handle)) {
        capture->dataBytes = written ? static_cast<std::uint32_t>(wave.size() - 44u) : 0u;
    }
    if (!written) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CCameraMPI: cannot write %s\n", path.c_str());
    }
    return written;
}

std::vector<Capture> Log()
{
    Lock lock(State().mutex);
    return State().log;
}

// Restores camera presence and forgets every capture, running ones included, without writing their
// files.
void Reset()
{
    Lock lock(State().mutex);
    State().present = true;
    State().log.clear();
}

}  // namespace AudioCapture
