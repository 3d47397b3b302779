/*
 * Implements a sequencer step that plays a tile animation sequence. Initialize starts the sequence
 * and notes whether a waiting step's animation lacks it, and Update keeps the step alive until the
 * animation ends.
 */
#include "framework/app/PlayAnimSequenceSeqItem.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"

#include <cstdio>

namespace kafw {

PlayAnimSequenceSeqItem::PlayAnimSequenceSeqItem(ka::TileAnimation* anim, std::string const& sequence,
                                                 std::int32_t startFrame, bool dontWait, std::uint32_t id)
    : PlayAnimSequenceSeqItem(anim, ka::HashString(sequence.c_str()), startFrame, dontWait, id)
{
    // The delegating constructor stores the hash; the name is kept only for the debug line.
    m_sequenceName = sequence;
}

void PlayAnimSequenceSeqItem::Initialize()
{
    // The sequence is played even when it is missing.
    m_pAnim->Play(m_sequence, m_startFrame);
    // Only waiting steps check, so a step that does not wait never logs.
    m_bMissing = !m_bDontWait && !m_pAnim->HasSequence(m_sequence);
    if (m_bMissing) {
        ka::TileAnimData const* const data = m_pAnim->GetTileAnimData();
        char hash[16];
        // "0x" plus 8 hex digits is 10 characters and the NUL, which fits the 16-byte buffer.
        std::snprintf(hash, sizeof hash, "0x%08X", static_cast<unsigned>(m_sequence));
        std::string const sequence = m_sequenceName.empty() ? hash : "\"" + m_sequenceName + "\"";
        ka::AutomationPrintf("PlayAnimSequenceSeqItem: animation \"%s\" has no sequence %s; not waiting",
                             data != nullptr ? data->GetName().c_str() : "", sequence.c_str());
    }
}

bool PlayAnimSequenceSeqItem::Update(std::uint32_t)
{
    // The step ends when it does not wait, when its sequence was missing, or when the animation
    // has ended.
    return !m_bDontWait && !m_bMissing && !m_pAnim->IsAnimEnded();
}

}  // namespace kafw
