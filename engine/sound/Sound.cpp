/*
 * Base sound. It keeps the per-play settings and passes start, pause, resume, stop, volume,
 * priority and pan to the global SoundPlayer, skipping each call when there is no player. A play
 * ends either by Stop, which tells the player and fires Stopped, or by the player's type-0 notice,
 * which clears state and fires Finished; both zero the id. Update runs the ducking ramp from four
 * settings each frame.
 */
#include "engine/sound/Sound.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/SettingRef.h"
#include "engine/core/Settings.h"
#include "engine/sound/SoundPlayer.h"

namespace ka {

namespace {

SoundPlayer* Player()
{
    return SoundPlayer::m_pSoundPlayer;
}

// Read by every playing sound every frame.
SettingRef s_DuckAmount("Sound Duck Amount");
SettingRef s_DuckStep("Sound Duck Step");
SettingRef s_MusicLevel("Background Music Level");
SettingRef s_RampUpStep("Sound Ramp Up Step");

}  // namespace

Sound::Sound(SoundClass::eSoundClasses cls, bool bind)
    : m_bBind(bind),
      m_bPlaying(false),
      m_bPaused(false),
      m_bLoop(false),
      m_bDucked(false),
      m_uVolume(100),
      m_uId(0),
      m_uPriority(100),
      m_uPauseCount(0),
      m_iPan(0),
      m_eClass(cls),
      m_uType(0),
      m_strName("<unnamed>")
{
}

Sound::Sound(Sound const& other)
    : EventSource<Sound>(),
      EventListener<SoundPlayer>(),
      m_bBind(other.m_bBind),
      m_bPlaying(false),
      m_bPaused(false),
      m_bLoop(other.m_bLoop),
      m_bDucked(other.m_bDucked),
      m_uVolume(other.m_uVolume),
      m_uId(0),
      m_uPriority(other.m_uPriority),
      m_uPauseCount(0),
      m_iPan(other.m_iPan),
      m_eClass(other.m_eClass),
      m_uType(other.m_uType),
      m_strName(other.m_strName)
{
}

Sound::~Sound()
{
    Release();
}

void Sound::Release()
{
    if (m_bBind) {
        Stop();
    } else if (m_uId != 0 && Player() != nullptr) {
        Player()->RemoveSoundListener(this, m_uId);
    }
}

void Sound::OnEventOccurred(SoundPlayer*, EventData const* data)
{
    // Only the type-0 notice is handled; other notices are ignored.
    if (data == nullptr || data->m_uType != 0) {
        return;
    }
    // State is cleared before Finished fires, because a listener may delete the sound.
    m_bPlaying = false;
    m_bPaused = false;
    m_uPauseCount = 0;
    m_uId = 0;
    FireEvent(Finished, 0);
}

bool Sound::OnPlayStarted(std::uint32_t id)
{
    m_uId = id;
    m_bPlaying = id != 0;
    bool const playing = m_bPlaying;
    if (!playing) {
        FireEvent(FailedToStart, 0);
        return false;
    }
    // The name is copied to a local before Started fires, so the log line does not read a member
    // of a sound a listener may have deleted.
    std::string const name = m_strName;
    FireEvent(Started, 0);
    AutomationPrintf("Playing audio file: %s\n", name.c_str());
    return playing;
}

void Sound::Stop()
{
    if (!m_bPlaying) {
        return;
    }
    m_bPlaying = false;
    m_bPaused = false;
    m_uPauseCount = 0;
    if (Player() != nullptr) {
        // The player needs the id, so it is zeroed only after this call.
        Player()->Stop(m_uId);
    }
    m_uId = 0;
    FireEvent(Stopped, 0);
}

void Sound::Pause()
{
    if (!m_bPlaying) {
        return;
    }
    // The count rises on every pause, but the player is paused only on the first.
    ++m_uPauseCount;
    if (!m_bPaused) {
        m_bPaused = true;
        if (Player() != nullptr) {
            Player()->Pause(m_uId);
        }
    }
}

bool Sound::Resume()
{
    if (!m_bPaused || !m_bPlaying) {
        return false;
    }
    // This guard keeps the unsigned count from wrapping below zero.
    if (m_uPauseCount > 0) {
        --m_uPauseCount;
    }
    if (m_uPauseCount != 0) {
        return false;
    }
    m_bPaused = false;
    if (Player() != nullptr) {
        Player()->Resume(m_uId);
    }
    return true;
}

void Sound::SetVolume(std::uint32_t volume)
{
    // Only the low 8 bits are kept, so 300 becomes 44.
    m_uVolume = volume & 0xFF;
    if (Player() != nullptr) {
        Player()->Volume(m_uId, static_cast<std::uint8_t>(m_uVolume));
    }
}

void Sound::SetPriority(std::uint32_t priority)
{
    m_uPriority = priority;
    if (Player() != nullptr) {
        Player()->Priority(m_uId, static_cast<std::int8_t>(priority & 0xFF));
    }
}

void Sound::SetPan(std::int32_t pan)
{
    m_iPan = pan;
    if (Player() != nullptr) {
        Player()->Pan(m_uId, static_cast<std::int8_t>(pan));
    }
}

std::uint32_t Sound::GetElapsedTime() const
{
    return Player() != nullptr ? Player()->GetTime(m_uId) : 0u;
}

void Sound::Update(std::uint32_t)
{
    // Both the player and the settings are needed. The settings are read on every call, so changes
    // apply at once.
    if (!m_bPlaying || Player() == nullptr || Settings::s_pSettings == nullptr) {
        return;
    }
    std::uint32_t const amount = s_DuckAmount.GetU32Value();
    std::uint32_t const step = s_DuckStep.GetU32Value();
    std::uint32_t const level = s_MusicLevel.GetU32Value();
    std::uint32_t const rampUp = s_RampUpStep.GetU32Value();
    std::uint32_t const volume = m_uVolume;
    // The one-argument Volume call reads the player's current volume for this id.
    std::uint32_t const current = Player()->Volume(m_uId);
    if (m_bDucked) {
        // The duck is at most the sound's own volume. With volume 80 and amount 30, the volume is
        // lowered by step each call while current is above 50.
        std::uint32_t const duck = amount < volume ? amount : volume;
        if (current + duck > volume) {
            // Down by the step, stopping at silence (an unsigned difference
            // would wrap to a loud value).
            std::int64_t const lowered = static_cast<std::int64_t>(current) - step;
            Player()->Volume(m_uId, static_cast<std::uint8_t>(lowered < 0 ? 0 : lowered));
        }
    } else if (current < volume) {
        // Not ducked and below its volume: the volume rises by rampUp per call, capped at the
        // music level; for example, current 40 with rampUp 10 becomes 50.
        std::uint32_t const raised = current + rampUp;
        Player()->Volume(m_uId, static_cast<std::uint8_t>((raised < level ? raised : level) & 0xFF));
    }
}

}  // namespace ka
