#include "host/HostRun.h"

#include "host/AppStack.h"
#include "host/CalendarClock.h"
#include "host/FrameClock.h"
#include "host/FrameDigests.h"
#include "host/HeapCount.h"
#include "host/InputScript.h"
#include "host/WindowInput.h"
#include "platform/JSonFile.h"
#include "platform/control/PlatformControl.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__has_include)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KA_HOST_CALLGRIND 1
#endif
#endif

// A measured frame runs inside this function, so that callgrind can count
// just those frames (--toggle-collect=host_measured_frame).
extern "C" __attribute__((noinline)) void host_measured_frame(void (*run)(void*), void* context)
{
    run(context);
    __asm__ volatile("" ::: "memory");  // keeps the call from becoming a jump
}

namespace host {

// One frame's work between the window's events and the screenshot.
struct FrameSteps {
    FrameClock& clock;
    InputScript& script;
    AppStack& apps;
    std::uint32_t frame;
};

namespace {

void Say(std::string const& text)
{
    std::fprintf(stderr, "host: %s\n", text.c_str());
}

bool IsFolder(std::string const& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolders(std::string const& path)
{
    for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    }
    ::mkdir(path.c_str(), 0755);
    return IsFolder(path);
}

// The folders of <root>/Downloads, by name: the player's downloaded packages.
std::vector<std::string> DownloadFolders(std::string const& root)
{
    std::vector<std::string> folders;
    std::string const downloads = root + "/Downloads";
    DIR* const dir = ::opendir(downloads.c_str());
    if (dir == nullptr) {
        return folders;
    }
    while (dirent const* entry = ::readdir(dir)) {
        std::string const name = entry->d_name;
        if (name != "." && name != ".." && IsFolder(downloads + "/" + name)) {
            folders.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Set by SIGINT or SIGTERM: the run ends after the frame in hand, as when
// the window is closed.
volatile std::sig_atomic_t s_iInterrupted = 0;

void OnInterrupt(int)
{
    s_iInterrupted = 1;
}

void CatchInterrupts()
{
    s_iInterrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

void RunFrameSteps(void* context)
{
    FrameSteps& steps = *static_cast<FrameSteps*>(context);
    steps.clock.BeginFrame();
    steps.script.Apply(steps.frame);
    steps.apps.Update();
    steps.clock.EndFrame();
    steps.apps.CarryOutRequests();
}

std::string FrameFileName(std::string const& folder, std::uint32_t frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06u.png", static_cast<unsigned>(frame));
    return folder + name;
}

}  // namespace

HostRun::HostRun(HostOptions const& options) : m_options(options)
{
    // Applications change the working directory (a widget to its title), so
    // every path the run writes to is taken as absolute from the start.
    for (std::string* path : {&m_options.rootPath, &m_options.screenshotDir, &m_options.screenshotEnd,
                              &m_options.frameDigests, &m_options.paramsOutPath}) {
        std::error_code error;
        if (!path->empty()) {
            std::filesystem::path const absolute = std::filesystem::absolute(*path, error);
            if (!error) {
                *path = absolute.lexically_normal().string();
            }
        }
    }
}

bool HostRun::SetUpDevice()
{
    PlatformControl::SetDeviceRoot(m_options.rootPath);
    if (!IsFolder(m_options.rootPath + "/Title")) {
        Say("cannot make the device root " + m_options.rootPath);
        return false;
    }
    // A widget brings its own title folder; anything else runs on the title package.
    std::error_code error;
    std::string const app = std::filesystem::absolute(m_options.appPath, error).lexically_normal().string();
    bool const widget = app.compare(0, m_options.rootPath.size() + 9, m_options.rootPath + "/Widgets/") == 0;
    std::string const title = m_options.rootPath + "/Title";
    if (!widget && std::filesystem::is_directory(title, error) && std::filesystem::is_empty(title, error)) {
        Say("no title package in " + m_options.rootPath + "/Title (tools/package/make_package writes one)");
    }
    PlatformControl::SetScreenSize(m_options.screenWidth, m_options.screenHeight);
    PlatformControl::SetCheatsEnabled(m_options.cheats);
    // What lies in the device's Downloads folder is what the player downloaded.
    PlatformControl::SetDownloadedPackages(DownloadFolders(m_options.rootPath));
    for (int capability : m_options.capabilities) {
        PlatformControl::SetCapability(capability, true);
    }
    if (m_options.freeBytes >= 0) {
        PlatformControl::SetBulkFreeBytes(m_options.freeBytes);
    }
    if (m_options.noMicrophone) {
        PlatformControl::SetCameraPresent(false);
    }
    PlatformControl::SetDisplayBackend(m_options.window ? PlatformControl::DisplayBackend::Window
                                                        : PlatformControl::DisplayBackend::Headless);
    if (!m_options.screenshotDir.empty() && !MakeFolders(m_options.screenshotDir)) {
        Say("cannot make the screenshot folder " + m_options.screenshotDir);
        return false;
    }
    return true;
}

bool HostRun::SaveScreenshot(std::string const& path) const
{
    if (!PlatformControl::SaveLastFrameAsPng(path)) {
        Say("no screenshot " + path + ": nothing presented yet, or the file cannot be written");
        return false;
    }
    return true;
}

bool HostRun::SavesFrame(std::uint32_t frame) const
{
    // Digests take every frame; and the last frame is not known before it
    // ends: with an end screenshot, every frame is kept.
    return !m_options.frameDigests.empty() || !m_options.screenshotEnd.empty() ||
           (m_options.screenshotEvery != 0 && (frame + 1u) % m_options.screenshotEvery == 0);
}

MeasureWindow const* HostRun::MeasureOf(std::uint32_t frame) const
{
    for (MeasureWindow const& window : m_options.measures) {
        if (frame >= window.first && frame - window.first < window.count) {
            return &window;
        }
    }
    return nullptr;
}

void HostRun::RunMeasuredFrame(MeasureWindow const& window, FrameSteps& steps)
{
    if (steps.frame == window.first) {
        m_uHeapCountAtStart = HeapCount::Total();
#ifdef KA_HOST_CALLGRIND
        CALLGRIND_START_INSTRUMENTATION;
#endif
    }
    HeapCount::Start();
    host_measured_frame(&RunFrameSteps, &steps);
    HeapCount::Stop();
    if (steps.frame - window.first + 1 == window.count) {
#ifdef KA_HOST_CALLGRIND
        CALLGRIND_STOP_INSTRUMENTATION;
#endif
        std::uint64_t const allocations = HeapCount::Total() - m_uHeapCountAtStart;
        char line[160];
        std::snprintf(line, sizeof line, "measured frames %u to %u: %llu heap allocations", window.first,
                      steps.frame, static_cast<unsigned long long>(allocations));
        Say(line);
    }
}

int HostRun::Run()
{
    if (!SetUpDevice()) {
        return 1;
    }
    InputScript script;
    if (!m_options.inputScript.empty()) {
        bool const loaded = script.Load(m_options.inputScript);
        for (std::string const& message : script.Messages()) {
            Say(message);
        }
        if (!loaded) {
            return 1;
        }
    }
    WindowInput window;
    if (m_options.window) {
        std::string error;
        if (!window.Open(error)) {
            Say(error);
            return 1;
        }
    }

    // On the deterministic clock, before the application reads the clock at all.
    FrameClock clock(m_options.frameMs);
    clock.Start();
    if (clock.IsManual()) {
        CalendarClock::UseManual(m_options.calendarStart >= 0 ? m_options.calendarStart
                                                              : CalendarClock::kDefaultStart);
    }

    // The widget parameter object: the application gets the address of our
    // share of it, and the run's result is read back from the same object.
    boost::shared_ptr<RAZ::CJSonFile> params;
    if (!m_options.paramsPath.empty()) {
        params.reset(new RAZ::CJSonFile());
        if (!params->Load(m_options.paramsPath)) {
            Say("cannot read the parameter object " + m_options.paramsPath);
            return 1;
        }
    }

    FrameDigests digests;
    if (!m_options.frameDigests.empty() && !digests.Open(m_options.frameDigests)) {
        Say("cannot write the frame digests to " + m_options.frameDigests);
        return 1;
    }

    AppStack apps;
    std::string error;
    if (!apps.Start(m_options.appPath, params ? &params : nullptr, error)) {
        Say(error);
        return 1;
    }
    CatchInterrupts();
    bool ok = true;
    std::uint32_t frame = 0;
    while (!apps.IsEmpty() && (m_options.frames == 0 || frame < m_options.frames)) {
        if (!window.Pump() || s_iInterrupted != 0) {
            break;
        }
        // Reading a frame back costs more than drawing it: only the frames
        // saved are kept.
        PlatformControl::KeepPresentedFrames(SavesFrame(frame));
        FrameSteps steps = {clock, script, apps, frame};
        MeasureWindow const* const measure = MeasureOf(frame);
        if (measure == nullptr) {
            RunFrameSteps(&steps);
        } else {
            RunMeasuredFrame(*measure, steps);
        }
        ++frame;
        digests.Write(frame);
        if (m_options.screenshotEvery != 0 && frame % m_options.screenshotEvery == 0) {
            ok = SaveScreenshot(FrameFileName(m_options.screenshotDir, frame)) && ok;
        }
    }
    PlatformControl::KeepPresentedFrames(true);
    Say("ran " + std::to_string(frame) + " frames" + (s_iInterrupted != 0 ? " (interrupted)" : ""));
    if (!m_options.screenshotEnd.empty()) {
        ok = SaveScreenshot(m_options.screenshotEnd) && ok;
    }
    apps.Shutdown();
    window.Close();
    if (!m_options.paramsOutPath.empty() && (!params || !params->Save(m_options.paramsOutPath))) {
        Say("cannot write the parameter object to " + m_options.paramsOutPath);
        ok = false;
    }
    return ok ? 0 : 1;
}

}  // namespace host
