/*
 * Converts layout-file attribute text to an int, a double or a string. Each returns 0, 0.0 or an
 * empty string for a null text or node, or a missing attribute.
 */
#include "widget/Src/YGUI/YGUIXmlValue.h"

#include <cctype>
#include <limits>
#include <locale>
#include <sstream>

int YGUIParseInt(char const* text)
{
    if (text == nullptr) {
        return 0;
    }
    while (std::isspace(static_cast<unsigned char>(*text))) {
        ++text;
    }
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    std::int64_t value = 0;
    // The running value is held at INT_MAX + 1 so the 64-bit sum cannot overflow. Negated, that
    // bound is exactly INT_MIN, and positive results clamp to INT_MAX: "-99999999999" gives
    // INT_MIN and "99999999999" gives INT_MAX.
    std::int64_t const limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > limit) {
            value = limit;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

double YGUIParseDecimal(char const* text)
{
    if (text == nullptr) {
        return 0.0;
    }
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    // The classic locale keeps '.' as the decimal point. Text with no leading number gives 0.0.
    return stream.fail() ? 0.0 : value;
}

std::string YGUIXmlText(rapidxml::xml_node<char>* node, char const* name)
{
    rapidxml::xml_attribute<char>* attribute = node != nullptr ? node->first_attribute(name) : nullptr;
    return attribute != nullptr ? std::string(attribute->value(), attribute->value_size()) : std::string();
}
