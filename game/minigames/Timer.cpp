/*
 * Drives a countdown dial. Remaining milliseconds fall through Update and penalties, and
 * UpdateAnimation turns the elapsed share of the total into a held frame of the Idle sequence. A
 * second animation from the same data holds Flash, hidden until FlashTimer. The constructor builds
 * and registers both animations, and the destructor removes and deletes them. m_TimerSequencer
 * runs only through UpdateTimerSequencer.
 */
#include "game/minigames/Timer.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"

namespace game {

namespace {

typedef ka::TileAnimation::Fixed Fixed;

// Creates and registers an animation anchored at Origin at (160, 120), holding frame 0 of the
// sequence with its current flips. The caller owns it.
ka::TileAnimation* MakeDialAnim(ka::AnimationEngine* engine, ka::TileAnimData* data, std::uint32_t sequence,
                                Fixed depth, bool visible)
{
    ka::TileAnimation* const anim = new ka::TileAnimation(data);
    engine->AddAnimation(anim);
    anim->SetAnchor(ka::HashString("Origin"));
    anim->SetPosition(Fixed(160), Fixed(120), depth);
    anim->SetVisible(visible);
    anim->Hold(sequence, 0, anim->GetHFlip(), anim->GetVFlip());
    return anim;
}

// Removes the animation from the engine before deleting it, then nulls the pointer so a second
// call does nothing.
void Discard(ka::AnimationEngine* engine, ka::TileAnimation*& anim)
{
    if (anim != nullptr) {
        engine->RemoveAnimation(anim);
        delete anim;
        anim = nullptr;
    }
}

}  // namespace

GameTimer::GameTimer(ka::AnimationEngine* engine, int seconds)
    : m_pAnimEngine(engine),
      m_pTimerAnimData(nullptr),
      m_pDialAnim(nullptr),
      m_pFlashAnim(nullptr),
      m_iTotalSeconds(0),
      m_iRemainingMs(0),
      m_iPenaltySeconds(0),
      m_bRunning(true)
{
    m_pTimerAnimData = new ka::TileAnimData("A2_Timer", false, false);
    m_pDialAnim = MakeDialAnim(engine, m_pTimerAnimData, ka::HashString("Idle"), Fixed(1), true);
    m_pFlashAnim = MakeDialAnim(engine, m_pTimerAnimData, ka::HashString("Flash"), Fixed(0), false);
    // Example: 60 seconds gives 60000 ms.
    m_iRemainingMs = seconds * 1000;
    m_bRunning = true;
    m_iTotalSeconds = seconds;
}

GameTimer::~GameTimer()
{
    // The data goes first; the animations only keep a pointer to it.
    delete m_pTimerAnimData;
    m_pTimerAnimData = nullptr;
    Discard(m_pAnimEngine, m_pDialAnim);
    Discard(m_pAnimEngine, m_pFlashAnim);
}

void GameTimer::Update(std::uint32_t ms)
{
    if (!m_bRunning) {
        return;
    }
    m_iRemainingMs -= static_cast<std::int32_t>(ms);
    UpdateAnimation();
}

// Runs even when the timer is stopped, unlike Update.
void GameTimer::UpdateTimerSequencer(std::uint32_t ms)
{
    m_TimerSequencer.Update(ms);
}

void GameTimer::AddTimePenalty(int seconds)
{
    if (!m_bRunning) {
        return;
    }
    m_iRemainingMs -= seconds * 1000;
    UpdateAnimation();
}

void GameTimer::AddTimePenalty()
{
    // A zero or negative stored penalty is skipped.
    if (m_bRunning && m_iPenaltySeconds > 0) {
        AddTimePenalty(m_iPenaltySeconds);
    }
}

void GameTimer::FlashTimer()
{
    m_pFlashAnim->SetVisible(true);
    m_pFlashAnim->Play(ka::HashString("Flash"), 0);
}

void GameTimer::UpdateAnimation()
{
    std::int32_t const frames = m_pDialAnim->GetTotalFrames();
    std::uint32_t const idle = ka::HashString("Idle");
    // frame = (frames − 1) × elapsed whole seconds / total, in 16.16 fixed point with the share
    // capped at 1. Example: total 60, 45000 ms left, 21 frames gives elapsed 15, share 16384 and
    // last 1310720. Their product is 21474836480, which shifted right by 32 gives frame 5.
    if (m_iRemainingMs > 0) {
        std::uint32_t const total = static_cast<std::uint32_t>(m_iTotalSeconds);
        std::uint32_t const elapsed =
            (total * 1000u - static_cast<std::uint32_t>(m_iRemainingMs)) / 1000u;
        std::int64_t share = total != 0u ? (static_cast<std::int64_t>(elapsed) * 65536) / total : 65536;
        if (share > 65536) {
            share = 65536;
        }
        std::int64_t const last = static_cast<std::int64_t>(frames - 1) * 65536;
        std::int32_t const frame = static_cast<std::int32_t>((last * share) >> 32);
        // This Hold clears both flips, unlike the constructor's Hold.
        m_pDialAnim->Hold(idle, frame, false, false);
        return;
    }
    // When time is up, a dial already on TimeUP is left there; any other dial is held on the last
    // Idle frame.
    if (m_pDialAnim->m_uCurrentSequenceHash == ka::HashString("TimeUP")) {
        return;
    }
    m_pDialAnim->Hold(idle, frames - 1, false, false);
}

}  // namespace game
