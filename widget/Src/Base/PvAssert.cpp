/*
 * Prints the expression, then file, line and function, and flushes stdout so both lines appear
 * before abort.
 */
#include "widget/Src/Base/PvAssert.h"

#include <cstdio>
#include <cstdlib>

void PvAssertFail(char const* expression, char const* file, int line, char const* function)
{
    std::printf("Assertion failed: %s\n", expression);
    std::printf("%s:%d: %s\n", file, line, function);
    std::fflush(stdout);
    std::abort();
}
