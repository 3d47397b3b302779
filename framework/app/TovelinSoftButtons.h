// Home and hint buttons drawn on the touch screen, for a device without those
// buttons: home at the screen's top-left corner, hint at its top-right. A
// touch going down on one marks it pressed; lifting the stylus returns both
// to "Active". The owner sets their looks ("Highlight", "Trigger", "Active"),
// visibility and lock. A framework window, though its name is the game's.
#pragma once

#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/Window.h"

#include <cstdint>
#include <memory>

namespace ka {
class TileAnimData;
}

namespace kafw {
class Button;
}

namespace game {

// Main thread only.
class TovelinSoftButtons : public ka::Window {
public:
    // Loads both animations and places each button's "Origin" on its corner
    // of the current screen, depth 1.0, enabled ("Active").
    TovelinSoftButtons(char const* homeAnimation, char const* hintAnimation);
    // The buttons, then their animation data, then the engine.
    ~TovelinSoftButtons() override;

    void Update(std::uint32_t elapsedMs) override;
    // The engine's animations, with whatever projection is set.
    void Draw() override;
    // Nothing while locked. A touch going down on home (tested first) or hint
    // marks it pressed and takes the input; a release untriggers both and
    // leaves the input to the windows behind.
    bool HandleInput() override;
    // Both buttons "Active" and not pressed.
    virtual void Untrigger();

    void SetLocked(bool locked) { m_bLocked = locked; }
    bool GetLocked() const { return m_bLocked; }
    void HighlightHomeButton();
    void HighlightHintButton();
    void UnHighlightHomeButton();
    void UnHighlightHintButton();
    // "Trigger", and the button's pressed flag cleared.
    void TriggerHomeButton();
    void TriggerHintButton();
    void SetHomeButtonVisible(bool visible);
    void SetHintButtonVisible(bool visible);
    void SetButtonsVisible(bool visible);

    bool IsHomePressed() const { return m_bHomePressed; }
    bool IsHintPressed() const { return m_bHintPressed; }
    kafw::Button* GetHomeButton() const { return m_pHomeButton.get(); }
    kafw::Button* GetHintButton() const { return m_pHintButton.get(); }

private:
    // Members go in reverse: buttons, then data, then the engine.
    ka::AnimationEngine m_engine;
    std::unique_ptr<ka::TileAnimData> m_pHomeData;
    std::unique_ptr<ka::TileAnimData> m_pHintData;
    std::unique_ptr<kafw::Button> m_pHomeButton;
    std::unique_ptr<kafw::Button> m_pHintButton;
    bool m_bHomePressed;  // a touch went down on home and it has not been triggered or released since
    bool m_bHintPressed;
    bool m_bLocked;
};

}  // namespace game
