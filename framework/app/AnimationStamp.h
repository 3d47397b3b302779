// Drawing one tile animation frame into a picture (a canvas or a brush
// stroke): texels of alpha 0 leave the picture untouched, and texture
// coordinates are exact, as a stamp must match its source texel for texel.
#pragma once

namespace ka {
class TileAnimation;
}

namespace kafw {

// Draws the animation's current frame with the alpha test on (greater than
// 0.01) and its quarter-texel inset off; both are restored afterwards.
void DrawAnimationStamp(ka::TileAnimation& animation);

}  // namespace kafw
