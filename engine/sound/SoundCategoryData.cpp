/*
 * Keeps a category's list of sounds in step with their events. Add lists a sound and subscribes to
 * it. An end event runs the manager's post-play rules and class count, then Remove unlists it.
 * Remove unsubscribes and deletes the sound when its entry is marked owned, so the end event is
 * the usual way out of the list.
 */
#include "engine/sound/SoundCategoryData.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/sound/SoundManager.h"

#include <cstdint>

namespace ka {

namespace {

// The low 32 bits of an address, for the debug lines.
unsigned int Address(void const* pointer)
{
    // Masks the pointer to its low 32 bits so it fits the unsigned int that the %x format takes.
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(pointer) & 0xFFFFFFFFu);
}

}  // namespace

SoundCategoryData::SoundCategoryData(SoundManager* manager, std::uint32_t id, std::uint32_t slotLimit)
    : m_pManager(manager), m_uId(id), m_uSlotLimit(slotLimit), m_uPriority(50)
{
}

SoundCategoryData::~SoundCategoryData()
{
    // Normally empty by now (the manager stops everything first).
    while (!m_Sounds.empty()) {
        // Each pass removes the current front entry, so the loop shrinks the list every time.
        Remove(m_Sounds.front().m_pSound);
    }
}

void SoundCategoryData::OnEventOccurred(Sound* sound, EventData const* data)
{
    std::uint32_t const type = data->m_uType;
    if (type != Sound::Stopped && type != Sound::FailedToStart && type != Sound::Finished) {
        return;
    }
    SoundClass::eSoundClasses const cls = sound->GetClass();
    if (m_pManager != nullptr) {
        m_pManager->ExecutePostPlayRules(sound, this);
        // Play counts a sound only when its Play call succeeds, so a failed start is not
        // subtracted; only stopped and finished sounds lower the class count.
        if (type != Sound::FailedToStart) {
            m_pManager->OnSoundEnded(cls);
        }
    }
    // Post-play rules run while the sound is still listed; removal comes last.
    Remove(sound);
}

void SoundCategoryData::Add(SoundData const& data)
{
    AutomationPrintf("SoundCategoryData::Add %s [0x%x]\n", data.m_pSound->GetName().c_str(), Address(data.m_pSound));
    data.m_pSound->AddListener(this);
    m_Sounds.push_back(data);
}

void SoundCategoryData::Remove(Sound* sound)
{
    SoundList::iterator const found = FindSound(sound);
    if (found == m_Sounds.end()) {
        AutomationPrintf("SoundCategoryData::Remove: sound already removed from list - %s [0x%x]\n",
                         sound->GetName().c_str(), Address(sound));
        return;
    }
    AutomationPrintf("SoundCategoryData::Remove %s [0x%x]\n", sound->GetName().c_str(), Address(sound));
    // The flag is read before erase destroys the entry that holds it.
    bool const owned = found->m_bOwned;
    m_Sounds.erase(found);
    // Unsubscribes before the owned sound may be deleted on the next line.
    sound->RemoveListener(this);
    if (owned) {
        delete sound;
    }
}

SoundCategoryData::SoundList::iterator SoundCategoryData::FindSound(Sound* sound)
{
    // Linear search from the oldest entry; a sound listed twice is found at its first entry.
    for (SoundList::iterator it = m_Sounds.begin(); it != m_Sounds.end(); ++it) {
        if (it->m_pSound == sound) {
            return it;
        }
    }
    return m_Sounds.end();
}

void SoundCategoryData::StopSound(Sound* sound)
{
    // A playing sound's stopped event removes it (and may delete it).
    if (sound->IsPlaying()) {
        sound->Stop();
    } else {
        Remove(sound);
    }
}

}  // namespace ka
