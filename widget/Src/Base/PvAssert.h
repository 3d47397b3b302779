// Fatal checks of the widget library: a failed check prints
// "Assertion failed: <expression>" and where it failed, then aborts. They
// guard programming errors and stay on in every build type.
#pragma once

[[noreturn]] void PvAssertFail(char const* expression, char const* file, int line, char const* function);

#define PV_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : PvAssertFail(#expression, __FILE__, __LINE__, __PRETTY_FUNCTION__))
