/*
 * Draws one animation frame with alpha testing, for stamping into a picture.
 */
#include "framework/app/AnimationStamp.h"

#include "engine/graphics2d/TileAnimation.h"

#include <GLES/gl.h>

namespace kafw {

namespace {

GLfixed const kAlphaThreshold = 655;  // 0.01

}  // namespace

void DrawAnimationStamp(ka::TileAnimation& animation)
{
    glEnable(GL_ALPHA_TEST);
    glAlphaFuncx(GL_GREATER, kAlphaThreshold);
    animation.m_bTexelInset = false;
    animation.Draw();
    // Set back to true, not to the value it held before the call.
    animation.m_bTexelInset = true;
    glDisable(GL_ALPHA_TEST);
}

}  // namespace kafw
