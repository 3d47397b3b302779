// One level of the math-facts level list.
#pragma once

#include <cstdint>
#include <string>

namespace kafw {

struct MathFactsCYOData {
    std::string m_value;      // the content's text, e.g. "3.2"
    std::uint32_t m_uIndex;   // position in the content
    std::uint32_t m_uLevel;   // the text's first character as a digit (0 for a non-digit)
    std::uint32_t m_uSublevel;  // its third character likewise
    std::uint32_t m_uMastered;  // CYOStatus at construction
};

}  // namespace kafw
