// Audio service: plays 16-bit sample buffers and ".ogg" files by id, and
// tells a play's event listener when it ends, on the platform's event
// thread (never inside the call that started or stopped it). All objects
// share the device's plays, master volume and system pause; the default
// listener and the resource path belong to the object.
//
// In a windowed run the sounds are heard (SDL2); otherwise they are silent
// but keep time: a buffer lasts its samples at its rate (16 kHz mono:
// bytes / 32 ms), a file (RIFF WAVE or Ogg Vorbis) its length. Pauses stop a
// play's time. A looped play (kAudioOptionsLooped) whose payload is 1 to
// 0x3FFFFFFF plays that many rounds; payload 0 or 0x40000000 and up loops
// until stopped.
#pragma once

#include "platform/AudioTypes.h"
#include "platform/EventListener.h"

#include <glibmm/ustring.h>

namespace Zendrak {
namespace Ostral {

struct AudioStart;

class CAudioMPI {
public:
    // listener: the default event listener (may be null).
    explicit CAudioMPI(IEventListener* listener = nullptr);
    ~CAudioMPI();
    CAudioMPI(CAudioMPI const&) = delete;
    CAudioMPI& operator=(CAudioMPI const&) = delete;

    bool IsValid() const { return true; }

    // Plays started without a listener report to the default listener. A
    // listener replaced here hears nothing more from the audio service.
    void SetDefaultAudioEventListener(IEventListener* listener);
    IEventListener* GetDefaultAudioEventListener() const { return m_pDefaultListener; }

    // Folder that relative file names are found in.
    tErrType SetAudioResourcePath(Glib::ustring const& path);
    Glib::ustring GetAudioResourcePath() const { return m_resourcePath; }

    // Start a play: an id, or kNoAudioID when nothing could be played (no
    // data, a file that is missing or neither WAVE nor Ogg Vorbis). Flags:
    // see AudioTypes.
    tAudioID StartAudio(tAudioHeader const& header, S16 const* data, tAudioCallback callback, tAudioVolume volume,
                        tAudioPriority priority, tAudioPan pan, IEventListener* listener, tAudioPayload payload,
                        tAudioOptionsFlags flags);
    tAudioID StartAudio(Glib::ustring const& path, tAudioVolume volume, tAudioPriority priority, tAudioPan pan,
                        IEventListener* listener, tAudioPayload payload, tAudioOptionsFlags flags);

    // Ends the play; with noDoneMessage false, a play that asked for its done
    // message gets it (posted, as for a play that ran out).
    tErrType StopAudio(tAudioID id, bool noDoneMessage);
    tErrType PauseAudio(tAudioID id);
    tErrType ResumeAudio(tAudioID id);

    // Per play; an id that is not playing reads 0 and ignores the setter.
    tAudioVolume GetAudioVolume(tAudioID id) const;
    void SetAudioVolume(tAudioID id, tAudioVolume volume);
    tAudioPan GetAudioPan(tAudioID id) const;
    void SetAudioPan(tAudioID id, tAudioPan pan);
    tAudioPriority GetAudioPriority(tAudioID id) const;
    void SetAudioPriority(tAudioID id, tAudioPriority priority);
    // 1 while the play has not ended (paused counts), else 0.
    std::uint8_t IsAudioPlaying(tAudioID id) const;
    // 1 while any play has not ended.
    std::uint8_t IsAudioPlaying() const;
    // Milliseconds played (within the current round of a loop).
    std::uint32_t GetAudioTime(tAudioID id) const;
    // Moves the play to msecs within its current round; a point at or past
    // the end of a play's last round ends it.
    tErrType SeekAudioTime(tAudioID id, std::uint32_t msecs);

    // Ends every play without done messages.
    void StopAllAudio();
    // Pauses every play there is now (plays started later play); resumes
    // every play, those paused one by one too.
    void PauseAllAudio();
    void ResumeAllAudio();
    // Holds or releases every play; paused plays keep their own pause.
    void PauseAudioSystem();
    void ResumeAudioSystem();
    // 0 .. 100, 100 at start; scales every play.
    std::uint8_t GetMasterVolume() const;
    void SetMasterVolume(std::uint8_t volume);

private:
    // What every start passes; a play without a listener names the default.
    AudioStart Settings(tAudioVolume volume, tAudioPriority priority, tAudioPan pan, IEventListener* listener,
                        tAudioPayload payload, tAudioOptionsFlags flags) const;
    std::string ResolvePath(std::string const& path) const;

    IEventListener* m_pDefaultListener;
    Glib::ustring m_resourcePath;
};

}  // namespace Ostral
}  // namespace Zendrak
