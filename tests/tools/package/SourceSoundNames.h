// The sound names that source text can ask for, read at test time so that a
// name added to a bank or a table is seen without touching the test: string
// literals shaped like sound names (outside comments) and the numbered runs
// that the stealth dialogue adds to its banks. Names composed in other ways
// are reported as the places that compose them, for the caller to collect.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace packagetest {

struct SourceSoundNames {
    std::set<std::string> names;
    // Literals that are only the start of a composed name ("GVNA", "GVNA%03d",
    // "%s%03d") outside a bank's numbered run.
    std::vector<std::string> stems;
};

// The text without its // and /* */ comments and with its character literals
// emptied (string literals kept).
std::string StripComments(std::string const& text);

// The names and stems of one file's text.
SourceSoundNames ReadSoundNames(std::string const& text);

}  // namespace packagetest
