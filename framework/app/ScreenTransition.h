// The one full-screen overlay window through which a title changes scenes:
// it fades the screen to black and back, or wipes: a captured copy of the
// last screen, as the texture of a 3D model, is carried off by the model's
// animation while it fades out. Every start of a fade is followed by
// a few updates that only count, so that the frame that started it and the
// ones right after it (often slow: scenes are built there) do not eat the fade.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/TypeInfo.h"
#include "engine/graphics2d/Fader.h"
#include "engine/graphics2d/Window.h"
#include "engine/graphics3d/ModelRenderer.h"
#include "framework/app/ScreenTransition_pf.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ka {
class ModelInstance;
struct Material;
}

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

    // Loads the wipe model (empty: none) through the model manager. A model
    // that is missing, empty, without materials or without a "ScreenCapture"
    // material is let go: the transition keeps to fades.
    void Initialize(std::string const& modelFile);
    // Lets the wipe model go.
    void Cleanup();
    // Starts a wipe: the model plays sequence once while the captured screen
    // loses speed alpha per millisecond. Without a model only the delay is
    // used up and the mode stays.
    void Play(std::string const& sequence, ka::Fixed speed);

    // Starts a fade to clear (FadeIn) or to black (FadeOut) over ms
    // milliseconds of the frame clock; 0 ms gets there at once.
    void FadeIn(std::uint16_t ms);
    void FadeOut(std::uint16_t ms);

    // No fade runs; in wipe mode, the model's sequence has ended.
    bool IsTransitionComplete() const;
    // A fade runs, or the screen is left covered (black or partly so); in
    // wipe mode, the model's sequence plays.
    bool IsFadedOrTransitioning() const;

    // Counts the updates after a start, then moves the fade along the frame
    // clock; nothing once the fade is complete. elapsedMs is not used.
    void Update(std::uint32_t elapsedMs) override;
    // Black over the whole window while a fade runs or the screen is covered;
    // nothing after a completed fade to clear. In wipe mode the model while
    // its sequence plays.
    void Draw() override;

    ka::Fader const& GetFader() const { return m_Fader; }
    std::uint32_t GetFramesWaited() const { return m_uFramesWaited; }
    bool IsFadeMode() const { return m_bFadeMode; }
    ka::ModelInstance const* GetModelInstance() const { return m_pModelInstance.get(); }
    ka::ModelRenderer const& GetRenderer() const { return m_Renderer; }
    ka::MaterialInstance const* GetCaptureMaterial() const { return m_pCaptureMaterial; }
    std::uint32_t GetTextureWidth() const { return m_uTextureWidth; }
    std::uint32_t GetTextureHeight() const { return m_uTextureHeight; }
    // The captured screen's alpha (1.0 before a wipe); 0 without a model.
    ka::Fixed GetCaptureAlpha() const;
    ka::Fixed GetWipeSpeed() const { return m_WipeSpeed; }

    // Updates that only count after each start.
    static const std::uint32_t kDelayFrames = 5;

private:
    // Visible, on the current screen and as large as it, clear, in fade mode.
    ScreenTransition();
    void StartFade();
    // Whether the model's sequence is playing (false without a model).
    bool IsWipePlaying() const;
    // The capture material's current record, writable; null without one.
    ka::Material* CaptureRecord() const;

    std::uint32_t m_uDelayFrames;   // kDelayFrames
    std::uint32_t m_uFramesWaited;  // updates counted since the last start
    ka::Fader m_Fader;
    std::string m_strModelName;     // the wipe model's file; empty: none
    std::unique_ptr<ka::ModelInstance> m_pModelInstance;
    ka::ModelRenderer m_Renderer;
    std::uint32_t m_uTextureWidth;  // the screen's size rounded up to powers of two
    std::uint32_t m_uTextureHeight;
    std::unique_ptr<std::uint16_t[]> m_pPixelBuffer;  // the capture texture's first contents
    bool m_bFadeMode;               // false: wipe mode
    ka::Fixed m_WipeSpeed;          // alpha per millisecond
};

}  // namespace kafw
