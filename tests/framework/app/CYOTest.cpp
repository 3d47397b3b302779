/*
 * Tests kafw::CYO against the platform's content for slot 0 and its binary store CYOData.bin in
 * the registry's local data folder. Each test sets word lists through PlatformControl, builds a
 * CYO from an identifier, a seed and a position, and then checks its status, the words it hands
 * out and the store's bytes. Each word's store record is 128 bytes: the word at offset 0, the
 * audio at 15, then a little-endian index at 116, a count at 120 and a status at 124. Several
 * tests build a second CYO on the same store to see whether the store is kept or rebuilt.
 */
#include "framework/app/CYO.h"

#include "engine/core/LittleEndian.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/PathRegistryFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The identifier the content and most CYOs use; building a CYO with any other identifier, such as
// SPELL-2, counts as a change of content.
const char kId[] = "SPELL-1";

// Adds helpers that set or read the platform's content and read the store file straight from disk.
class CYOTest : public testsupport::PathRegistryFixture {
protected:
    // count words "word<i>" with audio "audio<i>.ogg"; the words of mastered are
    // reported mastered.
    static void SetWords(std::uint32_t count, std::set<std::uint32_t> const& mastered = {},
                         std::uint32_t completion = 3, std::string const& id = kId)
    {
        PlatformControl::CyoContent content;
        content.id = id;
        content.completion = completion;
        for (std::uint32_t i = 0; i < count; ++i) {
            content.entries.push_back(
                {"word" + std::to_string(i), "audio" + std::to_string(i) + ".ogg", mastered.count(i) != 0 ? 1 : 0});
        }
        // ASSERT_TRUE in a helper returns only from the helper, so a failed set still lets the
        // calling test run on.
        ASSERT_TRUE(PlatformControl::SetCyoContent(0, content));
    }
    static std::int32_t PlatformStatus(std::uint32_t index)
    {
        PlatformControl::CyoContent content;
        EXPECT_TRUE(PlatformControl::GetCyoContent(0, content));
        // -1 marks an index past the platform's list, so it can never match a real status.
        return index < content.entries.size() ? content.entries[index].status : -1;
    }
    std::string StorePath() const { return m_pRegistry->m_strLocalDataPath + "CYOData.bin"; }
    std::vector<std::uint8_t> StoreBytes() const
    {
        std::ifstream file(StorePath(), std::ios::binary);
        // A missing store gives an empty vector, which the tests read as "no store written".
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    // The indices of the next n words.
    static std::vector<std::uint32_t> Take(kafw::CYO& cyo, int n)
    {
        std::vector<std::uint32_t> indices;
        for (int i = 0; i < n; ++i) {
            // Each call moves the CYO's position on by one, so Take(cyo, 3) from position 2 leaves
            // it at 5.
            indices.push_back(cyo.GetNextWordData().m_uIndex);
        }
        return indices;
    }
};

TEST_F(CYOTest, StatusIsSettledAtConstruction)
{
    struct Case {
        char const* what;
        int words;  // -1: no content
        std::set<std::uint32_t> mastered;
        std::uint32_t player;
        std::uint32_t status;
        bool storeWritten;
        bool blocked = false;  // the store's path is taken by a folder
    } const cases[] = {
        {"no content", -1, {}, 0, 3, false},
        {"empty list", 0, {}, 0, 4, false},
        {"every word mastered", 3, {0, 1, 2}, 0, 4, false},
        {"no player", 3, {}, 0xFFFFFFFFu, 1, false},
        {"player 3 saves nothing", 3, {}, 3, 1, false},
        {"the store cannot be written", 3, {}, 0, 1, false, true},
        {"ready", 3, {1}, 0, 0, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Player, content and store are reset for each case, so no case inherits the previous
        // one's store.
        PlatformControl::SetCurrentPlayer(c.player);
        PlatformControl::RemoveCyoContent(0);
        std::remove(StorePath().c_str());
        if (c.words >= 0) {
            SetWords(static_cast<std::uint32_t>(c.words), c.mastered);
        }
        if (c.blocked) {
            // A folder where the store goes: no file can replace it.
            ASSERT_EQ(0, ::mkdir(StorePath().c_str(), 0755));
        }
        // Seed 0 and position 0; the status is expected to be final straight after construction.
        kafw::CYO cyo(kId, 0, 0);
        EXPECT_EQ(c.status, cyo.GetStatus());
        // The content counts as available whenever the platform holds a list, even an empty or
        // fully mastered one.
        EXPECT_EQ(c.words >= 0, cyo.CYOFileAvailable());
        // A blocked path is a folder, so its bytes are not read and it only counts as "not
        // written".
        EXPECT_EQ(c.storeWritten, !c.blocked && !StoreBytes().empty());
        // For the status-1 cases other than the blocked one, a commit reports success yet leaves
        // the store empty.
        if (c.status == 1 && !c.blocked) {
            // Without a player a commit succeeds and writes nothing.
            EXPECT_TRUE(cyo.CommitCYOData());
            EXPECT_TRUE(StoreBytes().empty());
        }
        if (c.blocked) {
            ::rmdir(StorePath().c_str());
        }
    }
}

TEST_F(CYOTest, StoreHoldsOneLittleEndianRecordPerWord)
{
    PlatformControl::CyoContent content;
    content.id = kId;
    content.completion = 3;
    // The middle entry overflows both fields (20-byte word, 120-byte audio) and is mastered, to
    // show truncation and the mastered count.
    content.entries = {{"cat", "cat.ogg", 0},
                       {"abcdefghijklmnopqrst", std::string(120, 'a'), 1},
                       {"dog", "dog.ogg", 0}};
    ASSERT_TRUE(PlatformControl::SetCyoContent(0, content));
    kafw::CYO const cyo(kId, 0, 0);
    ASSERT_EQ(0u, cyo.GetStatus());
    std::vector<std::uint8_t> const bytes = StoreBytes();
    // Three words give three fixed 128-byte records with nothing before or between them.
    ASSERT_EQ(3u * 128u, bytes.size());

    std::uint8_t const* const cat = bytes.data();
    EXPECT_EQ("cat", std::string(reinterpret_cast<char const*>(cat)));
    // The audio field starts right after the 15-byte word field.
    EXPECT_EQ("cat.ogg", std::string(reinterpret_cast<char const*>(cat + 15)));
    // Offset 116 holds the word's index in the list; for cat it is 0.
    EXPECT_EQ(0u, ka::LittleEndian::ReadU32(cat + 116));
    EXPECT_EQ(0u, ka::LittleEndian::ReadU32(cat + 120));
    EXPECT_EQ(0u, ka::LittleEndian::ReadU32(cat + 124));

    // A long word keeps its first 15 bytes with no terminator, the audio its first 100.
    std::uint8_t const* const longWord = bytes.data() + 128;
    // Only 15 bytes are compared because the field has no terminator; the next byte is already the
    // audio.
    EXPECT_EQ("abcdefghijklmno", std::string(reinterpret_cast<char const*>(longWord), 15));
    EXPECT_EQ('a', longWord[15]);
    EXPECT_EQ(std::string(100, 'a'), std::string(reinterpret_cast<char const*>(longWord + 15), 100));
    EXPECT_EQ(1u, ka::LittleEndian::ReadU32(longWord + 116));
    EXPECT_EQ(3u, ka::LittleEndian::ReadU32(longWord + 120));  // mastered: the completion
    EXPECT_EQ(1u, ka::LittleEndian::ReadU32(longWord + 124));
    // The third record starts at 2 * 128 = 256, and its index field reads 2.
    EXPECT_EQ(2u, ka::LittleEndian::ReadU32(bytes.data() + 256 + 116));
    // The word list the CYO hands out holds the same 15-byte truncation as the store.
    EXPECT_EQ("abcdefghijklmno", cyo.GetWordList()[1].GetWord());
}

// Full-width texts have no terminator: they match when their fields match,
// and a difference past the field does not count.
TEST_F(CYOTest, FullWidthTextsValidateOverTheirFieldsOnly)
{
    PlatformControl::CyoContent content;
    content.id = kId;
    content.completion = 3;
    content.entries = {{"abcdefghijklmnopqrst", std::string(120, 'b'), 0}, {"cat", "cat.ogg", 0}};
    ASSERT_TRUE(PlatformControl::SetCyoContent(0, content));
    {
        kafw::CYO cyo(kId, 0, 0);
        // The first CYO builds a fresh store, and the spelling is counted in it.
        ASSERT_TRUE(cyo.WasReset());
        EXPECT_TRUE(cyo.WordSpelledCorrectlyByIndex(0));
    }
    // Only the characters past the 15-byte word field change, so the stored field still matches.
    content.entries[0].value = "abcdefghijklmnoXYZ";
    // The first 100 bytes still match the stored audio field; "different" falls past it.
    content.entries[0].audio = std::string(100, 'b') + "different";
    ASSERT_TRUE(PlatformControl::SetCyoContent(0, content));
    // The byte after a full audio field is not part of the text.
    std::vector<std::uint8_t> bytes = StoreBytes();
    ASSERT_EQ(256u, bytes.size());
    // Byte 115 sits between the audio field (bytes 15 to 114) and the index at 116, so changing it
    // must not count as a difference.
    bytes[115] = 'Z';
    std::ofstream(StorePath(), std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), 256);
    kafw::CYO cyo(kId, 0, 0);
    // The store is kept, so the count of 1 from the first session survives.
    EXPECT_FALSE(cyo.WasReset());
    EXPECT_EQ(1u, cyo.GetStore().GetWordCACount(0));
}

TEST_F(CYOTest, StoreOfAnotherContentSizeOrWordsIsRebuilt)
{
    struct Case {
        char const* what;
        std::string id;
        std::uint32_t words;
        std::set<std::uint32_t> mastered;
        bool damageStore;
        bool rebuilt;
        bool spelled = true;  // the first session counted a spelling of word 1
    } const cases[] = {
        {"same content", kId, 4, {}, false, false},
        {"another identifier", "SPELL-2", 4, {}, false, true},
        // The rebuilt store equals the one read: nothing to write, and no failure.
        {"another identifier, no progress", "SPELL-2", 4, {}, false, true, false},
        {"another word count", kId, 5, {}, false, true},
        {"another status", kId, 4, {3}, false, true},
        {"store cut short", kId, 4, {}, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The store and its .bak copy are both removed so that each case starts from a store built
        // by its own first session.
        std::remove(StorePath().c_str());
        std::remove((StorePath() + ".bak").c_str());
        SetWords(4);
        {
            kafw::CYO cyo(kId, 0, 0);
            ASSERT_EQ(0u, cyo.GetStatus());
            if (c.spelled) {
                // Word 1's count goes to 1 in the first session; this is only lost if the second
                // CYO rebuilds the store.
                cyo.WordSpelledCorrectlyByIndex(1);
            }
        }
        if (c.damageStore) {
            std::vector<std::uint8_t> bytes = StoreBytes();
            bytes.resize(bytes.size() - 1);
            std::ofstream(StorePath(), std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()),
                                                               static_cast<std::streamsize>(bytes.size()));
            // Removing the backup leaves the shortened store as the only copy on disk.
            std::remove((StorePath() + ".bak").c_str());
        }
        // The content keeps kId; the case's identifier only goes to the CYO built next.
        SetWords(c.words, c.mastered, 3, kId);
        kafw::CYO cyo(c.id, 0, 0);
        EXPECT_EQ(0u, cyo.GetStatus());
        EXPECT_EQ(c.rebuilt, cyo.WasReset());
        // A rebuild, or a first session with no spelling, leaves word 1 at 0; a kept store keeps
        // its 1.
        EXPECT_EQ(c.rebuilt || !c.spelled ? 0u : 1u, cyo.GetStore().GetWordCACount(1));
        // Whether kept or rebuilt, the store ends up with one 128-byte record per word of the
        // current content.
        EXPECT_EQ(c.words * 128u, StoreBytes().size());
    }
}

TEST_F(CYOTest, FewUnmasteredWordsAreToppedUpToFiveDistinct)
{
    // Only words 3 and 8 are left unmastered; the five words handed out must include both, plus
    // three mastered ones with no repeats.
    SetWords(10, {0, 1, 2, 4, 5, 6, 7, 9});
    kafw::CYO cyo(kId, 0, 0);
    ASSERT_EQ(0u, cyo.GetStatus());
    std::vector<std::uint32_t> const words = Take(cyo, 5);
    std::set<std::uint32_t> const distinct(words.begin(), words.end());
    EXPECT_EQ(5u, distinct.size());
    EXPECT_EQ(1u, distinct.count(3));
    EXPECT_EQ(1u, distinct.count(8));
    for (std::uint32_t const index : words) {
        EXPECT_LT(index, 10u);
    }
    // Five words taken from position 0 leave the position at 5.
    EXPECT_EQ(5u, cyo.GetPosition());
}

// Two runs of one seed and position give the same words, whatever the C
// library's generator did in between; with few words left, the top-up too.
TEST_F(CYOTest, SameSeedAndPositionGiveTheSameWords)
{
    struct Case {
        char const* what;
        std::set<std::uint32_t> mastered;
    } const cases[] = {
        {"ten to practise", {}},
        {"two to practise, topped up", {0, 1, 2, 4, 5, 6, 7, 9}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(StorePath().c_str());
        SetWords(10, c.mastered);
        kafw::CYO(kId, 0, 0);  // makes the store, so the seed below is kept
        std::vector<std::vector<std::uint32_t>> runs;
        for (unsigned const disturb : {11u, 97u}) {
            // Each run reseeds the C library's generator with a different value, so matching runs
            // show the CYO does not depend on it.
            std::srand(disturb);
            // Seed 12345 and starting position 2; the store already exists, so the CYO keeps the
            // seed it is given instead of resetting.
            kafw::CYO cyo(kId, 12345, 2);
            ASSERT_FALSE(cyo.WasReset());
            EXPECT_EQ(12345u, cyo.GetSeed());
            runs.push_back(Take(cyo, 3));
            // Position 2 plus three words taken gives 5.
            EXPECT_EQ(5u, cyo.GetPosition());
        }
        EXPECT_EQ(runs[0], runs[1]);
    }
}

TEST_F(CYOTest, WordIsReportedMasteredFromItsThirdCorrectSpelling)
{
    SetWords(6);
    kafw::CYO cyo(kId, 0, 0);
    ASSERT_EQ(0u, cyo.GetStatus());
    // The word handed out first becomes the current word that each later CurrWordSpelledCorrectly
    // call counts.
    std::uint32_t const index = cyo.GetNextWordData().m_uIndex;
    // The count rises to 3 and then stays there, and the platform status turns 1 from the third
    // spelling on.
    std::uint32_t const expectedCount[] = {1, 2, 3, 3};
    std::int32_t const expectedStatus[] = {0, 0, 1, 1};
    for (int spelling = 0; spelling < 4; ++spelling) {
        SCOPED_TRACE(spelling + 1);
        if (spelling == 3) {
            // Reported again on a later spelling.
            PlatformControl::CyoContent content;
            ASSERT_TRUE(PlatformControl::GetCyoContent(0, content));
            // Clearing the platform's status checks that the fourth spelling reports mastery again
            // rather than only once.
            content.entries[index].status = 0;
            ASSERT_TRUE(PlatformControl::SetCyoContent(0, content));
        }
        EXPECT_TRUE(cyo.CurrWordSpelledCorrectly());
        EXPECT_EQ(expectedCount[spelling], cyo.GetStore().GetWordCACount(index));
        EXPECT_EQ(expectedStatus[spelling], PlatformStatus(index));
        std::vector<std::uint8_t> const bytes = StoreBytes();
        ASSERT_EQ(6u * 128u, bytes.size());
        // The store on disk is expected to match the in-memory count and the status after every
        // spelling.
        EXPECT_EQ(expectedCount[spelling], ka::LittleEndian::ReadU32(bytes.data() + index * 128 + 120));
        EXPECT_EQ(static_cast<std::uint32_t>(expectedStatus[spelling]),
                  ka::LittleEndian::ReadU32(bytes.data() + index * 128 + 124));
    }
    // Index 6 is past a six-word list and is rejected.
    EXPECT_FALSE(cyo.WordSpelledCorrectlyByIndex(6));
}

TEST_F(CYOTest, AllHandedOutStartsANewShuffledList)
{
    SetWords(6);
    kafw::CYO cyo(kId, 0, 0);
    std::vector<std::uint32_t> const first = Take(cyo, 6);
    EXPECT_EQ(6u, std::set<std::uint32_t>(first.begin(), first.end()).size());
    EXPECT_EQ(6u, cyo.GetPosition());
    // The seventh call, with all six words handed out, sets the position back to 0.
    cyo.GetNextWordData();
    EXPECT_EQ(0u, cyo.GetPosition());

    // No word to give: a zeroed record.
    SetWords(2, {0, 1});
    kafw::CYO mastered(kId, 0, 0);
    // With every word mastered the status is 4, the same as for an empty list.
    EXPECT_EQ(4u, mastered.GetStatus());
    EXPECT_EQ("", mastered.GetNextWordData().GetWord());
}

}  // namespace
