#include "engine/core/Input_pf.h"

#include "engine/core/GameHost.h"
#include "engine/core/InputScreen.h"
#include "platform/EventMPI.h"

namespace ka {

namespace {

using Zendrak::Ostral::tTouchData;
// A release this soon after the previous one makes a double tap.
std::uint32_t const kDoubleTapMilliseconds = 499;

// numerator / half as a 16.16 quotient; 0 on a screen without size.
Fixed Normalise(Fixed numerator, int half)
{
    return half == 0 ? Fixed() : numerator / Fixed(half);
}

}  // namespace

Input_pf::Input_pf()
    : m_TouchRecord(), m_uLastReleaseTime(0), m_bReleaseSeen(false), m_bChangeWaiting(false)
{
    Zendrak::Ostral::CEventMPI().RegisterEventListener(&m_TouchEventQueue, 0);
}

Input_pf::~Input_pf()
{
    Zendrak::Ostral::CEventMPI().UnregisterEventListener(&m_TouchEventQueue);
}

void Input_pf::Suspend() {}

void Input_pf::Resume()
{
    m_TouchRecord.m_bDown = false;
    HandTouchRecordToScreen();
    m_TouchQueue.clear();
    m_bChangeWaiting = false;
    m_TouchEventQueue.GetQueue().clear();
}

std::uint32_t Input_pf::ReadButtons() const
{
    return m_ButtonService.GetButtonState2().buttonState;
}

void Input_pf::ProcessTouchQueue()
{
    // While the pen stays down, an older pen-down sample at the head gives way
    // to the newer one, so the queue keeps the latest position.
    for (tTouchData const& sample : m_TouchEventQueue.GetQueue()) {
        if (sample.pen != 0 && !m_TouchQueue.empty() && m_TouchQueue.front().pen != 0) {
            m_TouchQueue.pop_front();
            m_bChangeWaiting = false;
        }
        m_TouchQueue.push_back(sample);
    }

    bool const wasDown = m_TouchRecord.m_bDown;
    while (!m_TouchQueue.empty()) {
        tTouchData const sample = m_TouchQueue.front();
        FillTouchRecord(sample, m_bChangeWaiting);
        m_bChangeWaiting = false;
        HandTouchRecordToScreen();
        if (m_TouchRecord.m_bDown != wasDown) {
            // One pen change a frame: the sample stays for the next frame.
            m_bChangeWaiting = true;
            break;
        }
        m_TouchQueue.pop_front();
    }
}

void Input_pf::FillTouchRecord(tTouchData const& sample, bool handedOverBefore)
{
    InputScreen const* screen = InputScreen::GetScreen0();
    int const halfWidth = screen != nullptr ? screen->GetDeviceWidth() / 2 : 0;
    int const halfHeight = screen != nullptr ? screen->GetDeviceHeight() / 2 : 0;
    Fixed const half = Fixed::FromRaw(0x8000);
    std::uint16_t const previousTapCount = m_TouchRecord.m_uTapCount;

    m_TouchRecord.m_uRawX = sample.x;
    m_TouchRecord.m_uRawY = sample.y;
    // y grows downwards on the device and upwards in normalised units. The
    // quotient rounds toward minus infinity, so each side is divided as it stands.
    m_TouchRecord.m_x = Normalise((Fixed(sample.x) + half) - Fixed(halfWidth), halfWidth);
    m_TouchRecord.m_y = Normalise((Fixed(halfHeight) - Fixed(sample.y)) - half, halfHeight);
    m_TouchRecord.m_bDown = sample.pen != 0;
    m_TouchRecord.m_uPlatformWord1 = sample.timeSeconds;
    m_TouchRecord.m_uPlatformWord2 = sample.timeMicroseconds;
    m_TouchRecord.m_uTapCount = 1;
    m_TouchRecord.m_pressure = Fixed(sample.pen) / Fixed(100);
    m_TouchRecord.m_uTouchId = 0;

    if (sample.pen != 0) {
        return;
    }
    std::uint32_t const now = GameHost::GetFrameTime();
    if (handedOverBefore) {
        // The same release again keeps its count; the next tap's window starts here.
        m_TouchRecord.m_uTapCount = previousTapCount;
    } else if (m_bReleaseSeen && now - m_uLastReleaseTime <= kDoubleTapMilliseconds) {
        m_TouchRecord.m_uTapCount = 2;
    }
    m_uLastReleaseTime = now;
    m_bReleaseSeen = true;
}

void Input_pf::HandTouchRecordToScreen()
{
    InputScreen* const screen = InputScreen::GetScreen0();
    if (screen != nullptr) {
        screen->UpdateTouchState(m_TouchRecord);
    }
}

}  // namespace ka
