/*
 * Builds the timing record with every counter at zero and stores its name; the destructor has
 * nothing of its own to release.
 */
#include "engine/graphics2d/Profiler.h"

#include <utility>

namespace ka {

Profiler::Profiler(std::string name)
    : m_uLastSampleTime(0),
      m_uCurrentSampleTime(0),
      m_uFramesPerSecond(0),
      m_uLastFrameTime(0),
      m_uAccumulatedTime(0),
      m_uAverageFrameTime(0),
      m_uFrameCount(0),
      m_strName(std::move(name))
{
}

Profiler::~Profiler() = default;

}  // namespace ka
