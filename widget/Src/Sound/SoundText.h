// Attribute texts of sound project files: the first attribute of a name,
// cut to the longest text the reader keeps, and ";"-separated lists.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rapidxml {
template <class Ch>
class xml_node;
}

// Empty when the attribute is absent.
std::string SoundAttributeText(rapidxml::xml_node<char>* element, char const* name,
                               std::size_t maxChars = std::string::npos);
bool HasSoundAttribute(rapidxml::xml_node<char>* element, char const* name);
// The tokens between ";" separators, empty tokens skipped.
std::vector<std::string> SplitSoundList(std::string const& text);
