#include "engine/core/Tokenize.h"

namespace ka {

std::vector<std::string> Tokenize(std::string text, std::string separator)
{
    std::vector<std::string> pieces;
    if (!separator.empty()) {
        std::string::size_type start = 0;
        for (std::string::size_type found = text.find(separator, start); found != std::string::npos;
             found = text.find(separator, start)) {
            pieces.push_back(text.substr(start, found - start));
            // A longer separator goes whole, so no part of it starts the next piece.
            start = found + separator.size();
        }
        text.erase(0, start);
    }
    pieces.push_back(text);
    return pieces;
}

}  // namespace ka
