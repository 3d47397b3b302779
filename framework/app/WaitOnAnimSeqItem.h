// A step that lasts until a tile animation (not owned) has played its
// current sequence to the end.
#pragma once

#include "framework/app/SequencerItem.h"

namespace ka {
class TileAnimation;
}

namespace kafw {

class WaitOnAnimSeqItem : public SequencerItem {
public:
    WaitOnAnimSeqItem() = default;
    WaitOnAnimSeqItem(ka::TileAnimation* anim, std::uint32_t id) : SequencerItem(id), m_pAnim(anim) {}

    // Running while the animation has not ended.
    bool Update(std::uint32_t ms) override;

    ka::TileAnimation* m_pAnim = nullptr;
};

}  // namespace kafw
