// The generic part of a title's save record: grade, per-activity progress,
// per-scene counters and flags, badges, shuffle state, unlock counters, play
// time and the number of known content packages. A byte image: fields sit at
// fixed little-endian offsets, aligned as the device lays out the structure.
#pragma once

#include "framework/app/RecordBytes.h"

#include <cstddef>
#include <cstdint>

namespace kafw {

// Activities entries, Badges, Scenes entries, Random shuffle entries.
template <int Activities, int Badges, int Scenes, int Randoms>
struct SaveGameData {
    static_assert(Activities > 0 && Badges > 0 && Scenes > 0 && Randoms > 0, "every table has entries");

    static constexpr std::size_t kIdent = 0;                // u32
    static constexpr std::size_t kGrade = 4;                // u8
    static constexpr std::size_t kActivityLevel = 5;        // u8[Activities]
    static constexpr std::size_t kActivitySublevel = kActivityLevel + Activities;
    static constexpr std::size_t kActivityRound = RecordBytes::AlignUp(kActivitySublevel + Activities, 2);  // u16[]
    static constexpr std::size_t kActivityCa = kActivityRound + 2 * Activities;                              // u16[]
    static constexpr std::size_t kActivityWa = kActivityCa + 2 * Activities;                                 // u16[]
    static constexpr std::size_t kActivityTutorial = kActivityWa + 2 * Activities;                           // u8[]
    static constexpr std::size_t kSceneCount = RecordBytes::AlignUp(kActivityTutorial + Activities, 2);      // u16[Scenes]
    static constexpr std::size_t kSceneUnlocked = kSceneCount + 2 * Scenes;                                  // u8[Scenes]
    static constexpr std::size_t kSceneCompleted = kSceneUnlocked + Scenes;                                  // u8[Scenes]
    static constexpr std::size_t kBadge = kSceneCompleted + Scenes;                                          // u8[Badges]
    static constexpr std::size_t kRandomSeed = RecordBytes::AlignUp(kBadge + Badges, 4);                     // u32[Randoms]
    static constexpr std::size_t kRandomIndex = kRandomSeed + 4 * Randoms;                                   // u32[Randoms]
    static constexpr std::size_t kUnlockedCount = kRandomIndex + 4 * Randoms;                                // u8
    static constexpr std::size_t kLastSeenUnlockedCount = kUnlockedCount + 1;                                // u8
    static constexpr std::size_t kFirstActivation = kLastSeenUnlockedCount + 1;                              // u8
    static constexpr std::size_t kPlayTime = RecordBytes::AlignUp(kFirstActivation + 1, 4);                  // u32
    static constexpr std::size_t kModCount = kPlayTime + 4;                                                  // u32
    static constexpr std::size_t kSize = RecordBytes::AlignUp(kModCount + 4, 4);

    static constexpr int kActivities = Activities;
    static constexpr int kBadges = Badges;
    static constexpr int kScenes = Scenes;
    static constexpr int kRandoms = Randoms;

    std::uint8_t m_Bytes[kSize];

    std::uint8_t U8(std::size_t offset) const { return RecordBytes::GetU8(m_Bytes, offset); }
    std::uint16_t U16(std::size_t offset) const { return RecordBytes::GetU16(m_Bytes, offset); }
    std::uint32_t U32(std::size_t offset) const { return RecordBytes::GetU32(m_Bytes, offset); }
    void SetU8(std::size_t offset, std::uint8_t value) { RecordBytes::SetU8(m_Bytes, offset, value); }
    void SetU16(std::size_t offset, std::uint16_t value) { RecordBytes::SetU16(m_Bytes, offset, value); }
    void SetU32(std::size_t offset, std::uint32_t value) { RecordBytes::SetU32(m_Bytes, offset, value); }
};

}  // namespace kafw
