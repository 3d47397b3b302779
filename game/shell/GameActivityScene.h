// The scene base of the activities that are not scrolling levels (memory
// match, deduction game, creature maker). On top of the framework's activity
// scene it adds a back button that opens the exit prompt; on wide screens
// (wider than 320 pixels) an on-screen hint button, an on-screen pause button
// with its "Paused" box and the resume-by-tap check; the wrong-input messages
// with their D-pad and stylus pictures; a training overlay for tutorials;
// completion tracking with badges 7 and 8; and default handlers for buttons
// and stylus. Main thread only.
#pragma once

#include "game/shell/ActivityInvalidInputWindow.h"

#include "framework/app/ActivityScene.h"
#include "framework/app/Sequencer.h"

#include <cstdint>

namespace ka {
class TileAnimation;
}
namespace kafw {
class Button;
}

namespace game {

class GameActivityScene : public kafw::ActivityScene {
    KA_DECLARE_TYPE_INFO()

    static const std::uint32_t kNarrowScreenWidth = 320;
    // A tap on the pause button resumes from this counted frame on.
    static const std::uint32_t kPauseGuardFrames = 10;
    static char const* const kClickSound;

    // The flag goes to the framework's scene; then the pictures, the window's
    // binding, the overlay, the back button and, wide only, hint, pause and
    // the paused box.
    explicit GameActivityScene(bool firstVisit);
    ~GameActivityScene() override;

    // The framework's update, then the overlay's steps.
    void Update(std::uint32_t ms) override;
    void Enter() override;
    // Counts a completed play (badge 7; badge 8 from the fifth), then the
    // framework's leave.
    void Leave() override;
    // Guard frames cleared, paused, categories 0 to 10 paused, an open
    // wrong-input window closed.
    void Pause() override;
    // Guard frames cleared, categories 0 to 11 resumed, back button active, running.
    void Resume() override;

    // Click.
    void PressedA() override;
    // Click, then the exit prompt.
    void PressedB() override;
    void PressedLeftShoulder() override;
    void PressedRightShoulder() override;
    // Click, then the message that asks for the stylus.
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    void HeldDpad(bool left, bool right, bool up, bool down) override;
    // Back button, else hint button, else pause button (the first hit only).
    void StylusDown(ka::Vector2 position) override;
    // Hint button back on "Hint"; back button "Active".
    void StylusUp(ka::Vector2 position) override;
    void StylusHeld(ka::Vector2 position) override;
    // Achievement 2.
    void PressedHint() override;
    void PressedPause() override;
    void PressedMenu() override;

    // Pause, then the window's message, then the window opened (normal).
    virtual void StylusIsInvalid();
    virtual void DPadIsInvalid();
    // The overlay shown (flashing, then idle) or hidden.
    virtual void ShowTrainingOverlay(bool show);
    // The first answer of a play completes it.
    virtual void TrackCompletion();
    // The exit prompt.
    virtual void Back();

    // Called each frame instead of the update while paused: on wide screens
    // with the exit prompt closed, a new tap on the pause button from the
    // 10th counted frame on resumes the scene.
    void CheckPauseButton();
    // Called by the window: closes it, if open, and resumes the scene.
    void CloseActivityInvalidInputWindow();

    bool IsWideScreen() const { return m_bWideScreen; }
    bool IsCompleted() const { return m_bCompleted; }
    ka::TileAnimation* GetDPadAnim() const { return m_pDPadAnim; }
    ka::TileAnimation* GetStylusAnim() const { return m_pStylusAnim; }
    ka::TileAnimation* GetHintAnim() const { return m_pHintAnim; }
    ka::TileAnimation* GetPauseAnim() const { return m_pPauseAnim; }
    ka::TileAnimation* GetPausedBox() const { return m_pPausedBox; }
    ka::TileAnimation* GetTrainingOverlay() const { return m_pTrainingOverlay; }
    kafw::Button* GetBackButton() const { return m_pBackButton; }
    ActivityInvalidInputWindow& GetInvalidInputWindow() { return m_InvalidInputWindow; }

protected:
    // A derived activity's frame: CheckPauseButton while paused, else this
    // class's Update.
    void UpdateUnlessPaused(std::uint32_t ms);
    // A new animation of the named data, anchored on "Origin", held on the
    // sequence, in the engine.
    ka::TileAnimation* MakeAnimation(char const* data, ka::AnimationEngine& engine, char const* sequence);

    bool m_bWideScreen;
    ka::TileAnimation* m_pDPadAnim;        // owned, overlay engine
    ka::TileAnimation* m_pStylusAnim;      // owned, overlay engine
    ka::TileAnimation* m_pHintAnim;        // owned, main engine; wide only
    ka::TileAnimation* m_pPauseAnim;       // owned, main engine; wide only
    ka::TileAnimation* m_pPausedBox;       // owned, main engine; wide only
    ka::TileAnimation* m_pTrainingOverlay; // owned, main engine
    kafw::Sequencer m_Sequencer;           // the overlay's steps
    kafw::Button* m_pBackButton;           // owned
    bool m_bCompleted;
    ActivityInvalidInputWindow m_InvalidInputWindow;
    std::uint32_t m_uPauseGuardFrames;
    bool m_bBackRequested;  // for derived scenes; not read here

private:
    static void Click();
    void DeleteFromEngine(ka::TileAnimation*& anim, ka::AnimationEngine& engine);
};

}  // namespace game
