/*
 * Picks one of three pictures by state on every Render and draws a copy of it at the render size.
 * The disabled picture comes first, then the focused one, then the normal one. Enable and Disable
 * pass to the base control only when the state actually changes.
 */
#include "widget/Src/YGUI/YGUIImageButton.h"

#include "widget/Src/Canvas/CanvasLayer.h"

void YGUIImageButton::Initialize()
{
    mEnabled = 1;
    mVisible = 1;
    mAnimeAble = 1;
    Enable();
}

void YGUIImageButton::Destroy()
{
    mNormal.Release();
    mFocus.Release();
    mDisable.Release();
    mRenderBuffer = nullptr;
    YGUIFrame::Destroy();
}

void YGUIImageButton::Enable()
{
    if (mDisabled != 0) {
        YGUIControl::Enable();
    }
}

void YGUIImageButton::Disable()
{
    if (mDisabled == 0) {
        YGUIControl::Disable();
    }
}

void YGUIImageButton::SetNormalImage(std::string const& name, std::string const& folder)
{
    mNormal.LoadImage(name, folder);
}

void YGUIImageButton::SetFocusImage(std::string const& name, std::string const& folder)
{
    mFocus.LoadImage(name, folder);
}

void YGUIImageButton::SetDisableImage(std::string const& name, std::string const& folder)
{
    mDisable.LoadImage(name, folder);
}

void YGUIImageButton::Render(CanvasLayer& canvas, EOrientationStatus orientation)
{
    if (mVisible == 0) {
        return;
    }
    // Disabled wins over focus, so a disabled button that still carries the focus mark shows its
    // disabled picture.
    YGUIRawImage& picture = mDisabled != 0 ? mDisable : (mFocusMark != 0 ? mFocus : mNormal);
    if (picture.GetPixels() == nullptr || !IsRenderSizeUsable()) {
        return;
    }
    mRenderBuffer = picture.GetRenderBuffer(mRenderWidth, mRenderHeight, mScaleType);
    if (mRenderBuffer != nullptr) {
        DrawControlPicture(canvas, *this, mRenderBuffer, orientation);
    }
}
