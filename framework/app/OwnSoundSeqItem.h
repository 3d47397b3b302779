// The steps that hold their own sound (streamed or in memory, prepared when
// the step is built) and play it in a sound category at a priority. A
// waiting step lasts while the sound plays and stops it when removed; one
// that does not wait has the category play a copy, which goes on after the
// step.
#pragma once

#include "framework/app/OwnSoundSteps.h"
#include "framework/app/SequencerItem.h"

namespace kafw {

template <typename SoundT>
class OwnSoundSeqItem : public SequencerItem {
public:
    OwnSoundSeqItem(char const* name, std::uint32_t category, std::uint32_t id, bool dontWait,
                    std::uint32_t priority)
        : SequencerItem(id), m_sound(name, true), m_category(category), m_bDontWait(dontWait), m_priority(priority)
    {
    }

    void Initialize() override { OwnSoundSteps::Start(m_sound, m_category, m_bDontWait, m_priority); }
    bool Update(std::uint32_t) override { return OwnSoundSteps::Running(m_sound, m_bDontWait); }
    void Terminate() override
    {
        OwnSoundSteps::Stop(m_sound, m_bDontWait);
        SequencerItem::Terminate();
    }

    SoundT m_sound;
    std::uint32_t m_category;
    bool m_bDontWait;
    std::uint32_t m_priority;
};

}  // namespace kafw
