/*
 * Keeps two layers of input. The listener setters write raw button flags and the incoming touch
 * under mRawMutex. Update, on the application thread, takes a locked snapshot of them and derives
 * per-frame levels and states. Each frame compares the snapshot with the previous frame to
 * classify every button and the touch, and raises mNewPress on any new press. While input is
 * locked or disabled, Update resets everything instead.
 */
#include "widget/Src/BaseFramework/InputManager.h"

#include "platform/AccelerometerMPI.h"

#include <cstring>

namespace {

using Lock = std::lock_guard<std::mutex>;

// Keyboard characters by button index, copied into mKeyCodes; a 0 entry has no key.
const std::int32_t kKeyCodes[InputManager::kButtonCount] = {
    'W', 'S', 'D', 'A', 'J', 'K', 'U', 'I', 'V', 'C', 'P', 0, 'M', 'H', 'P', 'O', 0,
};

}  // namespace

InputManager::InputManager() : mOrientationChanged(0), mOrientation(0), mDisabled(0)
{
    std::memcpy(mKeyCodes, kKeyCodes, sizeof mKeyCodes);
    Reset();
}

void InputManager::Update(float seconds)
{
    mOrientationChanged = 0;
    if (mInputLockTime > 0.0f) {
        mInputLockTime -= seconds;
        Reset();
        return;
    }
    if (mDisabled != 0) {
        Reset();
        return;
    }
    UpdateButton();
    UpdateTouchpad();
}

void InputManager::UpdateButton()
{
    mNewPress = 0;
    {
        Lock lock(mRawMutex);
        // All raw flags are copied in one locked step, so a frame never mixes two listener
        // messages.
        std::memcpy(mButtonLevels, mCurButtonFlags, sizeof mButtonLevels);
    }
    // Example: a button down now and up last frame gives EBS_Pressed and sets mNewPress, while up
    // now and down last frame gives EBS_Released.
    for (int i = 0; i < kButtonCount; ++i) {
        bool const wasDown = mPrevButtonLevels[i] != 0;
        if (mButtonLevels[i] != 0) {
            mButtonStates[i] = wasDown ? EBS_Held : EBS_Pressed;
            if (!wasDown) {
                mNewPress = 1;
            }
        } else {
            mButtonStates[i] = wasDown ? EBS_Released : EBS_Up;
        }
    }
    // This frame's levels become the previous levels the next frame compares against.
    std::memcpy(mPrevButtonLevels, mButtonLevels, sizeof mPrevButtonLevels);
}

void InputManager::UpdateTouchpad()
{
    // The touch is shifted before the new snapshot is taken, so Began and Ended each last exactly
    // one frame.
    mPrevTouch = mCurTouch;
    {
        Lock lock(mRawMutex);
        mCurTouch = mIncomingTouch;
    }
    if (mCurTouch.down != 0) {
        mTouchState = mPrevTouch.down != 0 ? ETS_Held : ETS_Began;
        if (mPrevTouch.down == 0) {
            mNewPress = 1;
        }
    } else {
        mTouchState = mPrevTouch.down != 0 ? ETS_Ended : ETS_None;
    }
}

void InputManager::ReleaseAll()
{
    Lock lock(mRawMutex);
    std::memset(mCurButtonFlags, 0, sizeof mCurButtonFlags);
}

// Clears the per-frame state and the raw listener state alike, so a button held across a reset
// reads as up until the listener sends a new message.
void InputManager::Reset()
{
    mNewPress = 0;
    std::memset(mButtonLevels, 0, sizeof mButtonLevels);
    std::memset(mPrevButtonLevels, 0, sizeof mPrevButtonLevels);
    std::memset(mButtonStates, 0, sizeof mButtonStates);
    mPrevTouch = TouchRecord{0, 0, 0};
    mCurTouch = TouchRecord{0, 0, 0};
    mTouchState = ETS_None;
    mInputLockTime = 0.0f;
    {
        Lock lock(mRawMutex);
        std::memset(mCurButtonFlags, 0, sizeof mCurButtonFlags);
        mIncomingTouch = TouchRecord{0, 0, 0};
    }
    mOrientationChanged = 0;
    // The orientation is read again from the accelerometer service rather than cleared.
    mOrientation = Zendrak::Ostral::CAccelerometerMPI().GetOrientation();
}

void InputManager::SetCurButtonFlags(std::uint8_t const (&levels)[kButtonCount])
{
    Lock lock(mRawMutex);
    std::memcpy(mCurButtonFlags, levels, sizeof mCurButtonFlags);
}

void InputManager::SetIncomingTouch(std::int32_t x, std::int32_t y, bool down)
{
    Lock lock(mRawMutex);
    mIncomingTouch = TouchRecord{x, y, static_cast<std::uint8_t>(down ? 1 : 0)};
}

// No lock is taken here because both fields are atomics.
void InputManager::SetOrientation(std::int32_t orientation)
{
    mOrientation = orientation;
    mOrientationChanged = 1;
}
