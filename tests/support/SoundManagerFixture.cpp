/*
 * Adds a sound manager and a "Beep" wave to the sound fixture. Memory sounds made by Beep() are
 * owned by m_Sounds until teardown. Teardown destroys the manager before freeing them, then the
 * rest of the sound stack.
 */
#include "tests/support/SoundManagerFixture.h"

namespace soundtest {

void SoundManagerFixture::SetUp()
{
    SoundFixture::SetUp();
    // 32000 bytes give 16000 samples.
    WriteWave("Beep.wav", 32000);
    // Six categories with ids 0 to 5, each with a limit of 5.
    MakeManager({5, 5, 5, 5, 5, 5});
}

void SoundManagerFixture::TearDown()
{
    // The manager goes first, since it may still refer to sounds held in m_Sounds.
    ka::SoundManager::Destroy();
    m_Sounds.clear();
    SoundFixture::TearDown();
}

void SoundManagerFixture::MakeManager(std::vector<std::uint32_t> const& slotLimits)
{
    // Drops any earlier manager; each category id equals its index in slotLimits.
    ka::SoundManager::Destroy();
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < slotLimits.size(); ++i) {
        ids.push_back(i);
    }
    ka::SoundManager::Create(static_cast<std::uint32_t>(ids.size()), ids.data(), slotLimits.data());
}

ka::MemorySound* SoundManagerFixture::Beep(std::uint32_t volume, std::uint32_t priority, std::uint32_t type)
{
    m_Sounds.emplace_back(new ka::MemorySound("Beep", true));
    ka::MemorySound* const sound = m_Sounds.back().get();
    sound->SetVolume(volume);
    sound->SetPriority(priority);
    sound->SetType(type);
    return sound;
}

std::vector<ka::Sound*> SoundManagerFixture::Listed(std::uint32_t category) const
{
    std::vector<ka::Sound*> sounds;
    // Reads the category's own list, so the order is whatever the manager keeps.
    for (ka::SoundData const& entry : Manager().GetCategory(category)->GetSounds()) {
        sounds.push_back(entry.m_pSound);
    }
    return sounds;
}

}  // namespace soundtest
