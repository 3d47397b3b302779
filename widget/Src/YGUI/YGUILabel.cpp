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
    canvas.DrawString(mGrid.GetPositionX() + mX + a + 10, mGrid.GetPositionY() + mY + b + 15, mText, orientation);
}
