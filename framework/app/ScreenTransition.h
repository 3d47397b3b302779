// The one full-screen overlay window through which a title changes scenes:
// it fades the screen to black and back. Every start of a fade is followed by
// a few updates that only count, so that the frame that started it and the
// ones right after it (often slow: scenes are built there) do not eat the fade.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/TypeInfo.h"
#include "engine/graphics2d/Fader.h"
#include "engine/graphics2d/Window.h"
#include "framework/app/ScreenTransition_pf.h"

#include <cstdint>
#include <string>

namespace kafw {

// Singleton; the title creates it at start, opens it as an overlay window and
// destroys it at the end. It never takes input. Main thread only.
class ScreenTransition : public ScreenTransition_pf, public ka::Window {
    KA_DECLARE_TYPE_INFO()

    static ScreenTransition* sm_pInstance;  // null before Create and after Destroy

    // Builds the transition unless one exists (then nothing happens, whatever
    // the name) and initialises it with the model file's name.
    static void Create(std::string const& modelFile);
    // Deletes the transition, if any.
    static void Destroy();
    static ScreenTransition* Get() { return sm_pInstance; }

    ~ScreenTransition() override;

    // Prepares nothing: the transition offers fades only.
    void Initialize(std::string const& modelFile);

    // Starts a fade to clear (FadeIn) or to black (FadeOut) over ms
    // milliseconds of the frame clock; 0 ms gets there at once.
    void FadeIn(std::uint16_t ms);
    void FadeOut(std::uint16_t ms);

    // No fade runs.
    bool IsTransitionComplete() const;
    // A fade runs, or the screen is left covered (black or partly so).
    bool IsFadedOrTransitioning() const;

    // Counts the updates after a start, then moves the fade along the frame
    // clock; nothing once the fade is complete. elapsedMs is not used.
    void Update(std::uint32_t elapsedMs) override;
    // Black over the whole window while a fade runs or the screen is covered;
    // nothing after a completed fade to clear.
    void Draw() override;

    ka::Fader const& GetFader() const { return m_Fader; }
    std::uint32_t GetFramesWaited() const { return m_uFramesWaited; }

    // Updates that only count after each start.
    static const std::uint32_t kDelayFrames = 5;

private:
    // Visible, on the current screen and as large as it, clear, in fade mode.
    ScreenTransition();
    void StartFade();

    std::uint32_t m_uDelayFrames;   // kDelayFrames
    std::uint32_t m_uFramesWaited;  // updates counted since the last start
    ka::Fader m_Fader;
    bool m_bFadeMode;               // true: fades; nothing sets wipe mode yet
};

}  // namespace kafw
