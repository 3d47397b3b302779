// A step that plays a sequence of a tile animation (not owned) from a frame
// and, unless told not to wait, lasts until the animation has ended. The
// animation is not stopped when the step goes.
#pragma once

#include "framework/app/SequencerItem.h"

namespace ka {
class TileAnimation;
}

namespace kafw {

class PlayAnimSequenceSeqItem : public SequencerItem {
public:
    PlayAnimSequenceSeqItem() = default;
    PlayAnimSequenceSeqItem(ka::TileAnimation* anim, std::uint32_t sequence, std::int32_t startFrame, bool dontWait,
                            std::uint32_t id)
        : SequencerItem(id), m_pAnim(anim), m_sequence(sequence), m_startFrame(startFrame), m_bDontWait(dontWait)
    {
    }

    void Initialize() override;
    bool Update(std::uint32_t ms) override;

    ka::TileAnimation* m_pAnim = nullptr;
    std::uint32_t m_sequence = 0;  // name hash
    std::int32_t m_startFrame = 0;
    bool m_bDontWait = false;
};

}  // namespace kafw
