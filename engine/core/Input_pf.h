// Platform half of the input service: the button service, the touch queue the
// platform fills on its thread, and the touch samples on their way to screen 0.
#pragma once

#include "engine/core/TouchStateData.h"
#include "platform/ButtonMPI.h"
#include "platform/TouchEventQueue.h"

#include <cstdint>
#include <deque>

namespace ka {

class Input_pf {
public:
    // Nothing to do: the title runs no frames until Resume.
    void Suspend();
    // After another application ran on top: a touch that was down is released
    // on screen 0, and every sample that arrived meanwhile is dropped.
    void Resume();

protected:
    // Registers the touch queue with the platform's event service.
    Input_pf();
    // Unregisters the touch queue.
    ~Input_pf();
    Input_pf(Input_pf const&) = delete;
    Input_pf& operator=(Input_pf const&) = delete;

    // The mask of the platform buttons down now.
    std::uint32_t ReadButtons() const;
    // Hands the queued touch samples to screen 0, at most one pen change a frame.
    void ProcessTouchQueue();

private:
    // The touch record from one sample; a release gets its tap count here.
    void FillTouchRecord(Zendrak::Ostral::tTouchData const& sample, bool handedOverBefore);
    void HandTouchRecordToScreen();

    Zendrak::Ostral::CTouchEventQueue m_TouchEventQueue;
    Zendrak::Ostral::CButtonMPI m_ButtonService;
    TouchStateData m_TouchRecord;       // the last sample's values, kept between frames
    std::uint32_t m_uLastReleaseTime;   // frame clock ms of the last release's last hand-over
    bool m_bReleaseSeen;                // m_uLastReleaseTime holds a release
    // The head sample changed the pen and was handed over already; it goes
    // over again at the start of the next frame.
    bool m_bChangeWaiting;
    std::deque<Zendrak::Ostral::tTouchData> m_TouchQueue;  // oldest first
};

}  // namespace ka
