// A step that starts a fade of the screen transition (to clear or to black)
// and lasts until the transition reports it complete, however many frames
// that takes. Without a transition it finishes at once.
#pragma once

#include "framework/app/SequencerItem.h"

namespace kafw {

class FaderSeqItem : public SequencerItem {
public:
    FaderSeqItem() = default;
    FaderSeqItem(std::uint16_t durationMs, bool fadeIn, std::uint32_t id)
        : SequencerItem(id), m_uDuration(durationMs), m_bFadeIn(fadeIn)
    {
    }

    void Initialize() override;
    // Running while the transition is not complete.
    bool Update(std::uint32_t ms) override;

    std::uint16_t m_uDuration = 0;  // ms
    bool m_bFadeIn = false;         // true: to clear; false: to black
};

}  // namespace kafw
