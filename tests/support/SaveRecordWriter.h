// Writes the game's 1768-byte save record field by field, starting from the
// values a fresh record holds; tests change the fields they need first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct SaveRecordFields {
    std::uint32_t ident = 0x00524150;
    std::uint8_t grade = 0;
    std::array<std::uint8_t, 70> activityLevel;
    std::array<std::uint8_t, 70> activitySublevel;
    std::array<std::uint16_t, 70> activityRound{};
    std::array<std::uint8_t, 20> badge{};
    std::array<std::uint16_t, 70> sceneCount{};
    std::uint32_t shuffleSeed = 0;
    std::uint8_t unlockedCount = 0;
    std::uint8_t firstActivation = 1;
    std::uint32_t playTime = 0;
    std::uint32_t modCount = 0;
    std::uint8_t introSkipped = 0;
    std::array<std::uint8_t, 24> levelUnlocked{};
    std::array<std::uint8_t, 12> souvenirFound{};
    std::uint32_t spitballHits = 0;
    std::string photoPath;       // written NUL-padded, cut at 128 bytes
    std::string voicePath;
    std::array<std::uint32_t, 28> bestTime;
    std::array<std::uint32_t, 4> partsOffered{{3, 4, 4, 4}};
    std::array<std::uint8_t, 12> scareCardFound{};

    SaveRecordFields();
};

std::vector<std::uint8_t> WriteSaveRecord(SaveRecordFields const& fields);

}  // namespace testsupport
