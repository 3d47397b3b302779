// KA_ASSERT: the engine's check for its own bugs. A failed check goes to the
// installed handler and the program continues, so every asserting caller still
// takes its safe path afterwards. The check is compiled in every build type.
#pragma once

namespace ka {

// Receives a failed check: the expression's text, the function, file and line.
typedef void (*AssertHandler)(char const* expression, char const* function, char const* file, long line);

// Installs handler (null restores the default) and returns the one it replaces.
// The default prints the assertion lines through AutomationPrintf and returns.
AssertHandler SetAssertHandler(AssertHandler handler);

// Passes a failed check to the installed handler.
void AssertFailed(char const* expression, char const* function, char const* file, long line);

}  // namespace ka

#define KA_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::ka::AssertFailed(#condition, __func__, __FILE__, __LINE__))
