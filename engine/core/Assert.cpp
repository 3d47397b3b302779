/*
 * Routes every failed KA_ASSERT through one replaceable function pointer. The pointer starts as a
 * printer that writes five lines through AutomationPrintf and then returns to the asserting
 * caller.
 */
#include "engine/core/Assert.h"

#include "engine/core/AutomationPrintf.h"

namespace ka {

namespace {

void PrintAssertion(char const* expression, char const* function, char const* file, long line)
{
    AutomationPrintf("ERROR: Assertion failed. Please report this message to a programmer.");
    AutomationPrintf("Expression: %s", expression);
    AutomationPrintf("Function: %s", function);
    AutomationPrintf("File: %s", file);
    AutomationPrintf("Line: %ld", line);
}

// Never null: SetAssertHandler puts PrintAssertion back in place of a null handler, so
// AssertFailed can call it without a check.
AssertHandler s_pAssertHandler = PrintAssertion;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler)
{
    AssertHandler const previous = s_pAssertHandler;
    s_pAssertHandler = handler != nullptr ? handler : PrintAssertion;
    return previous;
}

void AssertFailed(char const* expression, char const* function, char const* file, long line)
{
    s_pAssertHandler(expression, function, file, line);
}

}  // namespace ka
