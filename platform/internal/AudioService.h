// Internal to the stand-in: the device's plays behind every CAudioMPI. It
// keeps each play's time on the platform clock, ends plays that ran out,
// posts their done messages to the event thread, keeps the log the control
// interface reads, and hands what is to be heard to the output backend.
#pragma once

#include "platform/AudioTypes.h"
#include "platform/EventListener.h"
#include "platform/control/PlatformControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zendrak {
namespace Ostral {

struct AudioStart {
    // Either samples (bytes of 16-bit mono at rate) or a file path.
    S16 const* samples = nullptr;
    std::uint32_t bytes = 0;
    std::uint16_t format = 0;
    std::uint16_t rate = 16000;
    std::string file;
    tAudioVolume volume = 100;
    tAudioPriority priority = 0;
    tAudioPan pan = 0;
    IEventListener* listener = nullptr;
    tAudioPayload payload = 0;
    tAudioOptionsFlags flags = 0;
};

class AudioService {
public:
    static tAudioID Start(AudioStart const& start);
    static tErrType Stop(tAudioID id, bool noDoneMessage);
    static tErrType Pause(tAudioID id);
    static tErrType Resume(tAudioID id);
    static void StopAll();
    // Pauses (or resumes) every play there is now; later starts play.
    static void PauseEvery(bool paused);
    // Moves the play to msecs within its current round.
    static tErrType Seek(tAudioID id, std::uint32_t msecs);
    static void PauseSystem(bool paused);

    // Field reads of an active play (0 when it is not active) and writes.
    static bool IsActive(tAudioID id);
    static bool AnyActive();
    static std::uint32_t Time(tAudioID id);
    static tAudioVolume Volume(tAudioID id);
    static void SetVolume(tAudioID id, tAudioVolume volume);
    static tAudioPan Pan(tAudioID id);
    static void SetPan(tAudioID id, tAudioPan pan);
    static tAudioPriority Priority(tAudioID id);
    static void SetPriority(tAudioID id, tAudioPriority priority);
    static std::uint8_t MasterVolume();
    static void SetMasterVolume(std::uint8_t volume);

    // A listener replaced as default hears nothing more; naming it again
    // (as a play's or default listener) brings it back.
    static void Detach(IEventListener* listener);
    static void Attach(IEventListener* listener);

    // The clock moved (manual clock): ends what ran out and returns once
    // their done messages were delivered.
    static void ClockMoved();
    // Ends the play now as if it had played out, delivering its done message
    // before returning; false when it is not active.
    static bool Finish(tAudioID id);

    static std::vector<PlatformControl::AudioPlay> Log();
    static void ClearLog();
    // Back to start-up: no plays, empty log, master 100, no system pause, the
    // timing thread ended and the output closed.
    static void Reset();
};

}  // namespace Ostral
}  // namespace Zendrak
