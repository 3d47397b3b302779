/*
 * Reads attribute texts from rapidxml elements and splits ";" lists.
 */
#include "widget/Src/Sound/SoundText.h"

#include <rapidxml.hpp>

std::string SoundAttributeText(rapidxml::xml_node<char>* element, char const* name, std::size_t maxChars)
{
    // A null element or an absent attribute gives empty text.
    rapidxml::xml_attribute<char>* const attribute = element != nullptr ? element->first_attribute(name) : nullptr;
    if (attribute == nullptr) {
        return std::string();
    }
    // Built from value_size, then cut to maxChars when longer.
    std::string text(attribute->value(), attribute->value_size());
    if (text.size() > maxChars) {
        text.resize(maxChars);
    }
    return text;
}

bool HasSoundAttribute(rapidxml::xml_node<char>* element, char const* name)
{
    return element != nullptr && element->first_attribute(name) != nullptr;
}

std::vector<std::string> SplitSoundList(std::string const& text)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    // Using <= keeps a last token with no trailing ";": "1;;2" gives "1" and "2", and empty text
    // gives no token.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            tokens.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return tokens;
}
