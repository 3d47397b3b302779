/*
 * Advances a frame counter, taking elapsed time either from the delta passed to Update or from the
 * host's millisecond clock.
 */
#include "engine/core/StopWatch.h"

#include "engine/core/GameHost.h"

namespace ka {

StopWatch::StopWatch()
    : m_uElapsedMs(0), m_uFrameCount(0), m_uLastHostMs(0), m_bUseHostClock(false), m_bPaused(false), m_bRunning(true)
{
}

void StopWatch::Start()
{
    m_bRunning = true;
    if (!m_bUseHostClock) {
        m_uElapsedMs = 0;
    } else if (GameHost::s_pGameHost != nullptr) {
        // With no host, the previous host time stays and the next counted step runs from it.
        m_uLastHostMs = GameHost::s_pGameHost->GetCurrentMilliseconds();
    }
}

void StopWatch::Update(std::uint32_t milliseconds)
{
    if (!m_bRunning || m_bPaused) {
        return;
    }
    ++m_uFrameCount;
    // Without a clock to read, the frame's delta is the best measure there is.
    if (m_bUseHostClock && GameHost::s_pGameHost != nullptr) {
        std::uint32_t const now = GameHost::s_pGameHost->GetCurrentMilliseconds();
        // Unsigned subtraction keeps the step right across a wrap of the host clock: last
        // 4294967290 and now 6 give 12.
        m_uElapsedMs += now - m_uLastHostMs;
        m_uLastHostMs = now;
    } else {
        m_uElapsedMs += milliseconds;
    }
}

}  // namespace ka
