// A step that fades a tile animation's alpha linearly with a tween of its own
// and finishes in the update in which the tween completes. The end alpha is
// never applied: the last alpha set is that of the last whole step.
#pragma once

#include "framework/app/SequencerItem.h"
#include "framework/app/Tweener.h"

namespace ka {
class TileAnimation;
}

namespace kafw {

class TweenTileAnimAlphaSeqItem : public SequencerItem, public TweenerListener {
public:
    // Alphas 1.0 opaque; time and delay in ms.
    TweenTileAnimAlphaSeqItem(ka::TileAnimation& anim, float fromAlpha, float toAlpha, std::uint32_t time,
                              std::uint32_t delay, std::uint32_t id);

    void Initialize() override;
    bool Update(std::uint32_t ms) override;
    void onStart(TweenerParam& param) override;
    void onComplete(TweenerParam& param) override;

    ka::TileAnimation& m_anim;
    float m_fromAlpha;
    float m_toAlpha;
    float m_alpha;
    Tweener m_tweener;
    TweenerParam m_param;
    bool m_bStarted;
    bool m_bCompleted;
};

}  // namespace kafw
