/*
 * Runs one page. The grid owns its frames and its page animation, and it passes Update, Render and
 * messages to the frames in the order they were added. It also tracks which control has focus and
 * which control handled the current message. Focus changes and PlayDelayAnime add animation names
 * to a queue; any Update in which the page and every frame have finished their animations reports
 * the finish to the observer and starts the next queued name. SetPosition, SetScale and Set push
 * new render rectangles to every control.
 */
#include "widget/Src/YGUI/YGUIGrid.h"

#include "widget/Src/YGUI/YGUIAnimation.h"
#include "widget/Src/YGUI/YGUIControl.h"

YGUIGrid::YGUIGrid(YGUIEventObserver* observer) : mObserver(observer) {}

void YGUIGrid::Destroy()
{
    DestroyAndDelete(mAnimation);
    for (YGUIFrame*& frame : mFrames) {
        DestroyAndDelete(frame);
    }
    mFrames.clear();
    // The frames were just destroyed and deleted, and these two pointers point into them, so they
    // are cleared instead of left dangling.
    mFocusedControl = nullptr;
    mHandlingControl = nullptr;
}

void YGUIGrid::Notify(ENotifyEventType type, void* first, void* second)
{
    if (mObserver != nullptr) {
        mObserver->NotifyEventYGUI(type, first, second);
    }
}

void YGUIGrid::RefreshRenderRects()
{
    // Only frames that are YGUIControl have a render rectangle to refresh; other frame kinds are
    // passed over.
    for (YGUIFrame* frame : mFrames) {
        if (YGUIControl* control = dynamic_cast<YGUIControl*>(frame)) {
            control->SetRenderRect();
        }
    }
}

// Only stores the size; unlike SetPosition and SetScale it leaves the controls' render rectangles
// as they are.
void YGUIGrid::SetSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

void YGUIGrid::SetPosition(int x, int y)
{
    mX = x;
    mY = y;
    RefreshRenderRects();
}

void YGUIGrid::SetScale(int const& sx, int const& sy)
{
    mScaleX = sx;
    mScaleY = sy;
    RefreshRenderRects();
}

void YGUIGrid::SetOriginal(int const& ox, int const& oy)
{
    mOriginX = ox;
    mOriginY = oy;
}

void YGUIGrid::Set(int x, int y, int const& sx, int const& sy, int const& ox, int const& oy)
{
    mX = x;
    mY = y;
    mScaleX = sx;
    mScaleY = sy;
    mOriginX = ox;
    mOriginY = oy;
    RefreshRenderRects();
}

// The pivot is the page position plus the origin times the size, both computed through
// yguifx::Mul. The point's offset from the pivot is truncated to a whole number, scaled by the
// page scale, and added back to the pivot.
Math3D::vec2 YGUIGrid::GetAfterScalePoint(Math3D::vec2 const& point) const
{
    std::int64_t const pivotX = mX + yguifx::Mul(mOriginX, mWidth);
    std::int64_t const pivotY = mY + yguifx::Mul(mOriginY, mHeight);
    std::int64_t const dx = static_cast<std::int64_t>(point.x - static_cast<float>(pivotX));
    std::int64_t const dy = static_cast<std::int64_t>(point.y - static_cast<float>(pivotY));
    return {static_cast<float>(pivotX + yguifx::Mul(dx, mScaleX)),
            static_cast<float>(pivotY + yguifx::Mul(dy, mScaleY))};
}

void YGUIGrid::AddFrame(YGUIFrame* frame)
{
    if (frame != nullptr) {
        mFrames.push_back(frame);
    }
}

YGUIFrame* YGUIGrid::GetControl(int index) const
{
    if (mFrames.empty()) {
        return nullptr;
    }
    // Any index below 1, negative ones included, gives the first frame. With three frames, index 2
    // gives the third frame and index 3 gives null.
    if (index < 1) {
        return mFrames.front();
    }
    return index < GetControlNum() ? mFrames[static_cast<std::size_t>(index)] : nullptr;
}

YGUIControl* YGUIGrid::GetControlByName(std::string const& name) const
{
    for (YGUIFrame* frame : mFrames) {
        YGUIControl* control = dynamic_cast<YGUIControl*>(frame);
        if (control != nullptr && control->mName == name) {
            return control;
        }
    }
    return nullptr;
}

void YGUIGrid::SetAnimation(YGUIAnimation* animation)
{
    // Passing the animation already held must not destroy it, or the grid would keep a freed
    // pointer.
    if (animation == mAnimation) {
        return;
    }
    DestroyAndDelete(mAnimation);
    mAnimation = animation;
}

void YGUIGrid::SetAnimeAble(int able)
{
    // Only the frames get the flag; the page animation does not read it.
    for (YGUIFrame* frame : mFrames) {
        frame->mAnimeAble = able;
    }
}

void YGUIGrid::EnableFuntion(EFunctionType type)
{
    if (type == EFT_LoseFocusOnIdle) {
        mLoseFocusOnIdle = 1;
    } else if (type == EFT_FocusAnime) {
        mFocusAnime = 1;
    }
}

void YGUIGrid::DisableFuntion(EFunctionType type)
{
    if (type == EFT_LoseFocusOnIdle) {
        mLoseFocusOnIdle = 0;
    } else if (type == EFT_FocusAnime) {
        mFocusAnime = 0;
    }
}

void YGUIGrid::PlayAnime(std::string const& name)
{
    if (mAnimation != nullptr) {
        mAnimation->PlayAnime(name);
    }
    // Only frames whose mAnimeAble is set start the animation. The name is kept for the finish
    // notice only when the page has frames.
    for (YGUIFrame* frame : mFrames) {
        if (frame->mAnimeAble != 0) {
            frame->PlayAnime(name);
        }
    }
    if (!mFrames.empty()) {
        mCurAnimeName = name;
    }
}

void YGUIGrid::PlayDelayAnime(std::string const& name)
{
    // Queued names start one per Update, each only once everything has finished.
    mAnimeQueue.push_back(name);
}

void YGUIGrid::StopCurAnimation()
{
    for (YGUIFrame* frame : mFrames) {
        frame->StopAnime();
    }
}

bool YGUIGrid::IsAnimationExist(std::string name) const
{
    if (mAnimation != nullptr && mAnimation->IsAnimationExist(name)) {
        return true;
    }
    for (YGUIFrame* frame : mFrames) {
        YGUIAnimation const* animation = frame->GetAnimation();
        if (animation != nullptr && animation->IsAnimationExist(name)) {
            return true;
        }
    }
    return false;
}

bool YGUIGrid::IsAnimeFinished() const
{
    return AllAnimeFinished();
}

bool YGUIGrid::AllAnimeFinished() const
{
    // With no page animation and no frames, this is true.
    if (mAnimation != nullptr && !mAnimation->IsAnimeFinished()) {
        return false;
    }
    for (YGUIFrame* frame : mFrames) {
        if (!frame->IsAnimeFinished()) {
            return false;
        }
    }
    return true;
}

void YGUIGrid::NotifyAnimeFinish()
{
    // The observer gets a pointer to mCurAnimeName, which is cleared right after the call, so an
    // observer that keeps the name must copy it.
    Notify(ENET_AnimeFinish, &mCurAnimeName, nullptr);
    mCurAnimeName.clear();
}

bool YGUIGrid::UpdateAnimation()
{
    if (!AllAnimeFinished()) {
        return false;
    }
    NotifyAnimeFinish();
    return true;
}

void YGUIGrid::Update(float seconds)
{
    // Each update starts with no handling control, so NotifyMsgIsHandled then records the first
    // control that reports during this update.
    mHandlingControl = nullptr;
    // This is checked on every Update. Whenever all animations are finished, the observer gets a
    // finish notice with the current name, and then the front queued name, if any, starts. For
    // example, a focus-off name and a focus name queued by RequestFocus play on successive
    // finishes.
    if (AllAnimeFinished()) {
        NotifyAnimeFinish();
        if (!mAnimeQueue.empty()) {
            std::string const next = mAnimeQueue.front();
            mAnimeQueue.pop_front();
            PlayAnime(next);
        }
    }
    if (mAnimation != nullptr) {
        mAnimation->Update(seconds);
        // The page's own scale follows the current key frame of its animation.
        if (YGUIAnimeSet const* set = mAnimation->GetCurrentAnimeSet()) {
            mScaleX = set->GetCurrentFrame().mScaleX;
            mScaleY = set->GetCurrentFrame().mScaleY;
        }
    }
    for (YGUIFrame* frame : mFrames) {
        frame->Update(seconds);
    }
}

void YGUIGrid::Render(CanvasLayer& canvas, EOrientationStatus orientation)
{
    for (YGUIFrame* frame : mFrames) {
        if (frame->mVisible != 0) {
            frame->Render(canvas, orientation);
        }
    }
}

bool YGUIGrid::DealMessage(YGUIMessage const& message)
{
    // Frames are asked in insertion order, and the first one that handles the message ends the
    // search; otherwise the message falls to DefaultDealMessage.
    for (YGUIFrame* frame : mFrames) {
        if (frame->DealMessage(message)) {
            return true;
        }
    }
    return DefaultDealMessage(message);
}

bool YGUIGrid::DefaultDealMessage(YGUIMessage const&)
{
    // When lose-focus-on-idle is enabled, a message that no frame handled drops the focus.
    if (mLoseFocusOnIdle != 0) {
        RequestFocus(nullptr);
    }
    return true;
}

void YGUIGrid::NotifyMsgIsHandled(YGUIControl& control)
{
    if (mHandlingControl == nullptr) {
        mHandlingControl = &control;
    }
}

void YGUIGrid::RequestFocus(YGUIControl* target)
{
    // A null target only clears the focus. A target that is already focused, or that is not
    // enabled, leaves everything as it is.
    if (target != nullptr && (target == mFocusedControl || !target->IsEnabled())) {
        return;
    }
    // The old control is unmarked and reported before the new one is marked. With focus animations
    // on, its focus-off name is queued ahead of the new control's focus name, and the names are
    // queued even when they are empty.
    if (mFocusedControl != nullptr) {
        YGUIControl* previous = mFocusedControl;
        previous->MarkFocus(0);
        Notify(ENET_FocusOff, previous, nullptr);
        if (mFocusAnime != 0) {
            mAnimeQueue.push_back(previous->mFocusOffAnimeName);
        }
        mFocusedControl = nullptr;
    }
    if (target != nullptr) {
        target->MarkFocus(1);
        if (mFocusAnime != 0) {
            mAnimeQueue.push_back(target->mFocusAnimeName);
        }
        mFocusedControl = target;
        Notify(ENET_FocusOn, target, nullptr);
    }
}

void YGUIGrid::FocusOnControlById(int id)
{
    // An id of -1 stands for the default focus id set by SetDefaultFocusId.
    int const wanted = id == -1 ? mDefaultFocusId : id;
    if (mFocusedControl != nullptr && mFocusedControl->mId == wanted) {
        return;
    }
    // The first enabled control with the wanted id gets focus. If no control matches, the focus
    // stays where it was.
    for (YGUIFrame* frame : mFrames) {
        YGUIControl* control = dynamic_cast<YGUIControl*>(frame);
        if (control != nullptr && control->IsEnabled() && control->mId == wanted) {
            RequestFocus(control);
            return;
        }
    }
}
