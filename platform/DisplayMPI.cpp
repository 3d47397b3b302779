#include "platform/DisplayMPI.h"

#include "platform/control/PlatformControl.h"

namespace Zendrak {
namespace Ostral {

CDisplayMPI::CDisplayMPI() : m_stats{0, 0} {}

CDisplayMPI::~CDisplayMPI() = default;

tDisplayScreenStats const* CDisplayMPI::GetScreenStats(tDisplayScreen)
{
    m_stats.height = PlatformControl::GetScreenHeight();
    m_stats.width = PlatformControl::GetScreenWidth();
    return &m_stats;
}

tErrType CDisplayMPI::Invalidate(tDisplayScreen, tRect const*)
{
    return kNoErr;
}

}  // namespace Ostral
}  // namespace Zendrak
