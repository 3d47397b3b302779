/*
 * Plays one track over one animation of an AnimationSet. AdvanceTime moves the track time
 * according to the play mode, picks the key for that time with ChooseKey, and passes every key
 * stepped over since the last call. Passing a key can report flag and event keys to the registered
 * handler. SetTrackDesc replaces the track and reports when it is enabled or disabled. Stop and
 * the loop wrap clear the current key index, so the next choice passes keys again from the track's
 * start.
 */
#include "widget/Src/AnimatedSprite/AnimationController.h"

#include <algorithm>

namespace {

// The current key index is a byte in which 0xFF means none.
std::uint32_t const kMaxPlayedKeys = 255;

}  // namespace

AnimationTrack::AnimationTrack()
    : enabled(0),
      speed(1.0f),
      time(0.0f),
      duration(0.0f),
      animationIndex(0xFF),
      playMode(0),
      reverse(0),
      eventFlag(0),
      eventValue(0)
{
}

AnimationController* AnimationController::CreateAnimationController(AnimationSet* set)
{
    AnimationController* const controller = new AnimationController();
    controller->mSet = set;
    return controller;
}

AnimationController::AnimationController()
    : mHandler(nullptr),
      mSet(nullptr),
      mTrack(),
      mCurrentKey(),
      mChanged(0),
      mNewKey(0),
      mCurrentKeyIndex(kNoKey),
      mKeySet(nullptr),
      mState(ePlaying)
{
}

bool AnimationController::GetTrackDesc(AnimationTrack* out) const
{
    if (out != nullptr) {
        *out = mTrack;
    }
    return true;
}

bool AnimationController::SetTrackDesc(AnimationTrack const* in)
{
    if (in == nullptr) {
        return true;
    }
    if (in->enabled != mTrack.enabled) {
        if (in->enabled != 0) {
            // Enabling a track also leaves the paused or stopped state.
            mState = ePlaying;
            send(AnimationPlaybackEventHandler::eEnabled);
        } else {
            send(AnimationPlaybackEventHandler::eDisabled);
        }
    }
    mTrack = *in;
    return true;
}

void AnimationController::ResetTime()
{
    if (mTrack.enabled != 0) {
        mTrack.time = 0.0f;
    }
}

void AnimationController::Stop()
{
    if (mTrack.enabled != 0) {
        mTrack.enabled = 0;
        mTrack.time = 0.0f;
    }
    mCurrentKeyIndex = kNoKey;
    mChanged = 0;
    mState = eStopped;
}

KeyFrame* AnimationController::GetKeyFrame(unsigned animation, unsigned key) const
{
    // The casts to int reject values with the top bit set.
    if (mSet == nullptr || static_cast<int>(animation) < 0 || static_cast<int>(key) < 0 ||
        animation >= mSet->animations.size()) {
        return nullptr;
    }
    AnimationData& data = mSet->animations[animation];
    return key < data.keyCount ? &data.keys[key] : nullptr;
}

void AnimationController::send(int code)
{
    if (mHandler != nullptr) {
        mHandler->OnPlaybackEvent(code, &mTrack);
    }
}

void AnimationController::pass(AnimationData& animation, int index)
{
    mCurrentKeyIndex = static_cast<std::uint8_t>(index);
    KeyFrame const& key = animation.keys[static_cast<std::size_t>(index)];
    // A key carrying both a flag and an event value sends eKeyFlag first, then eKeyEvent.
    if (key.flag != 0) {
        mCurrentKey = key;
        mTrack.eventFlag = key.flag;
        mTrack.eventValue = key.eventValue;
        send(AnimationPlaybackEventHandler::eKeyFlag);
    }
    if (key.eventValue != 0 && key.eventValue != kNoEventValue) {
        if (key.flag == 0) {
            mCurrentKey = key;
            mTrack.eventFlag = 0;
            mTrack.eventValue = key.eventValue;
        }
        send(AnimationPlaybackEventHandler::eKeyEvent);
    }
}

void AnimationController::AdvanceTime(float seconds, bool)
{
    if (mState == ePaused) {
        // Paused time does not move, but a key is still chosen and reported as changed.
        seconds = 0.0f;
    }
    mChanged = 0;
    if (mTrack.enabled == 0) {
        mState = eStopped;
        return;
    }
    if (mSet == nullptr || mTrack.animationIndex >= mSet->animations.size()) {
        return;
    }
    AnimationData& animation = mSet->animations[mTrack.animationIndex];
    float const length = animation.length;
    float const speed = mTrack.speed;
    float& t = mTrack.time;
    switch (mTrack.playMode) {
    case 1:
        t += seconds * speed;
        if (t >= length) {
            mCurrentKeyIndex = kNoKey;
            // A lap wraps by one length: with length 2, time 1.8 plus 0.5 becomes 0.3. Clearing
            // the key index makes the next choice pass the keys from the start again.
            t -= length;
        } else if (t < 0.0f) {
            mCurrentKeyIndex = kNoKey;
            t += length;
        }
        break;
    case 0:
        t += seconds * speed;
        if (t >= length) {
            // Play mode 0 stops at either end and sends eDisabled, but a key is still chosen for
            // the clamped time. The state then turns to stopped at the end of the call.
            mTrack.enabled = 0;
            t = length;
            send(AnimationPlaybackEventHandler::eDisabled);
        } else if (t < 0.0f) {
            mTrack.enabled = 0;
            t = 0.0f;
            send(AnimationPlaybackEventHandler::eDisabled);
        }
        break;
    case 2:
        t += mTrack.reverse == 0 ? seconds * speed : -seconds * speed;
        if (t >= length) {
            mTrack.reverse = 1;
            t = length;
        }
        if (t <= 0.0f) {
            mTrack.reverse = 0;
            t = 0.0f;
        }
        break;
    default:
        break;
    }
    // Only the first 255 keys are played, so a key index fits in a byte and 0xFF stays free to
    // mean "none".
    std::uint32_t const count = std::min(animation.keyCount, kMaxPlayedKeys);
    if (count > 0) {
        int const k = AnimationSet::ChooseKey(animation.keys.data(), count, t);
        mChanged = 1;
        mTrack.eventFlag = 0;
        mTrack.eventValue = 0;
        mKeySet = mSet;
        // Staying on the same key sends no events.
        if (k == mCurrentKeyIndex) {
            mNewKey = 0;
        } else {
            mCurrentKey = animation.keys[static_cast<std::size_t>(k)];
            mCurrentKey.flag = 0;
            mNewKey = 1;
            int const previous = mCurrentKeyIndex;
            int const last = static_cast<int>(count) - 1;
            // Keys are passed only when the index moves in the direction given by the sign of
            // speed. With no previous key, forward play passes keys 0 through k; with previous 1
            // and k 4, it passes keys 2, 3 and 4. A ping-pong track running backward keeps a
            // positive speed, so its backward steps pass no keys.
            if (previous == kNoKey) {
                if (speed >= 0.0f) {
                    for (int i = 0; i <= k; ++i) {
                        pass(animation, i);
                    }
                } else {
                    for (int i = last; i >= k; --i) {
                        pass(animation, i);
                    }
                }
            } else if (previous < k) {
                if (speed >= 0.0f) {
                    for (int i = previous + 1; i <= k; ++i) {
                        pass(animation, i);
                    }
                }
            } else if (speed < 0.0f) {
                for (int i = previous - 1; i >= k; --i) {
                    pass(animation, i);
                }
            }
            mCurrentKeyIndex = static_cast<std::uint8_t>(k);
        }
    }
    // A track disabled during this call ends in the stopped state.
    mState = mTrack.enabled != 0 ? ePlaying : eStopped;
}
