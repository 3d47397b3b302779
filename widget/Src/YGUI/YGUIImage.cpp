/*
 * Draws a picture control. mPicture holds the loaded pixels, and RebuildRenderBuffer asks it for a
 * copy at the control's render size and scale type; the copy is stored as null when the render
 * size is unusable. Setting raw pixels, a path, an empty picture or a new size rebuilds the copy
 * at once. Render also rebuilds it when a redraw is marked or no copy exists, and in that case
 * clears the grid's refresh-all flag. RGB888 pictures are drawn whole; RGBA8888 pictures are drawn
 * with the applied opacity and may be cut to a left or bottom fraction.
 */
#include "widget/Src/YGUI/YGUIImage.h"

#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/YGUI/YGUIGrid.h"
#include "widget/Src/YGUI/YGUILayoutFolders.h"

#include <cstring>

void YGUIImage::Initialize()
{
    mEnabled = 0;
    mAnimeAble = 1;
    mVisible = 1;
}

void YGUIImage::Destroy()
{
    mPicture.Release();
    mRenderBuffer = nullptr;
    YGUIFrame::Destroy();
}

void YGUIImage::RebuildRenderBuffer()
{
    // Animation and page scales from a layout file can ask for any size.
    mRenderBuffer = IsRenderSizeUsable() ? mPicture.GetRenderBuffer(mRenderWidth, mRenderHeight, mScaleType) : nullptr;
}

void YGUIImage::SetImage(std::string const& name)
{
    mPicture.LoadImage(name, kYGUITextureFolder);
}

void YGUIImage::SetImage(unsigned char* pixels, int width, int height)
{
    mPicture.SetImage(pixels, width, height, eYGUIImage_RGB888);
    YGUIControl::SetSize(width, height);
    RebuildRenderBuffer();
}

bool YGUIImage::SetImageByPath(char const* path)
{
    // Returns false only for a null path; every other path returns true.
    if (path == nullptr) {
        return false;
    }
    std::string rest(path);
    // The extension is dropped, then the last slash splits folder from name. For example,
    // pics/icons/ok.png loads ok from pics/icons/, while a bare ok.png loads ok from the texture
    // folder.
    std::string::size_type const dot = rest.rfind('.');
    if (dot != std::string::npos) {
        rest.erase(dot);
    }
    std::string::size_type const slash = rest.find_last_of("/\\");
    std::string folder = kYGUITextureFolder;
    std::string name = rest;
    if (slash != std::string::npos) {
        folder = rest.substr(0, slash + 1);
        name = rest.substr(slash + 1);
    }
    mPicture.LoadImage(name, folder);
    mScaleType = eScale_Nearest;
    RebuildRenderBuffer();
    return true;
}

void YGUIImage::SetImageEmpty()
{
    mPicture.Release();
    RebuildRenderBuffer();
}

void YGUIImage::SetSize(int width, int height)
{
    YGUIControl::SetSize(width, height);
    RebuildRenderBuffer();
}

void YGUIImage::SetType(EYGUIIAMGETYPE type)
{
    // The type decides the pixel size of the picture's buffers, so only a
    // picture without pixels takes another one.
    if (mPicture.GetPixels() == nullptr) {
        mPicture.SetImage(nullptr, 0, 0, type);
    }
}

void YGUIImage::SetPartRenderParm(bool partial, bool vertical, int const& fraction)
{
    // The fraction is in 4096ths of the picture, as Render works with 4096 minus the fraction.
    mPartial = partial;
    mPartialVertical = vertical;
    mPartialFraction = fraction;
}

void YGUIImage::Render(CanvasLayer& canvas, EOrientationStatus orientation)
{
    if (mPicture.GetPixels() == nullptr) {
        return;
    }
    if (mNeedsRedraw != 0 || mRenderBuffer == nullptr) {
        RebuildRenderBuffer();
        mGrid.mIsRefreshAll = 0;
    }
    if (mRenderBuffer == nullptr) {
        return;  // no copy for this size or scale type
    }
    int const w = mRenderWidth;
    int const h = mRenderHeight;
    if (mPicture.GetType() != eYGUIImage_RGBA8888) {
        canvas.Draw_Image_RGB888(mRenderLeft, mRenderTop, mRenderBuffer, w, h, orientation);
        return;
    }
    // Opacity is in 4096ths; for example, 2048 gives an alpha of 0.5.
    float const alpha = static_cast<float>(mAppliedOpacity) / 4096.0f;
    if (!mPartial) {
        canvas.Draw_Image_RGBA8888(mRenderLeft, mRenderTop, w, h, mRenderBuffer, w, h, alpha, orientation);
        return;
    }
    std::int64_t const p = mPartialFraction;
    if (!mPartialVertical) {
        // Horizontal mode draws the left part of the width, starting at source column 0.
        int const part = static_cast<int>(yguifx::Mul(p, w));
        canvas.Draw_Image_RGBA8888(mRenderLeft, mRenderTop, 0, 0, part, h, mRenderBuffer, w, h, alpha, orientation);
        return;
    }
    // Vertical mode shows the bottom part. With h 100 and fraction 1024, the destination top moves
    // 75 pixels down, and the source rows start at Mul(h, 4096 - p).
    int const visible = static_cast<int>(yguifx::Mul(p, h));
    int const sourceTop = static_cast<int>(yguifx::Mul(h, 4096 - p));
    int const top = mRenderTop + static_cast<int>(static_cast<float>(h) * (1.0f - static_cast<float>(p) / 4096.0f));
    canvas.Draw_Image_RGBA8888(mRenderLeft, top, 0, sourceTop, w, visible, mRenderBuffer, w, h, alpha, orientation);
}
