/*
 * Builds the word list from the platform content, then ties it to the player's store. The
 * constructor stops early with a status when there is no content, when every word is mastered, or
 * when a mismatched store cannot be rebuilt. Otherwise it prepares a shuffled list from the seed
 * and position. GetNextWordData hands out words and counts them in m_uPosition so that the order
 * can be resumed.
 */
#include "framework/app/CYO.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"

namespace kafw {

namespace {

// The platform's mastered status. Such words start at the full completion count, so
// CreateRandomList only adds them when topping up.
const std::int32_t kMastered = 1;

}  // namespace

CYO::CYO(std::string id, std::uint32_t seed, std::uint32_t position)
    : m_uSeed(seed), m_uPosition(position), m_uStatus(kStatusReady), m_bReset(false)
{
    m_randomList.SetShuffleEnabled(true);
    if (!m_bFileAvailable) {
        m_uStatus = kStatusNoContent;
        return;
    }
    ConstructWordList();
    if (WordListMastered()) {
        return;
    }
    // Short-circuits in order: the store must read, carry this content id, and match the word list
    // record by record. Any failure rebuilds the store from the list.
    bool const matches = InitStoreData() && GetID() == id && ValidateStoreData();
    if (!matches) {
        if (!ResetWordList()) {
            m_uStatus = kStatusNoStore;
            return;
        }
        m_bReset = true;
    }
    m_uStatus = kStatusReady;
    // A rebuilt store makes the saved order meaningless, and seed 0 means there is none. Either
    // way, a fresh seed starts at position 0.
    if (m_uSeed == 0 || m_bReset) {
        m_uSeed = ka::GameHost::GenerateRandomSeed();
        m_uPosition = 0;
    }
    CreateRandomList();
}

CYO::~CYO() = default;

std::string CYO::GetID() const
{
    return m_cyo.GetID().raw();
}

void CYO::ConstructWordList()
{
    m_wordList.clear();
    for (std::uint32_t i = 0; i < m_uWordCount; ++i) {
        CYOStoreData word;
        word.SetWord(m_cyo.GetValue(i).raw());
        word.SetAudio(m_cyo.GetAudio(i).raw());
        word.m_uIndex = i;
        word.m_uStatus = static_cast<std::uint32_t>(m_cyo.GetStatus(i));
        word.m_uCorrectCount = m_cyo.GetStatus(i) == kMastered ? m_uCompletion : 0u;
        m_wordList.push_back(word);
    }
}

bool CYO::WordListMastered()
{
    if (!CYO_pf::WordListMastered()) {
        return false;
    }
    m_uSeed = 0;
    m_uPosition = 0;
    m_uStatus = kStatusAllMastered;
    return true;
}

bool CYO::InitStoreData()
{
    return m_store.InitCYOData(m_uWordCount, m_uCompletion);
}

bool CYO::ValidateStoreData()
{
    return m_store.ValidateStoreData(m_wordList);
}

bool CYO::ResetWordList()
{
    return m_store.ResetCYOData(m_wordList, m_uCompletion);
}

bool CYO::CommitCYOData()
{
    return m_store.CommitCYOData();
}

void CYO::CreateRandomList()
{
    m_store.CreateRandomList(m_randomList, m_uSeed, m_uPosition);
}

CYOStoreData CYO::GetNextWordData()
{
    // Once the whole list is handed out, a new seed reshuffles it from position 0. Otherwise the
    // position counts the word about to be taken, e.g. resuming at 2 and taking one word gives 3.
    if (m_randomList.GetHandedOut() >= m_randomList.Size()) {
        m_uSeed = ka::GameHost::GenerateRandomSeed();
        m_uPosition = 0;
        CreateRandomList();
    } else {
        ++m_uPosition;
    }
    if (m_randomList.Size() == 0) {
        ka::AutomationPrintf("CYO::GetNextWordData: no word to give (status %u)", m_uStatus);
        m_currentWord = CYOStoreData();
        return m_currentWord;
    }
    m_currentWord = m_randomList.GetNext();
    return m_currentWord;
}

bool CYO::CurrWordSpelledCorrectly()
{
    return WordSpelledCorrectlyByIndex(m_currentWord.m_uIndex);
}

bool CYO::WordSpelledCorrectlyByIndex(std::uint32_t index)
{
    if (index >= m_store.GetRecordCount()) {
        ka::AutomationPrintf("CYO::WordSpelledCorrectlyByIndex: no word %u in a store of %u", index,
                             m_store.GetRecordCount());
        return false;
    }
    m_store.IncrementWordCA(index);
    // IncrementWordCA never goes past the completion, so this holds from the spelling that reaches
    // it onward.
    if (m_store.GetWordCACount(index) == m_uCompletion) {
        m_cyo.SetStatus(index, kMastered);
    }
    return m_store.CommitCYOData();
}

}  // namespace kafw
