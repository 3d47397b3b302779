/*
 * Draws the label text at the page position plus its own position, plus a fixed margin of 10
 * across and 15 down. While its animation is active, the current key frame's x and y shift it
 * further. The sums are taken in 64 bits and then narrowed to int.
 */
#include "widget/Src/YGUI/YGUILabel.h"

#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/YGUI/YGUIGrid.h"

void YGUILabel::Initialize()
{
    mEnabled = 0;
    mAnimeAble = 1;
    mVisible = 1;
}

void YGUILabel::Render(CanvasLayer& canvas, int orientation)
{
    int a = 0;
    int b = 0;
    if (HasActiveAnimation()) {
        if (YGUIAnimeFrame const* current = GetCurrentAnimeFrame()) {
            a = current->mX;
            b = current->mY;
        }
    }
    std::int64_t const x = static_cast<std::int64_t>(mGrid.GetPositionX()) + mX + a + 10;
    std::int64_t const y = static_cast<std::int64_t>(mGrid.GetPositionY()) + mY + b + 15;
    canvas.DrawString(static_cast<int>(x), static_cast<int>(y), mText, orientation);
}
