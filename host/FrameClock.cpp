#include "host/FrameClock.h"

#include "platform/control/PlatformControl.h"

namespace host {

FrameClock::FrameClock(std::uint32_t frameMs) : m_uFrameMs(frameMs), m_uFrameStart(0) {}

void FrameClock::Start()
{
    if (!IsManual()) {
        return;
    }
    PlatformControl::UseManualClock(true);
    PlatformControl::SetClock(0);
}

void FrameClock::BeginFrame()
{
    if (IsManual()) {
        m_uFrameStart = PlatformControl::GetClock();
    }
}

void FrameClock::EndFrame()
{
    if (!IsManual()) {
        return;
    }
    // Signed, so that a clock that wrapped past 2^32 ms still counts as ahead.
    std::int32_t const left =
        static_cast<std::int32_t>(m_uFrameStart + m_uFrameMs - PlatformControl::GetClock());
    if (left > 0) {
        PlatformControl::AdvanceClock(static_cast<std::uint32_t>(left));
    }
}

}  // namespace host
