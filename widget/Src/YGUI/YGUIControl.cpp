/*
 * Keeps a control's drawn rectangle and input handling in step with its page (YGUIGrid) and its
 * animation. Position, size, offset and each Update all lead to SetRenderRect. It maps the layout
 * rectangle through the grid's position and scale, then the animation's scale and offset, and
 * reports whether the result changed, which drives mNeedsRedraw. DealMessage filters messages by
 * visibility, opacity, channel and type. It then checks stylus presses against the drawn rectangle
 * and releases against the layout rectangle, and sends keys to DealKey, which moves focus along
 * the navigation ids.
 */
#include "widget/Src/YGUI/YGUIControl.h"

#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/YGUI/YGUIGrid.h"

// The drawn corner starts at the grid's position; the drawn size stays 0 until SetRenderRect runs.
YGUIControl::YGUIControl(YGUIGrid& grid)
    : mGrid(grid), mRenderTop(grid.GetPositionY()), mRenderLeft(grid.GetPositionX())
{
}

void YGUIControl::Enable()
{
    mEnabled = 1;
    mDisabled = 0;
    // Enabling asks for a redraw; Disable leaves mNeedsRedraw as it was.
    mNeedsRedraw = 1;
}

void YGUIControl::Disable()
{
    mEnabled = 0;
    mDisabled = 1;
}

void YGUIControl::MarkFocus(int mark)
{
    // A disabled control keeps its current mark.
    if (mEnabled != 0) {
        mFocusMark = mark;
    }
}

void YGUIControl::SetPosition(int x, int y)
{
    if (x != mX || y != mY) {
        mX = x;
        mY = y;
        // The result is ignored here, so moving alone does not set mNeedsRedraw.
        SetRenderRect();
    }
}

void YGUIControl::SetSize(int width, int height)
{
    if (width != mWidth || height != mHeight) {
        mWidth = width;
        mHeight = height;
        // mNeedsRedraw is overwritten, so it becomes 0 when the drawn rectangle did not change.
        mNeedsRedraw = SetRenderRect() ? 1 : 0;
    }
}

void YGUIControl::SetOffset(int x, int y)
{
    if (x != mAnimeFrame.mX || y != mAnimeFrame.mY) {
        mAnimeFrame.mX = x;
        mAnimeFrame.mY = y;
        mNeedsRedraw = SetRenderRect() ? 1 : 0;
    }
}

void YGUIControl::ResetOffset()
{
    if (mAnimeFrame.mX != 0 || mAnimeFrame.mY != 0) {
        SetOffset(0, 0);
    }
}

bool YGUIControl::SetRenderRect()
{
    int const oldLeft = mRenderLeft;
    int const oldTop = mRenderTop;
    int const oldWidth = mRenderWidth;
    int const oldHeight = mRenderHeight;

    std::int64_t w = mWidth;
    std::int64_t h = mHeight;
    std::int64_t x = static_cast<std::int64_t>(mGrid.GetPositionX()) + mX;
    std::int64_t y = static_cast<std::int64_t>(mGrid.GetPositionY()) + mY;
    // Grid scale is applied only when it differs from 1.0 (4096): sizes are multiplied in 4.12,
    // and the grid maps the corner.
    if (mGrid.GetScaleX() != yguifx::kOne || mGrid.GetScaleY() != yguifx::kOne) {
        w = yguifx::Mul(mWidth, mGrid.GetScaleX());
        h = yguifx::Mul(mHeight, mGrid.GetScaleY());
        Math3D::vec2 const p = mGrid.GetAfterScalePoint({static_cast<float>(x), static_cast<float>(y)});
        x = static_cast<std::int64_t>(p.x);
        y = static_cast<std::int64_t>(p.y);
    }
    // The animation's scale comes next; for example, width 100 at scale 8192 (2.0) gives w2 = 200.
    std::int64_t const w2 = yguifx::Mul(mAnimeFrame.mScaleX, w);
    std::int64_t const h2 = yguifx::Mul(mAnimeFrame.mScaleY, h);
    // The corner moves by the animation offset plus a quarter of the size change: for w = 100 and
    // w2 = 200, left = x + offset + 25 - 50.
    mRenderLeft = static_cast<int>(x + mAnimeFrame.mX + (w >> 2) - (w2 >> 2));
    mRenderTop = static_cast<int>(y + mAnimeFrame.mY + (h >> 2) - (h2 >> 2));
    mRenderWidth = static_cast<int>(w2);
    mRenderHeight = static_cast<int>(h2);
    // Drawing uses the opacity taken at the last recomputation.
    mAppliedOpacity = mAnimeFrame.mOpacity;
    return mRenderLeft != oldLeft || mRenderTop != oldTop || mRenderWidth != oldWidth ||
           mRenderHeight != oldHeight;
}

bool YGUIControl::Update(float seconds)
{
    // The base class advances the animation first, so the frame read below belongs to this step.
    YGUIFrame::Update(seconds);
    if (HasActiveAnimation()) {
        // Width, height and angle of the animation frame are not taken over.
        if (YGUIAnimeFrame const* current = GetCurrentAnimeFrame()) {
            mAnimeFrame.mScaleX = current->mScaleX;
            mAnimeFrame.mScaleY = current->mScaleY;
            mAnimeFrame.mX = current->mX;
            mAnimeFrame.mY = current->mY;
            mAnimeFrame.mOpacity = current->mOpacity;
        }
    }
    bool const changed = SetRenderRect();
    // A grid-wide refresh forces a redraw even when nothing moved, but the return value reports
    // only movement.
    mNeedsRedraw = (changed || mGrid.mIsRefreshAll != 0) ? 1 : 0;
    return changed;
}

bool YGUIControl::ContainPoint(int x, int y) const
{
    // Edges are inclusive, and the sums are taken in 64 bits so left + width cannot overflow; a
    // hidden or fully transparent control contains no point.
    return mVisible != 0 && mAnimeFrame.mOpacity != 0 && mRenderLeft <= x &&
           static_cast<std::int64_t>(x) <= static_cast<std::int64_t>(mRenderLeft) + mRenderWidth &&
           mRenderTop <= y && static_cast<std::int64_t>(y) <= static_cast<std::int64_t>(mRenderTop) + mRenderHeight;
}

bool YGUIControl::IsRenderSizeUsable() const
{
    // The product is taken in 64 bits; for example, 2048 x 2048 passes and 2049 x 2048 does not.
    return mRenderWidth > 0 && mRenderHeight > 0 &&
           static_cast<std::int64_t>(mRenderWidth) * mRenderHeight <= kMaxRenderPixels;
}

bool YGUIControl::InLayoutRect(int x, int y) const
{
    // Uses mX, mY, mWidth and mHeight as they are, without grid position, scale or animation.
    return mX <= x && static_cast<std::int64_t>(x) <= static_cast<std::int64_t>(mX) + mWidth && mY <= y &&
           static_cast<std::int64_t>(y) <= static_cast<std::int64_t>(mY) + mHeight;
}

bool YGUIControl::DealKey(int key)
{
    // Key 4 counts as handled only while the control carries a focus mark.
    if (key == 4) {
        if (mFocusMark == 0) {
            return false;
        }
        mGrid.NotifyMsgIsHandled(*this);
        return true;
    }
    int target;
    switch (key) {
    case 0:
        target = mNavigation.mUp;
        break;
    case 1:
        target = mNavigation.mDown;
        break;
    case 3:
        target = mNavigation.mLeft;
        break;
    case 2:
        target = mNavigation.mRight;
        break;
    default:
        return false;
    }
    // Direction keys move focus only from the focused control, and only where a navigation id is
    // set (-1 means none).
    if (mGrid.GetFocusedControl() != this || target == -1) {
        return false;
    }
    mGrid.FocusOnControlById(target);
    mGrid.NotifyMsgIsHandled(*this);
    return true;
}

bool YGUIControl::DealMessage(YGUIMessage const& message)
{
    if (mVisible == 0) {
        return false;
    }
    // A control whose current animation frame is fully transparent takes no input.
    if (mAnimation != nullptr) {
        YGUIAnimeFrame const* current = GetCurrentAnimeFrame();
        if (current != nullptr && current->mOpacity == 0) {
            return false;
        }
    }
    // Only channel 0 and types 2..7 pass; KeyUp and StylusMove then fall to the default case.
    if (message.mChannel != 0 || message.mType < EMT_KeyDown || message.mType > EMT_StylusHold) {
        return false;
    }
    switch (message.mType) {
    case EMT_StylusDown:
        // A press must land inside the drawn rectangle of an enabled control; the control then
        // takes focus and sets its mark.
        if (!ContainPoint(message.mX, message.mY) || mEnabled == 0) {
            return false;
        }
        mGrid.RequestFocus(this);
        mFocusMark = 1;
        mGrid.NotifyMsgIsHandled(*this);
        return true;
    case EMT_StylusUp: {
        // A release is tested against the layout rectangle; an enabled control clears its mark and
        // reports the release as handled even without a mark.
        if (!InLayoutRect(message.mX, message.mY)) {
            return false;
        }
        bool answer = false;
        if (mFocusMark != 0) {
            mGrid.NotifyMsgIsHandled(*this);
            answer = true;
        }
        if (mEnabled != 0) {
            mFocusMark = 0;
            return true;
        }
        return answer;
    }
    case EMT_StylusHold:
        // A hold outside the layout rectangle drops the mark, and the held key is then handled as
        // a key press.
        if (!InLayoutRect(message.mX, message.mY)) {
            mFocusMark = 0;
        }
        return DealKey(message.mKey);
    case EMT_KeyDown:
        return DealKey(message.mKey);
    default:
        return false;
    }
}

void DrawControlPicture(CanvasLayer& canvas, YGUIControl const& control, std::uint8_t const* buffer,
                        EOrientationStatus orientation)
{
    int const w = control.GetRenderWidth();
    int const h = control.GetRenderHeight();
    // Source and destination sizes are both the render size, and opacity 4096 becomes 1.0.
    canvas.Draw_Image_RGBA8888(control.GetRenderLeft(), control.GetRenderTop(), w, h, buffer, w, h,
                               static_cast<float>(control.GetAppliedOpacity()) / 4096.0f, orientation);
}
