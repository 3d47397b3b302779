// Free functions of 2D drawing: the orthographic projection of a screen or a
// window, a textured rectangle, a texture copied through the frame buffer and
// the screen read back. Main thread only, with the GL context current.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

class GLTexture;
class Screen;
class Window;

// Turns the current GL matrix about z by a screen orientation: 1 by -90
// degrees, 2 by +90, 3 by 180; 0 and other values not at all.
void RotateForOrientation(std::uint32_t orientation);

// Loads the projection of the screen's virtual pixel mapping, one unit per
// virtual pixel, y downwards, turned by the screen's orientation (1: -90
// degrees, 2: +90, 3: 180); leaves the model-view matrix selected. A null
// screen changes nothing.
void ApplyOrthographicProjection(Screen const* screen, FixedPoint<long, 16u> near, FixedPoint<long, 16u> far);
// Loads the projection over the window's size (its position plays no part),
// turned by its screen's orientation; origin at the window's top-left corner,
// or at its centre when the window's projection is centred. A null window
// changes nothing.
void ApplyOrthographicProjection(Window const* window, FixedPoint<long, 16u> near, FixedPoint<long, 16u> far);

// Draws the texture on the rectangle between two corners (z not used), with
// texcoord1 at corner1 and texcoord2 at corner2. Leaves blending on and the
// depth test off.
void DrawTexture(GLTexture& texture, Vector3 const& corner1, Vector3 const& corner2, Vector2 const& texcoord1,
                 Vector2 const& texcoord2);

// Makes destination a copy of source, as far as screen 0 reaches:
// destination takes source's size (as RGB 5-6-5) when they differ, source is
// drawn into the frame buffer (texel row 0 on its bottom row) and copied back
// in pieces.
void CopyTexture(GLTexture& source, GLTexture& destination);

// Reads the area of the screen (virtual pixels, y down) into out as RGBA
// bytes, 4 per pixel, rows from the bottom. out holds width x height x 4
// bytes; a null out reads nothing.
void CaptureScreen(Screen const& screen, Rectangle area, unsigned char* out);

}  // namespace ka
