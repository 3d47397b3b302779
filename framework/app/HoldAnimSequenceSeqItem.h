// A step that shows one frame of a sequence of a tile animation (not owned),
// without flips, and stays on it; it finishes in the frame it starts.
#pragma once

#include "framework/app/SequencerItem.h"

namespace ka {
class TileAnimation;
}

namespace kafw {

class HoldAnimSequenceSeqItem : public SequencerItem {
public:
    HoldAnimSequenceSeqItem() = default;
    HoldAnimSequenceSeqItem(ka::TileAnimation* anim, std::uint32_t sequence, std::int32_t frame, std::uint32_t id)
        : SequencerItem(id), m_pAnim(anim), m_uSequence(sequence), m_iFrame(frame)
    {
    }

    void Initialize() override;

    ka::TileAnimation* m_pAnim = nullptr;
    std::uint32_t m_uSequence = 0;  // name hash
    std::int32_t m_iFrame = 0;
};

}  // namespace kafw
