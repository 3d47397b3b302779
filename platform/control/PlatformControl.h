// Control interface of the platform stand-in, used by the host and by tests
// (never by the deliverables). It sets up the simulated device: where its
// folders live, its screen, capabilities and clock, and it feeds input in and
// reads debug output and frames back out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PlatformControl {

// Puts every service back to its start-up state: real clock, 320x240 screen,
// no capabilities, cheats off, player 0, a profile set, empty queues, debug capture cleared,
// headless display, no last frame, no pending application requests.
// The device root is kept.
void Reset();

// --- Device folders -------------------------------------------------------
// All device folders live below this root (created when missing):
//   <root>/Title            title package (CSystemData::GetCurrentTitlePath)
//   <root>/Base, <root>/Cartridge
//   <root>/Downloads        downloaded packages, one folder each
//   <root>/LocalData/<player>/<package>   per-player data
//   <root>/Upload           upload lists of the gallery
//   <root>/Gallery/<player> pictures stored through CGalleryIO
//   <root>/Widgets/<Name>   widget applications (lib<Name>.so)
// An empty root sets none: the file services then refuse to work.
void SetDeviceRoot(std::string const& root);
std::string GetDeviceRoot();
// The folder CSystemData::GetCurrentTitlePath reports in place of <root>/Title
// (a widget's own folder while it runs); empty gives <root>/Title again.
void SetTitleFolder(std::string const& folder);
void SetCurrentPlayer(std::uint32_t player);
std::uint32_t GetCurrentPlayer();
void SetGamePackageID(std::string const& id);
void SetLocale(std::string const& locale);
// Package folders the current player has downloaded, in platform order.
void SetDownloadedPackages(std::vector<std::string> const& folders);

// --- Device facts ----------------------------------------------------------
void SetScreenSize(std::uint16_t width, std::uint16_t height);
std::uint16_t GetScreenWidth();
std::uint16_t GetScreenHeight();
void SetCapability(int capability, bool present);
void SetCheatsEnabled(bool enabled);
// Free bytes BaseUtils reports for the bulk storage; a negative value (the
// default) measures the file system that holds the device root.
void SetBulkFreeBytes(std::int64_t bytes);
// Calls of AllocOverideEnable since the last Reset.
std::uint32_t GetAllocOverideEnableCount();

// --- Learning log and player profiles ----------------------------------------
// Whether a player profile is set (CLogFile::IsProfileSet); true after Reset.
void SetProfileSet(bool set);
// A record of the learning log as the file holds it: its type and fields.
struct LogRecord {
    std::string type;
    std::vector<std::string> fields;
};
// Every record of the learning log, oldest first; lines that cannot be read
// are skipped with a debug line. Empty without a log file.
std::vector<LogRecord> GetLearningLog();
// Deletes the learning log file.
void ClearLearningLog();
// The same for the learning log the application manager holds
// (CAppManager::GetLogFile).
std::vector<LogRecord> GetAppManagerLog();
void ClearAppManagerLog();
// The player's grade and badge ids as the profile file holds them; setting
// rewrites the file (keeping the other value). Reading a missing or
// malformed file gives grade 0 and no badges.
void SetPlayerGrade(std::uint32_t player, std::uint32_t grade);
std::uint32_t GetPlayerGrade(std::uint32_t player);
void SetPlayerBadges(std::uint32_t player, std::vector<std::uint32_t> const& badges);
std::vector<std::uint32_t> GetPlayerBadges(std::uint32_t player);

// --- Clock -----------------------------------------------------------------
// In manual mode the millisecond clock only moves through AdvanceClock and
// CKernelMPI::TaskSleep, so timing-dependent code runs deterministically.
void UseManualClock(bool manual);
bool IsManualClock();
void SetClock(std::uint32_t msecs);
void AdvanceClock(std::uint32_t msecs);
std::uint32_t GetClock();
// Moves the real clock on by msecs at once, as if that long had passed, so a
// test can read it far from its start without waiting; the manual clock is
// left alone, and Reset takes the real one back.
void AdvanceRealClock(std::uint32_t msecs);

// --- Debug output ------------------------------------------------------------
// Every line written through CDebugMPI is kept here until cleared.
std::vector<std::string> GetDebugLines();
// Who wrote each captured line and at what level, in the order of GetDebugLines.
struct DebugSource {
    std::uint16_t module;
    std::uint32_t level;
};
std::vector<DebugSource> GetDebugSources();
void ClearDebugLines();
// Whether debug lines also go to stderr (default: yes).
void EchoDebugToStderr(bool echo);

// --- Input -------------------------------------------------------------------
// Each change reaches the registered listeners on the stand-in's event thread,
// as on the device, and the call returns once it has been delivered. Safe to
// call from any thread.
// A touch sample (pen 0 = up), stamped with the platform clock.
void InjectTouch(std::uint16_t pen, std::uint16_t x, std::uint16_t y);
// The mask of buttons held down now (engine button bits 0x1 .. 0x800); a
// change also goes to button listeners as a CButtonMessage.
void SetButtons(std::uint32_t mask);
// An accelerometer reading (kAccelerometerDataChanged).
void InjectAcceleration(std::int32_t x, std::int32_t y, std::int32_t z);
// The orientation the device is held in, 0 .. 3; a change is reported
// (kOrientationChanged), other values are ignored.
void SetAccelerometerOrientation(std::int32_t orientation);

// The device's power state (1 normal, 3 low battery); a change is reported
// to power listeners (kPowerStateChanged), the same state again is not.
void SetPowerState(std::int32_t state);
std::int32_t GetPowerState();
// The next listener registration with any service fails (kErr), once.
void FailNextListenerRegistration();

// --- Display ------------------------------------------------------------------
// Where OstralOpenGLConfig draws: an off-screen EGL surface of the screen size
// (the default, and what tests use) or an SDL2 window. Chosen once at start,
// before the first context is made; contexts already made keep their backend.
enum class DisplayBackend { Headless, Window };
void SetDisplayBackend(DisplayBackend backend);
DisplayBackend GetDisplayBackend();
// Software display layers registered with CDisplayMPI and not yet unregistered.
int GetRegisteredDisplayLayerCount();

// --- Frames -----------------------------------------------------------------
// RGBA rows, top row first, of the frame last presented: with eglSwapBuffers
// (captured from the back buffer of the surface being presented, while its
// context is current) or with CDisplayMPI::SwapBuffers (the display layers
// composed over black at the screen's size). False until a frame was presented.
bool GetLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
bool SaveLastFrameAsPng(std::string const& path);
// Whether presented frames are kept for GetLastFrame (the default, and again
// after Reset). While not, presenting neither reads the frame back from GL nor
// composes the display layers, and the last frame stays the one kept before:
// the host keeps only the frames it saves.
void KeepPresentedFrames(bool keep);

// --- Audio -------------------------------------------------------------------
// Every play the audio service was asked to start, in order, as it stands
// now. Plays end on the platform clock; on the manual clock, AdvanceClock,
// SetClock and CKernelMPI::TaskSleep deliver the done messages that fell due
// before returning (AdvanceClock(0) delivers those already posted, such as a
// stop's).
enum class AudioPlayState { Playing, Paused, Stopped, Finished, Failed };
struct AudioPlay {
    std::uint32_t id;     // 0xFFFFFFFF for a start that failed
    std::string file;     // the file as resolved; empty for a buffer
    std::uint32_t bytes;  // bytes of a buffer; 0 for a file
    std::uint16_t format; // a buffer's header: data type and sample rate
    std::uint16_t rate;
    std::uint8_t volume;  // current values while the play lasts
    std::uint8_t priority;
    std::int8_t pan;
    std::uint32_t payload;
    std::uint32_t flags;
    AudioPlayState state;
};
std::vector<AudioPlay> GetAudioLog();
void ClearAudioLog();
// Ends a play now as if it had played out; its done message is delivered
// before this returns. False when the id is not playing.
bool FinishAudio(std::uint32_t id);

// --- Curriculum content (RAZ::CCyo) ------------------------------------------
// One content per curriculum type (0 spelling words, 2 math facts), kept in a
// file under the device root (format in platform/Cyo.h); statuses 0 not
// mastered, 1 mastered, other values the content's own.
struct CyoEntry {
    std::string value;
    std::string audio;
    std::int32_t status = 0;
};
struct CyoContent {
    std::string id;
    std::uint32_t completion = 0;
    std::vector<CyoEntry> entries;
};
// Writes the content file; false (with a debug line) when it cannot be
// written: no device root, a text with a line break, NUL or a blank at either
// end, a negative status, more than 4096 entries.
bool SetCyoContent(std::int32_t type, CyoContent const& content);
// The content as the file holds it now (statuses written through included);
// false for no content.
bool GetCyoContent(std::int32_t type, CyoContent& content);
// Deletes the content file: no content of that type.
void RemoveCyoContent(std::int32_t type);

// --- Video playback (CVideoPlayback) and display redraw marks ------------------
// Nothing is shown: a play lasts, on the platform clock, as long as its audio
// file (an Ogg Vorbis file, read with libvorbisfile); one whose audio cannot
// be read is finished at once.
enum class VideoPlayState { Playing, Paused, Finished, Ended };
struct VideoPlay {
    std::string video;
    std::string audio;
    std::uint32_t lengthMsecs;  // 0 when the audio could not be read
    VideoPlayState state;       // as it stands now: Finished once played out, Ended by End()
};
// Every play started, oldest first.
std::vector<VideoPlay> GetVideoLog();
void ClearVideoLog();
// Every CDisplayMPI::Invalidate, oldest first: the screen value and the
// rectangle, or none (the whole display).
struct DisplayInvalidation {
    std::uint32_t screen;
    bool wholeDisplay;  // a null rectangle
    std::int16_t left, right, top, bottom;
};
std::vector<DisplayInvalidation> GetDisplayInvalidations();
void ClearDisplayInvalidations();

// --- Camera audio capture (CCameraMPI) and USB devices (CUSBDeviceMPI) ----------
// Whether the camera, and with it the microphone, is attached; true after
// Reset. A change is not announced: NotifyUSBDeviceChange does that.
void SetCameraPresent(bool present);
// Sends a CUSBDeviceMessage with the three fields to the USB listeners on the
// event thread and returns once it has been delivered.
void NotifyUSBDeviceChange(std::uint32_t state, std::uint32_t driver, std::uint32_t supports);
enum class AudioCaptureState { Capturing, Paused, Stopped };
struct AudioCaptureRecord {
    std::uint32_t handle;
    std::string path;
    AudioCaptureState state;
    std::uint32_t capturedMsecs;  // up to the last pause or the stop
    std::uint32_t dataBytes;      // of the file written at the stop (0 before, or when not written)
};
// Every capture started since Reset, oldest first.
std::vector<AudioCaptureRecord> GetAudioCaptures();

}  // namespace PlatformControl
