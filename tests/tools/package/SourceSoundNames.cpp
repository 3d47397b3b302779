#include "tests/tools/package/SourceSoundNames.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace packagetest {

namespace {

// Voice lines ("GVNA001", "GVPL002A", "SLNA0003", "CANA0061b"), effects,
// music and the interface sounds.
std::regex const kSoundName(R"(^(GV[A-Z]{2}[0-9]{3}[A-Z]?|SL[A-Z]{2}[0-9]{4}|CA[A-Z]{2}[0-9]{4}[a-z]?|)"
                            R"(SFX_\w+|MUS_\w+|[hL]_OROM_\w+)$)");
// A voice family alone or with a number still to come, or a bare numbering.
std::regex const kStem(R"(^((GV|SL|CA)[A-Z]{2}|SFX_|MUS_)(%.*)?$|^%s%0?[0-9]*[dui]$)");
// A bank's numbered run: AddRange(bank, "GVBR", 41, 43).
std::regex const kRun(R"re(AddRange\(\s*[^,()]+,\s*"([A-Z]+)"\s*,\s*([0-9]+)\s*,\s*([0-9]+)\s*\))re");
std::regex const kLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");

}  // namespace

std::string StripComments(std::string const& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char const c = text[i];
        char const next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        } else if (c == '/' && next == '*') {
            std::size_t const end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            // A literal, escapes and all, up to its closing quote or the line's
            // end; a character literal leaves only its quotes (it may be '"').
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n') {
                j += text[j] == '\\' ? 2 : 1;
            }
            j = std::min(j + 1, text.size());
            out.append(c == '"' ? text.substr(i, j - i) : std::string("''"));
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

SourceSoundNames ReadSoundNames(std::string const& text)
{
    SourceSoundNames found;
    std::string code = StripComments(text);
    for (std::sregex_iterator run(code.begin(), code.end(), kRun), end; run != end; ++run) {
        int const first = std::stoi((*run)[2].str());
        int const last = std::stoi((*run)[3].str());
        for (int number = first; number <= last && number < 1000; ++number) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%03d", (*run)[1].str().c_str(), number);
            found.names.insert(name);
        }
    }
    // The runs' prefixes are taken care of; other stems are not.
    code = std::regex_replace(code, kRun, " ");
    for (std::sregex_iterator literal(code.begin(), code.end(), kLiteral), end; literal != end; ++literal) {
        std::string const value = (*literal)[1].str();
        if (std::regex_match(value, kSoundName)) {
            found.names.insert(value);
        } else if (std::regex_match(value, kStem)) {
            found.stems.push_back(value);
        }
    }
    return found;
}

}  // namespace packagetest
