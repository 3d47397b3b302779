// A step that moves a tile animation linearly to a target x and y (its depth
// kept) with a tween of its own. The position is applied in every update up
// to the one in which the tween completes; the step finishes one update
// later. The target itself is never applied: a caller that needs it exactly
// appends a step that sets it.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/app/SequencerItem.h"
#include "framework/app/Tweener.h"

namespace ka {
class TileAnimation;
}

namespace kafw {

class TweenAnimToPositionSeqItem : public SequencerItem, public TweenerListener {
public:
    // Starts from the animation's position at construction.
    TweenAnimToPositionSeqItem(ka::TileAnimation* anim, ka::Vector2 const& target, std::uint32_t timeMs);
    // Starts from the given x and y.
    TweenAnimToPositionSeqItem(ka::TileAnimation* anim, ka::Fixed startX, ka::Fixed startY,
                               ka::Vector2 const& target, std::uint32_t timeMs);

    void Initialize() override;
    bool Update(std::uint32_t ms) override;
    void onComplete(TweenerParam& param) override;

    Tweener m_tweener;
    TweenerParam m_param;
    float m_x;  // units of the 16.16 position
    float m_y;
    ka::TileAnimation* m_pAnim;
    std::uint32_t m_time;  // ms
    ka::Vector2 m_target;
    bool m_bCompleted;
};

}  // namespace kafw
