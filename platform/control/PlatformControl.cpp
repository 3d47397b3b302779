// Device, clock and debug-capture parts of the control interface. Input
// injection lives beside the input services, frame read-back beside the
// display.
#include "platform/control/PlatformControl.h"

#include "platform/internal/AudioService.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"
#include "platform/internal/ResetHooks.h"

namespace PlatformControl {

namespace {

using Lock = std::lock_guard<std::mutex>;

}  // namespace

void Reset()
{
    {
        // The whole device state is replaced by a default-constructed one. The root is copied out
        // first and put back, so Reset keeps the device folders.
        Lock lock(PlatformState::Mutex());
        PlatformState::Device& device = PlatformState::Get();
        std::string const root = device.root;
        device = PlatformState::Device();
        device.root = root;
    }
    // Audio first: its thread could otherwise post to the event thread after
    // the input reset has ended it.
    ResetAudioServices();
    ResetInputServices();
    ResetDisplayServices();
    ResetAppServices();
    ResetVideoServices();
    ResetCameraServices();
}

void SetDeviceRoot(std::string const& root)
{
    std::string path = root;
    // Trailing slashes are trimmed, but a lone slash stays: "/data//" becomes "/data", and "/"
    // stays "/".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    // An empty root means none: its folders would land in the file system's root.
    if (!path.empty()) {
        // These are the folders created; Gallery is not among them.
        for (char const* sub : {"/Title", "/Base", "/Cartridge", "/Downloads", "/LocalData", "/Upload", "/Widgets"}) {
            PathText::MakeFolders(path + sub);
        }
    }
    // The root is stored even when empty, replacing any earlier root. The folders are made before
    // the lock is taken.
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().root = path;
}

std::string GetDeviceRoot()
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().root;
}

void SetTitleFolder(std::string const& folder)
{
    std::string path = folder;
    // Uses the same trimming as SetDeviceRoot, but makes no folders and keeps an empty value as it
    // is.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().titleFolder = path;
}

void SetCurrentPlayer(std::uint32_t player)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().player = player;
}

std::uint32_t GetCurrentPlayer()
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().player;
}

void SetGamePackageID(std::string const& id)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().gamePackageId = id;
}

void SetLocale(std::string const& locale)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().locale = locale;
}

void SetDownloadedPackages(std::vector<std::string> const& folders)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().downloads = folders;
}

void SetScreenSize(std::uint16_t width, std::uint16_t height)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().screenWidth = width;
    PlatformState::Get().screenHeight = height;
}

std::uint16_t GetScreenWidth()
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().screenWidth;
}

std::uint16_t GetScreenHeight()
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().screenHeight;
}

void SetCapability(int capability, bool present)
{
    // Numbers outside 0..31 are ignored, which also keeps the shift below within the width of the
    // mask.
    if (capability < 0 || capability >= 32) {
        return;
    }
    Lock lock(PlatformState::Mutex());
    // For example, capability 5 sets or clears bit 0x20.
    std::uint32_t const bit = 1u << capability;
    if (present) {
        PlatformState::Get().capabilities |= bit;
    } else {
        PlatformState::Get().capabilities &= ~bit;
    }
}

void SetCheatsEnabled(bool enabled)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().cheats = enabled;
}

std::uint32_t GetAllocOverideEnableCount()
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().allocOverideCalls;
}

void SetBulkFreeBytes(std::int64_t bytes)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().freeBytes = bytes;
}

void UseManualClock(bool manual)
{
    // Read before the lock. When switching into manual mode, the manual clock starts from this
    // reading, so the time does not jump.
    std::uint32_t const now = PlatformState::NowMsecs();
    Lock lock(PlatformState::Mutex());
    // Only a switch from real to manual seeds the manual time. Calling with true while already
    // manual keeps the manual time already set.
    if (manual && !PlatformState::Get().manualClock) {
        PlatformState::Get().manualMsecs = now;
    }
    PlatformState::Get().manualClock = manual;
}

bool IsManualClock()
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().manualClock;
}

void SetClock(std::uint32_t msecs)
{
    {
        Lock lock(PlatformState::Mutex());
        PlatformState::Get().manualMsecs = msecs;
    }
    // After the lock is released, the audio service learns that the clock moved, so plays due by
    // the new time can finish.
    Zendrak::Ostral::AudioService::ClockMoved();
}

void AdvanceClock(std::uint32_t msecs)
{
    {
        Lock lock(PlatformState::Mutex());
        // The manual time is unsigned 32-bit and wraps: 4294967000 plus 500 gives 204.
        PlatformState::Get().manualMsecs += msecs;
    }
    Zendrak::Ostral::AudioService::ClockMoved();
}

std::uint32_t GetClock()
{
    return PlatformState::NowMsecs();
}

void AdvanceRealClock(std::uint32_t msecs)
{
    Lock lock(PlatformState::Mutex());
    // Only this offset grows; the manual time and the manual flag are untouched.
    PlatformState::Get().realMsecsAhead += msecs;
}

std::vector<std::string> GetDebugLines()
{
    Lock lock(PlatformState::Mutex());
    // Returns a copy made under the lock, so the caller can read it while other threads keep
    // writing lines.
    return PlatformState::Get().debugLines;
}

std::vector<DebugSource> GetDebugSources()
{
    Lock lock(PlatformState::Mutex());
    std::vector<DebugSource> sources;
    for (auto const& source : PlatformState::Get().debugSources) {
        // Each stored pair becomes a DebugSource with its module and level, in stored order.
        sources.push_back(DebugSource{source.first, source.second});
    }
    return sources;
}

void ClearDebugLines()
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().debugLines.clear();
    // Lines and sources are cleared together so that they stay index-aligned.
    PlatformState::Get().debugSources.clear();
}

void EchoDebugToStderr(bool echo)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().echoDebug = echo;
}

}  // namespace PlatformControl
