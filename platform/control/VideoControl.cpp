// Video part of the control interface: the player's plays and the display's
// redraw marks.
#include "platform/control/PlatformControl.h"

#include "platform/internal/ResetHooks.h"
#include "platform/internal/VideoLog.h"

namespace PlatformControl {

std::vector<VideoPlay> GetVideoLog()
{
    return VideoLog::Plays();
}

void ClearVideoLog()
{
    VideoLog::ClearPlays();
}

std::vector<DisplayInvalidation> GetDisplayInvalidations()
{
    return VideoLog::Invalidations();
}

void ClearDisplayInvalidations()
{
    VideoLog::ClearInvalidations();
}

void ResetVideoServices()
{
    VideoLog::ClearPlays();
    VideoLog::ClearInvalidations();
}

}  // namespace PlatformControl
