// What the callers of kafw::Logger hand in with a context's start and end.
#pragma once

#include <cstdint>

namespace kafw {

// Filled by the caller of LogEnter. The second word is pointer-sized: a flag
// byte for "Title", a text for "Activity". Texts are the caller's and need
// to live only for the call; a null text logs as empty.
struct EnterData {
    std::uint32_t number = 0;      // "Title": the product id
    std::uintptr_t second = 0;     // see SetFlag / SetText
    char const* firstText = nullptr;
    char const* secondText = nullptr;

    void SetFlag(std::uint8_t flag) { second = flag; }
    void SetText(char const* text) { second = reinterpret_cast<std::uintptr_t>(text); }
    std::uint8_t Flag() const { return static_cast<std::uint8_t>(second & 0xFFu); }
    char const* Text() const { return reinterpret_cast<char const*>(second); }
};

// Filled by the caller of LogLeave.
struct LeaveData {
    std::uint32_t exitReason = 0;  // kafw::ExitReason::eExitReason
    std::int32_t value = 0;        // "Activity": the exit record's value
};

// Accepted by LogDebug and LogError and ignored.
struct DebugData {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

struct ErrorData {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

}  // namespace kafw
