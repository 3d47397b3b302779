// Plays one animation of an AnimationSet: advances the time by the play mode
// (once, loop, ping-pong), chooses the current key and reports starts, ends
// and key events to an optional handler, synchronously.
#pragma once

#include "widget/Src/AnimatedSprite/AnimationSet.h"

#include <cstdint>

// The playback state, copied in and out whole.
struct AnimationTrack {
    AnimationTrack();

    std::uint32_t enabled;  // 0 or 1
    float speed;  // time factor; negative plays backwards
    float time;  // seconds from the animation's start
    float duration;  // the animation's length when it was started
    std::uint8_t animationIndex;  // 0xFF = none
    std::uint8_t playMode;  // 0 once, 1 loop, 2 ping-pong, other values hold the time
    std::uint8_t reverse;  // ping-pong: 0 forward, 1 backward
    std::uint8_t eventFlag;  // of the last event key
    std::uint32_t eventValue;
};

class AnimationPlaybackEventHandler {
public:
    enum {
        eEnabled = 1,
        eDisabled = 2,  // also a play-once animation that ran out
        eKeyFlag = 3,
        eKeyEvent = 4,
    };
    virtual ~AnimationPlaybackEventHandler() {}
    // Must not delete the controller that calls it.
    virtual void OnPlaybackEvent(int code, AnimationTrack const* track) = 0;
};

class AnimationController {
public:
    static constexpr std::uint8_t kNoKey = 0xFF;
    enum { eStopped = 0, ePlaying = 1, ePaused = 2 };

    // The caller owns the controller; the set is not owned.
    static AnimationController* CreateAnimationController(AnimationSet* set);
    AnimationController();

    bool GetTrackDesc(AnimationTrack* out) const;
    // Reports a change of enabled (code 1 and state playing, or code 2) with
    // the track as it was, then takes the new track whole.
    bool SetTrackDesc(AnimationTrack const* in);
    void ResetTime();
    // Disables the track without an event; no current key; stopped.
    void Stop();
    // The bool has no effect.
    void AdvanceTime(float seconds, bool);
    // Null unless both indices (as signed numbers) are in the set.
    KeyFrame* GetKeyFrame(unsigned animation, unsigned key) const;

    void setEventHandler(AnimationPlaybackEventHandler* handler) { mHandler = handler; }
    AnimationSet* getAnimationSet() const { return mSet; }
    KeyFrame const& getCurrentKey() const { return mCurrentKey; }
    std::uint8_t getChanged() const { return mChanged; }
    std::uint8_t getNewKey() const { return mNewKey; }
    std::uint8_t getCurrentKeyIndex() const { return mCurrentKeyIndex; }
    AnimationSet* getKeySet() const { return mKeySet; }
    std::uint32_t getState() const { return mState; }
    // Paused makes the next advance a zero step.
    void setState(std::uint32_t state) { mState = state; }

private:
    void send(int code);
    // Raises the flag and event of key index as playback passes it.
    void pass(AnimationData& animation, int index);

    AnimationPlaybackEventHandler* mHandler;
    AnimationSet* mSet;
    AnimationTrack mTrack;
    KeyFrame mCurrentKey;
    std::uint8_t mChanged;
    std::uint8_t mNewKey;
    std::uint8_t mCurrentKeyIndex;
    AnimationSet* mKeySet;
    std::uint32_t mState;
};
