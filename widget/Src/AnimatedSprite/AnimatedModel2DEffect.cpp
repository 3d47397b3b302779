// The effects of AnimatedModel2D: a blend tint, an edge glow and a trail of
// ghosts, each drawing the sprite once more on top of its decoration.
#include "widget/Src/AnimatedSprite/AnimatedModel2D.h"

#include "widget/Src/RenderSystem/AnimatedModel2DRender.h"
#include "widget/Src/RenderSystem/RenderStateStack.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

namespace {

int const kTrailLength = 20;
TRealColorRGBA const kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The blend's elapsed time and duration decide when updateEffects ends it. Until then
// renderBlendEfffect tints the sprite with the blend's current colour.
void AnimatedModel2D::setBlendEffect(AnimatedModel2DBlendEffectInfo const& info)
{
    mBlendInfo = info;
    mBlend.set(info.from, info.to, info.duration, info.period, info.mode);
    mBlendActive = 1;
}

void AnimatedModel2D::setEadgeEffect(AnimatedModel2DEadgeEffectInfo const& info)
{
    mEdgeInfo = info;
    mEdgeEnabled = 1;
    if (info.pulsePeriod > 0.0f) {
        // The pulse runs from 0 to 1 in mode 2, and its current value scales the outermost ring in
        // renderEadgeEffect. With no positive period it is neither set here nor stepped in
        // updateEffects.
        mPulse.set(0.0f, 1.0f, -1.0f, info.pulsePeriod, 2);
    }
}

void AnimatedModel2D::setTrailEffect(AnimatedModel2DTrailEffectInfo const& info)
{
    // Every slot starts with time 0, which renderTrailEffect treats as empty, so ghosts left over
    // from an earlier trail are not drawn again.
    mTrailFrames.assign(kTrailLength, TrailFrameInfo{{0.0f, 0.0f, 0.0f}, 0, 0, 0.0f});
    mTrailInfo = info;
    mTrailActive = 1;
    // The trail stays active until updateEffects counts mTrailRemaining down to 0 or below.
    mTrailRemaining = kTrailForever;
}

void AnimatedModel2D::updateEffects(float seconds)
{
    if (mBlendActive) {
        mBlend.step(seconds);
        if (mBlend.elapsed >= mBlend.duration) {
            mBlendActive = 0;
        }
    }
    if (mTrailActive) {
        mTrailElapsed += seconds;
        mTrailRemaining -= seconds;
        if (mTrailRemaining <= 0.0f) {
            mTrailActive = 0;
            // Resetting the elapsed time makes the next trail timestamp its frames from 0 again;
            // setTrailEffect does not reset it.
            mTrailRemaining = kTrailForever;
            mTrailElapsed = 0.0f;
        }
    }
    if (mEdgeEnabled && mEdgeInfo.pulsePeriod > 0.0f) {
        mPulse.step(seconds);
    }
}

// Each active effect draws the sprite itself after its decoration, so the sprite is drawn once per
// active effect. autoFlush reaches the plain draw only when no effect is active.
void AnimatedModel2D::render(int autoFlush)
{
    if (mTrailActive) {
        renderTrailEffect();
    }
    if (mEdgeEnabled) {
        renderEadgeEffect();
    }
    if (mBlendActive) {
        renderBlendEfffect();
    }
    if (!mTrailActive && !mEdgeEnabled && !mBlendActive) {
        drawCurrent(nullptr, autoFlush);
    }
}

void AnimatedModel2D::renderBlendEfffect()
{
    if (!mBlendActive) {
        return;
    }
    drawCurrent(mBlend.elapsed >= mBlend.duration ? &kWhite : &mBlend.current, 1);
}

void AnimatedModel2D::renderEadgeEffect()
{
    if (!mEdgeEnabled || mSprite.data == nullptr) {
        return;
    }
    RenderStateStack saved;
    Math3D::vec3 at{0.0f, 0.0f, 0.0f};
    anchor(at.x, at.y);
    // With additive texturing the tinted copies brighten what lies under them. Modulate is
    // restored before the final plain draw of the sprite.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    AnimatedModel2DRender& renderer = AnimatedModel2DRender::sInstance();
    if (!renderer.isBegun()) {
        renderer.begin(1, 1);
    }
    TRealColorRGBA colour = mEdgeInfo.colour;
    float const w = mEdgeInfo.size;
    float s = mEdgeInfo.pulsePeriod > 0.0f ? w * mPulse.current : w;
    // Rings are drawn from the outermost inward, and each ring adds alphaStep to the alpha of the
    // next, starting from 0.1. For example, size 4 with no pulse, colour alpha 1 and alphaFactor
    // 0.5 give rings at 4, 3, 2 and 1 pixels with alphas 0.1, 0.225, 0.35 and 0.475; after that
    // the size reaches 0 and the loop stops.
    float const alphaStep = colour.a * mEdgeInfo.alphaFactor / w;
    float sizeStep;
    // When a pulse shrinks the ring below one pixel, drawing starts at one pixel and steps down by
    // 1/w.
    if (s < 1.0f) {
        sizeStep = 1.0f / w;
        s = 1.0f;
    } else {
        sizeStep = s / w;
    }
    colour.a = 0.1f;
    float const c = std::cos(mEdgeAngle);
    float const d = std::sin(mEdgeAngle);
    int const sprite = mCurrentKey.spriteIndex;
    do {
        // Four copies lie on the axes and two lie along mEdgeAngle, which advances by turnSpeed on
        // each drawn frame.
        float const offsets[6][2] = {{-s, 0.0f}, {s, 0.0f}, {0.0f, -s}, {0.0f, s}, {-s * c, -s * d}, {s * c, s * d}};
        for (float const* offset : offsets) {
            Math3D::vec3 const copy{at.x + offset[0], at.y + offset[1], 0.0f};
            displayWithColor(sprite, mFlip, colour, copy, eImageLayer_0, 1);
        }
        colour.a += alphaStep;
        if (s < 1.0f) {
            break;
        }
        // A size step that does not shrink the ring (negative, or lost in
        // the float's precision) would never end the loop.
        float const next = s - sizeStep;
        if (!(next < s)) {
            break;
        }
        s = next;
    } while (s > 0.0f);
    renderer.end();
    mEdgeAngle += mEdgeInfo.turnSpeed;
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    drawCurrent(&kWhite, 1);
}

void AnimatedModel2D::renderTrailEffect()
{
    if (!mTrailActive || mSprite.data == nullptr) {
        return;
    }
    Math3D::vec3 at{0.0f, 0.0f, 0.0f};
    anchor(at.x, at.y);
    AnimatedModel2DRender& renderer = AnimatedModel2DRender::sInstance();
    if (!renderer.isBegun()) {
        renderer.begin(1, 1);
    }
    // Capping the span by the remaining time shortens the visible history as the trail nears its
    // end.
    float const span = std::min(mTrailInfo.span, mTrailRemaining);
    float threshold = mTrailElapsed - span;
    float t = 0.0f;
    float step = mTrailInfo.step;
    TRealColorRGBA colour = mTrailInfo.second;
    for (TrailFrameInfo const& frame : mTrailFrames) {
        // Frames run from oldest to newest. After each ghost is shown, the threshold rises by the
        // current step, so later ghosts must be at least that much newer. The step itself changes
        // each time by stepFactor and stepAddend. The first ghost takes the colour second, and
        // later ones move toward first as t grows relative to the span.
        if (frame.time > 0.0f && frame.time >= threshold) {
            threshold += step;
            t += step;
            TRealColorRGBA ghost = colour;
            colour = mTrailInfo.second + (mTrailInfo.first - mTrailInfo.second) * t / span;
            step = step * mTrailInfo.stepFactor + mTrailInfo.stepAddend;
            displayWithColor(frame.sprite, frame.flip, ghost, frame.position, eImageLayer_0, 0);
        }
    }
    if (!mTrailFrames.empty()) {
        // Dropping the oldest frame and appending the current one keeps kTrailLength frames. The
        // append happens after drawing, so the current frame is never its own ghost. A frame
        // recorded while mTrailElapsed is still 0 counts as empty.
        mTrailFrames.pop_front();
    }
    mTrailFrames.push_back(TrailFrameInfo{at, mCurrentKey.spriteIndex, mFlip, mTrailElapsed});
    renderer.end();
    drawCurrent(&kWhite, 1);
}
