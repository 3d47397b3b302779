// The game's save game: the one save record of the current player, kept in
// "/SaveGame.bin" of the player's local data folder (with its ".bak").
#pragma once

#include "game/shell/GameSaveGameData.h"

#include "framework/app/SaveGame.h"

#include <cstdint>

namespace game {

class GameSaveGame : public kafw::SaveGame<70, 20, 70, 1> {
public:
    static constexpr std::uint32_t kIdent = 0x00524150;  // "PAR\0"
    static constexpr std::uint32_t kRecordSize = 1768;
    static GameSaveGame* s_pSaveGame;  // the one instance, or null

    // Makes the instance unless one exists; reads nothing.
    static void Create();
    static void Destroy();

    // Players -1 and 3 save nothing.
    GameSaveGame();
    ~GameSaveGame() override;

    GameSaveGameData& Record() { return m_data; }
    GameSaveGameData const& Record() const { return m_data; }

    // Whether all twelve souvenirs are found; traces each one.
    bool GetData_AllSouvenirsCollected() const;
    void SetData_A4SoundPopupIntroOnce(bool value) { m_data.SetU8(GameSaveGameData::kSoundPopupIntro, value ? 1 : 0); }

    std::uint32_t GetSaveGameDataIdent() const override { return kIdent; }
    void InitializeData(Data* data, bool reset, bool noSave) const override;
    // Restarts every activity entry at level 1 when the profile grade changed.
    void InitializeLevelData(Data* data, bool noSave) const override;

protected:
    std::uint32_t GetRecordSize() const override { return kRecordSize; }

private:
    GameSaveGameData m_data;
};

}  // namespace game
