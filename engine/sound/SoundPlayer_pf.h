// The platform half of the sound player: everything that calls the audio
// service, and the one road from the platform's audio thread into the game
// library. Notify (audio thread) only queues the finished id under the
// mutex; Update (main loop) takes the queue and tells each finished sound's
// listener after unlocking, so a listener may start, stop or delete sounds.
#pragma once

#include "engine/core/EventListener.h"

#include "platform/AudioMPI.h"
#include "platform/KernelMPI.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace ka {

class SoundPlayer;

// The event types the player takes: every audio event.
extern Zendrak::Ostral::tEventType const kSoundTypes[1];

class SoundPlayer_pf : public Zendrak::Ostral::IEventListener {
public:
    typedef EventListener<SoundPlayer> Listener;

    ~SoundPlayer_pf() override;
    // Audio thread: queues the id of the sound that ended.
    Zendrak::Ostral::tEventStatus Notify(Zendrak::Ostral::IEventMessage const& message) override;

    // Makes the player the audio service's default listener and points the
    // service at "<title path>/<folder>".
    void Initialize(std::string const& folder);
    // Stops everything, delivers what is queued, and stops listening.
    void Shutdown();

    // The platform's id of the new play, or 0. listener (may be null) hears
    // the play's end.
    std::uint32_t PlayMemory(void* data, std::uint32_t size, Listener* listener, std::uint32_t volume,
                             std::uint32_t priority, std::int32_t pan, bool loop);
    // name: a ".ogg" file in the audio folders (".ogg" added unless the name
    // holds it), else one the platform finds.
    std::uint32_t PlayStreaming(std::string const& name, Listener* listener, std::uint32_t volume,
                                std::uint32_t priority, std::int32_t pan, bool loop);

    // Forgets the id's listener first, so no notice follows a stop.
    void Stop(std::uint32_t id);
    void Pause(std::uint32_t id);
    void Resume(std::uint32_t id);
    std::uint32_t Volume(std::uint32_t id);
    std::uint32_t Volume(std::uint32_t id, std::uint8_t volume);
    std::int32_t Pan(std::uint32_t id);
    std::int32_t Pan(std::uint32_t id, std::int8_t pan);
    std::uint32_t Priority(std::uint32_t id);
    std::uint32_t Priority(std::uint32_t id, std::int8_t priority);
    bool IsPlaying(std::uint32_t id);
    std::uint32_t GetTime(std::uint32_t id);

    void StopAll();
    void Pause();
    void Resume();
    bool IsPlaying();
    std::uint32_t Volume();
    std::uint32_t Volume(std::uint8_t volume);

    // Erase the id's entry, if any (the second form does not compare the listener).
    void RemoveSoundListener(std::uint32_t id);
    void RemoveSoundListener(Listener* listener, std::uint32_t id);

    // Main loop: tells each queued finished sound's listener (delta unused).
    void Update(std::uint32_t deltaMs);

    std::string const& GetResourceFolder() const { return m_strResourceFolder; }
    // Where the audio service finds relative file names.
    std::string GetAudioResourcePath() const { return m_Audio.GetAudioResourcePath().raw(); }

protected:
    SoundPlayer_pf();

    // Starts a play: a platform failure becomes 0, the listener is recorded.
    std::uint32_t Started(std::uint32_t id, Listener* listener);

    std::string m_strResourceFolder;
    std::list<std::uint32_t> m_FinishedIds;  // guarded by m_Mutex
    Zendrak::Ostral::tMutex m_Mutex;
    Zendrak::Ostral::CKernelMPI m_Kernel;
    Zendrak::Ostral::CAudioMPI m_Audio;
    std::map<std::uint32_t, Listener*> m_Listeners;  // main loop only
};

}  // namespace ka
