/*
 * Checked number readers over a std::istream. Each parses a long long, checks its range, and on
 * failure sets the fail bit, so every later read fails and a caller's chain of || stops at the
 * first bad token. CountFits bounds counts from the file by the characters left.
 */
#include "framework/level/LevelText.h"

#include <limits>
#include <string>

namespace kafw {
namespace LevelText {

namespace {

// Characters from the read position to the end; 0 when the stream cannot tell.
std::uint64_t CharsLeft(std::istream& in)
{
    // A stream that is not good reports 0, so CountFits then refuses any nonzero count.
    if (!in.good()) {
        return 0u;
    }
    std::istream::pos_type const here = in.tellg();
    if (here == std::istream::pos_type(-1)) {
        return 0u;
    }
    // Measures by seeking to the end, then returns to the read position.
    in.seekg(0, std::ios::end);
    std::istream::pos_type const end = in.tellg();
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || end < here) {
        return 0u;
    }
    return static_cast<std::uint64_t>(end - here);
}

}  // namespace

bool ReadUnsigned(std::istream& in, std::uint32_t& value)
{
    long long number = 0;
    // Negatives down to -0xFFFFFFFF pass: "-1" becomes all ones as unsigned long long and
    // truncates to 0xFFFFFFFF.
    if (!(in >> number) || number > 0xFFFFFFFFll || number < -0xFFFFFFFFll) {
        Refuse(in);
        return false;
    }
    value = static_cast<std::uint32_t>(static_cast<unsigned long long>(number));
    return true;
}

bool ReadSigned(std::istream& in, std::int32_t& value)
{
    long long number = 0;
    if (!(in >> number) || number > std::numeric_limits<std::int32_t>::max() ||
        number < std::numeric_limits<std::int32_t>::min()) {
        Refuse(in);
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

bool ReadWhole(std::istream& in, Fixed& value)
{
    std::int32_t whole = 0;
    if (!ReadSigned(in, whole)) {
        return false;
    }
    value = Fixed(whole);
    return true;
}

bool SkipName(std::istream& in)
{
    std::string name;
    return static_cast<bool>(in >> name);
}

bool CountFits(std::istream& in, std::uint64_t count, std::uint64_t tokensEach)
{
    // A zero count fits, even on a failed stream.
    if (count == 0u || tokensEach == 0u) {
        return true;
    }
    // The last token may end the text without a separator after it.
    std::uint64_t const tokens = (CharsLeft(in) + 1u) / 2u;
    // Example: "1 2 3 4 5" leaves 9 characters, so (9+1)/2 = 5 tokens; with 2 tokens each, 2
    // records fit.
    return count <= tokens / tokensEach;
}

void Refuse(std::istream& in)
{
    in.setstate(std::ios::failbit);
}

}  // namespace LevelText
}  // namespace kafw
