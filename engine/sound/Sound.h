// The playable sound: the settings that travel with every play (volume,
// priority, pan, loop, binding, ducking, class, type, name), starting,
// pausing and stopping through the sound player, the player's finished
// notice, and the ducking ramp. Listeners hear 0 started, 2 stopped,
// 3 failed to start, 4 finished (data word 0); a listener may delete the
// sound from inside the event. Main thread only.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/core/EventSource.h"
#include "engine/sound/SoundClass.h"

#include <cstdint>
#include <string>

namespace ka {

class SoundPlayer;

class Sound : public EventSource<Sound>, public EventListener<SoundPlayer> {
public:
    enum Event : std::uint32_t { Started = 0, Stopped = 2, FailedToStart = 3, Finished = 4 };

    // bind: the sound hears when its platform sound ends and stops it when
    // destroyed; an unbound sound is fire-and-forget and stays "playing" until
    // stopped.
    Sound(SoundClass::eSoundClasses cls, bool bind);
    // Copies the settings and name; the copy is idle with no listeners.
    Sound(Sound const& other);
    Sound& operator=(Sound const&) = delete;

    // The player's finished notice (type 0): idle without telling the player, event 4.
    void OnEventOccurred(SoundPlayer* player, EventData const* data) override;

    // A bound sound is stopped; an unbound one that still has an id only makes
    // the player forget it (its platform sound plays on).
    virtual ~Sound();
    // A new sound of the same kind made by its copy constructor; the caller owns it.
    virtual Sound* Copy() const = 0;
    // Starts the sound (a playing sound is stopped first); whether it now plays.
    virtual bool Play() = 0;
    virtual std::string GetName() const { return m_strName; }
    // The ducking ramp, one step per call; nothing while not playing.
    virtual void Update(std::uint32_t deltaMs);
    virtual void Stop();
    // Pauses nest: as many Resume calls as Pause calls restart the sound.
    virtual void Pause();
    // True when this call restarted the sound.
    virtual bool Resume();
    // Volume keeps its low 8 bits (0 .. 100 in use). These three pass the
    // value on even when the sound is not playing.
    virtual void SetVolume(std::uint32_t volume);
    virtual void SetPriority(std::uint32_t priority);
    virtual void SetPan(std::int32_t pan);
    virtual void SetIsDucked(bool ducked) { m_bDucked = ducked; }
    // Loop and bind take effect at the next play.
    virtual void SetLoop(bool loop) { m_bLoop = loop; }
    virtual void SetBind(bool bind) { m_bBind = bind; }
    virtual void SetClass(SoundClass::eSoundClasses cls) { m_eClass = cls; }
    virtual void SetType(std::uint32_t type) { m_uType = type; }
    virtual std::uint32_t GetVolume() const { return m_uVolume; }
    virtual std::uint32_t GetPriority() const { return m_uPriority; }
    virtual std::int32_t GetPan() const { return m_iPan; }
    virtual bool GetIsDucked() const { return m_bDucked; }
    virtual std::uint32_t GetId() const { return m_uId; }
    virtual bool GetLoop() const { return m_bLoop; }
    virtual bool GetBind() const { return m_bBind; }
    virtual SoundClass::eSoundClasses GetClass() const { return m_eClass; }
    virtual std::uint32_t GetType() const { return m_uType; }
    virtual bool IsPlaying() const { return m_bPlaying; }
    virtual bool IsPaused() const { return m_bPaused; }
    // Milliseconds the platform has played.
    virtual std::uint32_t GetElapsedTime() const;

protected:
    // Steps 4 to 6 of a play: stores the platform's id (0 = failed), tells the
    // listeners and returns whether the sound plays. Touches no field after
    // telling them.
    bool OnPlayStarted(std::uint32_t id);
    // Stop, or for an unbound sound only forgetting its id (the destructor's work).
    void Release();
    // The listener a play names: this sound when bound, else none.
    EventListener<SoundPlayer>* PlayListener() { return m_bBind ? this : nullptr; }

    bool m_bBind;
    bool m_bPlaying;
    bool m_bPaused;
    bool m_bLoop;
    bool m_bDucked;
    std::uint32_t m_uVolume;
    std::uint32_t m_uId;
    std::uint32_t m_uPriority;
    std::uint32_t m_uPauseCount;
    std::int32_t m_iPan;
    SoundClass::eSoundClasses m_eClass;
    std::uint32_t m_uType;
    std::string m_strName;
};

}  // namespace ka
