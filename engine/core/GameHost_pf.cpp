/*
 * Forwards the clock's time reads and sleeps to a kernel service object that the constructor
 * creates and the unique_ptr deletes along with the clock.
 */
#include "engine/core/GameHost_pf.h"

#include "platform/KernelMPI.h"

namespace ka {

GameHost_pf::GameHost_pf() : m_pKernel(new Zendrak::Ostral::CKernelMPI()) {}

GameHost_pf::~GameHost_pf() = default;

std::uint32_t GameHost_pf::GetPlatformMilliseconds() const
{
    return m_pKernel->GetElapsedTimeAsMSecs();
}

void GameHost_pf::PlatformSleep(std::uint32_t milliseconds) const
{
    m_pKernel->TaskSleep(milliseconds);
}

}  // namespace ka
