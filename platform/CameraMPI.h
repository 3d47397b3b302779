// Camera service, of which this stand-in offers the audio capture: a capture
// records into a RIFF WAVE file (44-byte header, 16 kHz, 16-bit mono) that is
// written when it stops. No microphone is heard here: the file holds a tone
// as long as the capture ran on the platform clock, paused time excluded.
// Presence follows PlatformControl::SetCameraPresent (present at start).
#pragma once

#include "platform/EventListener.h"
#include "platform/PlatformTypes.h"

#include <glibmm/ustring.h>

#include <cstdint>

namespace Zendrak {
namespace Ostral {

typedef std::uint32_t tAudCapHndl;
const tAudCapHndl kInvalidAudCapHndl = 0;

class CCameraMPI {
public:
    CCameraMPI();
    ~CCameraMPI();
    CCameraMPI(CCameraMPI const&) = delete;
    CCameraMPI& operator=(CCameraMPI const&) = delete;

    bool IsValid() const { return true; }

    bool IsCameraPresent() const;
    // Folder that relative capture paths are found in; kErr for a folder
    // outside the device root.
    tErrType SetCameraAudioPath(Glib::ustring const& path);
    Glib::ustring GetCameraAudioPath() const { return m_audioPath; }

    // Starts a capture into path; kInvalidAudCapHndl without a camera, for a
    // path outside the device root, or while another capture runs. The
    // listener and the two reserved values (pass 0) are not used here.
    tAudCapHndl StartAudioCapture(Glib::ustring const& path, IEventListener* listener, std::uint32_t reserved1,
                                  std::uint32_t reserved2);
    // False for a handle that is not capturing (pause), not paused (resume)
    // or not running at all (stop). Stop writes the file; false also when it
    // cannot be written.
    bool PauseAudioCapture(tAudCapHndl handle);
    bool ResumeAudioCapture(tAudCapHndl handle);
    bool StopAudioCapture(tAudCapHndl handle);

private:
    Glib::ustring m_audioPath;
};

}  // namespace Ostral
}  // namespace Zendrak
