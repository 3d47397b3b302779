// A step that shows or hides a tile animation (not owned) and finishes in the
// frame it starts.
#pragma once

#include "framework/app/SequencerItem.h"

namespace ka {
class TileAnimation;
}

namespace kafw {

class SetTileAnimVisibleSeqItem : public SequencerItem {
public:
    SetTileAnimVisibleSeqItem() = default;
    SetTileAnimVisibleSeqItem(ka::TileAnimation* anim, bool visible, std::uint32_t id)
        : SequencerItem(id), m_pAnim(anim), m_bVisible(visible)
    {
    }

    void Initialize() override;

    ka::TileAnimation* m_pAnim = nullptr;
    bool m_bVisible = true;
};

}  // namespace kafw
