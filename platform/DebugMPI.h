// Debug output service. Lines at or below the object's level go to stderr
// (unless PlatformControl silenced it) and to the capture buffer tests read.
#pragma once

#include "platform/PlatformTypes.h"

namespace Zendrak {
namespace Ostral {

class CDebugMPI {
public:
    explicit CDebugMPI(tDebugSignature module);
    ~CDebugMPI();
    CDebugMPI(CDebugMPI const&) = delete;
    CDebugMPI& operator=(CDebugMPI const&) = delete;

    void SetDebugLevel(tDebugLevel level);
    tDebugLevel GetDebugLevel() const { return m_level; }

    void DebugOut(tDebugLevel level, char const* format, ...) const
        __attribute__((format(printf, 3, 4)));

private:
    tDebugSignature m_module;
    tDebugLevel m_level;
};

}  // namespace Ostral
}  // namespace Zendrak
