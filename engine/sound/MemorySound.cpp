/*
 * Sound played from memory. Its SoundBuffer is reference counted between sounds: AddRef runs on
 * copy and when borrowing a group sound's buffer, and ReleaseBuffer deletes the buffer when the
 * count reaches zero. Load picks the buffer, and Play hands its data to the SoundPlayer and
 * reports through OnPlayStarted.
 */
#include "engine/sound/MemorySound.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundPlayer.h"

namespace ka {

MemorySound::MemorySound(bool bind) : Sound(SoundClass::Memory, bind), m_pBuffer(nullptr) {}

MemorySound::MemorySound(std::string const& name, bool bind) : Sound(SoundClass::Memory, bind), m_pBuffer(nullptr)
{
    Load(name);
}

// The shared buffer's count is raised so that each holder's ReleaseBuffer balances one reference.
MemorySound::MemorySound(MemorySound const& other) : Sound(other), m_pBuffer(other.m_pBuffer)
{
    if (m_pBuffer != nullptr) {
        m_pBuffer->AddRef();
    }
}

MemorySound::~MemorySound()
{
    // Release runs first, so a bound sound is stopped before its buffer reference is dropped.
    Release();
    ReleaseBuffer();
}

void MemorySound::ReleaseBuffer()
{
    // The buffer is deleted only when this was the last reference (Release returned 0); the
    // pointer is cleared either way.
    if (m_pBuffer != nullptr && m_pBuffer->Release() == 0) {
        delete m_pBuffer;
    }
    m_pBuffer = nullptr;
}

Sound* MemorySound::Copy() const
{
    return new MemorySound(*this);
}

bool MemorySound::Play()
{
    if (m_bPlaying) {
        Stop();
    }
    if (m_pBuffer == nullptr) {
        return false;
    }
    SoundPlayer* const player = SoundPlayer::m_pSoundPlayer;
    if (m_pBuffer->GetData() == nullptr || m_pBuffer->GetSize() == 0 || player == nullptr) {
        // Missing data or no player: OnPlayStarted(0) marks the play failed and fires
        // FailedToStart.
        return OnPlayStarted(0);
    }
    // PlayListener names this sound only when bound, so only bound sounds hear the player's
    // finished notice.
    std::uint32_t const id = player->PlayMemory(m_pBuffer->GetData(), m_pBuffer->GetSize(), PlayListener(), m_uVolume,
                                                m_uPriority, m_iPan, m_bLoop);
    return OnPlayStarted(id);
}

void MemorySound::Load(std::string const& name)
{
    Stop();
    m_strName = name;
    ReleaseBuffer();
    // A group sound of that name wins. If it is this sound or has no buffer, no file is read and
    // this sound is left without a buffer.
    if (MemorySound* const held = SoundGroup::FindSound(name)) {
        if (held != this && held->m_pBuffer != nullptr) {
            m_pBuffer = held->m_pBuffer;
            m_pBuffer->AddRef();
        }
        return;
    }
    PathRegistry const* const registry = PathRegistry::sm_pInstance;
    if (registry == nullptr) {
        return;
    }
    std::string file = name;
    // The extension is appended only when it appears nowhere in the name.
    if (file.find(registry->m_strMemoryExtension) == std::string::npos) {
        file += registry->m_strMemoryExtension;
    }
    std::string path;
    if (registry->FindFile(registry->m_AudioPaths, file, path)) {
        // A buffer that failed to read is kept and only logged; Play then fails on its null data.
        m_pBuffer = new SoundBuffer(path);
        if (m_pBuffer->GetData() == nullptr) {
            AutomationPrintf("Failed to read audio: %s\n", path.c_str());
        } else if (m_pBuffer->IsCut()) {
            AutomationPrintf("Audio file cut short: %s holds less data than its header says\n", path.c_str());
        }
    }
}

}  // namespace ka
