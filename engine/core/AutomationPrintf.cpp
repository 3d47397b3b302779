#include "engine/core/AutomationPrintf.h"

#include "platform/DebugMPI.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace ka {

namespace {

const Zendrak::Ostral::tDebugSignature kDebugModule = 0x400;
const Zendrak::Ostral::tDebugLevel kDebugLevel = 4;
const int kBufferSize = 256;

}  // namespace

void AutomationPrintf(char const* format, ...)
{
    char buffer[kBufferSize];
    buffer[0] = '\0';
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        // A formatting error leaves nothing usable in the buffer.
        if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) {
            buffer[0] = '\0';
        }
        va_end(args);
    }

    // An empty result goes out as a lone newline.
    std::string text(buffer);
    if (text.empty() || text.back() != '\n') {
        text += '\n';
    }

    Zendrak::Ostral::CDebugMPI debug(kDebugModule);
    debug.SetDebugLevel(kDebugLevel);
    // Through "%s" so that a per-cent sign in the text is printed, not taken as a conversion.
    debug.DebugOut(kDebugLevel, "%s", text.c_str());
}

}  // namespace ka
