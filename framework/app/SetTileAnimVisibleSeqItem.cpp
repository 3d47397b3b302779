/*
 * Shows or hides the animation once, when the step starts.
 */
#include "framework/app/SetTileAnimVisibleSeqItem.h"

#include "engine/graphics2d/TileAnimation.h"

namespace kafw {

void SetTileAnimVisibleSeqItem::Initialize()
{
    m_pAnim->SetVisible(m_bVisible);
}

}  // namespace kafw
