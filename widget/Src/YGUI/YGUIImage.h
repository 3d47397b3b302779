// A picture on a page, optionally drawn only in part (a left or bottom
// fraction). Takes no input.
#pragma once

#include "widget/Src/YGUI/YGUIControl.h"

#include <cstdint>
#include <string>

class YGUIImage : public YGUIControl {
public:
    explicit YGUIImage(YGUIGrid& grid) : YGUIControl(grid) {}

    void Initialize() override;
    void Destroy() override;
    void Render(CanvasLayer& canvas, EOrientationStatus orientation) override;
    bool DealMessage(YGUIMessage const&) override { return false; }
    int GetControlType() const override { return 0; }

    void SetImage(std::string const& name);
    // Adopts RGB888 pixels (array new) and takes their size.
    void SetImage(unsigned char* pixels, int width, int height);
    bool SetImageByPath(char const* path);
    void SetImageEmpty();
    bool IsImageEmpty() const { return mRenderBuffer == nullptr; }
    void SetSize(int width, int height);
    void SetType(EYGUIIAMGETYPE type);
    void SetScaleType(ESCALETYPE type) { mScaleType = type; }
    void SetPartRenderParm(bool partial, bool vertical, int const& fraction);

    YGUIRawImage& GetPicture() { return mPicture; }
    int mRole = 0;

private:
    void RebuildRenderBuffer();

    YGUIRawImage mPicture;
    std::uint8_t* mRenderBuffer = nullptr;
    ESCALETYPE mScaleType = eScale_Nearest;
    bool mPartial = false;
    bool mPartialVertical = false;
    int mPartialFraction = 1;
};
