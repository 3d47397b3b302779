/*
 * Freezes the given tile animation on one frame when the step starts.
 */
#include "framework/app/HoldAnimSequenceSeqItem.h"

#include "engine/graphics2d/TileAnimation.h"

namespace kafw {

void HoldAnimSequenceSeqItem::Initialize()
{
    m_pAnim->Hold(m_uSequence, m_iFrame, false, false);
}

}  // namespace kafw
