// The current player's store of a spelling word list: one record per word of
// the platform's list (in its order), with the word's count of correct
// spellings, kept in "<local data path>CYOData.bin" through a backup file.
// Without a player (id -1 or 3) nothing is opened and nothing is saved.
#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "framework/app/CYOData_pf.h"
#include "framework/app/CYOStoreData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ka {
class BackupFile;
}

namespace kafw {

// Main thread only.
class CYOData : public CYOData_pf {
public:
    // No records, nothing open, completion 0.
    CYOData();
    // A loaded store is committed once more, then closed.
    ~CYOData() override;
    CYOData(CYOData const&) = delete;
    CYOData& operator=(CYOData const&) = delete;

    // count zeroed records, the completion kept, the store opened and read.
    // False without a store to open; a failed read also sets the completion to
    // 0 and closes the store. Loaded = the result.
    bool InitCYOData(std::uint32_t count, std::uint32_t completion);
    // The records become list, the completion kept, and are written to the
    // store (opened if needed). False without a store to open or when the
    // write fails.
    bool ResetCYOData(std::vector<CYOStoreData>& list, std::uint32_t completion);
    // True for an empty store; else every record matches the list entry of
    // its position in index, status, word and audio.
    bool ValidateStoreData(std::vector<CYOStoreData>& list);
    // True without writing when nothing is saved; else the store's write result.
    bool CommitCYOData();
    // Fills list with the words still to practise, topped up to 5 from the
    // whole store, shuffled with seed and started at position (see .cpp).
    void CreateRandomList(ka::RandomExhaustiveList<CYOStoreData>& list, std::uint32_t seed, std::uint32_t position);
    // One more correct spelling, up to the completion; the record is marked
    // mastered (status 1) when it reaches it. Nothing for an index past the end.
    void IncrementWordCA(std::uint32_t index);
    // 0 for an index past the end.
    std::uint32_t GetWordCACount(std::uint32_t index) const;
    // count zeroed records.
    void InitDataArray(std::uint32_t count);
    // Opens the store over the records, once while none is open: with no
    // player, sets no-saving instead.
    void OpenBackupFile(std::uint32_t count);
    void CloseBackupFile();
    // Nothing (a debug aid on the device).
    void DumpDataArray();

    std::uint32_t GetRecordCount() const { return static_cast<std::uint32_t>(m_Records.size()); }
    CYOStoreData const& GetRecord(std::uint32_t index) const { return m_Records[index]; }
    std::uint32_t GetCompletion() const { return m_uCompletion; }
    bool IsNoSaving() const { return m_bNoSaving; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsOpen() const { return m_pBackupFile != nullptr; }

private:
    // The records into the file image and back.
    void EncodeRecords();
    void DecodeRecords();

    std::unique_ptr<ka::BackupFile> m_pBackupFile;  // null while none is open
    std::vector<CYOStoreData> m_Records;
    std::vector<std::uint8_t> m_Bytes;  // the records as the file holds them; the backup file's record
    std::uint32_t m_uCompletion;        // correct spellings that master a word
    bool m_bNoSaving;                   // the player is -1 or 3
    bool m_bLoaded;                     // the last read of the store succeeded
};

}  // namespace kafw
