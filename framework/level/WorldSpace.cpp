/*
 * Brackets world drawing with GL matrix state. Push saves both stacks, then loads the view's
 * orthographic projection and the camera transform. Pop restores both, so each Push needs exactly
 * one matching Pop.
 */
#include "framework/level/WorldSpace.h"

#include "engine/core/FixedPoint.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/Window.h"

#include <GLES/gl.h>

namespace kafw {
namespace WorldSpace {

void Push(ka::Window const& view, ka::Camera& camera)
{
    typedef ka::FixedPoint<long, 16u> Fixed;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    ka::ApplyOrthographicProjection(&view, Fixed(), Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Identity first, so the camera transform does not stack on the model-view matrix the caller
    // left.
    glLoadIdentity();
    camera.Apply();
}

void Pop()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace WorldSpace
}  // namespace kafw
