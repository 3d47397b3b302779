/*
 * Plays a named file through the sound player's streaming path. Load records the name and only
 * checks that the file can be found. Play resolves the name again on each call and restarts a
 * sound that is already playing.
 */
#include "engine/sound/StreamingSound.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"
#include "engine/sound/SoundPlayer.h"

namespace ka {

StreamingSound::StreamingSound() : Sound(SoundClass::Streaming, true) {}

StreamingSound::StreamingSound(std::string const& name, bool bind) : Sound(SoundClass::Streaming, bind)
{
    Load(name);
}

StreamingSound::StreamingSound(StreamingSound const& other) = default;

Sound* StreamingSound::Copy() const
{
    return new StreamingSound(*this);
}

bool StreamingSound::Play()
{
    if (m_bPlaying) {
        Stop();
    }
    // With no player the id is 0, and OnPlayStarted receives that as a failed start.
    SoundPlayer* const player = SoundPlayer::m_pSoundPlayer;
    std::uint32_t const id =
        player != nullptr ? player->PlayStreaming(m_strName, PlayListener(), m_uVolume, m_uPriority, m_iPan, m_bLoop)
                          : 0u;
    return OnPlayStarted(id);
}

void StreamingSound::Load(std::string const& name)
{
    // Stopping before taking the new name ends a play of the old file.
    Stop();
    m_strName = name;
    PathRegistry const* const registry = PathRegistry::sm_pInstance;
    std::string file = name;
    std::string const extension = registry != nullptr ? registry->m_strStreamExtension : ".ogg";
    // The lookup uses the registry's extension only when a registry exists. Without one the report
    // always prints.
    if (file.find(extension) == std::string::npos) {
        file += extension;
    }
    std::string path;
    if (registry == nullptr || !registry->FindFile(registry->m_AudioPaths, file, path)) {
        AutomationPrintf("Failed to find audio: %s\n", name.c_str());
    }
}

}  // namespace ka
