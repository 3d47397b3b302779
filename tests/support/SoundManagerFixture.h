// Fixture for sound manager tests: the sound fixture with a manager of six
// categories (ids 0 to 5), a one-second wave "Beep" and helpers that make
// memory sounds of it.
#pragma once

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "tests/support/SoundFixture.h"

#include <memory>
#include <vector>

namespace soundtest {

class SoundManagerFixture : public SoundFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the manager by one with these slot limits for ids 0, 1, ...
    void MakeManager(std::vector<std::uint32_t> const& slotLimits);
    ka::SoundManager& Manager() const { return *ka::SoundManager::sm_pInstance; }
    // A bound memory sound of "Beep", kept until the test ends.
    ka::MemorySound* Beep(std::uint32_t volume, std::uint32_t priority = 100, std::uint32_t type = 0);
    // The sounds a category lists, oldest first.
    std::vector<ka::Sound*> Listed(std::uint32_t category) const;

    std::vector<std::unique_ptr<ka::MemorySound>> m_Sounds;
};

}  // namespace soundtest
