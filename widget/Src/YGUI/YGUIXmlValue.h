// Attribute reading of GUI layout files: the first attribute of a name,
// converted, else a default; numbers read the same in every locale.
#pragma once

#include <rapidxml.hpp>

#include <cstdint>
#include <string>

// Leading decimal integer as atoi reads it; out-of-range values saturate.
int YGUIParseInt(char const* text);
// Leading decimal number as atof reads it, independent of the process locale.
double YGUIParseDecimal(char const* text);

// With no name, the first attribute of the element counts.
template <typename T, typename Convert>
T xml_get_value(rapidxml::xml_node<char>* node, char const* name, T defaultValue, Convert convert)
{
    if (node == nullptr) {
        return defaultValue;
    }
    rapidxml::xml_attribute<char>* attribute = node->first_attribute(name);
    return attribute != nullptr ? static_cast<T>(convert(attribute->value())) : defaultValue;
}

// The text of the first attribute of that name; empty when absent.
std::string YGUIXmlText(rapidxml::xml_node<char>* node, char const* name);
