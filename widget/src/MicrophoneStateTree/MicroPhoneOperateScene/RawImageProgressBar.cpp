/*
 * Draws the time bar from three raw pictures. Initialize loads them and Destroy releases them.
 * SetPosition places the parts and then calls SyncComponentPosition, as each Update also does.
 * That sync sizes every part to its picture and derives the mask's width and the cursor's x from
 * mProgress. RenderToLayer draws base, then mask, then cursor, so the yellow covers the blue. Both
 * hit tests use the part rectangles.
 */
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RawImageProgressBar.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/RawImage/YGUIRawImage.h"
#include "widget/Src/YGUI/YGUILayoutFolders.h"

#include <algorithm>
#include <cstdint>

namespace {

bool Inside(RawImageProgressBar::ProgressComponent const& part, int x, int y)
{
    // The sums are done in 64 bits so x + width cannot overflow. Edges count: a part at x 10 with
    // width 20 takes x from 10 to 30.
    return part.x <= x && static_cast<std::int64_t>(x) <= static_cast<std::int64_t>(part.x) + part.width &&
           part.y <= y && static_cast<std::int64_t>(y) <= static_cast<std::int64_t>(part.y) + part.height;
}

void Draw(CanvasLayer& layer, RawImageProgressBar::ProgressComponent const& part, EOrientationStatus orientation)
{
    // A part with no picture or no pixels is skipped.
    if (part.image == nullptr || part.image->GetPixels() == nullptr) {
        return;
    }
    // The rectangle limits what is drawn of the picture, never more than it holds.
    int const width = std::min(part.width, part.image->GetWidth());
    int const height = std::min(part.height, part.image->GetHeight());
    if (width <= 0 || height <= 0) {
        return;
    }
    // The source size passed is the whole picture while the drawn size is clipped, so a narrow
    // mask shows only the left part of the yellow picture.
    layer.Draw_Image_RGBA8888(part.x, part.y, width, height, part.image->GetPixels(), part.image->GetWidth(),
                              part.image->GetHeight(), 1.0f, orientation);
}

YGUIRawImage* Load(char const* name)
{
    // An object is returned whatever LoadImage does, so every part owns something that Release can
    // free.
    YGUIRawImage* const image = new YGUIRawImage();
    image->LoadImage(name, kYGUITextureFolder);
    return image;
}

void Release(YGUIRawImage*& image)
{
    // The pointer is reset after the delete, so a second Destroy does nothing.
    if (image != nullptr) {
        image->Release();
        delete image;
        image = nullptr;
    }
}

}  // namespace

RawImageProgressBar::RawImageProgressBar() : mProgress(0.0f), mShowCursor(1) {}

// The pictures are freed only by Destroy; this destructor leaves them alone.
RawImageProgressBar::~RawImageProgressBar() = default;

void RawImageProgressBar::Initialize()
{
    mBase.image = Load("mic_time_blue");
    PV_ASSERT(mBase.image);
    mMask.image = Load("mic_time_yellow");
    PV_ASSERT(mMask.image);
    mCursor.image = Load("mic_time_glide_button");
    PV_ASSERT(mCursor.image);
}

void RawImageProgressBar::Destroy()
{
    Release(mBase.image);
    Release(mMask.image);
    Release(mCursor.image);
}

void RawImageProgressBar::SetPosition(int x, int y)
{
    mBase.x = x;
    mBase.y = y;
    mMask.x = x;
    mMask.y = y;
    mCursor.x = x;
    // The cursor's x set here is replaced at once by SyncComponentPosition.
    mCursor.y = y - 6;
    SyncComponentPosition();
}

void RawImageProgressBar::GetPosition(int& x, int& y) const
{
    x = mBase.x;
    y = mBase.y;
}

int RawImageProgressBar::GetLength() const
{
    return std::max(mBase.width, mBase.height);
}

void RawImageProgressBar::Update(float)
{
    // A change to mProgress only shows after the next Update or SetPosition.
    SyncComponentPosition();
}

void RawImageProgressBar::SyncComponentPosition()
{
    auto pictureSize = [](ProgressComponent& part) {
        part.width = part.image != nullptr ? part.image->GetWidth() : 0;
        part.height = part.image != nullptr ? part.image->GetHeight() : 0;
    };
    pictureSize(mBase);
    pictureSize(mMask);
    pictureSize(mCursor);
    // The mask spans the base less a 5-pixel margin at each end. With a base 200 wide, a progress
    // of 0 gives 5, 0.5 gives 100 and 1 gives 195. The cursor x then runs from the bar's x up to x
    // + 190.
    mMask.width = static_cast<int>(static_cast<float>(mBase.width - 10) * mProgress) + 5;
    mCursor.x = mMask.x + mMask.width - 5;
}

void RawImageProgressBar::RenderToLayer(CanvasLayer& layer, EOrientationStatus orientation)
{
    Draw(layer, mBase, orientation);
    Draw(layer, mMask, orientation);
    if (mShowCursor != 0) {
        Draw(layer, mCursor, orientation);
    }
}

bool RawImageProgressBar::IsOnProgressBar(int x, int y) const
{
    return Inside(mBase, x, y);
}

bool RawImageProgressBar::IsOnCursor(int x, int y) const
{
    return Inside(mCursor, x, y);
}
