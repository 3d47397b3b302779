/*
 * Maps numbers, letters and letter groups to narration ids and animation-sequence hashes, and
 * filters typed words. Number ids come from a table built on first use. The letter helpers match
 * the text exactly against fixed lists and fall back to kAlertSound or the "A_Lower" hash.
 * SeqReadTimeNa turns a count of seconds into narration steps appended to the caller's sequencer.
 */
#include "game/shell/GameUtil.h"

#include "engine/core/HashString.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/Sequencer.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace game {

namespace {

constexpr std::uint32_t kNarrationCategory = 1;
constexpr std::uint32_t kNarrationPriority = 100;

// Voice ids of 0 to 100, then 200 to 900, plain and sentence-ending.
constexpr std::uint32_t kNumberIds = 101 + 8;

// Row 0 holds the "CANM" names and row 1 the "CANE" ones; 8 bytes fit the seven characters and the
// terminator.
struct NumberNames {
    char names[2][kNumberIds][8];

    NumberNames()
    {
        for (std::uint32_t i = 0; i < kNumberIds; ++i) {
            // Positions 0 to 100 hold the number itself, and 101 to 108 give 200 to 900: 101 gives
            // 200 and 108 gives 900.
            std::uint32_t const number = i <= 100 ? i : (i - 99) * 100;
            std::snprintf(names[0][i], sizeof names[0][i], "CANM%03u", static_cast<unsigned>(number));
            std::snprintf(names[1][i], sizeof names[1][i], "CANE%03u", static_cast<unsigned>(number));
        }
    }
};

// The letter groups the narrator has recordings of.
char const* const kLetterGroups[] = {
    "th", "ch", "sh", "sn", "pl", "cl", "fl", "sl", "gl", "tw", "tr", "gr", "cr", "dr", "st", "sp", "sk", "sw", "ld",
    "nk", "nt", "mp", "ng", "sc", "ck", "ll", "nd", "ss", "ai", "ea", "ee", "oa", "oi", "ou", "ow", "or", "ar", "aw",
};
static_assert(sizeof kLetterGroups / sizeof kLetterGroups[0] == 38, "38 letter groups");

char const* const kDigraphs[] = {"sh", "ch", "wh", "th", "ai", "ea", "ee", "oa"};
char const* const kBlends[] = {"sn", "pl", "cl", "fl", "sl", "gl", "tw", "tr", "gr", "cr", "dr",
                               "st", "sp", "sk", "sw", "ld", "nk", "nt", "mp", "ng", "nd"};

// Three-letter words kept out of typed names; each is caught in all lower or
// all upper case.
char const* const kBadWords[] = {
    "ass", "azz", "ars", "bum", "fag", "fuk", "fuc", "fck", "fux", "cum", "kum", "jiz", "tit", "dik", "dic", "dck",
    "kok", "cok", "kox", "wtf", "sex", "xxx", "hoe", "hor", "sht", "fkn", "bch", "vag", "poo", "pee", "pis", "nob",
    "twt", "cnt", "fap",
};
static_assert(sizeof kBadWords / sizeof kBadWords[0] == 35, "35 filtered words");

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Upper(char const* text)
{
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::uint32_t SequenceHash(std::string name, bool highlighted)
{
    if (highlighted) {
        name += 'H';
    }
    return ka::HashString(name.c_str());
}

void AppendLine(kafw::Sequencer& sequencer, char const* name)
{
    sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(name, kNarrationCategory, 0, false, kNarrationPriority));
}

}  // namespace

char const* GameUtil::NumberToSoundStringNa(std::uint32_t number, bool ending)
{
    // Built on the first call; the returned pointers point into it and stay valid after the call.
    static NumberNames const s_names;
    std::uint32_t index = 0;
    if (number <= 100) {
        index = number;
    } else if (number <= 900 && number % 100 == 0) {
        // The inverse of the table's formula: 300 gives 102, which holds "CANM300".
        index = 99 + number / 100;
    } else {
        // Numbers above 100 that are not whole hundreds, such as 150, and anything above 900 get
        // the alert.
        return kAlertSound;
    }
    return s_names.names[ending ? 1 : 0][index];
}

char const* GameUtil::CharToSoundStringNa(char const* text)
{
    // Only the first character is checked, so "a1" counts as a letter; null, an empty text or a
    // digit first gives the alert.
    return text != nullptr && IsAsciiLetter(text[0]) ? "" : kAlertSound;
}

char const* GameUtil::LettersToSoundStringNa(char const* text)
{
    if (text != nullptr) {
        for (char const* group : kLetterGroups) {
            // Case-sensitive and whole: "th" matches, while "TH" and "the" give the alert.
            if (std::strcmp(text, group) == 0) {
                return "";
            }
        }
    }
    return kAlertSound;
}

void GameUtil::SeqReadTimeNa(std::uint32_t seconds, kafw::Sequencer& sequencer)
{
    // 125 seconds appends CANM002, CANA0310, CANM005 and CANA0312; 0 seconds appends nothing; a
    // minute count above 100 that is not a whole hundred, as in 7200 s, narrates the alert.
    std::uint32_t const minutes = seconds / 60;
    std::uint32_t const rest = seconds % 60;
    if (minutes != 0) {
        AppendLine(sequencer, NumberToSoundStringNa(minutes, false));
        AppendLine(sequencer, minutes == 1 ? "CANA0309" : "CANA0310");
    }
    if (rest != 0) {
        AppendLine(sequencer, NumberToSoundStringNa(rest, false));
        AppendLine(sequencer, rest == 1 ? "CANA0311" : "CANA0312");
    }
}

std::uint32_t GameUtil::CharToSeq(char const* text, bool highlighted)
{
    if (text == nullptr) {
        return ka::HashString("A_Lower");
    }
    // A single ASCII letter: "b" gives "B_Lower" and "B" gives "B_Upper", with H added when
    // highlighted.
    if (text[0] != '\0' && text[1] == '\0') {
        char const c = text[0];
        if (c >= 'A' && c <= 'Z') {
            return SequenceHash(std::string(1, c) + "_Upper", highlighted);
        }
        if (c >= 'a' && c <= 'z') {
            return SequenceHash(std::string(1, static_cast<char>(c - 'a' + 'A')) + "_Lower", highlighted);
        }
    }
    for (char const* digraph : kDigraphs) {
        if (std::strcmp(text, digraph) == 0) {
            return SequenceHash(Upper(digraph) + "_Digraph", highlighted);
        }
    }
    for (char const* blend : kBlends) {
        if (std::strcmp(text, blend) == 0) {
            return SequenceHash(Upper(blend) + "_Blend", highlighted);
        }
    }
    // Non-letter single characters, the empty text and unlisted groups land here; like the null
    // case, this result never gets the H suffix.
    return ka::HashString("A_Lower");
}

bool GameUtil::IsBadWord(char const* word)
{
    if (word == nullptr) {
        return false;
    }
    for (char const* listed : kBadWords) {
        // Whole-word match only: a mixed-case spelling, or a longer word that contains a listed
        // one, is not caught.
        if (std::strcmp(word, listed) == 0 || Upper(listed) == word) {
            return true;
        }
    }
    return false;
}

}  // namespace game
