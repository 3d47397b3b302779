/*
 * Forwards the format and arguments to vprintf and ignores the colour argument.
 */
#include "widget/Src/Base/ColorPrintf.h"

#include <cstdarg>
#include <cstdio>

void colorPrintf(EPrintfColor, char const* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
}
