/*
 * Keeps the word records in memory and mirrors them in m_Bytes, the byte image that an open
 * BackupFile reads into and writes from. Records are therefore decoded after each Read and encoded
 * before each Write. InitCYOData loads an existing store, ResetCYOData overwrites it from a fresh
 * list, and CommitCYOData saves counts changed by IncrementWordCA. CreateRandomList builds the
 * practice list, seeding the host's generator so that a seed and a position reproduce it.
 */
#include "framework/app/CYOData.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"

#include <algorithm>

namespace kafw {

namespace {

const char kStoreName[] = "CYOData.bin";
// A practice list shorter than this is topped up from the whole store.
const std::size_t kMinListWords = 5;

}  // namespace

CYOData::CYOData() : m_uCompletion(0), m_bNoSaving(false), m_bLoaded(false) {}

CYOData::~CYOData()
{
    if (m_bLoaded) {
        CommitCYOData();
    }
    CloseBackupFile();
}

void CYOData::InitDataArray(std::uint32_t count)
{
    if (m_Records.size() != count) {
        // The open store reads and writes the old image.
        CloseBackupFile();
    }
    m_Records.assign(count, CYOStoreData());
    m_Bytes.assign(static_cast<std::size_t>(count) * CYOStoreData::kSize, 0);
}

void CYOData::OpenBackupFile(std::uint32_t count)
{
    if (m_pBackupFile) {
        return;
    }
    std::int32_t const player = GetCurrentPlayerID();
    // With saving off, no store is opened and CommitCYOData reports success without writing.
    m_bNoSaving = player == -1 || player == 3;
    if (m_bNoSaving) {
        return;
    }
    // The store is sized from m_Bytes, so it opens only when the records already hold count
    // entries.
    if (ka::PathRegistry::sm_pInstance == nullptr || count != m_Records.size()) {
        ka::AutomationPrintf("CYOData: no store path or %u records for %zu words; store not opened", count,
                             m_Records.size());
        return;
    }
    // The local data path ends in a separator.
    std::string const path = ka::PathRegistry::sm_pInstance->m_strLocalDataPath + kStoreName;
    // BackupFile gets the image's address and size. This is why InitDataArray closes the store
    // before the count changes.
    m_pBackupFile.reset(new ka::BackupFile(path, static_cast<std::uint32_t>(m_Bytes.size()), m_Bytes.data()));
}

void CYOData::CloseBackupFile()
{
    m_pBackupFile.reset();
}

bool CYOData::InitCYOData(std::uint32_t count, std::uint32_t completion)
{
    InitDataArray(count);
    m_uCompletion = completion;
    OpenBackupFile(count);
    bool read = false;
    if (m_pBackupFile) {
        read = m_pBackupFile->Read();
        if (read) {
            DecodeRecords();
        } else {
            // The records stay zeroed. Completion 0 then keeps every record out of
            // CreateRandomList's first pass, so words come only from the top-up.
            m_uCompletion = 0;
            CloseBackupFile();
        }
    }
    // Only a loaded store is committed again by the destructor.
    m_bLoaded = read;
    return read;
}

bool CYOData::ValidateStoreData(std::vector<CYOStoreData>& list)
{
    for (std::size_t k = 0; k < m_Records.size(); ++k) {
        if (k >= list.size()) {
            return false;
        }
        CYOStoreData const& record = m_Records[k];
        CYOStoreData const& word = list[k];
        if (record.m_uIndex != word.m_uIndex || record.m_uStatus != word.m_uStatus || !record.SameTexts(word)) {
            return false;
        }
    }
    return true;
}

bool CYOData::ResetCYOData(std::vector<CYOStoreData>& list, std::uint32_t completion)
{
    InitDataArray(static_cast<std::uint32_t>(list.size()));
    // InitDataArray has already resized the records, closing a store of another count, so the open
    // below sees a matching count.
    m_Records = list;
    m_uCompletion = completion;
    OpenBackupFile(static_cast<std::uint32_t>(list.size()));
    if (!m_pBackupFile) {
        return false;
    }
    EncodeRecords();
    // A store just read that already holds these bytes is not written again,
    // and is as good as written.
    bool const unchanged = !m_pBackupFile->IsCacheDirty();
    return m_pBackupFile->Write() || unchanged;
}

bool CYOData::CommitCYOData()
{
    if (m_bNoSaving) {
        return true;
    }
    if (!m_pBackupFile) {
        return false;
    }
    EncodeRecords();
    return m_pBackupFile->Write();
}

void CYOData::CreateRandomList(ka::RandomExhaustiveList<CYOStoreData>& list, std::uint32_t seed,
                               std::uint32_t position)
{
    list.Clear();
    for (CYOStoreData const& record : m_Records) {
        // Words below the completion still need practice. For example, with completion 3, counts
        // 3, 1, 0, 3 give a list of two words, which is then topped up.
        if (record.m_uCorrectCount < m_uCompletion) {
            list.Add(record);
        }
    }
    bool const topUp = list.Size() < kMinListWords;
    // Seeded before the top-up, so that a seed and position bring back the
    // same words and not only the same order.
    if (seed != 0) {
        ka::GameHost::SetRandomSeed(seed);
    }
    if (topUp) {
        std::uint32_t const count = GetRecordCount();
        // At most count random draws, and a draw already listed is skipped. The list can therefore
        // stay below 5 when draws repeat or the store is smaller.
        for (std::uint32_t attempt = 0; attempt < count && list.Size() < kMinListWords; ++attempt) {
            CYOStoreData const& record = m_Records[ka::GameHost::GetRandomU32(count)];
            std::vector<CYOStoreData> const& items = list.GetItems();
            bool const listed = std::any_of(items.begin(), items.end(), [&record](CYOStoreData const& item) {
                return item.m_uIndex == record.m_uIndex;
            });
            if (!listed) {
                list.Add(record);
            }
        }
    }
    // Without a seed, a topped-up list is left unshuffled, keeping the order in which its words
    // were added.
    if (seed != 0) {
        list.Shuffle();
        list.SetPosition(position);
        ka::GameHost::GenerateRandomSeed();
    } else if (!topUp) {
        list.Shuffle();
    }
}

void CYOData::IncrementWordCA(std::uint32_t index)
{
    if (index >= m_Records.size()) {
        return;
    }
    CYOStoreData& record = m_Records[index];
    // The count never exceeds the completion, and status 1 is set by the spelling that reaches it.
    if (record.m_uCorrectCount < m_uCompletion) {
        ++record.m_uCorrectCount;
        if (record.m_uCorrectCount == m_uCompletion) {
            record.m_uStatus = 1;
        }
    }
}

std::uint32_t CYOData::GetWordCACount(std::uint32_t index) const
{
    return index < m_Records.size() ? m_Records[index].m_uCorrectCount : 0u;
}

void CYOData::DumpDataArray() {}

void CYOData::EncodeRecords()
{
    // The image keeps its size: the open store holds its address.
    for (std::size_t k = 0; k < m_Records.size() && (k + 1) * CYOStoreData::kSize <= m_Bytes.size(); ++k) {
        m_Records[k].Write(m_Bytes.data() + k * CYOStoreData::kSize);
    }
}

void CYOData::DecodeRecords()
{
    for (std::size_t k = 0; k < m_Records.size() && (k + 1) * CYOStoreData::kSize <= m_Bytes.size(); ++k) {
        m_Records[k] = CYOStoreData::Read(m_Bytes.data() + k * CYOStoreData::kSize);
    }
}

}  // namespace kafw
