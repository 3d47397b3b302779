/*
 * Implements the singleton frame clock. Create builds at most one instance, and its constructor
 * seeds rand() from the calendar time and records the kernel's millisecond count as time zero.
 * Update, called once a frame, moves current to previous before reading the new time, so the delta
 * always spans two consecutive Updates. The static accessors read the singleton's fields and fall
 * back to fixed values while no clock exists.
 */
#include "engine/core/GameHost.h"

#include <cstdlib>
#include <ctime>

namespace ka {

namespace {

const std::uint8_t kDefaultFrameRate = 60;
// Also what GetFrameStep returns without a clock, so code still sees one tick per frame.
const std::uint8_t kDefaultFrameStep = 1;

}  // namespace

GameHost* GameHost::s_pGameHost = nullptr;

void GameHost::Create()
{
    // A second Create keeps the existing clock and its start time.
    if (s_pGameHost == nullptr) {
        s_pGameHost = new GameHost();
    }
}

void GameHost::Destroy()
{
    // Deleting null does nothing, so a repeated Destroy is harmless.
    delete s_pGameHost;
    s_pGameHost = nullptr;
}

GameHost::GameHost()
    : m_uStartTime(0)
    , m_uFrameCount(0)
    , m_uPreviousTime(0)
    , m_uCurrentTime(0)
    , m_uDelta(0)
    , m_uTargetFrameRate(kDefaultFrameRate)
    , m_uFrameStep(kDefaultFrameStep)
{
    GenerateRandomSeed();
    m_uStartTime = GetPlatformMilliseconds();
}

GameHost::~GameHost() = default;

void GameHost::Update()
{
    ++m_uFrameCount;
    m_uPreviousTime = m_uCurrentTime;
    m_uCurrentTime = GetCurrentMilliseconds();
    // On the first Update previous is 0, so the delta is the whole time since creation; for
    // example, times 1000 then 1017 give 17.
    m_uDelta = m_uCurrentTime - m_uPreviousTime;
}

std::uint32_t GameHost::GetFrameTime()
{
    return s_pGameHost != nullptr ? s_pGameHost->m_uCurrentTime : 0u;
}

std::uint32_t GameHost::GetFrameDelta(std::uint32_t withoutClock)
{
    return s_pGameHost != nullptr ? s_pGameHost->m_uDelta : withoutClock;
}

std::uint32_t GameHost::GetFrameStep()
{
    return s_pGameHost != nullptr ? s_pGameHost->m_uFrameStep : kDefaultFrameStep;
}

std::uint32_t GameHost::GetCurrentMilliseconds() const
{
    // Unsigned subtraction stays right across a wrap of the kernel count: start 0xFFFFFFF0 and
    // kernel 0x10 give 0x20, which is 32 ms.
    return GetPlatformMilliseconds() - m_uStartTime;
}

void GameHost::Sleep(std::uint32_t milliseconds) const
{
    PlatformSleep(milliseconds);
}

void GameHost::SetRandomSeed(std::uint32_t seed)
{
    std::srand(seed);
}

std::uint32_t GameHost::GenerateRandomSeed()
{
    std::uint32_t const seed = static_cast<std::uint32_t>(std::time(nullptr));
    SetRandomSeed(seed);
    return seed;
}

std::uint32_t GameHost::GetRandomU32(std::uint32_t range)
{
    if (range == 0u) {
        return 0u;
    }
    // For example, range 6 and rand() 20 give 2.
    return static_cast<std::uint32_t>(std::rand()) % range;
}

}  // namespace ka
