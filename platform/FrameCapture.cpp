// Frame read-back of the control interface (filled in with the display).
#include "platform/PlatformControl.h"

namespace PlatformControl {

bool GetLastFrame(std::vector<std::uint8_t>&, int&, int&) { return false; }
bool SaveLastFrameAsPng(std::string const&) { return false; }

}  // namespace PlatformControl
