// The record-voice scene's time bar: a blue bar, a yellow bar over it that
// grows from the left with the progress, and a cursor at the yellow bar's
// right end, drawn straight into the scene's layer outside the GUI page.
#pragma once

#include "widget/Src/YGUI/YGUIDefine.h"

class CanvasLayer;
class YGUIRawImage;

class RawImageProgressBar {
public:
    struct ProgressComponent {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        YGUIRawImage* image = nullptr;  // owned
    };

    RawImageProgressBar();
    ~RawImageProgressBar();
    RawImageProgressBar(RawImageProgressBar const&) = delete;
    RawImageProgressBar& operator=(RawImageProgressBar const&) = delete;

    // Loads "mic_time_blue", "mic_time_yellow" and "mic_time_glide_button"
    // from res/UI/UITexture/; a picture that does not load stays empty.
    void Initialize();
    void Destroy();

    // The bars at (x, y), the cursor 6 pixels above them.
    void SetPosition(int x, int y);
    void GetPosition(int& x, int& y) const;
    // The larger of the blue bar's width and height.
    int GetLength() const;
    void Update(float seconds);
    void SyncComponentPosition();
    void RenderToLayer(CanvasLayer& layer, EOrientationStatus orientation);
    // Edges included.
    bool IsOnProgressBar(int x, int y) const;
    bool IsOnCursor(int x, int y) const;

    ProgressComponent const& Base() const { return mBase; }
    ProgressComponent const& Mask() const { return mMask; }
    ProgressComponent const& Cursor() const { return mCursor; }

    float mProgress;   // 0 .. 1; the scene writes it
    int mShowCursor;

private:
    ProgressComponent mBase;
    ProgressComponent mMask;
    ProgressComponent mCursor;
};
