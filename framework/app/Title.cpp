/*
 * Runs the app around engine singletons. Enter creates them, opens the screen transition window
 * and registers the debug settings, and Leave shuts the sound player down and destroys them.
 * HandleInput, Update, Draw and Throttle are the per-frame steps. Frame times feed a profiler that
 * yields a frame rate once per statistics period, shown on the debug overlay when cheats are on.
 * With cheats on, two gestures switch to the settings scene: holding both shoulder buttons while
 * pressing the hint button, or a long stylus press released in the bottom-right corner.
 */
#include "framework/app/Title.h"

#include "engine/core/Assert.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/graphics3d/ModelManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/app/BadgeManager.h"
#include "framework/app/SceneData.h"
#include "framework/app/SceneManager.h"
#include "framework/app/ScreenTransition.h"
#include "platform/RazSystem.h"

namespace kafw {

namespace {

using ka::Fixed;

const std::uint32_t kSettingsSceneId = 3;
// Both bits must be held at once, as the equality test in CheckSettingsGestures requires.
const std::uint32_t kShoulderButtons = 0x40 | 0x80;
const std::uint32_t kHintButton = 0x200;

// The platform's answer, asked afresh each time: cheats may be switched meanwhile.
bool AreCheatsEnabled()
{
    RAZ::CSystem const system;
    return system.AreCheatsEnabled();
}

bool GetBoolSetting(char const* name)
{
    // Without a settings object, every flag reads false.
    return ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue(name);
}

}  // namespace

const std::uint32_t Title::kStatisticsFrames;
const std::uint32_t Title::kLongFrameMs;
const std::uint32_t Title::kSettingsPressMs;
const std::int32_t Title::kCornerPixels;

// A frame time of 0 marks that Throttle has not run yet; its first call only records the time.
Title::Title() : m_lastFrameMs(0), m_audioPath("Audio/"), m_profiler("Title"), m_fps(0) {}

Title::~Title() {}

void Title::Enter()
{
    // Creation comes before the calls below, which use the path registry for the transition model
    // and the settings object in RegisterSettings.
    ka::GameHost::Create();
    ka::PathRegistry::Create();
    ka::ScreenManager::Create();
    ka::Settings::Create();
    ka::WindowManager::Create();
    ka::Input::Create(1);
    ka::FontManager::Create();
    ka::DebugOverlay::Create();
    ka::DownloadManager::Create();
    ka::SoundPlayer::Create(16, false);
    BadgeManager::Create();
    ka::ModelManager::Create();

    // Not tested: without the model the transition keeps to fades.
    std::string modelPath;
    ka::PathRegistry::sm_pInstance->FindFile(ka::PathRegistry::sm_pInstance->m_ModelPaths, "ScreenTransition.mmd",
                                             modelPath);
    ScreenTransition::Create(modelPath);
    ka::WindowManager::Get()->OpenWindow(ScreenTransition::Get(), true);

    ka::SoundPlayer::m_pSoundPlayer->Initialize(m_audioPath);
    RegisterSettings();
    ka::Input::s_pInput->Update(0);
}

void Title::SampleFrameTime(std::uint32_t now)
{
    // The gap is measured from the host time read at the end of the previous call. Unsigned
    // subtraction still gives the right gap across a clock wrap.
    m_profiler.m_uLastFrameTime = now - m_profiler.m_uLastSampleTime;
    m_profiler.m_uAccumulatedTime += m_profiler.m_uLastFrameTime;
    m_profiler.m_uCurrentSampleTime = now;
    // The statistics are refreshed once per period. E.g. with the 20000 above, 400 ms accumulated
    // gives 50 frames per second and an average of 20 ms.
    if (m_profiler.m_uFrameCount == kStatisticsFrames) {
        // The integer part of the 16.16 quotient 20000 / accumulated, taken
        // without the 16.16 range, which a suspended second would leave.
        std::uint32_t const accumulated = m_profiler.m_uAccumulatedTime;
        m_profiler.m_uFramesPerSecond = accumulated == 0 ? 0 : kStatisticsFrames * 1000u / accumulated;
        m_profiler.m_uAverageFrameTime = accumulated / kStatisticsFrames;
        m_profiler.m_uAccumulatedTime = 0;
        m_profiler.m_uFrameCount = 0;
    }
    // Between periods m_fps keeps the last computed rate.
    m_fps = m_profiler.m_uFramesPerSecond;
    m_profiler.m_uLastSampleTime = ka::GameHost::s_pGameHost->GetCurrentMilliseconds();
    ++m_profiler.m_uFrameCount;
}

void Title::HandleInput()
{
    std::uint32_t const now = ka::GameHost::s_pGameHost->GetCurrentMilliseconds();
    SampleFrameTime(now);

    // Host and input update before the windows handle input, so the windows see this frame's
    // state.
    ka::GameHost::s_pGameHost->Update();
    ka::Input::s_pInput->Update(0);

    // No window sees input while a scene change fades or wipes.
    if (ScreenTransition::Get() != nullptr && ScreenTransition::Get()->IsFadedOrTransitioning()) {
        return;
    }
    ka::WindowManager::Get()->HandleInput();
    // The gestures are checked only after the windows have had the input, and only while cheats
    // are on.
    if (AreCheatsEnabled()) {
        CheckSettingsGestures(now);
    }
}

void Title::CheckSettingsGestures(std::uint32_t now)
{
    // Host time of the last press and the length of the last completed one.
    static std::uint32_t sSylusTriggerMS = 0;
    static std::uint32_t sSylusHeldMS = 0;

    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    bool released = false;
    ka::Vector2 releasePosition;
    // Only the first touch state is examined.
    if (screen != nullptr && !screen->GetTouchStates().empty()) {
        ka::Screen::MultiTouchState const& touch = screen->GetTouchStates().front();
        // A new press restarts the timing. A release records how long the press lasted, using the
        // time passed in rather than a fresh reading.
        if (touch.m_bPressed) {
            sSylusTriggerMS = now;
            sSylusHeldMS = 0;
        } else if (touch.m_bReleased) {
            released = true;
            releasePosition = touch.m_releasePosition;
            sSylusHeldMS = now - sSylusTriggerMS;
        }
    }

    ka::Controller* const controller = ka::Input::s_pInput->GetController(0);
    // Returning here skips the stylus check for this frame, so one frame never opens the settings
    // twice.
    if (controller != nullptr && controller->GetHeldButtons(kShoulderButtons) == kShoulderButtons &&
        controller->GetTriggeredButtons(kHintButton) != 0) {
        ShowSettingsScene();
        return;
    }
    // A release counts only after a press longer than kSettingsPressMs that ends within
    // kCornerPixels of both the right and bottom edges of the virtual pixel mapping.
    if (released && sSylusHeldMS > kSettingsPressMs && screen != nullptr) {
        ka::Rectangle mapping;
        screen->GetVirtualPixelMapping(mapping);
        if (releasePosition.x > mapping.right - Fixed(kCornerPixels) &&
            releasePosition.y > mapping.bottom - Fixed(kCornerPixels)) {
            ShowSettingsScene();
        }
    }
}

std::uint32_t Title::Update()
{
    std::uint32_t delta = ka::GameHost::GetFrameDelta();
    if (delta > kLongFrameMs) {
        // A long stop (a suspend, a slow load) counts as one ordinary frame.
        delta = ka::GameHost::GetFrameStep() * 1000u / 60u;
    }
    KA_ASSERT(SceneManager::sm_pInstance != nullptr && ka::SoundManager::sm_pInstance != nullptr);
    // Every system gets the same clamped delta, which is also the return value. The managers are
    // each null-checked, so a missing one is skipped.
    ka::SoundPlayer::m_pSoundPlayer->Update(delta);
    if (SceneManager::sm_pInstance != nullptr) {
        SceneManager::sm_pInstance->Update(delta);
    }
    ka::WindowManager::Get()->Update(delta);
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Update(delta);
    }
    if (AreCheatsEnabled()) {
        ka::DebugOverlay::Get()->Update(delta);
    }
    return delta;
}

void Title::Draw()
{
    // The windows are cleared and drawn before the statistics and overlay, which therefore appear
    // on top; the buffers swap last.
    ka::WindowManager::Get()->Clear();
    ka::WindowManager::Get()->Draw();
    if (AreCheatsEnabled()) {
        PrintStatistics();
        ka::DebugOverlay::Get()->Draw();
    }
    ka::ScreenManager::GetPtr()->SwapBuffers(0);
}

void Title::Throttle()
{
    // While the setting is off, the stored time goes stale. The first throttled frame after it is
    // switched on sees a large elapsed time and only resets the stored time.
    if (!GetBoolSetting("Throttle Framerate")) {
        return;
    }
    ka::GameHost const* const host = ka::GameHost::s_pGameHost;
    std::uint32_t const now = host->GetCurrentMilliseconds();
    // The first call only records the time, since there is no earlier frame to measure.
    if (m_lastFrameMs == 0) {
        m_lastFrameMs = now;
        return;
    }
    KA_ASSERT(host->m_uTargetFrameRate != 0);
    // The budget is whole milliseconds per frame. E.g. a target of 60 gives 16 ms: after 25 ms
    // nothing sleeps, and after 10 ms it sleeps 6.
    std::uint32_t const budget = host->m_uTargetFrameRate != 0 ? 1000u / host->m_uTargetFrameRate : 0u;
    std::uint32_t const elapsed = now - m_lastFrameMs;
    if (elapsed >= budget) {
        m_lastFrameMs = now;
        return;
    }
    host->Sleep(budget - elapsed);
    // Reading the clock after waking makes the next budget start from when the sleep actually
    // ended.
    m_lastFrameMs = host->GetCurrentMilliseconds();
}

void Title::Leave()
{
    // The sound player is shut down and the transition window closed while the window manager and
    // sound systems still exist.
    ka::SoundPlayer::m_pSoundPlayer->Shutdown();
    ka::WindowManager::Get()->CloseWindow(ScreenTransition::Get());
    BadgeManager::Destroy();
    ka::SoundManager::Destroy();
    ka::SoundPlayer::Destroy();
    ka::DownloadManager::Destroy();
    ka::DebugOverlay::Destroy();
    ka::FontManager::Destroy();
    ka::GameHost::Destroy();
    ScreenTransition::Destroy();
    ka::ModelManager::Destroy();
    ka::WindowManager::Destroy();
    ka::Settings::Destroy();
    ka::ScreenManager::Destroy();
    ka::Input::Destroy();
    ka::PathRegistry::Destroy();
}

void Title::ShowSettingsScene()
{
    SceneManager* const manager = SceneManager::sm_pInstance;
    // Between the steps of a change there is no scene to leave.
    if (manager == nullptr || manager->GetScene() == nullptr) {
        return;
    }
    // Only the manager's copy of the row changes: the settings scene's own row
    // has no next ids, so it returns to the scene left.
    SceneData row = manager->GetSceneData();
    // If the settings scene is already shown, repeated gestures do nothing.
    if (row.id == kSettingsSceneId) {
        return;
    }
    // The current scene's first exit reason is redirected to the settings scene and then taken at
    // once.
    row.next[ExitReason::eExitReason1] = kSettingsSceneId;
    manager->SetSceneData(row);
    manager->DoneScene(ExitReason::eExitReason1);
}

void Title::PrintStatistics()
{
    if (!GetBoolSetting("Print FPS")) {
        return;
    }
    ka::Vector3 colour(Fixed(1), Fixed(1), Fixed(1));
    // Green from 30 fps, yellow from 20, white below.
    if (m_fps >= 30) {
        colour = ka::Vector3(Fixed(0), Fixed(1), Fixed(0));
    } else if (m_fps >= 20) {
        colour = ka::Vector3(Fixed(1), Fixed(1), Fixed(0));
    }
    ka::DebugOverlay::AddString(false, colour, "FPS: %u", static_cast<unsigned>(m_fps));
}

void Title::RegisterSettings()
{
    // Needs the settings object that Enter creates just before calling this.
    ka::Settings* const settings = ka::Settings::s_pSettings;
    settings->RegisterU32("Sound Duck Amount", 10, 0, 100, 5, "1.Global");
    settings->RegisterU32("Sound Duck Step", 4, 1, 10, 1, "1.Global");
    settings->RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
    settings->RegisterU32("Sound Ramp Up Step", 8, 1, 20, 1, "1.Global");
    // Throttle and PrintStatistics read their flags by these exact names, so the strings must stay
    // in step.
    settings->RegisterBool("Throttle Framerate", false, "2.Debug");
    settings->RegisterBool("Erase Save Game", false, "2.Debug");
    settings->RegisterBool("Award All Badges", false, "1.Global");
    settings->RegisterBool("Disable Random Exhaustive Shuffling", false, "1.Global");
    settings->RegisterBool("Print FPS", false, "2.Debug");
}

}  // namespace kafw
