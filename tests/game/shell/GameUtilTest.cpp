/*
 * Table-driven checks of GameUtil's voice-id helpers; each test loops over rows under SCOPED_TRACE
 * so a failure names its input. Inputs without a clip are expected to give GameUtil::kAlertSound,
 * and the Sequencer filled by SeqReadTimeNa is read back as sound names through Lines.
 */
#include "game/shell/GameUtil.h"

#include "engine/core/HashString.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/Sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::GameUtil;

// Ids exist for 0 to 100 and for whole hundreds up to 900, so 101, 901 or 1000 give the alert
// sound; with ending set, 42 and 800 take CANE ids while 250 and the largest value fall back to
// the alert.
TEST(GameUtil, NumbersHaveVoiceIdsUpToAHundredAndInWholeHundreds)
{
    struct {
        std::uint32_t number;
        bool ending;
        std::string expected;
    } const cases[] = {
        {0, false, "CANM000"},   {7, false, "CANM007"},   {100, false, "CANM100"},
        {101, false, GameUtil::kAlertSound},                {199, false, GameUtil::kAlertSound},
        {200, false, "CANM200"}, {900, false, "CANM900"}, {901, false, GameUtil::kAlertSound},
        {1000, false, GameUtil::kAlertSound},               {0xFFFFFFFFu, true, GameUtil::kAlertSound},
        {42, true, "CANE042"},   {800, true, "CANE800"},  {250, true, GameUtil::kAlertSound},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(c.expected, GameUtil::NumberToSoundStringNa(c.number, c.ending));
    }
}

// The two calls differ: a lone letter or a word gets an empty string from CharToSoundStringNa but
// the alert from LettersToSoundStringNa; "th" and "aw" get empty strings from both, "TH" and "thr"
// the alert only from the group call, and a leading digit or empty text the alert from both.
TEST(GameUtil, LettersAndLetterGroupsHaveVoiceIds)
{
    struct {
        char const* text;
        std::string letter;  // CharToSoundStringNa
        std::string group;   // LettersToSoundStringNa
    } const cases[] = {
        {"q", "", GameUtil::kAlertSound},
        {"Zebra", "", GameUtil::kAlertSound},
        {"7up", GameUtil::kAlertSound, GameUtil::kAlertSound},
        {"", GameUtil::kAlertSound, GameUtil::kAlertSound},
        {"th", "", ""},
        {"aw", "", ""},
        {"TH", "", GameUtil::kAlertSound},
        {"thr", "", GameUtil::kAlertSound},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.letter, GameUtil::CharToSoundStringNa(c.text));
        EXPECT_EQ(c.group, GameUtil::LettersToSoundStringNa(c.text));
    }
}

// Flattens a sequencer to sound names in play order, with "?" for any step that is not a
// PlayStreamingSoundSeqItem so a wrong item shows in the comparison; each sound step must also
// have category 1, priority 100 and m_bDontWait false.
std::vector<std::string> Lines(kafw::Sequencer& sequencer)
{
    std::vector<std::string> lines;
    for (auto it = sequencer.Begin(); it != sequencer.End(); ++it) {
        auto const* step = dynamic_cast<kafw::PlayStreamingSoundSeqItem const*>(*it);
        if (step == nullptr) {
            lines.push_back("?");
            continue;
        }
        EXPECT_EQ(1u, step->m_category);
        EXPECT_EQ(100u, step->m_priority);
        EXPECT_FALSE(step->m_bDontWait);
        lines.push_back(step->m_sound.GetName());
    }
    return lines;
}

// Each nonzero part is a number id then a unit id, minutes first: 61 gives CANM001 CANA0309
// CANM001 CANA0311, 120 leaves out the zero seconds, 0 gives nothing, and 101 minutes reads the
// alert sound in place of its number.
TEST(GameUtil, ATimeIsReadAsMinutesThenSeconds)
{
    struct {
        std::uint32_t seconds;
        std::vector<std::string> expected;
    } const cases[] = {
        {0, {}},
        {1, {"CANM001", "CANA0311"}},
        {59, {"CANM059", "CANA0312"}},
        {61, {"CANM001", "CANA0309", "CANM001", "CANA0311"}},
        {120, {"CANM002", "CANA0310"}},
        {101 * 60 + 2, {GameUtil::kAlertSound, "CANA0310", "CANM002", "CANA0312"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.seconds);
        kafw::Sequencer sequencer;
        GameUtil::SeqReadTimeNa(c.seconds, sequencer);
        EXPECT_EQ(c.expected, Lines(sequencer));
    }
}

// Single letters map to the upper-cased letter plus _Upper or _Lower, listed pairs to _Digraph or
// _Blend, with H appended when highlighted; anything else, such as "Sh", "sc", "the", "1" or empty
// text, falls back to A_Lower.
TEST(GameUtil, CharToSeqNamesTheSequenceOfALetterOrGroup)
{
    struct {
        char const* text;
        bool highlighted;
        char const* sequence;
    } const cases[] = {
        {"A", false, "A_Upper"},       {"Z", true, "Z_UpperH"},      {"a", false, "A_Lower"},
        {"q", true, "Q_LowerH"},       {"sh", false, "SH_Digraph"},  {"oa", true, "OA_DigraphH"},
        {"sn", false, "SN_Blend"},     {"nd", true, "ND_BlendH"},    {"th", true, "TH_DigraphH"},
        {"", false, "A_Lower"},        {"", true, "A_Lower"},        {"the", true, "A_Lower"},
        {"Sh", false, "A_Lower"},      {"sc", true, "A_Lower"},      {"1", true, "A_Lower"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.highlighted ? " highlighted" : ""));
        EXPECT_EQ(ka::HashString(c.sequence), GameUtil::CharToSeq(c.text, c.highlighted));
    }
}

// Listed words match only in all lowercase or all uppercase; mixed case, a prefix, a plural and
// the empty word do not.
TEST(GameUtil, TheFilterCatchesListedWordsInOneCaseOnly)
{
    struct {
        char const* word;
        bool bad;
    } const cases[] = {
        {"fag", true}, {"FAG", true}, {"Fag", false}, {"fAG", false}, {"fags", false},
        {"fa", false}, {"", false},   {"cat", false}, {"xxx", true},  {"XXX", true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.bad, GameUtil::IsBadWord(c.word));
    }
}

}  // namespace
