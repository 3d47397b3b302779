/*
 * Formats debug lines with printf rules and filters them against a per-object level that starts at
 * 4. Each accepted line is appended, with its module and level, to the shared platform buffers,
 * and echoed to stderr when the shared flag is set.
 */
#include "platform/DebugMPI.h"

#include "platform/internal/PlatformState.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace Zendrak {
namespace Ostral {

CDebugMPI::CDebugMPI(tDebugSignature module) : m_module(module), m_level(4) {}

CDebugMPI::~CDebugMPI() = default;

void CDebugMPI::SetDebugLevel(tDebugLevel level)
{
    m_level = level;
}

void CDebugMPI::DebugOut(tDebugLevel level, char const* format, ...) const
{
    if (level > m_level || format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // A va_list cannot be reused once consumed, so the length is measured on a copy. The buffer
    // gets one extra byte for the terminator, which is then trimmed. A failed or empty format
    // leaves the text empty, but it is still recorded.
    int const length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(args);

    // The echo flag is read inside the lock, but the stderr write happens after it, so console
    // output does not hold the platform mutex.
    bool echo;
    {
        std::lock_guard<std::mutex> lock(PlatformState::Mutex());
        PlatformState::Get().debugLines.push_back(text);
        PlatformState::Get().debugSources.emplace_back(m_module, level);
        echo = PlatformState::Get().echoDebug;
    }
    if (echo) {
        std::fputs(text.c_str(), stderr);
    }
}

}  // namespace Ostral
}  // namespace Zendrak
