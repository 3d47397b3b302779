// The base of every scene of the widget: a scene of a game state that shows
// a GUI page, one for landscape and one for portrait (either may be absent).
// On entry it loads both layout files, picks the page for the device's
// orientation and plays "in" (input off until every animation ended), then
// "loop"; each update it turns the stylus and the buttons into messages for
// the page and reports them through NotifyEventYGUI; before each render it
// follows the device's orientation (two-page menus only in the normal state).
#pragma once

#include "widget/Src/Base/Math3D.h"
#include "widget/Src/BaseFramework/IScene.h"
#include "widget/Src/YGUI/YGUIDefine.h"
#include "widget/Src/YGUI/YGUIGrid.h"

#include <string>

class CanvasLayer;
class GameState;
class YGUIControl;

namespace YGUI {

enum EMENUSTATE {
    EMS_In = 0,            // "in" plays, input off
    EMS_InJustFinish = 1,  // lasts one update
    EMS_Normal = 2,
    EMS_Out = 3,           // "out" plays; Out follows its end, every update
    EMS_OutFinish = 4,
};

}  // namespace YGUI

extern char const* const INANIMATIONNAME;    // "in"
extern char const* const OUTANIMATIONNAME;   // "out"
extern char const* const LOOPANIMATIONNAME;  // "loop"

class YGUIMenu : public YGUIEventObserver, public IScene {
public:
    // An empty file name means no page for that orientation; a scene passes
    // at least one. Files are found under "res/UI/Page/".
    YGUIMenu(GameState* state, std::string const& horizontalFile, std::string const& verticalFile);
    // Releases pages still loaded (ExitScene normally has).
    ~YGUIMenu() override;

    // Loads the pages (the layout reader's exceptions pass), picks the page
    // and starts the in step.
    void EnterScene() override;
    void SuspendScene() override;
    void ResumeScene() override;
    // Releases both pages; no page operation may follow until the next entry.
    void ExitScene() override;
    void Update(float seconds) override;

    virtual void BindControls() {}
    virtual void UpdateOutAnimation(float) {}
    virtual bool InBegin();
    virtual bool OutBegin();
    virtual bool IsInEnd();
    virtual bool IsOutEnd();
    virtual void UpdateInAnimation(float) {}
    virtual void Out(std::string) {}
    // True when the orientation changed (two-page menus only).
    virtual bool SwitchDirection(EOrientationStatus orientation);
    virtual void RefreshPageType();
    virtual void DealInput();

    // Derived scenes draw the page from their Render.
    void RenderYGUI(CanvasLayer& canvas);
    void Initialize();
    void Destroy();
    void PrepareIn();
    void PrepareOut(std::string target);
    void SetState(YGUI::EMENUSTATE state);
    bool IsInJustFinish() const { return mState == YGUI::EMS_InJustFinish; }
    YGUI::EMENUSTATE GetState() const { return mState; }
    // A screen point in layout coordinates of the current page.
    Math3D::vec2 ConvertPoint(int x, int y) const;

    void PlayAnime(std::string const& name);
    void PlayDelayAnime(std::string const& name);
    void StopCurAnime();
    YGUIControl* GetControl(std::string name) const;
    // False when no control has that name.
    bool SetVisibleByControlName(std::string const& name, int visible);
    void AcceptButtonInput(int accept);
    void AcceptStylusInput(int accept);
    void EnableFuntion(EFunctionType type);
    void DisableFuntion(EFunctionType type);
    void EnableFuncDelegate(EFunctionType type) { EnableFuntion(type); }
    void DisableFuncDelegate(EFunctionType type) { DisableFuntion(type); }

    GameState* GetGameState() const { return mGameState; }
    YGUIGrid* GetCurrentGrid() const { return mCurrentGrid; }
    YGUIGrid* GetHorizontalGrid() const { return mHorizontalGrid; }
    YGUIGrid* GetVerticalGrid() const { return mVerticalGrid; }
    EOrientationStatus GetOrientation() const { return mOrientation; }
    bool IsLandscape() const { return mLandscape != 0; }

    // A page never moves its animations on by more than this in one update.
    static constexpr float kMaxPageStep = 0.0333f;

protected:
    GameState* mGameState;
    int mPageKinds;  // 1: a horizontal page, 2: a vertical page
    YGUIGrid* mVerticalGrid;
    YGUIGrid* mHorizontalGrid;
    YGUIGrid* mCurrentGrid;
    std::string mVerticalFile;
    std::string mHorizontalFile;
    YGUI::EMENUSTATE mState;
    std::string mOutTarget;
    int mLandscape;
    int mTransitionKinds;  // 1: play "in" on entry, 2: play "out" on leave
    EOrientationStatus mOrientation;

private:
    YGUIGrid* LoadPage(std::string const& file);
    void ReleasePages();
    void InputOn(int on);
    void PlayLoopIfPresent();
    void Offer(YGUIMessage const& message);
};
