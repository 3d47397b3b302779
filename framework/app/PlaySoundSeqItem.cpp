/*
 * Implements a step that plays a named sound. Initialize looks the name up in the sound groups, or
 * else makes and owns a streaming sound; Update waits while it plays, and Terminate stops it for
 * waiting steps.
 */
#include "framework/app/PlaySoundSeqItem.h"

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace kafw {

PlaySoundSeqItem::PlaySoundSeqItem(std::string const& name, std::uint32_t category, std::uint32_t id,
                                   bool dontWait, std::uint32_t volume)
    : SequencerItem(id),
      m_pSound(nullptr),
      m_category(category),
      m_bDontWait(dontWait),
      m_bOwnsSound(false),
      m_volume(volume),
      m_name(name)
{
}

PlaySoundSeqItem::~PlaySoundSeqItem()
{
    // Only a streaming sound made in Initialize is deleted; a group sound belongs to its group.
    if (m_bOwnsSound) {
        delete m_pSound;
    }
}

void PlaySoundSeqItem::Initialize()
{
    m_pSound = ka::SoundGroup::FindSound(m_name.c_str());
    if (m_pSound == nullptr) {
        m_pSound = new ka::StreamingSound(m_name, true);
        m_bOwnsSound = true;
    }
    m_pSound->SetVolume(m_volume);
    if (ka::SoundManager::sm_pInstance != nullptr) {
        // True is passed only for a step that does not wait and owns its sound; a group sound is
        // always passed false.
        ka::SoundManager::sm_pInstance->Play(m_pSound, m_category, m_bDontWait && m_bOwnsSound);
    }
}

bool PlaySoundSeqItem::Update(std::uint32_t)
{
    // Relies on Initialize having set m_pSound.
    return !m_bDontWait && m_pSound->IsPlaying();
}

void PlaySoundSeqItem::Terminate()
{
    if (!m_bDontWait && m_pSound != nullptr) {
        m_pSound->Stop();
    }
    SequencerItem::Terminate();
}

}  // namespace kafw
