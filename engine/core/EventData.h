// The record an event source hands to its listeners.
#pragma once

#include <cstdint>

namespace ka {

// {type, data}. Type 0 with data 0 announces that an agent is being destroyed;
// other sources use HashString values as types. Some sources send a longer
// record that derives from this one; a listener that knows the source reads on.
struct EventData {
    std::uint32_t m_uType;
    std::uint32_t m_uData;
};

}  // namespace ka
