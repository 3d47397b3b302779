// Small helpers for reading things aloud and checking typed words: the voice
// ids of numbers and letters, a spoken time, the animation sequence of a
// letter or letter group, and a filter of unwanted three-letter words.
#pragma once

#include <cstdint>

namespace kafw {
class Sequencer;
}

namespace game {

class GameUtil {
public:
    // Played in place of a voice line the title has no recording for.
    static constexpr char const* kAlertSound = "L_OROM_AlertSfx_6";

    GameUtil() = default;
    virtual ~GameUtil() = default;

    // "CANM000".."CANM100" and the hundreds to "CANM900" ("CANE..." with
    // ending, the form that closes a sentence); any other number the alert.
    static char const* NumberToSoundStringNa(std::uint32_t number, bool ending);
    // Empty for a text that starts with a letter, else the alert.
    static char const* CharToSoundStringNa(char const* text);
    // Empty for one of the letter groups the narrator reads, else the alert.
    static char const* LettersToSoundStringNa(char const* text);
    // Appends the narrated minutes and seconds (the parts that are not 0),
    // two streamed steps each, every step lasting until its line ends.
    static void SeqReadTimeNa(std::uint32_t seconds, kafw::Sequencer& sequencer);
    // Hash of the sequence that shows a letter, digraph or blend ("...H" when
    // highlighted); "A_Lower" for any other text.
    static std::uint32_t CharToSeq(char const* text, bool highlighted);
    // A listed word in all lower or all upper case.
    static bool IsBadWord(char const* word);
};

}  // namespace game
