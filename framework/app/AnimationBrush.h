// A brush that stamps the current frame of a tile animation. Applies scale,
// rotation (about z), colour (as modulation) and frame; the frame chosen at
// one stamp shows at the next. Stamps follow each other about one stamp's
// width apart when the exit-rectangle mode is on.
#pragma once

#include "framework/app/Brush.h"

#include <cstdint>
#include <memory>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace kafw {

class AnimationBrush : public Brush {
public:
    // No animation.
    AnimationBrush();
    ~AnimationBrush() override;

    // Loads the named animation data and makes the stamp animation on it,
    // anchored at the point of name hash anchor and held on frame 0 of the
    // sequence of name hash sequence. Data that does not load changes nothing.
    void SetAnimFromFile(char const* name, std::uint32_t anchor, std::uint32_t sequence);
    ka::TileAnimation* GetAnimation() const { return m_pAnimation.get(); }

protected:
    // Deletes the animation (and the data the brush loaded for it).
    void ResetImpl() override;
    void BeginBrushingImpl() override;
    void DrawBrush(ka::Fixed x, ka::Fixed y) override;

private:
    std::unique_ptr<ka::TileAnimation> m_pAnimation;
    std::unique_ptr<ka::TileAnimData> m_pData;  // outlives the animation drawn from it
};

}  // namespace kafw
