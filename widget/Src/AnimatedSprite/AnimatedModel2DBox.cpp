// Box queries of AnimatedModel2D: the boxes a key points at, local to the
// anchor or placed at the position, and the collision box kept aligned.
#include "widget/Src/AnimatedSprite/AnimatedModel2D.h"

#include "widget/Src/AnimatedSprite/AnimationController.h"

// Builds the box that the key's number in slot 0 to 3 names. No set, a bad slot or a bad number
// gives a zero box that still sits at the key offset. Flipping negates and swaps the x edges.
// Example: box left 2 and right 10 with xOffset 3 give x edges 5 and 13, or -13 and -5 when
// flipped.
Math3D::Aabb2D AnimatedModel2D::localBox(KeyFrame const& key, AnimationSet const* set, eKeyFrameBoxIndex slot) const
{
    FrameBox box{0, 0, 0, 0};
    if (set != nullptr && static_cast<unsigned>(slot) < 4) {
        // The number is signed: 0xFFFF (none) and other negatives give no box.
        int const number = static_cast<std::int16_t>(key.boxIndex[slot]);
        if (number >= 0 && static_cast<std::uint32_t>(number) < set->boxCount &&
            static_cast<std::size_t>(number) < set->boxes.size()) {
            box = set->boxes[static_cast<std::size_t>(number)];
        }
    }
    int const l = box.left + key.xOffset;
    int const r = box.right + key.xOffset;
    int const t = box.top + key.yOffset;
    int const d = box.bottom + key.yOffset;
    Math3D::Aabb2D out;
    if (mFlip == 1) {
        out = {static_cast<float>(-r), static_cast<float>(t), static_cast<float>(-l), static_cast<float>(d),
               static_cast<float>(r), static_cast<float>(-t)};
    } else {
        out = {static_cast<float>(l), static_cast<float>(t), static_cast<float>(r), static_cast<float>(d),
               static_cast<float>(-l), static_cast<float>(-t)};
    }
    return out;
}

void AnimatedModel2D::addPosition(Math3D::Aabb2D& box) const
{
    box.minX += mPosition.x;
    box.maxX += mPosition.x;
    box.minY += mPosition.y;
    box.maxY += mPosition.y;
}

void AnimatedModel2D::getCurrentLocalBoxNoAlign(Math3D::Aabb2D& out, eKeyFrameBoxIndex slot)
{
    // Refreshes mHostAnimationSet as well. The collision getters use that cached pointer and give
    // zero-sized boxes until this or copyKeyState has set it.
    mHostAnimationSet = mSprite.controller ? mSprite.controller->getAnimationSet() : nullptr;
    out = localBox(mCurrentKey, mHostAnimationSet, slot);
}

void AnimatedModel2D::getCurrentBoxNoAlign(Math3D::Aabb2D& out, eKeyFrameBoxIndex slot, int refresh)
{
    // A non-zero refresh re-copies the controller's key first, so the box follows playback since
    // the last update.
    if (refresh != 0 && mSprite.controller) {
        copyKeyState();
    }
    getCurrentLocalBoxNoAlign(out, slot);
    addPosition(out);
}

// The layer argument is ignored.
bool AnimatedModel2D::getFrameBoxNoAlign(Math3D::Aabb2D& out, eImageLayerDefine, int animation, int key,
                                         eKeyFrameBoxIndex slot)
{
    if (!mSprite.controller) {
        return false;
    }
    KeyFrame const* const frame =
        mSprite.controller->GetKeyFrame(static_cast<unsigned>(animation), static_cast<unsigned>(key));
    AnimationSet const* const set = mSprite.controller->getAnimationSet();
    if (frame == nullptr || set == nullptr) {
        return false;
    }
    out = localBox(*frame, set, slot);
    addPosition(out);
    return true;
}

void AnimatedModel2D::getCurrentCollisionBoxNoAlign(Math3D::Aabb2D& out, eKeyFrameBoxIndex slot)
{
    out = localBox(mCurrentKey, mHostAnimationSet, slot);
    // Unlike the local box, the anchor is zeroed before the position is added.
    out.anchorX = 0.0f;
    out.anchorY = 0.0f;
    addPosition(out);
}

std::uint8_t AnimatedModel2D::getCurrentLocalCollisionBox(Math3D::Aabb2D& out)
{
    out = localBox(mCurrentKey, mHostAnimationSet, eKeyFrameBox_Collision);
    Math3D::Aabb2D const& last = mLastCollisionBox;
    // The flags apply in this order, so a later flag overrides an earlier one on the same axis,
    // and each keeps the key's width or height. Example: a last minX of 20 and a new box from 25
    // to 35 with eAlignMinX give 20 to 30.
    if (mAlignFlags & eAlignMinX) {
        float const width = out.maxX - out.minX;
        out.minX = last.minX;
        out.maxX = out.minX + width;
    }
    if (mAlignFlags & eAlignMinY) {
        float const height = out.maxY - out.minY;
        out.minY = last.minY;
        out.maxY = out.minY + height;
    }
    if (mAlignFlags & eAlignMaxX) {
        float const width = out.maxX - out.minX;
        out.maxX = last.maxX;
        out.minX = out.maxX - width;
    }
    if (mAlignFlags & eAlignMaxY) {
        float const height = out.maxY - out.minY;
        out.maxY = last.maxY;
        out.minY = out.maxY - height;
    }
    if (mAlignFlags & eAlignCentreX) {
        // Adds the start centre minus the current centre, measured at the last update, which puts
        // the box back on the start box's centre.
        float const shift = (mBoxDelta.maxX + mBoxDelta.minX) / 2.0f;
        out.minX += shift;
        out.maxX += shift;
    }
    if (mAlignFlags & eAlignCentreY) {
        float const shift = (mBoxDelta.maxY + mBoxDelta.minY) / 2.0f;
        out.minY += shift;
        out.maxY += shift;
    }
    // Stored before the position is added, so the next call aligns in local coordinates. The
    // returned marker comes from the last key copy.
    mLastCollisionBox = out;
    return mChanged;
}

std::uint8_t AnimatedModel2D::getCurrentCollisionBox(Math3D::Aabb2D& out)
{
    std::uint8_t const changed = getCurrentLocalCollisionBox(out);
    addPosition(out);
    return changed;
}
