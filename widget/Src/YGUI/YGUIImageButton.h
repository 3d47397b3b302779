// The control that takes input: a picture for its normal, focused and
// disabled states.
#pragma once

#include "widget/Src/YGUI/YGUIControl.h"

#include <cstdint>
#include <string>

// Control type 1, while images are 0 and labels 2. Its three pictures are loaded by name and
// folder, one per state.
class YGUIImageButton : public YGUIControl {
public:
    explicit YGUIImageButton(YGUIGrid& grid) : YGUIControl(grid) {}

    void Initialize() override;
    void Destroy() override;
    void Render(CanvasLayer& canvas, EOrientationStatus orientation) override;
    int GetControlType() const override { return 1; }
    void Enable() override;
    void Disable() override;

    void SetNormalImage(std::string const& name, std::string const& folder);
    void SetFocusImage(std::string const& name, std::string const& folder);
    void SetDisableImage(std::string const& name, std::string const& folder);
    void SetScaleType(ESCALETYPE type) { mScaleType = type; }

    YGUIRawImage& GetNormalPicture() { return mNormal; }
    YGUIRawImage& GetFocusPicture() { return mFocus; }
    YGUIRawImage& GetDisablePicture() { return mDisable; }

private:
    YGUIRawImage mNormal;
    YGUIRawImage mFocus;
    YGUIRawImage mDisable;
    // Reset on every Render from the picture that the state selects; Destroy clears it along with
    // the pictures.
    std::uint8_t* mRenderBuffer = nullptr;
    ESCALETYPE mScaleType = eScale_Nearest;
};
