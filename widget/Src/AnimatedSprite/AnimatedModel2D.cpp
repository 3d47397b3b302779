/*
 * Implements playback and drawing for AnimatedModel2D, all through the controller and sprite data
 * held in mSprite; most methods return false or do nothing when no controller is bound.
 * startAnimation records the collision box of the key copied last as mStartBox and resets the
 * controller's track. update then advances the controller, copies its current key into the model
 * and measures how far the collision box has moved from mStartBox. Drawing and anchor queries read
 * only that copied key, so a new animation shows only after the next update or a refreshing box
 * query.
 */
#include "widget/Src/AnimatedSprite/AnimatedModel2D.h"

#include "widget/Src/AnimatedSprite/AnimationController.h"
#include "widget/Src/AnimatedSprite/SpriteFrameDraw.h"
#include "widget/Src/AnimatedSprite/SpriteInfo.h"

namespace {

// Returned while nothing plays. Read as int it is -1, so isAnimationExists rejects it.
unsigned const kNoAnimation = static_cast<unsigned>(-1);

}  // namespace

// The model starts facing right with no flip, no key index, no cached animation set and every
// effect flag off; the remaining trail time starts at kTrailForever.
AnimatedModel2D::AnimatedModel2D()
    : mSprite(),
      mCurrentKey(),
      mChanged(0),
      mNewKey(0),
      mKeyIndex(AnimationController::kNoKey),
      mHostAnimationSet(nullptr),
      mLastCollisionBox(),
      mFlip(0),
      mPosition(),
      mDirection(eDirection_Right),
      mSpriteDirection(eDirection_Right),
      mAlignFlags(0),
      mBoxDelta(),
      mStartBox(),
      mBlend(),
      mBlendInfo(),
      mBlendActive(0),
      mTrailInfo{{0, 0, 0, 0}, {0, 0, 0, 0}, 0.0333333f, 1.0f, 0.0f, 0.0f},
      mTrailFrames(),
      mTrailElapsed(0.0f),
      mTrailRemaining(kTrailForever),
      mTrailActive(0),
      mEdgeInfo{{0, 0, 0, 0}, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f},
      mEdgeAngle(0.0f),
      mEdgeEnabled(0),
      mPulse()
{
    mBlend.set({0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f, 0.0f, 0);
    mPulse.set(0.0f, 0.0f, 0.0f, 0.0f, 0);
}

// Destruction drops the bound sprite exactly as release does.
AnimatedModel2D::~AnimatedModel2D()
{
    release();
}

bool AnimatedModel2D::load(char const* name, unsigned, unsigned)
{
    return mSprite.loadByName(name);
}

bool AnimatedModel2D::loadFromID(unsigned id, unsigned, unsigned)
{
    return mSprite.loadByID(id);
}

void AnimatedModel2D::release()
{
    mSprite.release();
    mHostAnimationSet = nullptr;
}

bool AnimatedModel2D::isAnimationExists(unsigned index) const
{
    AnimationSet const* const set = mSprite.controller ? mSprite.controller->getAnimationSet() : nullptr;
    // The int cast makes every index of 2^31 or more invalid, kNoAnimation included.
    return set != nullptr && static_cast<int>(index) >= 0 && index < set->animationCount && !set->animations.empty();
}

float AnimatedModel2D::getActionTime(unsigned index) const
{
    // 0 seconds for any index isAnimationExists rejects.
    return isAnimationExists(index) ? mSprite.controller->getAnimationSet()->animations[index].length : 0.0f;
}

bool AnimatedModel2D::isPlaying() const
{
    return mSprite.controller && mSprite.controller->getState() == AnimationController::ePlaying;
}

unsigned AnimatedModel2D::getCurrentAnimationID() const
{
    // In any state other than ePlaying, the controller's track index is ignored.
    if (!isPlaying()) {
        return kNoAnimation;
    }
    AnimationTrack track;
    mSprite.controller->GetTrackDesc(&track);
    return track.animationIndex;
}

bool AnimatedModel2D::startAnimation(unsigned index, int restart)
{
    if (!mSprite.controller) {
        return false;
    }
    // Compared before validation, so asking for the playing index without restart fails. Example:
    // with animation 3 playing, startAnimation(3, 0) returns false, while startAnimation(3, 1)
    // rewinds it to time 0 without Stop.
    unsigned const current = getCurrentAnimationID();
    if (index == current && restart == 0) {
        return false;
    }
    if (!isAnimationExists(index)) {
        return false;
    }
    // Only a switch to another animation stops the controller first; a restart keeps it running
    // and just rewinds.
    if (index != current) {
        mSprite.controller->Stop();
    }
    // Must run before the track changes: it takes the box of the key copied last, and update
    // measures the new keys' boxes against it.
    getCurrentLocalBoxNoAlign(mStartBox, eKeyFrameBox_Collision);
    AnimationData const& animation = mSprite.controller->getAnimationSet()->animations[index];
    AnimationTrack track;
    mSprite.controller->GetTrackDesc(&track);
    track.time = 0.0f;
    track.animationIndex = static_cast<std::uint8_t>(index);
    track.enabled = 1;
    // Duration and play mode come from the animation data on every start and replace what the
    // track held.
    track.duration = animation.length;
    track.playMode = static_cast<std::uint8_t>(animation.playMode);
    mSprite.controller->SetTrackDesc(&track);
    mSprite.controller->ResetTime();
    mSprite.controller->setState(AnimationController::ePlaying);
    return true;
}

bool AnimatedModel2D::startAnimationByName(char const* name)
{
    AnimationSet const* const set = mSprite.controller ? mSprite.controller->getAnimationSet() : nullptr;
    // Uses restart 0, so naming the animation that already plays returns false.
    return set != nullptr && startAnimation(set->GetAnimIndexByName(name), 0);
}

bool AnimatedModel2D::switchToAction(unsigned index)
{
    if (!mSprite.controller) {
        return false;
    }
    // When nothing plays, the ID is kNoAnimation, so any valid index goes on to the switch.
    if (index == getCurrentAnimationID()) {
        return true;
    }
    if (!isAnimationExists(index)) {
        return false;
    }
    // Time, duration, play mode, state and mStartBox stay as they were, so the new animation
    // continues at the old track time.
    AnimationTrack track;
    mSprite.controller->GetTrackDesc(&track);
    track.animationIndex = static_cast<std::uint8_t>(index);
    mSprite.controller->SetTrackDesc(&track);
    return true;
}

// Always true, also without a controller.
bool AnimatedModel2D::stop()
{
    if (mSprite.controller) {
        mSprite.controller->Stop();
    }
    return true;
}

bool AnimatedModel2D::reset(int resetTime)
{
    // Zeroing the last box makes alignment start from an empty box. Playback is untouched, and the
    // clock rewinds only when resetTime is non-zero.
    mLastCollisionBox = Math3D::Aabb2D();
    mBoxDelta = Math3D::Aabb2D();
    mStartBox = Math3D::Aabb2D();
    if (resetTime != 0 && mSprite.controller) {
        mSprite.controller->ResetTime();
    }
    mAlignFlags = 0;
    mChanged = 0;
    return true;
}

void AnimatedModel2D::changeDirection(eDirection direction)
{
    mDirection = direction;
    // setSpriteDirection does not recompute the flip; it changes only on the next call here.
    mFlip = direction != mSpriteDirection ? 1 : 0;
}

void AnimatedModel2D::setAnimationPlaybackEventHandler(AnimationPlaybackEventHandler* handler)
{
    if (mSprite.controller) {
        mSprite.controller->setEventHandler(handler);
    }
}

void AnimatedModel2D::copyKeyState()
{
    // The controller is dereferenced without a test, so callers must check it first.
    mCurrentKey = mSprite.controller->getCurrentKey();
    mChanged = mSprite.controller->getChanged();
    mNewKey = mSprite.controller->getNewKey();
    mKeyIndex = mSprite.controller->getCurrentKeyIndex();
    mHostAnimationSet = mSprite.controller->getKeySet();
}

void AnimatedModel2D::update(float seconds, bool b)
{
    if (!mSprite.controller) {
        return;
    }
    // Copying after the advance makes mCurrentKey the key for the new time.
    mSprite.controller->AdvanceTime(seconds, b);
    copyKeyState();
    Math3D::Aabb2D const current = localBox(mCurrentKey, mSprite.controller->getAnimationSet(), eKeyFrameBox_Collision);
    // Copying the whole box keeps current's anchor fields; only the four edges become start minus
    // current. Example: a start minX of -10 and a current minX of -14 give a delta minX of 4.
    mBoxDelta = current;
    mBoxDelta.minX = mStartBox.minX - current.minX;
    mBoxDelta.minY = mStartBox.minY - current.minY;
    mBoxDelta.maxX = mStartBox.maxX - current.maxX;
    mBoxDelta.maxY = mStartBox.maxY - current.maxY;
    // Effects run last, so they see the new key.
    updateEffects(seconds);
}

void AnimatedModel2D::anchor(float& x, float& y) const
{
    SpriteKeyAnchor(mPosition.x, mPosition.y, mCurrentKey, mFlip, x, y);
}

bool AnimatedModel2D::display(int sprite, int flip, Math3D::vec3 const& position, eImageLayerDefine layer, float,
                              int autoFlush)
{
    // The float argument is ignored, and the call reports true even with no sprite data, when
    // nothing is drawn.
    if (mSprite.data != nullptr) {
        SpriteFrameStyle const style{autoFlush != 0, autoFlush != 0, true, nullptr};
        DrawSpriteFrame(*mSprite.data, sprite, flip, position.x, position.y, layer, style);
    }
    return true;
}

bool AnimatedModel2D::displayWithColor(int sprite, int flip, TRealColorRGBA& colour, Math3D::vec3 const& position,
                                       eImageLayerDefine layer, int autoFlush)
{
    if (mSprite.data != nullptr) {
        SpriteFrameStyle const style{autoFlush != 0, autoFlush != 0, true, &colour};
        DrawSpriteFrame(*mSprite.data, sprite, flip, position.x, position.y, layer, style);
    }
    return true;
}

// The current key's sprite at the anchor on layer 0, in colour or plain.
void AnimatedModel2D::drawCurrent(TRealColorRGBA const* colour, int autoFlush)
{
    Math3D::vec3 at{0.0f, 0.0f, 0.0f};
    anchor(at.x, at.y);
    if (colour != nullptr) {
        // A copy, since displayWithColor takes a non-const reference.
        TRealColorRGBA tint = *colour;
        displayWithColor(mCurrentKey.spriteIndex, mFlip, tint, at, eImageLayer_0, autoFlush);
    } else {
        display(mCurrentKey.spriteIndex, mFlip, at, eImageLayer_0, 0.0f, autoFlush);
    }
}

void AnimatedModel2D::renderWithOutEffect(int autoFlush)
{
    drawCurrent(nullptr, autoFlush);
}

void AnimatedModel2D::renderFrame(eImageLayerDefine layer, int animation, int key, int autoFlush)
{
    if (!mSprite.controller) {
        return;
    }
    KeyFrame const* const frame =
        mSprite.controller->GetKeyFrame(static_cast<unsigned>(animation), static_cast<unsigned>(key));
    if (frame == nullptr) {
        return;
    }
    Math3D::vec3 at{0.0f, 0.0f, 0.0f};
    // Anchored from the requested key but drawn with the model's current flip; mCurrentKey is not
    // changed.
    SpriteKeyAnchor(mPosition.x, mPosition.y, *frame, mFlip, at.x, at.y);
    display(frame->spriteIndex, mFlip, at, layer, 0.0f, autoFlush);
}

bool AnimatedModel2D::layerExistNow(eImageLayerDefine layer) const
{
    SpriteInfo const* const info =
        mSprite.data != nullptr ? mSprite.data->GetSpriteInfo(layer, mCurrentKey.spriteIndex) : nullptr;
    // A layer counts only when its sprite info has at least one cell.
    return info != nullptr && info->cellCount >= 1;
}

bool AnimatedModel2D::getCurrentRenderRect(Math3D::Aabb2D& r) const
{
    SpriteInfo const* const info =
        mSprite.data != nullptr ? mSprite.data->GetSpriteInfo(eImageLayer_0, mCurrentKey.spriteIndex) : nullptr;
    if (info == nullptr) {
        return false;
    }
    // An info with no cells gives an all-zero rect and still returns true.
    if (info->cells.empty()) {
        r.minX = r.minY = r.maxX = r.maxY = r.anchorX = r.anchorY = 0.0f;
        return true;
    }
    float ax = 0.0f;
    float ay = 0.0f;
    anchor(ax, ay);
    SpriteFrameRect(*info, ax, ay, mFlip, r);
    return true;
}
