// The window base of front-end screens and pop-ups: an animation engine for a
// background and the buttons, the buttons with their neighbour links, one
// selection, an input lock, a pause flag and a sequencer for scripted steps.
// It turns taps, drags, the direction pad, the shoulders, A, B and home into
// select, trigger, activate, navigate and back. It plays no sound and starts
// no action: a derived menu overrides Activate (reading GetSelectedId),
// Invalid, Back and the rest as it needs and calls the base from them.
#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/core/Vector2.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/Window.h"
#include "framework/app/MenuItem.h"
#include "framework/app/Sequencer.h"

#include <cstdint>
#include <map>
#include <memory>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace kafw {

class Button;

// The derived menu makes its buttons in m_animEngine, owns them, deletes them
// before this base goes (each takes its animation out of the engine) and
// registers each with AddButton. Every operation that HandleInput and
// Navigate call goes through its virtual slot. Main thread only.
class Menu : public ka::Window {
public:
    static const ka::TypeInfo typeInfo;  // "Menu"

    // Both names may be null. animDataName: data kept for the menu's life
    // (for the derived menu's buttons). backgroundName: an animation from the
    // menu's data map at (0, 0), depth 900.0, playing "Idle".
    Menu(char const* animDataName, char const* backgroundName);
    // Deletes the own data, the background and the links; not the buttons.
    ~Menu() override;

    ka::TypeInfo const* GetTypeInfo() const override;
    // Nothing while paused; else the buttons, the engine, then the sequencer.
    void Update(std::uint32_t elapsedMs) override;
    // The engine under the current model-view matrix; also while paused.
    void Draw() override;
    // True when the menu took the frame's input.
    bool HandleInput() override;

    // Links the button to its six neighbours. A button added before keeps its
    // first links. Neither selects nor enables it.
    virtual void AddButton(Button* button, Button* up, Button* down, Button* left, Button* right,
                           Button* leftShoulder, Button* rightShoulder);
    // Follows the direction's links from the selection, past disabled
    // buttons, at most one link per button of the menu; selects the enabled
    // button found, or else the old selection again. The selection afterwards
    // (null when there was none: nothing happens then).
    virtual Button* Navigate(eMenuDirection direction);
    // Nothing.
    virtual void Cancel();
    // Deselects, then the button (enabled or not, may be null) shows "Select".
    virtual void Select(Button* button);
    // The selection shows "Active"; it stays the selection.
    virtual void Deselect();
    // The selection shows "Trigger".
    virtual void Trigger();
    // The selection shows "Active".
    virtual void Untrigger();
    // The selection shows "Activate"; a derived menu starts its action here.
    virtual void Activate();
    // The button's own Enable, Disable, Prompt; button must not be null.
    virtual void Enable(Button* button);
    virtual void Disable(Button* button);
    virtual void Prompt(Button* button);
    // A disabled button was tapped; nothing here.
    virtual void Invalid(Button* button);
    // Locks input and ends the scene with exit reason 5.
    virtual void Back();
    virtual Button* GetSelected() const;
    // -1 without a selection, else the selection's id.
    virtual std::int32_t GetSelectedId() const;
    virtual void LockInput();
    virtual void UnlockInput();
    virtual bool IsInputLocked() const;
    // Pause also locks input; Resume unlocks it, however it was locked.
    virtual void Pause();
    virtual void Resume();
    virtual bool IsPaused() const;
    // The first visible, unlocked button (in map order) whose hot spot holds
    // point; null when no animation of the engine has point in its bounds.
    virtual Button* FindButton(ka::Vector2 const& point);

protected:
    typedef std::map<Button*, std::unique_ptr<MenuItem>> ButtonMap;  // by the buttons' addresses

    ka::AnimationEngine m_animEngine;       // background and buttons
    ka::AnimDataMap m_animDataMap;          // the background's data
    ButtonMap m_buttons;
    std::unique_ptr<ka::TileAnimData> m_pAnimData;    // from animDataName, or null
    std::unique_ptr<ka::TileAnimation> m_pBackground;  // in m_animEngine, or null
    Sequencer m_sequencer;
    bool m_bInputLocked;
    bool m_bPaused;
    Button* m_pSelected;  // null or a button of the menu

private:
    void HandleTouch();
};

}  // namespace kafw
