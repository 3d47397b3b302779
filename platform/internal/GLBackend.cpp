/*
 * Picks the display backend for a configuration and writes display messages through the debug
 * output.
 */
#include "platform/internal/GLBackend.h"

#include "platform/DebugMPI.h"
#include "platform/internal/HeadlessGLBackend.h"
#include "platform/internal/WindowGLBackend.h"

#include <cstdarg>
#include <cstdio>

namespace Zendrak {
namespace Ostral {

namespace {

const tDebugSignature kDisplayDebugSignature = 0x0D15;

}  // namespace

GLBackend* GLBackend::Create(PlatformControl::DisplayBackend kind)
{
    switch (kind) {
    case PlatformControl::DisplayBackend::Window:
        return new WindowGLBackend();
    case PlatformControl::DisplayBackend::Headless:
        // Breaking to the final return makes Headless also the result for any value not listed
        // here.
        break;
    }
    return new HeadlessGLBackend();
}

GLBackend::~GLBackend() = default;

void DisplayDebugLine(char const* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 511 characters, and the line feed is added afterwards.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    CDebugMPI debug(kDisplayDebugSignature);
    debug.DebugOut(1, "%s\n", line);
}

}  // namespace Ostral
}  // namespace Zendrak
