/*
 * Builds animation sequence names for a creature part's current variant and queues the matching
 * sequence on the part's own sequencer when it is highlighted or unhighlighted; Highlight takes
 * the scene's picture flag and WearsPhoto to choose the photo form, builds the name with
 * SequenceName, hashes it and checks the animation has it before queueing anything.
 */
#include "game/creaturemaker/PartButton.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "game/creaturemaker/A4Scene.h"

namespace game {

partButton::partButton(A4Scene* scene)
    : m_pButton(nullptr),
      m_uId(0),
      m_pAnim(nullptr),
      m_uCurrentVariant(0),
      m_uNumBaseVariants(0),
      m_bFlashing(false),
      m_bRepeatFlash(false),
      m_pScene(scene)
{
}

partButton::~partButton() {}

std::uint32_t partButton::CurrentVariant() const
{
    // An index past the end of m_variants, an empty list included, gives 0 instead of reading out
    // of range.
    return m_uCurrentVariant < m_variants.size() ? m_variants[m_uCurrentVariant] : 0u;
}

std::string partButton::SequenceName(bool photo, bool highlighted) const
{
    // For example "Eye" with variant 3, photo and highlighted gives "Eye3_Photo_HL".
    std::string name = m_strName + std::to_string(CurrentVariant());
    if (photo) {
        name += "_Photo";
    }
    if (highlighted) {
        name += "_HL";
    }
    return name;
}

void partButton::Highlight(bool on)
{
    if (m_pAnim == nullptr) {
        return;
    }
    // A null scene counts as no picture taken.
    bool const photo = m_pScene != nullptr && m_pScene->m_bTookPicture && WearsPhoto();
    if (photo) {
        ka::AutomationPrintf("Has photo. Appending.");
    }
    std::string const name = SequenceName(photo, on);
    std::uint32_t const hash = ka::HashString(name.c_str());
    if (!m_pAnim->HasSequence(hash)) {
        ka::AutomationPrintf("Failed to find sequence: %s", name.c_str());
        return;
    }
    if (on) {
        m_sequencer.TerminateItemID(0, true);
    }
    // Turning the highlight off cuts nothing, so the normal sequence plays after whatever is still
    // queued.
    m_sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(m_pAnim, hash, 0, false, 0));
}

}  // namespace game
