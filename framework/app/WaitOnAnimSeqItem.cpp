/*
 * Runs the step until the watched animation reports its end.
 */
#include "framework/app/WaitOnAnimSeqItem.h"

#include "engine/graphics2d/TileAnimation.h"

namespace kafw {

bool WaitOnAnimSeqItem::Update(std::uint32_t)
{
    return !m_pAnim->IsAnimEnded();
}

}  // namespace kafw
