// A step that plays a sound its caller owns (normally a memory sound loaded
// beforehand) in a sound category. The category plays the caller's sound
// itself, not a copy, so the caller can stop it later; the sound must
// outlive its playing. A waiting step lasts while the sound plays and stops
// it when removed; a fire-and-forget step finishes at once.
#pragma once

#include "framework/app/SequencerItem.h"

namespace ka {
class Sound;
}

namespace kafw {

class PlayMyMemorySoundSeqItem : public SequencerItem {
public:
    PlayMyMemorySoundSeqItem(std::uint32_t id, ka::Sound* sound, std::uint32_t category, bool dontWait)
        : SequencerItem(id), m_pSound(sound), m_category(category), m_bDontWait(dontWait)
    {
    }
    // Step id 0 (the question manager's steps).
    PlayMyMemorySoundSeqItem(ka::Sound* sound, std::uint32_t category, bool dontWait)
        : m_pSound(sound), m_category(category), m_bDontWait(dontWait)
    {
    }

    void Initialize() override;
    bool Update(std::uint32_t ms) override;
    void Terminate() override;

    ka::Sound* m_pSound;  // not owned; may be null (then nothing plays)
    std::uint32_t m_category;
    bool m_bDontWait;
};

}  // namespace kafw
