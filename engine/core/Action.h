// One attribute to apply to one agent of a container, as the level
// framework's arenas run them.
#pragma once

#include <cstdint>

namespace ka {

// {position of the agent in its container (as GetAgentById takes it), key,
// value (as HandleAction takes them)}.
struct Action {
    std::uint32_t m_uAgent;
    std::uint32_t m_uKey;
    std::uint32_t m_uValue;
};

}  // namespace ka
