/*
 * Adds each frame delta; the step runs until the sum reaches the duration.
 */
#include "framework/app/WaitSeqItem.h"

namespace kafw {

bool WaitSeqItem::Update(std::uint32_t ms)
{
    m_elapsed += ms;
    return m_elapsed < m_duration;
}

}  // namespace kafw
