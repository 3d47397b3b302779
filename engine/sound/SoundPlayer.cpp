/*
 * Create destroys any previous player before making a new one, so only one exists at a time;
 * Destroy sets the pointer to null, so a second Destroy does nothing.
 */
#include "engine/sound/SoundPlayer.h"

namespace ka {

SoundPlayer* SoundPlayer::m_pSoundPlayer = nullptr;

void SoundPlayer::Create(int, bool)
{
    Destroy();
    m_pSoundPlayer = new SoundPlayer();
}

void SoundPlayer::Destroy()
{
    delete m_pSoundPlayer;
    m_pSoundPlayer = nullptr;
}

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer_pf::RemoveSoundListener(std::uint32_t id)
{
    m_Listeners.erase(id);
}

void SoundPlayer_pf::RemoveSoundListener(Listener*, std::uint32_t id)
{
    m_Listeners.erase(id);
}

}  // namespace ka
