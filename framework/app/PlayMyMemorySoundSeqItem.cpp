/*
 * Implements a step that plays a sound owned by its caller. A null sound or a missing sound
 * manager plays nothing.
 */
#include "framework/app/PlayMyMemorySoundSeqItem.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace kafw {

void PlayMyMemorySoundSeqItem::Initialize()
{
    if (m_pSound != nullptr && ka::SoundManager::sm_pInstance != nullptr) {
        // Passes false whatever m_bDontWait is, unlike the other sound steps, so the caller's own
        // sound plays.
        ka::SoundManager::sm_pInstance->Play(m_pSound, m_category, false);
    }
}

bool PlayMyMemorySoundSeqItem::Update(std::uint32_t)
{
    // A null sound ends the step at once.
    return !m_bDontWait && m_pSound != nullptr && m_pSound->IsPlaying();
}

void PlayMyMemorySoundSeqItem::Terminate()
{
    if (!m_bDontWait && m_pSound != nullptr) {
        m_pSound->Stop();
    }
    SequencerItem::Terminate();
}

}  // namespace kafw
