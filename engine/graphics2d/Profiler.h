// A named record of frame timing: the window manager keeps one it never reads,
// and the title keeps one for its frame statistics, whose fields it updates
// itself. It has no operations of its own.
#pragma once

#include <cstdint>
#include <string>

namespace ka {

class Profiler {
public:
    // Every number 0.
    explicit Profiler(std::string name);
    virtual ~Profiler();

    std::string const& GetName() const { return m_strName; }

    // Milliseconds of the frame clock unless said otherwise; the owner writes them.
    std::uint32_t m_uLastSampleTime;
    std::uint32_t m_uCurrentSampleTime;
    std::uint32_t m_uFramesPerSecond;
    std::uint32_t m_uLastFrameTime;
    std::uint32_t m_uAccumulatedTime;
    std::uint32_t m_uAverageFrameTime;
    std::uint32_t m_uFrameCount;  // frames

private:
    std::string m_strName;
};

}  // namespace ka
