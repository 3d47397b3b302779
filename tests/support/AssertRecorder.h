// Test helper: while alive, failed KA_ASSERT checks are recorded here instead
// of printed; the previous handler comes back on destruction.
#pragma once

#include "engine/core/Assert.h"

#include <string>
#include <vector>

namespace testsupport {

class AssertRecorder {
public:
    AssertRecorder() : m_pPrevious(ka::SetAssertHandler(&AssertRecorder::Record)) { Expressions().clear(); }
    ~AssertRecorder() { ka::SetAssertHandler(m_pPrevious); }
    AssertRecorder(AssertRecorder const&) = delete;
    AssertRecorder& operator=(AssertRecorder const&) = delete;

    // The expression texts of the checks that failed, oldest first.
    std::vector<std::string> const& Failures() const { return Expressions(); }

private:
    static std::vector<std::string>& Expressions()
    {
        static std::vector<std::string> s_expressions;
        return s_expressions;
    }
    static void Record(char const* expression, char const*, char const*, long) { Expressions().push_back(expression); }

    ka::AssertHandler m_pPrevious;
};

}  // namespace testsupport
