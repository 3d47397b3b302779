// The engine's string splitting.
#pragma once

#include <string>
#include <vector>

namespace ka {

// The pieces of text between occurrences of separator, in order. Empty pieces
// are kept (also a last one after a final separator), so the result always
// holds at least one piece; an empty separator gives the whole text.
std::vector<std::string> Tokenize(std::string text, std::string separator);

}  // namespace ka
