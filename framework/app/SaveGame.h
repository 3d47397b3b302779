// A title's save game: one record per player, the generic part laid out by
// SaveGameData and the title's own fields behind it, read and written whole
// through a backup file and recognised by an identifier at offset 0. The
// derived class owns the record, supplies the identifier and its own defaults.
#pragma once

#include "framework/app/DamagedSave.h"
#include "framework/app/SaveGameData.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"
#include "engine/core/GameHost.h"

#include "platform/PlayerProfile.h"
#include "platform/RazSystem.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kafw {

template <int Activities, int Badges, int Scenes, int Randoms>
class SaveGame {
public:
    typedef SaveGameData<Activities, Badges, Scenes, Randoms> Data;

    // A grade no profile has: initialisation stores it first so that the
    // level set-up always sees a grade change.
    static constexpr std::uint8_t kNoGrade = 99;

    SaveGame() : m_pData(nullptr), m_pBackupFile(nullptr), m_bNoSave(false) {}
    SaveGame(SaveGame const&) = delete;
    SaveGame& operator=(SaveGame const&) = delete;

    // Record from the file (or its ".bak"); false and a fresh record when
    // neither holds a valid one. A no-save player always starts fresh. Files
    // found damaged are kept as copies before the fresh record is ever
    // written over them, and a line says so.
    virtual bool ReadAllData()
    {
        if (m_bNoSave) {
            ResetData();
            return true;
        }
        if (m_pBackupFile == nullptr || !m_pBackupFile->Read()) {
            ResetData();
            if (m_pBackupFile != nullptr) {
                DamagedSave::KeepAndReport(*m_pBackupFile);
            }
            return false;
        }
        if (!ValidateData()) {
            ResetData();
            return false;
        }
        InitializeLevelData(m_pData, m_bNoSave);
        return true;
    }

    // Writes the record when it changed; true for a no-save player.
    virtual bool WriteAllData()
    {
        if (m_bNoSave) {
            return true;
        }
        if (!ValidateData() || m_pBackupFile == nullptr) {
            return false;
        }
        return m_pBackupFile->Write();
    }

    virtual bool ValidateData() { return m_pData != nullptr && m_pData->U32(Data::kIdent) == GetSaveGameDataIdent(); }
    virtual void ResetData() { InitializeData(m_pData, true, m_bNoSave); }
    virtual void ResetLevelData() { InitializeLevelData(m_pData, m_bNoSave); }

    // Indexes are the caller's to keep in range.
    virtual std::uint8_t GetData_ActivityLevel(int i) const { return m_pData->U8(Data::kActivityLevel + i); }
    virtual std::uint8_t GetData_ActivitySublevel(int i) const { return m_pData->U8(Data::kActivitySublevel + i); }
    virtual std::uint16_t GetData_ActivityRound(int i) const { return m_pData->U16(Data::kActivityRound + 2 * i); }
    virtual std::uint16_t GetData_ActivityCa(int i) const { return m_pData->U16(Data::kActivityCa + 2 * i); }
    virtual std::uint16_t GetData_ActivityWa(int i) const { return m_pData->U16(Data::kActivityWa + 2 * i); }
    virtual bool GetData_ActivityPlayedTutorial(int i) const { return m_pData->U8(Data::kActivityTutorial + i) != 0; }
    virtual bool GetData_Badge(int i) const { return m_pData->U8(Data::kBadge + i) != 0; }
    virtual std::uint32_t GetData_RandomExhaustIndex(int i) const { return m_pData->U32(Data::kRandomIndex + 4 * i); }
    virtual std::uint32_t GetData_RandomExhaustSeed(int i) const { return m_pData->U32(Data::kRandomSeed + 4 * i); }
    virtual bool GetData_SceneUnlocked(int i) const { return m_pData->U8(Data::kSceneUnlocked + i) != 0; }
    virtual bool GetData_SceneCompleted(int i) const { return m_pData->U8(Data::kSceneCompleted + i) != 0; }
    virtual std::uint8_t GetData_Grade() const { return m_pData->U8(Data::kGrade); }
    virtual std::uint16_t GetData_SceneCount(int i) const { return m_pData->U16(Data::kSceneCount + 2 * i); }
    virtual std::uint8_t GetData_UnlockedCount() const { return m_pData->U8(Data::kUnlockedCount); }
    virtual std::uint8_t GetData_LastSeenUnlockedCount() const { return m_pData->U8(Data::kLastSeenUnlockedCount); }
    virtual bool GetData_FirstActivation() const { return m_pData->U8(Data::kFirstActivation) != 0; }
    virtual std::uint32_t GetData_PlayTime() const { return m_pData->U32(Data::kPlayTime); }
    virtual std::uint32_t GetData_ModCount() const { return m_pData->U32(Data::kModCount); }

    virtual void SetData_ActivityLevel(int i, std::uint8_t v) { m_pData->SetU8(Data::kActivityLevel + i, v); }
    virtual void SetData_ActivitySublevel(int i, std::uint8_t v) { m_pData->SetU8(Data::kActivitySublevel + i, v); }
    virtual void SetData_ActivityRound(int i, std::uint16_t v) { m_pData->SetU16(Data::kActivityRound + 2 * i, v); }
    virtual void SetData_ActivityCa(int i, std::uint16_t v) { m_pData->SetU16(Data::kActivityCa + 2 * i, v); }
    virtual void SetData_ActivityWa(int i, std::uint16_t v) { m_pData->SetU16(Data::kActivityWa + 2 * i, v); }
    virtual void SetData_ActivityPlayedTutorial(int i, bool v) { m_pData->SetU8(Data::kActivityTutorial + i, v ? 1 : 0); }
    // A badge once earned stays earned.
    virtual void SetData_Badge(int i, bool v)
    {
        if (m_pData->U8(Data::kBadge + i) == 0) {
            m_pData->SetU8(Data::kBadge + i, v ? 1 : 0);
        }
    }
    virtual void SetData_RandomExhaustIndex(int i, std::uint32_t v) { m_pData->SetU32(Data::kRandomIndex + 4 * i, v); }
    virtual void SetData_RandomExhaustSeed(int i, std::uint32_t v) { m_pData->SetU32(Data::kRandomSeed + 4 * i, v); }
    virtual void SetData_SceneUnlocked(int i, bool v) { m_pData->SetU8(Data::kSceneUnlocked + i, v ? 1 : 0); }
    virtual void SetData_SceneCompleted(int i, bool v) { m_pData->SetU8(Data::kSceneCompleted + i, v ? 1 : 0); }
    virtual void SetData_Grade(std::uint8_t v) { m_pData->SetU8(Data::kGrade, v); }
    virtual void SetData_SceneCount(int i, std::uint16_t v) { m_pData->SetU16(Data::kSceneCount + 2 * i, v); }
    virtual void SetData_UnlockedCount(std::uint8_t v) { m_pData->SetU8(Data::kUnlockedCount, v); }
    virtual void SetData_LastSeenUnlockedCount(std::uint8_t v) { m_pData->SetU8(Data::kLastSeenUnlockedCount, v); }
    // Wraps from 255 to 0.
    virtual void SetData_IncUnlockedCount()
    {
        m_pData->SetU8(Data::kUnlockedCount, static_cast<std::uint8_t>(m_pData->U8(Data::kUnlockedCount) + 1));
    }
    virtual void SetData_FirstActivation(bool v) { m_pData->SetU8(Data::kFirstActivation, v ? 1 : 0); }
    virtual void SetData_PlayTime(std::uint32_t v) { m_pData->SetU32(Data::kPlayTime, v); }
    virtual void SetData_ModCount(std::uint32_t v) { m_pData->SetU32(Data::kModCount, v); }

    // True when the generic part equals what a (non-resetting) initialisation
    // of a copy would make of it: nothing earned or visited yet.
    virtual bool IsNewGame() const
    {
        std::uint32_t const size = GetRecordSize();
        if (m_pData == nullptr || size < Data::kSize) {
            return false;
        }
        std::vector<std::uint8_t> scratch(size);
        std::memcpy(scratch.data(), m_pData, size);
        InitializeData(reinterpret_cast<Data*>(scratch.data()), false, m_bNoSave);
        return std::memcmp(scratch.data(), m_pData, Data::kSize) == 0;
    }

    virtual std::uint32_t GetSaveGameDataIdent() const = 0;

    // The generic defaults; reset zeroes what a fresh record must not inherit
    // and draws a new shuffle seed.
    virtual void InitializeData(Data* data, bool reset, bool noSave) const
    {
        if (reset) {
            std::memset(data->m_Bytes + Data::kActivityLevel, 0, Activities);
        }
        data->SetU32(Data::kIdent, GetSaveGameDataIdent());
        data->SetU8(Data::kGrade, kNoGrade);
        InitializeLevelData(data, noSave);
        std::memset(data->m_Bytes + Data::kBadge, 0, Badges);
        for (int i = 0; i < Scenes; ++i) {
            data->SetU16(Data::kSceneCount + 2 * i, 0);
        }
        std::memset(data->m_Bytes + Data::kSceneUnlocked, 0, Scenes);
        std::memset(data->m_Bytes + Data::kSceneCompleted, 0, Scenes);
        for (int i = 0; i < Randoms; ++i) {
            data->SetU32(Data::kRandomIndex + 4 * i, 0);
        }
        data->SetU8(Data::kUnlockedCount, 0);
        data->SetU8(Data::kLastSeenUnlockedCount, 0);
        data->SetU32(Data::kPlayTime, 0);
        data->SetU32(Data::kModCount, 0);
        data->SetU8(Data::kFirstActivation, 1);
        if (reset) {
            std::uint32_t const seed = ka::GameHost::GenerateRandomSeed();
            for (int i = 0; i < Randoms; ++i) {
                data->SetU32(Data::kRandomSeed + 4 * i, seed);
            }
        }
    }

    // Default for titles: a grade change restarts every activity entry at a
    // level derived from the grade (grades 0 to 8 give 2 to 10, others 1).
    virtual void InitializeLevelData(Data* data, bool noSave) const
    {
        if (!StoreProfileGrade(data)) {
            return;
        }
        std::uint8_t const grade = data->U8(Data::kGrade);
        std::uint8_t const level = (!noSave && grade <= 8) ? static_cast<std::uint8_t>(grade + 2) : 1;
        ResetActivities(data, level);
    }

    virtual ~SaveGame() { delete m_pBackupFile; }

protected:
    // Bytes of the whole record (generic part and the title's own).
    virtual std::uint32_t GetRecordSize() const = 0;

    // Stores the current player's profile grade (low byte); true when it
    // differs from the grade stored before.
    static bool StoreProfileGrade(Data* data)
    {
        std::uint8_t const before = data->U8(Data::kGrade);
        RAZ::CSystem const system;
        RAZ::CPlayerProfile const profile(system.GetCurrentPlayerID());
        std::uint8_t const grade = static_cast<std::uint8_t>(profile.GetGrade() & 0xFF);
        data->SetU8(Data::kGrade, grade);
        return grade != before;
    }

    // Every activity entry at level, sublevel 1, no rounds, answers or tutorial.
    static void ResetActivities(Data* data, std::uint8_t level)
    {
        for (int i = 0; i < Activities; ++i) {
            data->SetU8(Data::kActivityLevel + i, level);
            data->SetU8(Data::kActivitySublevel + i, 1);
            data->SetU16(Data::kActivityRound + 2 * i, 0);
            data->SetU16(Data::kActivityCa + 2 * i, 0);
            data->SetU16(Data::kActivityWa + 2 * i, 0);
            data->SetU8(Data::kActivityTutorial + i, 0);
        }
    }

    Data* m_pData;                    // the derived object's own record
    ka::BackupFile* m_pBackupFile;    // owned; null when nothing is saved
    bool m_bNoSave;                   // nothing is read or written for this player
};

}  // namespace kafw
