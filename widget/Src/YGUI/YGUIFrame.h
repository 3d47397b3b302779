// Base of everything a GUI page holds: a name, an optional key-frame
// animation, visibility and a layout rectangle.
#pragma once

#include "widget/Src/YGUI/YGUIAnimation.h"
#include "widget/Src/YGUI/YGUIDefine.h"

#include <string>

class CanvasLayer;

class YGUIFrame : public IManagerResourceManually {
public:
    YGUIFrame() = default;
    YGUIFrame(YGUIFrame const&) = delete;
    YGUIFrame& operator=(YGUIFrame const&) = delete;

    void Initialize() override {}
    // Releases the animation.
    void Destroy() override;
    virtual ~YGUIFrame() = default;
    virtual bool Update(float seconds);
    virtual void Render(CanvasLayer& canvas, EOrientationStatus orientation);
    virtual bool IsAnimeFinished() const;
    virtual bool DealMessage(YGUIMessage const& message);

    bool PlayAnime(std::string const& name);
    void StopAnime();
    // Takes ownership; a previous animation is released.
    void SetAnimation(YGUIAnimation* animation);
    YGUIAnimation* GetAnimation() const { return mAnimation; }
    bool HasActiveAnimation() const { return mAnimeAble != 0 && mAnimation != nullptr; }
    // The current set's current frame, or null.
    YGUIAnimeFrame const* GetCurrentAnimeFrame() const;

    int GetPositionX() const { return mX; }
    int GetPositionY() const { return mY; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    std::string GetCurrentAnimeName() const { return std::string(); }

    std::string mName;
    int mAnimeAble = 0;
    int mVisible = 1;
    std::string mFocusAnimeName;
    std::string mFocusOffAnimeName;

protected:
    YGUIAnimation* mAnimation = nullptr;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};
