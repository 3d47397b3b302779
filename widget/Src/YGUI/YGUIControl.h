// A frame of a page that has an id, navigation ids, a focus mark and an
// enabled state, and a drawn (and touched) rectangle that follows the page's
// position and scale and the control's own animation.
#pragma once

#include "widget/Src/RawImage/YGUIRawImage.h"
#include "widget/Src/YGUI/YGUIFrame.h"

class YGUIGrid;

class YGUIControl : public YGUIFrame {
public:
    explicit YGUIControl(YGUIGrid& grid);

    bool Update(float seconds) override;
    bool DealMessage(YGUIMessage const& message) override;
    virtual int GetControlType() const { return -1; }
    virtual void Disable();
    virtual void Enable();

    void MarkFocus(int mark);
    void SetPosition(int x, int y);
    void SetSize(int width, int height);
    void SetOffset(int x, int y);
    void ResetOffset();
    // Recomputes the drawn rectangle; true when it changed.
    bool SetRenderRect();
    bool ContainPoint(int x, int y) const;
    // A scaled copy is made only for a drawn size of at most kMaxRenderPixels.
    bool IsRenderSizeUsable() const;
    static constexpr std::int64_t kMaxRenderPixels = 2048 * 2048;

    int GetRenderLeft() const { return mRenderLeft; }
    int GetRenderTop() const { return mRenderTop; }
    int GetRenderWidth() const { return mRenderWidth; }
    int GetRenderHeight() const { return mRenderHeight; }
    int GetAppliedOpacity() const { return mAppliedOpacity; }
    bool IsEnabled() const { return mEnabled != 0; }
    int GetFocusMark() const { return mFocusMark; }
    int GetNeedsRedraw() const { return mNeedsRedraw; }
    int GetOffsetX() const { return mAnimeFrame.mX; }
    int GetOffsetY() const { return mAnimeFrame.mY; }

    int mId = -1;
    NavigateIdDesc mNavigation;

protected:
    bool InLayoutRect(int x, int y) const;
    bool DealKey(int key);

    int mFocusMark = 0;
    int mEnabled = 0;
    int mDisabled = 0;
    YGUIGrid& mGrid;
    int mRenderWidth = 0;
    int mRenderHeight = 0;
    int mRenderTop;
    int mRenderLeft;
    int mAppliedOpacity = yguifx::kOne;
    int mNeedsRedraw = 0;
    YGUIAnimeFrame mAnimeFrame;  // offset x, y, scales and opacity in use
};

// Draws a picture scaled to the render rectangle, as RGBA8888 with the
// applied opacity.
void DrawControlPicture(CanvasLayer& canvas, YGUIControl const& control, std::uint8_t const* buffer,
                        EOrientationStatus orientation);
