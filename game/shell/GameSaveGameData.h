// The game's save record: the framework's generic part (offsets 0 to 955)
// followed by the game's own fields (956 to 1767). One byte image, the same in
// memory and in "/SaveGame.bin"; game code reads and writes its own fields
// in place at the offsets below.
#pragma once

#include "framework/app/RecordBytes.h"
#include "framework/app/SaveGameData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

typedef kafw::SaveGameData<70, 20, 70, 1> GenericSaveGameData;

struct GameSaveGameData {
    // Level slots of the level select (3 pages of 8), level id indexes (scene
    // id - 13), collectables and the creature maker's part categories.
    static constexpr int kLevelSlots = 24;
    static constexpr int kLevelIds = 28;
    static constexpr int kCollectables = 12;
    static constexpr int kPartCategories = 4;
    static constexpr std::size_t kPathWidth = 128;

    static constexpr std::size_t kReserved0 = 956;             // u32[3]
    static constexpr std::size_t kReserved1 = 968;             // u8
    static constexpr std::size_t kIntroSkipped = 972;          // u8
    static constexpr std::size_t kSoundPopupIntro = 973;       // u8
    static constexpr std::size_t kA2TutorialOne = 974;         // u8
    static constexpr std::size_t kA2TutorialTwo = 975;         // u8
    static constexpr std::size_t kA3IntroPlayed = 976;         // u8
    static constexpr std::size_t kDifficultySelect = 977;      // u8
    static constexpr std::size_t kLevelUnlocked = 978;         // u8[24]
    static constexpr std::size_t kLevelCompletedNormal = 1002; // u8[24]
    static constexpr std::size_t kLevelCompletedHard = 1026;   // u8[24]
    static constexpr std::size_t kDifficultyPrompt = 1050;     // u8[24]
    static constexpr std::size_t kScareCardFound = 1074;       // u8[12]
    static constexpr std::size_t kSouvenirFound = 1087;        // u8[12]
    static constexpr std::size_t kSouvenirPlaced = 1099;       // u8[12]
    static constexpr std::size_t kReservedFlags = 1111;        // u8[12], 1 on reset
    static constexpr std::size_t kReservedWords = 1124;        // u32[12], all ones on reset
    static constexpr std::size_t kReserved2 = 1172;            // u32
    static constexpr std::size_t kA1TutorialPlayed = 1176;     // u8[20]
    static constexpr std::size_t kReserved3 = 1196;            // 8 bytes
    static constexpr std::size_t kSpitballHits = 1204;         // u32
    static constexpr std::size_t kRugHides = 1208;             // u32
    static constexpr std::size_t kFearMeterFull = 1212;        // u32
    static constexpr std::size_t kPropsActivated = 1216;       // u32
    static constexpr std::size_t kReserved4 = 1220;            // u8
    static constexpr std::size_t kRecordedVoicePresent = 1221; // u8
    static constexpr std::size_t kPhotoPath = 1222;            // char[128]
    static constexpr std::size_t kMonsterMakerSFX = 1350;      // char[128]
    static constexpr std::size_t kBadgeMenuIntro = 1478;       // u8
    static constexpr std::size_t kA3CorrectAnswers = 1480;     // u32
    static constexpr std::size_t kA2SpecialTiles = 1484;       // u32
    static constexpr std::size_t kActivityCompletions = 1488;  // u32
    static constexpr std::size_t kAchievement = 1492;          // u8[12]
    static constexpr std::size_t kModSwitchedOn = 1504;        // u8[6]
    static constexpr std::size_t kBestTime = 1512;             // u32[28]
    static constexpr std::size_t kMostTokens = 1624;           // u32[28]
    static constexpr std::size_t kDefaultRoar = 1736;          // u32
    static constexpr std::size_t kPartsOffered = 1740;         // u32[4]
    static constexpr std::size_t kNewParts = 1756;             // u8[4]
    static constexpr std::size_t kFratHouseNews = 1760;        // u8
    static constexpr std::size_t kCreatureMakerNews = 1761;    // u8
    static constexpr std::size_t kFratRoomNews = 1762;         // u8
    static constexpr std::size_t kReserved5 = 1763;            // u8
    static constexpr std::size_t kReserved6 = 1764;            // u32
    static constexpr std::size_t kGamePartSize = 812;
    static constexpr std::size_t kSize = 1768;

    // Reset values of the game's own fields.
    static constexpr std::uint32_t kNoBestTime = 99999999;
    static constexpr std::uint32_t kNoTokens = 99999;

    GenericSaveGameData m_Generic;
    std::uint8_t m_Game[kGamePartSize];

    // The whole record's bytes: game fields lie past the generic part's array.
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(this); }
    std::uint8_t const* Bytes() const { return reinterpret_cast<std::uint8_t const*>(this); }

    // Fields at record offsets (the whole record, generic part included).
    std::uint8_t U8(std::size_t offset) const { return kafw::RecordBytes::GetU8(Bytes(), offset); }
    std::uint32_t U32(std::size_t offset) const { return kafw::RecordBytes::GetU32(Bytes(), offset); }
    void SetU8(std::size_t offset, std::uint8_t value) { kafw::RecordBytes::SetU8(Bytes(), offset, value); }
    void SetU32(std::size_t offset, std::uint32_t value) { kafw::RecordBytes::SetU32(Bytes(), offset, value); }
    std::string CString(std::size_t offset) const { return kafw::RecordBytes::GetCString(Bytes(), offset, kPathWidth); }
    void SetCString(std::size_t offset, std::string const& text)
    {
        kafw::RecordBytes::SetCString(Bytes(), offset, kPathWidth, text);
    }
};

static_assert(sizeof(GenericSaveGameData) == 956, "generic part of the save record");
static_assert(GameSaveGameData::kGamePartSize == 812, "game part of the save record");
static_assert(sizeof(GameSaveGameData) == 1768, "whole save record");
static_assert(GenericSaveGameData::kActivityRound == 146 && GenericSaveGameData::kSceneCount == 636 &&
                  GenericSaveGameData::kBadge == 916 && GenericSaveGameData::kRandomSeed == 936 &&
                  GenericSaveGameData::kFirstActivation == 946 && GenericSaveGameData::kPlayTime == 948 &&
                  GenericSaveGameData::kModCount == 952,
              "generic field offsets of the save record");
static_assert(GameSaveGameData::kReserved6 + 4 == GameSaveGameData::kSize, "game fields end at the record's end");
static_assert(offsetof(GameSaveGameData, m_Game) == 956, "game part follows the generic part");

}  // namespace game
