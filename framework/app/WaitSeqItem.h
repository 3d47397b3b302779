// A step that lasts a number of milliseconds of frame deltas (the delta of
// its first frame counts).
#pragma once

#include "framework/app/SequencerItem.h"

namespace kafw {

class WaitSeqItem : public SequencerItem {
public:
    WaitSeqItem() = default;
    WaitSeqItem(std::uint32_t ms, std::uint32_t id) : SequencerItem(id), m_duration(ms) {}

    void Initialize() override { m_elapsed = 0; }
    // True while the deltas so far add up to less than the duration.
    bool Update(std::uint32_t ms) override;

    std::uint32_t m_elapsed = 0;   // ms
    std::uint32_t m_duration = 0;  // ms
};

}  // namespace kafw
