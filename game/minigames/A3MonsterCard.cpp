/*
 * Implements the creature card: each update advances the base item, a flip drops pending flash
 * steps from both sequencers before queuing the sound and the flip animation, and UnFlip sets the
 * face frame directly without any sequencer.
 */
#include "game/minigames/A3MonsterCard.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"

#include <string>

namespace game {

char const* const A3MonsterCard::kFlipSound = "SFX_FlipCard";

A3MonsterCard::A3MonsterCard(std::uint32_t id, ka::ContextPool* pool, std::string const& animName,
                             std::string const& highlightName)
    : A3MonsterTileInfo(id, pool, animName, highlightName)
{
}

A3MonsterCard::~A3MonsterCard() {}

void A3MonsterCard::Update(std::uint32_t ms)
{
    UpdateItem(ms);
}

void A3MonsterCard::FlipOver(bool flourish)
{
    std::string const sequence = flourish ? "Flip_Flourish" : "Flip";
    for (kafw::Sequencer* sequencer : {&m_Sequencer, &m_FlashSequencer}) {
        // Done on both sequencers so flash steps are dropped whichever one holds them.
        sequencer->TerminateItemID(kFlashCallId, true);
        sequencer->TerminateItemID(kFlashWaitId, true);
    }
    Highlight(false);
    m_Sequencer.AppendItem(a3::MemoryStep(kFlipSound, true));
    a3::QueuePlay(m_Sequencer, m_pTileAnim, sequence.c_str());
}

void A3MonsterCard::UnFlip()
{
    if (m_pTileAnim != nullptr) {
        // The card's id doubles as its frame in "Idle".
        m_pTileAnim->Hold(ka::HashString("Idle"), static_cast<std::int32_t>(m_iId), false, false);
    }
}

}  // namespace game
