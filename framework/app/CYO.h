// A spelling word list of the platform's curriculum content (type 0) for an
// activity: the words with their audio names and mastered flags, each word's
// correct spellings kept per player in the store, and the words handed out one
// at a time in a shuffled order that a seed and a position bring back. A word
// is reported mastered to the platform once it has been spelled correctly as
// often as the content's completion parameter asks.
#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "framework/app/CYOData.h"
#include "framework/app/CYOStoreData.h"
#include "framework/app/CYO_pf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kafw {

// The title keeps the content identifier, seed and position between runs and
// passes them to the next construction. Orders rest on the C library's rand.
// Main thread only.
class CYO : public CYO_pf {
public:
    enum Status {
        kStatusReady = 0,        // words can be taken
        kStatusNoStore = 1,      // no player, or the store cannot be opened
        kStatusNoContent = 3,    // the platform has no spelling content
        kStatusAllMastered = 4,  // every word mastered (or the list is empty)
    };

    // id: the content identifier the store was made for; seed and position
    // resume a shuffled order (0 for a new one). Settles the status.
    CYO(std::string id, std::uint32_t seed, std::uint32_t position);
    ~CYO() override;

    bool CYOFileAvailable() const { return m_bFileAvailable; }
    std::uint32_t GetCompletionParam() const { return m_uCompletion; }
    std::string GetID() const;

    // The word list again from the content.
    void ConstructWordList();
    // The platform reports every word mastered: then seed and position 0, status 4.
    bool WordListMastered();
    // The store operations on the word list.
    bool InitStoreData();
    bool ValidateStoreData();
    bool ResetWordList();
    bool CommitCYOData();
    // The shuffled list from the store with the current seed and position.
    void CreateRandomList();
    // The next word, which becomes the current word; a zeroed record (with a
    // debug line) when there is no word to give.
    CYOStoreData GetNextWordData();
    // WordSpelledCorrectlyByIndex of the current word.
    bool CurrWordSpelledCorrectly();
    // Counts a correct spelling of the word at that index, tells the platform
    // when it is mastered, commits the store; the commit's result (false for
    // an index past the end).
    bool WordSpelledCorrectlyByIndex(std::uint32_t index);

    std::uint32_t GetStatus() const { return m_uStatus; }
    std::uint32_t GetSeed() const { return m_uSeed; }
    std::uint32_t GetPosition() const { return m_uPosition; }
    // Whether the store was rebuilt at construction.
    bool WasReset() const { return m_bReset; }
    CYOStoreData const& GetCurrentWord() const { return m_currentWord; }
    std::vector<CYOStoreData> const& GetWordList() const { return m_wordList; }
    CYOData const& GetStore() const { return m_store; }

private:
    std::uint32_t m_uSeed;
    std::uint32_t m_uPosition;  // words handed out of the current shuffled list
    CYOData m_store;
    CYOStoreData m_currentWord;
    std::vector<CYOStoreData> m_wordList;  // one per word of the content, in its order
    ka::RandomExhaustiveList<CYOStoreData> m_randomList;
    std::uint32_t m_uStatus;
    bool m_bReset;
};

}  // namespace kafw
