// One level attribute: a HashString key and a 32-bit value (a number, a 16.16
// value or the hash of a name, as the class that takes it reads it).
#pragma once

#include <cstdint>

namespace ka {

struct KeyValuePair {
    std::uint32_t m_uKey;
    std::uint32_t m_uValue;
};

}  // namespace ka
