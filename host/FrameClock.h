// The host's frame pacing on the deterministic clock (--frame-ms N): the
// stand-in's clock is manual, starts at 0 and gives every frame exactly N ms,
// so that a run repeats frame for frame. Without N the clock stays real and
// the application paces itself.
#pragma once

#include <cstdint>

namespace host {

class FrameClock {
public:
    // frameMs 0: the real clock, and the frame calls do nothing.
    explicit FrameClock(std::uint32_t frameMs);

    // Before the first frame: the manual clock at 0.
    void Start();
    // Notes the clock at the start of a frame, before its input and Update.
    void BeginFrame();
    // After Update: moves the clock on to the frame's start + N, unless the
    // application's own sleeping already took it there or past it.
    void EndFrame();

    bool IsManual() const { return m_uFrameMs != 0; }

private:
    std::uint32_t m_uFrameMs;
    std::uint32_t m_uFrameStart;  // clock ms at BeginFrame
};

}  // namespace host
