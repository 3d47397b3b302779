// The widget's input: 17 buttons, one touch point and the screen orientation.
// The platform listeners write the raw state from the event thread at any
// time; Update, once per frame on the application thread, turns it into
// button and touch states that stay fixed for the rest of the frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

class InputManager {
public:
    static const int kButtonCount = 17;

    // Per-frame button states.
    enum EButtonState {
        EBS_Up = 1,        // up this frame and the last
        EBS_Pressed = 8,   // down this frame, up the last
        EBS_Held = 2,      // down this frame and the last
        EBS_Released = 4,  // up this frame, down the last
    };
    // Per-frame touch states.
    enum ETouchState {
        ETS_None = 0,
        ETS_Began = 1,
        ETS_Held = 3,
        ETS_Ended = 2,
    };

    struct TouchRecord {
        std::int32_t x;  // screen pixels
        std::int32_t y;
        std::uint8_t down;
    };

    InputManager();

    void Update(float seconds);
    void UpdateButton();
    void UpdateTouchpad();
    // Clears the 17 current button flags (listeners: a message carries the whole state).
    void ReleaseAll();
    void Reset();

    // Listener side, any thread. A button message replaces all 17 flags at once.
    void SetCurButtonFlags(std::uint8_t const (&levels)[kButtonCount]);
    void SetIncomingTouch(std::int32_t x, std::int32_t y, bool down);
    void SetOrientation(std::int32_t orientation);

    // Read by the scenes during a frame.
    std::uint8_t mNewPress;
    float mInputLockTime;  // seconds; while positive, input is discarded
    std::uint8_t mButtonLevels[kButtonCount];
    std::uint8_t mPrevButtonLevels[kButtonCount];
    std::int32_t mButtonStates[kButtonCount];
    std::int32_t mKeyCodes[kButtonCount];  // keyboard character of each button
    TouchRecord mPrevTouch;
    TouchRecord mCurTouch;
    std::int32_t mTouchState;
    std::atomic<std::uint8_t> mOrientationChanged;
    std::atomic<std::int32_t> mOrientation;  // as the accelerometer service reports it
    std::int32_t mDisabled;                  // non-zero: input is discarded

private:
    // Guards what the listeners write: the current flags and the incoming touch.
    std::mutex mRawMutex;
    std::uint8_t mCurButtonFlags[kButtonCount];
    TouchRecord mIncomingTouch;
};
