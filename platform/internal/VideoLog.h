// Internal to the stand-in: the plays of CVideoPlayback and the redraw marks
// of CDisplayMPI, kept for the control interface. A play's state follows the
// platform clock. Any thread; one mutex.
#pragma once

#include "platform/DisplayMPI.h"
#include "platform/control/PlatformControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VideoLog {

// A new play from now, lasting lengthMsecs (0: finished at once); its id, never 0.
std::uint32_t Start(std::string const& video, std::string const& audio, std::uint32_t lengthMsecs);
// Playing or paused, and not yet played out or ended. False for an unknown id.
bool IsPlaying(std::uint32_t id);
// Stops the play where it is (it never finishes then); nothing once it has finished or ended.
void Pause(std::uint32_t id);
// Ends the play unless it has ended already.
void End(std::uint32_t id);
std::vector<PlatformControl::VideoPlay> Plays();
void ClearPlays();

void RecordInvalidate(Zendrak::Ostral::tDisplayScreen screen, Zendrak::Ostral::tRect const* rect);
std::vector<PlatformControl::DisplayInvalidation> Invalidations();
void ClearInvalidations();

}  // namespace VideoLog
