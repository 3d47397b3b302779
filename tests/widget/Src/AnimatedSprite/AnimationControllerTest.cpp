// Playback: key choice by time, the play modes at their turning points, and
// the events raised as keys are passed.
#include "widget/Src/AnimatedSprite/AnimationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A copy of the callback code and of the track fields at the moment of the call, compared field by
// field so whole event lists can be checked with one EXPECT_EQ.
struct Event {
    int code;
    std::uint32_t enabled;
    std::uint8_t flag;
    std::uint32_t value;
    bool operator==(Event const& o) const
    {
        return code == o.code && enabled == o.enabled && flag == o.flag && value == o.value;
    }
};

// Googletest prints Events in failure messages with this; flag is widened to int so a uint8_t
// prints as a number rather than a character.
void PrintTo(Event const& e, std::ostream* out)
{
    *out << "{code " << e.code << ", enabled " << e.enabled << ", flag " << int(e.flag) << ", value " << e.value
         << "}";
}

class Recorder : public AnimationPlaybackEventHandler {
public:
    void OnPlaybackEvent(int code, AnimationTrack const* track) override
    {
        // The track is read during the callback, so each event shows the track as the controller
        // held it then, not as it ends up.
        events.push_back(Event{code, track->enabled, track->eventFlag, track->eventValue});
    }
    std::vector<Event> events;
};

// Event values of the keys passed (code 4 events).
std::vector<std::uint32_t> Passed(std::vector<Event> const& events)
{
    std::vector<std::uint32_t> values;
    for (Event const& e : events) {
        if (e.code == AnimationPlaybackEventHandler::eKeyEvent) {
            values.push_back(e.value);
        }
    }
    return values;
}

class AnimationControllerTest : public ::testing::Test {
protected:
    // Animation 0 of playMode with keys at the times given; key i has event value 10 * (i + 1).
    void Build(std::uint32_t playMode, std::vector<float> const& times, float length = 1.0f)
    {
        // Each key's spriteIndex is its own index, so getCurrentKey().spriteIndex names the chosen
        // key; the controller is built again so it works on the rebuilt set, and the handler has
        // to be set on the new one.
        m_set.Clear();
        m_set.animations.resize(1);
        m_set.animationCount = 1;
        AnimationData& animation = m_set.animations[0];
        animation.playMode = playMode;
        animation.length = length;
        animation.keyCount = static_cast<std::uint32_t>(times.size());
        animation.keys.resize(times.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            animation.keys[i].time = times[i];
            animation.keys[i].spriteIndex = static_cast<std::uint16_t>(i);
            animation.keys[i].eventValue = static_cast<std::uint32_t>(10 * (i + 1));
        }
        m_controller.reset(AnimationController::CreateAnimationController(&m_set));
        m_controller->setEventHandler(&m_recorder);
    }

    // Starts animation 0 at time with speed, events forgotten.
    void Start(float time, float speed = 1.0f)
    {
        AnimationTrack track;
        track.enabled = 1;
        track.animationIndex = 0;
        track.playMode = static_cast<std::uint8_t>(m_set.animations[0].playMode);
        track.time = time;
        track.speed = speed;
        // Enabling the track raises an event of its own, which is why the recorder is cleared
        // after this call and not before.
        m_controller->SetTrackDesc(&track);
        m_recorder.events.clear();
    }

    AnimationTrack Track() const
    {
        AnimationTrack track;
        m_controller->GetTrackDesc(&track);
        return track;
    }

    // Declared before m_controller, so the set is destroyed after the controller that was given
    // its address.
    AnimationSet m_set;
    std::unique_ptr<AnimationController> m_controller;
    Recorder m_recorder;
};

// Keys at 0, 0.5 and 1.0: the chosen key is the last one strictly before the time, so 0.5 gives
// key 0, and 1.0 gives key 1 because the last key is never chosen; mode 3 leaves the time as set.
TEST_F(AnimationControllerTest, KeyForTimeNeverTheLast)
{
    Build(3, {0.0f, 0.5f, 1.0f});  // mode 3 holds the time
    struct Case {
        float time;
        int key;
    } const cases[] = {{0.25f, 0}, {0.5f, 0}, {0.75f, 1}, {1.0f, 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.time);
        Start(c.time);
        m_controller->AdvanceTime(0.1f, false);
        EXPECT_FLOAT_EQ(c.time, Track().time);
        EXPECT_EQ(c.key, m_controller->getCurrentKeyIndex());
        EXPECT_EQ(c.key, m_controller->getCurrentKey().spriteIndex);
        EXPECT_EQ(1, m_controller->getChanged());
    }
}

// One key is chosen at any time, even 0.9 past a key at 0.3; with no keys nothing is chosen, yet
// the time still moves, 0.2 + 0.1 = 0.3.
TEST_F(AnimationControllerTest, OneKeyAlwaysAndNoKeysNever)
{
    Build(1, {0.3f});
    Start(0.9f);
    m_controller->AdvanceTime(0.05f, false);
    EXPECT_EQ(0, m_controller->getCurrentKeyIndex());
    Build(1, {});
    Start(0.2f);
    m_controller->AdvanceTime(0.1f, false);
    EXPECT_EQ(0, m_controller->getChanged());
    EXPECT_EQ(AnimationController::kNoKey, m_controller->getCurrentKeyIndex());
    EXPECT_EQ(KeyFrame::kNone, m_controller->getCurrentKey().spriteIndex);
    EXPECT_FLOAT_EQ(0.3f, Track().time);
}

// Play-once traced: 0.9 + 0.3 = 1.2 is clamped to the length 1.0, the track is disabled and one
// code-2 event is raised already seeing enabled 0; further advances neither move the time nor
// raise another.
TEST_F(AnimationControllerTest, PlayOnceEndsAtTheLengthWithOneCodeTwo)
{
    Build(0, {0.0f, 0.5f, 1.0f});
    Start(0.0f);
    m_controller->AdvanceTime(0.9f, false);
    m_recorder.events.clear();
    m_controller->AdvanceTime(0.3f, false);
    EXPECT_FLOAT_EQ(1.0f, Track().time);
    EXPECT_EQ(0u, Track().enabled);
    EXPECT_EQ(static_cast<std::uint32_t>(AnimationController::eStopped), m_controller->getState());
    ASSERT_EQ(1u, m_recorder.events.size());
    EXPECT_EQ(2, m_recorder.events[0].code);
    EXPECT_EQ(0u, m_recorder.events[0].enabled);
    m_controller->AdvanceTime(0.3f, false);
    m_controller->AdvanceTime(0.3f, false);
    EXPECT_FLOAT_EQ(1.0f, Track().time);
    EXPECT_EQ(1u, m_recorder.events.size());
    // Backwards, the start ends it.
    Start(0.1f, -1.0f);
    m_controller->AdvanceTime(0.3f, false);
    EXPECT_FLOAT_EQ(0.0f, Track().time);
    EXPECT_EQ(0u, Track().enabled);
    ASSERT_FALSE(m_recorder.events.empty());
    EXPECT_EQ(2, m_recorder.events[0].code);
}

// Loop traced: 0.9 is past key 2, and 0.9 + 0.3 = 1.2 wraps by the length to 0.2, which is past
// key 1; the keys raised are those from the start up to 0.2, values 10 and 20, while the key at
// 0.95 raises nothing.
TEST_F(AnimationControllerTest, LoopWrapsOnceAndRaisesTheKeysFromTheStart)
{
    Build(1, {0.0f, 0.1f, 0.5f, 0.95f});
    Start(0.0f);
    m_controller->AdvanceTime(0.9f, false);
    EXPECT_EQ(2, m_controller->getCurrentKeyIndex());
    m_recorder.events.clear();
    m_controller->AdvanceTime(0.3f, false);
    EXPECT_NEAR(0.2f, Track().time, 1e-6);
    EXPECT_EQ(1, m_controller->getCurrentKeyIndex());
    EXPECT_EQ((std::vector<std::uint32_t>{10, 20}), Passed(m_recorder.events));
    EXPECT_EQ(1u, Track().enabled);
    // A step longer than a loop wraps once only.
    m_controller->AdvanceTime(2.5f, false);
    EXPECT_NEAR(1.7f, Track().time, 1e-6);
}

// Backwards the wrap adds the length and the keys from the top down to the new time are raised:
// 0.25 - 0.5 + 1.0 = 0.75 passes 0.9 and 0.7, values 40 then 30, and lands on key 2.
TEST_F(AnimationControllerTest, BackwardLoopWrapsAndRaisesFromTheLastKeyDown)
{
    Build(1, {0.0f, 0.5f, 0.7f, 0.9f});
    Start(0.3f, -1.0f);
    m_controller->AdvanceTime(0.05f, false);  // key 0 first
    m_recorder.events.clear();
    m_controller->AdvanceTime(0.5f, false);  // 0.25 - 0.5 wraps to 0.75
    EXPECT_NEAR(0.75f, Track().time, 1e-6);
    EXPECT_EQ(2, m_controller->getCurrentKeyIndex());
    EXPECT_EQ((std::vector<std::uint32_t>{40, 30}), Passed(m_recorder.events));
    m_recorder.events.clear();
    m_controller->AdvanceTime(0.2f, false);  // 0.55: key 1, passed going down
    EXPECT_EQ((std::vector<std::uint32_t>{20}), Passed(m_recorder.events));
}

// Ping-pong traced: 0.9 + 0.3 is clamped to 1.0 and sets reverse, the time then falls by each step
// (0.6, then 0.2) without raising keys, and 0.2 - 0.4 is clamped to 0, which clears reverse and
// leaves the track playing.
TEST_F(AnimationControllerTest, PingPongTurnsAtTheLengthAndAtZero)
{
    Build(2, {0.0f, 0.5f, 1.0f});
    Start(0.9f);
    m_controller->AdvanceTime(0.3f, false);
    EXPECT_FLOAT_EQ(1.0f, Track().time);
    EXPECT_EQ(1, Track().reverse);
    m_controller->AdvanceTime(0.4f, false);
    EXPECT_NEAR(0.6f, Track().time, 1e-6);
    m_recorder.events.clear();
    m_controller->AdvanceTime(0.4f, false);  // falling with a positive speed: no events
    EXPECT_NEAR(0.2f, Track().time, 1e-6);
    EXPECT_TRUE(Passed(m_recorder.events).empty());
    m_controller->AdvanceTime(0.4f, false);
    EXPECT_FLOAT_EQ(0.0f, Track().time);
    EXPECT_EQ(0, Track().reverse);
    EXPECT_EQ(1u, Track().enabled);
}

// Keys with event value 0 or kNoEventValue raise nothing, and so does the flagged key 3, so only
// key 2 raises events, code 3 before code 4, both seeing its flag 1 and value 7 on the track.
TEST_F(AnimationControllerTest, KeyFlagsAndEventValues)
{
    Build(1, {0.0f, 0.2f, 0.4f, 0.6f});
    m_set.animations[0].keys[0].eventValue = 0;
    m_set.animations[0].keys[1].eventValue = kNoEventValue;
    m_set.animations[0].keys[2].flag = 1;
    m_set.animations[0].keys[2].eventValue = 7;
    m_set.animations[0].keys[3].flag = 3;
    m_set.animations[0].keys[3].eventValue = 0;
    // Rebuilt and rebound after the key edits, which are made on the set directly.
    m_controller.reset(AnimationController::CreateAnimationController(&m_set));
    m_controller->setEventHandler(&m_recorder);
    Start(0.0f);
    m_controller->AdvanceTime(0.7f, false);  // passes keys 0, 1, 2
    EXPECT_EQ((std::vector<Event>{{3, 1, 1, 7}, {4, 1, 1, 7}}), m_recorder.events);
    EXPECT_EQ(2, m_controller->getCurrentKeyIndex());
    EXPECT_EQ(1, m_controller->getCurrentKey().flag);  // copied with its flag when passed
    m_recorder.events.clear();
    m_controller->AdvanceTime(0.2f, false);  // key 2 stays chosen: nothing new
    EXPECT_TRUE(m_recorder.events.empty());
    // Staying on the same key reports no new key.
    EXPECT_EQ(0, m_controller->getNewKey());
    EXPECT_EQ(0, Track().eventFlag);  // cleared by every advance that finds a key
}

// Changing only the speed raises nothing; enabling raises code 1 and disabling code 2, each seeing
// the previous enabled value, 0 then 1, and an advance on the disabled track leaves the state
// stopped.
TEST_F(AnimationControllerTest, TrackChangesReportEnabledOnly)
{
    Build(1, {0.0f});
    AnimationTrack track = Track();
    track.speed = 2.0f;
    m_controller->SetTrackDesc(&track);
    EXPECT_TRUE(m_recorder.events.empty());
    track.enabled = 1;
    m_controller->SetTrackDesc(&track);
    track.enabled = 0;
    m_controller->SetTrackDesc(&track);
    // Each with the track as it was before the change.
    EXPECT_EQ((std::vector<Event>{{1, 0, 0, 0}, {2, 1, 0, 0}}), m_recorder.events);
    m_controller->AdvanceTime(0.1f, false);
    EXPECT_EQ(static_cast<std::uint32_t>(AnimationController::eStopped), m_controller->getState());
}

TEST_F(AnimationControllerTest, PausedAdvancesByZeroAndStopSendsNothing)
{
    Build(1, {0.0f, 0.5f, 1.0f});
    Start(0.2f);
    // Traced: the paused advance leaves the time at 0.2 and sets the state back to playing, so the
    // next advance moves it to 0.2 + 0.4 = 0.6.
    m_controller->setState(AnimationController::ePaused);
    m_controller->AdvanceTime(0.4f, false);
    EXPECT_FLOAT_EQ(0.2f, Track().time);
    EXPECT_EQ(static_cast<std::uint32_t>(AnimationController::ePlaying), m_controller->getState());
    m_controller->AdvanceTime(0.4f, false);
    EXPECT_NEAR(0.6f, Track().time, 1e-6);
    m_recorder.events.clear();
    // Stop disables the track, zeroes the time and clears the chosen key without raising any
    // event.
    m_controller->Stop();
    EXPECT_TRUE(m_recorder.events.empty());
    EXPECT_EQ(0u, Track().enabled);
    EXPECT_FLOAT_EQ(0.0f, Track().time);
    EXPECT_EQ(AnimationController::kNoKey, m_controller->getCurrentKeyIndex());
}

TEST_F(AnimationControllerTest, KeyFrameLookupRefusesIndicesOutOfRange)
{
    Build(1, {0.0f, 0.5f});
    // With one animation of two keys, key index 2, animation 1 and both very large indices are out
    // of range, and a controller never given a set returns null too.
    EXPECT_EQ(&m_set.animations[0].keys[1], m_controller->GetKeyFrame(0, 1));
    EXPECT_EQ(nullptr, m_controller->GetKeyFrame(0, 2));
    EXPECT_EQ(nullptr, m_controller->GetKeyFrame(1, 0));
    EXPECT_EQ(nullptr, m_controller->GetKeyFrame(0x80000000u, 0));
    EXPECT_EQ(nullptr, m_controller->GetKeyFrame(0, 0xFFFFFFFFu));
    AnimationController unbound;
    EXPECT_EQ(nullptr, unbound.GetKeyFrame(0, 0));
}

}  // namespace
