// Internal to the stand-in: the device's audio captures (one at a time) and
// the camera's presence, shared by every CCameraMPI and the control interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AudioCapture {

struct Capture {
    std::uint32_t handle = 0;
    std::string path;
    bool paused = false;
    bool stopped = false;
    std::uint32_t capturedMsecs = 0;  // before the last resume (or the start)
    std::uint32_t runningSince = 0;   // platform clock of the last start or resume
    std::uint32_t dataBytes = 0;      // written at the stop
};

void SetPresent(bool present);
bool IsPresent();

// Handle, or 0 (no camera, another capture running, path outside the device root).
std::uint32_t Start(std::string const& path);
bool Pause(std::uint32_t handle);
bool Resume(std::uint32_t handle);
// Writes the file, replacing any old one as a whole (never a part of either);
// false for a handle not running or a file not written.
bool Stop(std::uint32_t handle);

// True for an absolute path below the device root without "." or ".." parts.
bool IsInsideDeviceRoot(std::string const& path);

// 16 kHz, 16-bit mono WAVE bytes (44-byte header) of a tone lasting msecs.
std::vector<std::uint8_t> ToneWave(std::uint32_t msecs);

std::vector<Capture> Log();
void Reset();

}  // namespace AudioCapture
