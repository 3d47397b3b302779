#include "platform/PowerMPI.h"

namespace Zendrak {
namespace Ostral {

CPowerMPI::CPowerMPI() = default;
CPowerMPI::~CPowerMPI() = default;

}  // namespace Ostral
}  // namespace Zendrak
