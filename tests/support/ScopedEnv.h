#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

// Sets an environment variable for a scope (and for the programs started in
// it), then puts back what was there, or nothing.
class ScopedEnv {
public:
    ScopedEnv(char const* name, std::string const& value) : m_name(name)
    {
        char const* const old = std::getenv(name);
        m_bHad = old != nullptr;
        m_old = m_bHad ? old : "";
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_bHad) {
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    ScopedEnv(ScopedEnv const&) = delete;
    ScopedEnv& operator=(ScopedEnv const&) = delete;

    // What the variable held before, empty when it was not set.
    std::string const& Old() const { return m_old; }

private:
    std::string m_name;
    bool m_bHad = false;
    std::string m_old;
};

}  // namespace testsupport
