// A sound whose samples are held in memory: a shared SoundBuffer read from a
// ".wav" file in the audio folders, or the buffer of a sound group's sound of
// the same name.
#pragma once

#include "engine/sound/Sound.h"

namespace ka {

class SoundBuffer;

class MemorySound : public Sound {
public:
    explicit MemorySound(bool bind);
    MemorySound(std::string const& name, bool bind);
    // Shares the source's buffer.
    MemorySound(MemorySound const& other);
    // Stopped (or forgotten, when unbound) before its buffer reference goes.
    ~MemorySound() override;

    Sound* Copy() const override;
    // False without a buffer (no event); a buffer without samples fails to
    // start (event 3) without asking the player.
    bool Play() override;
    // Stops, drops the buffer, then takes the buffer of a group's sound of that
    // name, else reads name (".wav" added unless it holds it) from the audio
    // folders. A missing file leaves no buffer, silently.
    virtual void Load(std::string const& name);

    SoundBuffer* GetBuffer() const { return m_pBuffer; }

private:
    void ReleaseBuffer();

    SoundBuffer* m_pBuffer;
};

}  // namespace ka
