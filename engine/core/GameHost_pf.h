// Platform half of the frame clock: the kernel service that supplies elapsed
// milliseconds and sleeping.
#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <memory>

namespace Zendrak {
namespace Ostral {
class CKernelMPI;
}  // namespace Ostral
}  // namespace Zendrak

namespace ka {

// Owns the kernel service object for the clock's whole life.
class GameHost_pf : public NoCopy {
public:
    ~GameHost_pf() override;

protected:
    GameHost_pf();

    // The kernel's monotonic millisecond count; wraps after 2^32 ms.
    std::uint32_t GetPlatformMilliseconds() const;
    // Blocks the calling thread (under a manual test clock, advances it instead).
    void PlatformSleep(std::uint32_t milliseconds) const;

private:
    std::unique_ptr<Zendrak::Ostral::CKernelMPI> m_pKernel;
};

}  // namespace ka
