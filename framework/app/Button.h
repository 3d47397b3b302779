// An animated on-screen button: one tile animation whose sequences are the
// button's looks. Its state is the name of the sequence last set, so a state
// and a sequence of the animation file are the same thing. It is hit inside
// the rectangle "Hotspot0" of the frame its animation shows at that moment.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

namespace ka {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace kafw {

// The button neither advances nor draws its animation: the engine its owner
// gives it does both. The button never changes its own state; every change
// comes from a call. The animation data is not owned and must outlive the
// button; the engine must still exist when the button is destroyed. Main
// thread only.
class Button {
public:
    // A new animation of data in engine at position (x, y, depth), anchored on
    // its point "Origin"; disabled, unlocked, id 0, state empty. The animation
    // shows what a new animation shows until the first SetState.
    Button(ka::TileAnimData* data, ka::AnimationEngine& engine, ka::Vector3 const& position);
    // Takes the animation out of its engine and deletes it.
    virtual ~Button();
    Button(Button const&) = delete;
    Button& operator=(Button const&) = delete;

    // Enabled, state "Active".
    virtual void Enable();
    // Disabled, state "Inactive".
    virtual void Disable();
    // Shows "Prompt" without changing the state; called again while the prompt
    // shows, replays the state's sequence.
    virtual void Prompt();
    // Nothing: a menu triggers a button by setting its state to "Trigger".
    virtual void Trigger();
    // The state is "Active" (exact bytes).
    virtual bool IsActive();
    // The state is "Trigger".
    virtual bool IsTriggered();
    virtual bool IsEnabled();
    // A locked button may be left out of hit tests; locking changes no look.
    virtual void SetLocked(bool locked);
    virtual bool IsLocked() const;

    // Records the state and plays its sequence from frame 0, also when it is
    // the state already set. A name the animation lacks is still recorded.
    void SetState(char const* name);
    void SetState(std::string const& name);
    // The state's characters ("" before the first SetState); valid until the
    // next SetState.
    char const* GetState() const;

    // Affects nothing; whether the animation's sequence has ended.
    bool Update(std::uint32_t elapsedMs);

    // x, y and depth.
    void SetPosition(ka::Vector3 position);
    // These keep the depth.
    void SetPosition(ka::Vector2 position);
    void SetPosition(ka::FixedPoint<long, 16u> x, ka::FixedPoint<long, 16u> y);
    // x, y and depth.
    ka::Vector3 GetPosition() const;
    void SetDepth(ka::FixedPoint<long, 16u> depth);
    // An invisible button is not drawn by its engine.
    void SetVisible(bool visible);
    bool IsVisible() const;

    // False when visibleOnly and hidden, or respectLock and locked; else
    // whether point lies in "Hotspot0" of the frame shown, edges included (a
    // frame without that rectangle is hit only at (0, 0)).
    bool HitTest(ka::Vector2 point, bool visibleOnly, bool respectLock);

    // The button's look, for owners that read its rectangles or make it loop.
    ka::TileAnimation* GetAnimation() const { return m_pAnimation; }

    std::int32_t m_iId;  // set by the owner to tell its buttons apart; 0

private:
    ka::AnimationEngine* m_pEngine;    // not owned
    ka::TileAnimation* m_pAnimation;   // owned
    bool m_bEnabled;
    bool m_bLocked;
    std::string m_State;
};

}  // namespace kafw
