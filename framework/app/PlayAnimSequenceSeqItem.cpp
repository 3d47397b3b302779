#include "framework/app/PlayAnimSequenceSeqItem.h"

#include "engine/graphics2d/TileAnimation.h"

namespace kafw {

void PlayAnimSequenceSeqItem::Initialize()
{
    m_pAnim->Play(m_sequence, m_startFrame);
}

bool PlayAnimSequenceSeqItem::Update(std::uint32_t)
{
    return !m_bDontWait && !m_pAnim->IsAnimEnded();
}

}  // namespace kafw
