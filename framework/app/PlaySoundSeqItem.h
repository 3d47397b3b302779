// A step that plays a sound by name in a sound category: a sound group's
// sound itself (which goes on after the step), or else a streamed sound the
// step makes and the category plays as an owned copy. A waiting step lasts
// while the sound plays and stops it when removed.
#pragma once

#include "framework/app/SequencerItem.h"

#include <string>

namespace ka {
class Sound;
}

namespace kafw {

class PlaySoundSeqItem : public SequencerItem {
public:
    PlaySoundSeqItem(std::string const& name, std::uint32_t category, std::uint32_t id, bool dontWait,
                     std::uint32_t volume);
    // Deletes only a sound the step made.
    ~PlaySoundSeqItem() override;

    void Initialize() override;
    bool Update(std::uint32_t ms) override;
    void Terminate() override;

    ka::Sound* m_pSound;
    std::uint32_t m_category;
    bool m_bDontWait;
    bool m_bOwnsSound;
    std::uint32_t m_volume;
    std::string m_name;
};

}  // namespace kafw
