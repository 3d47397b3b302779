// A text on a page, drawn 10 pixels right of and 15 below its position.
#pragma once

#include "widget/Src/YGUI/YGUIControl.h"

#include <string>

class YGUILabel : public YGUIControl {
public:
    explicit YGUILabel(YGUIGrid& grid) : YGUIControl(grid) {}

    void Initialize() override;
    bool DealMessage(YGUIMessage const&) override { return false; }
    int GetControlType() const override { return 2; }
    using YGUIFrame::Render;
    virtual void Render(CanvasLayer& canvas, int orientation);

    std::string mText;
};
