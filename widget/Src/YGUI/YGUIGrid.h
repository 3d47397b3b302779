// One GUI page: the frames of a layout file in order, the page's position,
// size, scale and animation, the focus, and a queue of animation names.
#pragma once

#include "widget/Src/Base/Math3D.h"
#include "widget/Src/YGUI/YGUIDefine.h"

#include <string>

namespace rapidxml {
template <class Ch>
class xml_node;
}

class CanvasLayer;
class YGUIAnimation;
class YGUIControl;
class YGUIFrame;

enum EFunctionType {
    EFT_LoseFocusOnIdle = 0,
    EFT_FocusAnime = 1,
};

class YGUIGrid {
public:
    explicit YGUIGrid(YGUIEventObserver* observer);
    virtual ~YGUIGrid() = default;
    YGUIGrid(YGUIGrid const&) = delete;
    YGUIGrid& operator=(YGUIGrid const&) = delete;

    virtual void Initialize() {}
    // Releases the page animation and every frame.
    virtual void Destroy();
    virtual void Update(float seconds);
    virtual void Render(CanvasLayer& canvas, EOrientationStatus orientation);
    // Offers the message to the frames in order; always true.
    virtual bool DealMessage(YGUIMessage const& message);
    virtual bool IsAnimeFinished() const;
    void UnLoad() {}

    void SetSize(int width, int height);
    void SetPosition(int x, int y);
    void SetScale(int const& sx, int const& sy);
    void SetOriginal(int const& ox, int const& oy);
    void Set(int x, int y, int const& sx, int const& sy, int const& ox, int const& oy);
    int const& GetScaleX() const { return mScaleX; }
    int const& GetScaleY() const { return mScaleY; }
    int GetPositionX() const { return mX; }
    int GetPositionY() const { return mY; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool IsStylusUsable() const { return mStylusUsable != 0; }
    bool IsButtonUsable() const { return mButtonUsable != 0; }
    // The menu's input switches: messages of that kind are offered only while set.
    void SetStylusUsable(int usable) { mStylusUsable = usable; }
    void SetButtonUsable(int usable) { mButtonUsable = usable; }
    Math3D::vec2 GetAfterScalePoint(Math3D::vec2 const& point) const;

    void AddFrame(YGUIFrame* frame);
    // Places below 1 give the first frame; null out of range.
    YGUIFrame* GetControl(int index) const;
    int GetControlNum() const { return static_cast<int>(mFrames.size()); }
    YGUIControl* GetControlByName(std::string const& name) const;
    YGUIControl* GetFocusedControl() const { return mFocusedControl; }
    YGUIControl* GetHandlingControl() const { return mHandlingControl; }
    YGUIAnimation* GetAnimation() const { return mAnimation; }
    void SetAnimation(YGUIAnimation* animation);
    void SetAnimeAble(int able);
    void SetDefaultFocusId(int id) { mDefaultFocusId = id; }

    void EnableFuntion(EFunctionType type);
    void DisableFuntion(EFunctionType type);

    void PlayAnime(std::string const& name);
    void PlayDelayAnime(std::string const& name);
    void StopCurAnimation();
    bool IsAnimationExist(std::string name) const;
    bool UpdateAnimation();
    std::string const& GetCurrentAnimeName() const { return mCurAnimeName; }
    HeapList<std::string> const& GetAnimeQueue() const { return mAnimeQueue; }

    bool DefaultDealMessage(YGUIMessage const& message);
    void RequestFocus(YGUIControl* target);
    void FocusOnControlById(int id);
    void NotifyMsgIsHandled(YGUIControl& control);
    void PreUpdate(float) { mHandlingControl = nullptr; }

    // Reads one layout file into an empty grid. Throws std::runtime_error when
    // the file cannot be opened; the parser's rapidxml::parse_error passes.
    void LoadFromXml(std::string const& path);
    YGUIAnimation* CreateAnimationFromXml(rapidxml::xml_node<char>* node);
    YGUIControl* CreateImageButtonFromXml(rapidxml::xml_node<char>* node);
    YGUIControl* CreateImageFromXml(rapidxml::xml_node<char>* node);
    YGUIControl* CreateLabelFromXml(rapidxml::xml_node<char>* node);
    YGUIControl* CreateTextButtonFromXml(rapidxml::xml_node<char>* node);
    void ReadControlsCommonAtribute(YGUIControl& control, rapidxml::xml_node<char>* node);

    // While set, every control's update marks it for redraw; the first image
    // that rebuilds its picture clears it.
    int mIsRefreshAll = 0;

private:
    bool AllAnimeFinished() const;
    void NotifyAnimeFinish();
    void RefreshRenderRects();
    void Notify(ENotifyEventType type, void* first, void* second);

    int mWidth = 0;
    int mHeight = 0;
    int mX = 0;
    int mY = 0;
    int mScaleX = yguifx::kOne;
    int mScaleY = yguifx::kOne;
    int mOriginX = 2048;
    int mOriginY = 2048;
    YGUIAnimation* mAnimation = nullptr;
    int mButtonUsable = 1;
    int mStylusUsable = 1;
    YGUIEventObserver* mObserver;
    HeapVector<YGUIFrame*> mFrames;
    YGUIControl* mFocusedControl = nullptr;
    int mDefaultFocusId = 0;
    HeapList<std::string> mAnimeQueue;
    std::string mCurAnimeName;
    YGUIControl* mHandlingControl = nullptr;
    int mLoseFocusOnIdle = 0;
    int mFocusAnime = 1;
};
