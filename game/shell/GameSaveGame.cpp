/*
 * Keeps the game's single save object and sets up its record. Construction zeroes the whole record
 * and turns saving off for players the platform keeps no progress for, or when there is no path
 * registry. Otherwise it backs the record with a backup file in the local data folder, guarded by
 * a check on the record's size and identifier. InitializeData writes the game's own defaults, then
 * hands the same record to the generic SaveGame::InitializeData. InitializeLevelData restarts the
 * activities only when StoreProfileGrade reports true.
 */
#include "game/shell/GameSaveGame.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"

#include "platform/RazSystem.h"

#include <cstring>
#include <string>

namespace game {

GameSaveGame* GameSaveGame::s_pSaveGame = nullptr;

namespace {

const char kFileName[] = "SaveGame.bin";

// Players the platform keeps no progress for.
bool IsNoSavePlayer(tPlayerID player)
{
    return player == -1 || player == 3;
}

GameSaveGameData* GameRecord(GenericSaveGameData* data)
{
    // The generic part is the first member of the game's record.
    return reinterpret_cast<GameSaveGameData*>(data);
}

}  // namespace

void GameSaveGame::Create()
{
    if (s_pSaveGame == nullptr) {
        s_pSaveGame = new GameSaveGame();
    }
}

void GameSaveGame::Destroy()
{
    delete s_pSaveGame;
    s_pSaveGame = nullptr;
}

GameSaveGame::GameSaveGame()
{
    // m_pData is aimed at the generic part before the zeroing, so the framework and this class
    // work on one byte image.
    m_pData = &m_data.m_Generic;
    std::memset(m_data.Bytes(), 0, sizeof(m_data));
    RAZ::CSystem const system;
    if (IsNoSavePlayer(system.GetCurrentPlayerID())) {
        m_bNoSave = true;
        return;
    }
    if (ka::PathRegistry::sm_pInstance == nullptr) {
        ka::AutomationPrintf("GameSaveGame: no path registry; nothing is saved");
        m_bNoSave = true;
        return;
    }
    std::string folder = ka::PathRegistry::sm_pInstance->m_strLocalDataPath;
    // Only one trailing slash is dropped, so "data/" and "data" both give "data/SaveGame.bin".
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    m_pBackupFile = new ka::BackupFile(folder + "/" + kFileName, kRecordSize, m_data.Bytes());
    // Only a record with our identifier may be taken or copied to ".bak", so a
    // damaged file never replaces a good copy.
    m_pBackupFile->SetValidator([](void const* bytes, std::uint32_t size) {
        // The first four bytes, read little-endian, must equal kIdent, and the size must be
        // exactly kRecordSize.
        return size == kRecordSize && ka::LittleEndian::ReadU32(static_cast<std::uint8_t const*>(bytes)) == kIdent;
    });
}

GameSaveGame::~GameSaveGame() = default;

void GameSaveGame::InitializeData(Data* data, bool reset, bool noSave) const
{
    GameSaveGameData* const record = GameRecord(data);
    typedef GameSaveGameData R;
    // Only a reset clears the whole record, generic part included; without one, just the fields
    // below are rewritten and the rest keep their values.
    if (reset) {
        std::memset(record->Bytes(), 0, sizeof(GameSaveGameData));
    }
    record->SetU8(R::kDifficultySelect, 1);
    for (int k = 0; k < R::kLevelSlots; ++k) {
        // Only the first of the 24 level slots starts unlocked.
        record->SetU8(R::kLevelUnlocked + k, k == 0 ? 1 : 0);
    }
    for (int i = 0; i < R::kCollectables; ++i) {
        record->SetU8(R::kReservedFlags + i, 1);
        record->SetU32(R::kReservedWords + 4 * i, 0xFFFFFFFFu);
    }
    record->SetU8(R::kBadgeMenuIntro, 1);
    for (int j = 0; j < R::kLevelIds; ++j) {
        record->SetU32(R::kBestTime + 4 * j, R::kNoBestTime);
        record->SetU32(R::kMostTokens + 4 * j, R::kNoTokens);
    }
    std::uint32_t const partsOffered[R::kPartCategories] = {3, 4, 4, 4};
    for (int c = 0; c < R::kPartCategories; ++c) {
        record->SetU32(R::kPartsOffered + 4 * c, partsOffered[c]);
    }
    // The game fields are set first, and the generic part is initialized last on the same record.
    SaveGame::InitializeData(data, reset, noSave);
}

void GameSaveGame::InitializeLevelData(Data* data, bool /*noSave*/) const
{
    if (!StoreProfileGrade(data)) {
        return;
    }
    ResetActivities(data, 1);
    // The trace is printed once per activity, always with level 1.
    for (int i = 0; i < Data::kActivities; ++i) {
        ka::AutomationPrintf("Setting the activity level to %d from the player's grade\n", 1);
    }
}

bool GameSaveGame::GetData_AllSouvenirsCollected() const
{
    bool all = true;
    for (unsigned i = 0; i < GameSaveGameData::kCollectables; ++i) {
        if (m_data.U8(GameSaveGameData::kSouvenirFound + i) != 0) {
            ka::AutomationPrintf("Souvenir: %u is %s\n", i, "unlocked");
            continue;
        }
        ka::AutomationPrintf("Souvenir: %u is %s\n", i, "not unlocked");
        // The scan goes on after a missing souvenir so each one is traced, but "Setting flag"
        // appears only for the first missing one.
        if (all) {
            ka::AutomationPrintf("Setting flag\n");
            all = false;
        }
    }
    ka::AutomationPrintf("GetData_AllSouvenirsCollected returning: %i\n", all ? 1 : 0);
    return all;
}

}  // namespace game
