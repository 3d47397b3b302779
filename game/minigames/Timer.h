// The memory match's countdown dial: one tile animation stepped once per
// whole elapsed second from full to empty, and a flash of the same data for
// the end of the time. The owner polls m_iRemainingMs; the dial reports
// nothing itself.
#pragma once

#include "framework/app/Sequencer.h"

#include <cstdint>

namespace ka {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace game {

class GameTimer {
public:
    // Both animations join engine (not owned) at the dial's defaults; the
    // owner places them afterwards.
    GameTimer(ka::AnimationEngine* engine, int seconds);
    ~GameTimer();
    GameTimer(GameTimer const&) = delete;
    GameTimer& operator=(GameTimer const&) = delete;

    // While running: the time falls by ms and the dial follows.
    void Update(std::uint32_t ms);
    void UpdateTimerSequencer(std::uint32_t ms);
    // While running: seconds x 1000 off the time, unbounded.
    void AddTimePenalty(int seconds);
    // The stored penalty, when there is one.
    void AddTimePenalty();
    // Shows the flash and plays it once; nothing hides it again.
    void FlashTimer();
    // The dial's frame from the remaining time.
    void UpdateAnimation();

    ka::AnimationEngine* m_pAnimEngine;
    ka::TileAnimData* m_pTimerAnimData;
    ka::TileAnimation* m_pDialAnim;
    ka::TileAnimation* m_pFlashAnim;
    std::int32_t m_iTotalSeconds;
    // Zero or less: the time is up. Keeps falling while updated.
    std::int32_t m_iRemainingMs;
    std::int32_t m_iPenaltySeconds;
    bool m_bRunning;
    kafw::Sequencer m_TimerSequencer;
};

}  // namespace game
