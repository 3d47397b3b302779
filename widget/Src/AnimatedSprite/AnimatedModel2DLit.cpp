/*
 * Wraps a SpriteModelBinding, which holds sprite data and an animation controller, to play one
 * animation track and draw its current frame. The expected order is load, then startAnimation,
 * then update on each tick followed by render. update advances the controller and copies its key
 * state only when the controller reports a chosen key. render and getCurrentRenderRect both place
 * the frame through SpriteKeyAnchor from mPosition and mFlip, so the rectangle matches what
 * display draws with DrawSpriteFrame.
 */
#include "widget/Src/AnimatedSprite/AnimatedModel2DLit.h"

#include "widget/Src/AnimatedSprite/SpriteFrameDraw.h"
#include "widget/Src/AnimatedSprite/SpriteInfo.h"

AnimatedModel2DLit::AnimatedModel2DLit()
    : mSprite(),
      mCurrentKey(),
      mChanged(0),
      mNewKey(0),
      mKeyIndex(AnimationController::kNoKey),
      mKeySet(nullptr),
      mFlip(0),
      mPosition(),
      mDirection(eDirection_Right),
      mSpriteDirection(eDirection_Right)
{
}

AnimatedModel2DLit::~AnimatedModel2DLit()
{
    release();
}

bool AnimatedModel2DLit::load(char const* name)
{
    return mSprite.loadByName(name);
}

bool AnimatedModel2DLit::loadFromID(unsigned id)
{
    return mSprite.loadByID(id);
}

void AnimatedModel2DLit::release()
{
    mSprite.release();
    mKeySet = nullptr;
}

unsigned AnimatedModel2DLit::getCurrentAnimationID() const
{
    if (!mSprite.controller) {
        // The all-ones value stands for "no animation", both here and when the track is disabled.
        return static_cast<unsigned>(-1);
    }
    AnimationTrack track;
    mSprite.controller->GetTrackDesc(&track);
    return track.enabled != 0 ? track.animationIndex : static_cast<unsigned>(-1);
}

bool AnimatedModel2DLit::startAnimation(unsigned index, int restart)
{
    AnimationController* const controller = mSprite.controller.get();
    AnimationSet const* const set = controller != nullptr ? controller->getAnimationSet() : nullptr;
    // A track that played through once in play mode 0 has been disabled by the controller. It then
    // reports -1, so the same index starts again even without restart.
    if (set == nullptr || (index == getCurrentAnimationID() && restart == 0)) {
        return false;
    }
    if (static_cast<int>(index) < 0 || index >= set->animationCount || set->animations.empty()) {
        return false;
    }
    AnimationData const& animation = set->animations[index];
    AnimationTrack track;
    // A fresh track keeps the constructor defaults: speed 1, time 0 and no reverse. SetTrackDesc
    // sends eEnabled only when the previous track was disabled.
    track.enabled = 1;
    track.animationIndex = static_cast<std::uint8_t>(index);
    track.duration = animation.length;
    track.playMode = static_cast<std::uint8_t>(animation.playMode);
    controller->SetTrackDesc(&track);
    return true;
}

bool AnimatedModel2DLit::reset()
{
    if (!mSprite.controller) {
        return false;
    }
    mSprite.controller->ResetTime();
    return true;
}

void AnimatedModel2DLit::changeDirection(eDirection direction)
{
    mDirection = direction;
    // The sprite is mirrored whenever the requested facing differs from the direction its art is
    // drawn in.
    mFlip = direction != mSpriteDirection ? 1 : 0;
}

void AnimatedModel2DLit::update(float seconds)
{
    AnimationController* const controller = mSprite.controller.get();
    if (controller == nullptr) {
        return;
    }
    controller->AdvanceTime(seconds, false);
    // While nothing is chosen (a disabled track or no keys), the previous key stays, so render
    // keeps drawing the last frame.
    if (controller->getChanged() != 0) {
        mCurrentKey = controller->getCurrentKey();
        mChanged = controller->getChanged();
        mNewKey = controller->getNewKey();
        mKeyIndex = controller->getCurrentKeyIndex();
        mKeySet = controller->getKeySet();
    }
}

void AnimatedModel2DLit::render(eImageLayerDefine layer, int animation, int key)
{
    if (mChanged == 0 && animation == -1) {
        return;
    }
    KeyFrame const* frame = &mCurrentKey;
    // A specific key is used only when both animation and key are given. GetKeyFrame returns null
    // for an index out of range, and then nothing is drawn.
    if (animation != -1 && key != -1) {
        frame = mSprite.controller ? mSprite.controller->GetKeyFrame(static_cast<unsigned>(animation),
                                                                      static_cast<unsigned>(key))
                                   : nullptr;
        if (frame == nullptr) {
            return;
        }
    }
    Math3D::vec3 at{0.0f, 0.0f, 0.0f};
    SpriteKeyAnchor(mPosition.x, mPosition.y, *frame, mFlip, at.x, at.y);
    display(frame->spriteIndex, mFlip, at, layer);
}

bool AnimatedModel2DLit::display(int sprite, int flip, Math3D::vec3 const& position, eImageLayerDefine layer)
{
    if (mSprite.data != nullptr) {
        SpriteFrameStyle const style{true, true, false, nullptr};
        DrawSpriteFrame(*mSprite.data, sprite, flip, position.x, position.y, layer, style);
    }
    return true;
}

bool AnimatedModel2DLit::getCurrentRenderRect(Math3D::Aabb2D& r) const
{
    SpriteInfo const* const info =
        mSprite.data != nullptr ? mSprite.data->GetSpriteInfo(eImageLayer_0, mCurrentKey.spriteIndex) : nullptr;
    if (info == nullptr) {
        return false;
    }
    float x = 0.0f;
    float y = 0.0f;
    // This is the same anchoring as render, so the rectangle covers the drawn frame.
    SpriteKeyAnchor(mPosition.x, mPosition.y, mCurrentKey, mFlip, x, y);
    SpriteFrameRect(*info, x, y, mFlip, r);
    return true;
}
