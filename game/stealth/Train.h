// A toy train that laps a level path at 1.8 units per 50 ms, its position
// following the time on the lap (so any frame rate gives the same run), and
// carries a light. It either runs from the level's start or, with the
// idle-start attribute, waits dark with the highlight ring until the player
// starts it ("Activated", a scare of 2); once running it never stops.
// Enemies do not hear it. A train whose path index names no level path, or
// whose lap comes to 0 ms, stays where it was placed and never runs.
#pragma once

#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"
#include "game/stealth/LightSourceBase.h"

namespace ka {
class Path;
}

namespace game {

class TrainIdleState : public InteractableState {
public:
    explicit TrainIdleState(ka::Character& owner);
};

class TrainActivatedState : public InteractableState {
public:
    explicit TrainActivatedState(ka::Character& owner);
};

class Train : public InteractableBase, public LightSourceBase {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    static constexpr std::uint32_t kKeyIdleStart = 0xf1644de1u;
    static constexpr std::uint32_t kKeyStart = 0x106149d3u;  // "start": percent of the lap
    static constexpr std::int32_t kSpeedRaw = 0x1CCCC;       // units per 50 ms

    Train(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Train() override;

    // Nothing while paused; else the base's update, the run (while
    // "Activated") and the depth.
    void Update(std::uint32_t deltaMs) override;
    // Path, start place, heading; then the light off unless it runs from the
    // start; the light to the train; the particle pinned; the base's Init.
    void Init() override;
    // Path index, idle start, "start", orientation; the rest to the light and
    // the character.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // "Activated" from the start, or "Idle" with the active highlight.
    void InitStateMachine() override;
    void SetStateMachineStates() override;
    // The base rule, and only with a path to run.
    bool AllowActivation(ka::RTTIBase* activator) override;
    // The event, "Activated", the ring hidden, the light on; no cool-down.
    void Activate(ka::RTTIBase* activator) override;
    void OnInactiveTimer(std::uint32_t data) override;
    ka::Vector3 GetHighlightPosition() override;
    void Pause() override;
    void Resume() override;

    // The animation turned to the heading (degrees, y down).
    void SetDirection(Fixed heading);
    // The current state is the activated one.
    bool IsRunning() const;
    // One lap in ms at the train's speed; 0 without a path.
    std::uint32_t LapMs() const;

    TrainIdleState m_IdleState;
    TrainActivatedState m_ActivatedState;
    bool m_bTrainPaused;
    bool m_bRunsFromStart;
    ka::Path* m_pPath;            // not owned; null without a runnable path
    std::int32_t m_iPathIndex;    // -1: none
    std::uint32_t m_uElapsedMs;   // time on the current lap
    std::uint32_t m_uStartPercent;
    Fixed m_Speed;
    Fixed m_Heading;              // degrees

private:
    // To the lap position of m_uElapsedMs, facing along the path.
    void PlaceOnLap();
};

}  // namespace game
