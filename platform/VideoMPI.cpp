#include "platform/VideoMPI.h"

namespace Zendrak {
namespace Ostral {

CVideoMPI::CVideoMPI() = default;
CVideoMPI::~CVideoMPI() = default;

}  // namespace Ostral
}  // namespace Zendrak
