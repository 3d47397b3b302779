/*
 * Runs one GUI page for a scene. EnterScene loads the horizontal page, the vertical page or both
 * through LoadPage, picks mCurrentGrid from the device orientation and starts PrepareIn. Each
 * Update turns stylus or button input into at most one message for the current page, advances the
 * page, and moves the state from EMS_In through EMS_InJustFinish to EMS_Normal, or from EMS_Out to
 * Out(target) after PrepareOut. RenderYGUI checks the orientation again before each draw and can
 * swap pages. ExitScene and Destroy release both pages and null mCurrentGrid, so EnterScene must
 * run again before the page wrappers do anything.
 */
#include "widget/Src/YGUI/YGUIMenu.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/YGUI/YGUIControl.h"

#include <algorithm>
#include <cstdint>

// Animation names looked up on the current page. InBegin, OutBegin and PlayLoopIfPresent check
// that the page has the animation before playing it.
char const* const INANIMATIONNAME = "in";
char const* const OUTANIMATIONNAME = "out";
char const* const LOOPANIMATIONNAME = "loop";

namespace {

// Size given to every page at load, and the bounds ConvertPoint mirrors turned touch points
// against.
const int kScreenWidth = 480;
const int kScreenHeight = 272;
// Bits of mPageKinds, set by Initialize for each page it loads.
const int kHorizontalPage = 1;
const int kVerticalPage = 2;
// Bits of mTransitionKinds. The constructor sets both, so "in" and "out" play whenever the page
// has them.
const int kPlayIn = 1;
const int kPlayOut = 2;
// Buttons in the order the menu looks for one pressed this update.
const int kButtonOrder[] = {4, 5, 0, 1, 3, 2, 6, 7, 13, 12};

InputManager& Input()
{
    return Singleton<InputManager, Tag_Singleton_Manual>::sInstance();
}

// The device's orientation; a value the accelerometer should not report counts as landscape.
EOrientationStatus DeviceOrientation()
{
    std::int32_t const orientation = Input().mOrientation.load();
    return orientation >= 0 && orientation <= 3 ? static_cast<EOrientationStatus>(orientation) : EOS_Landscape;
}

// A turned orientation uses the same page as its unturned one, so only these two statuses pick the
// horizontal page.
bool IsLandscapeOrientation(EOrientationStatus orientation)
{
    return orientation == EOS_Landscape || orientation == EOS_LandscapeTurned;
}

}  // namespace

// mLandscape starts at 1 and mOrientation at EOS_Landscape, so ConvertPoint returns points
// unchanged until a page is chosen.
YGUIMenu::YGUIMenu(GameState* state, std::string const& horizontalFile, std::string const& verticalFile)
    : mGameState(state),
      mPageKinds(0),
      mVerticalGrid(nullptr),
      mHorizontalGrid(nullptr),
      mCurrentGrid(nullptr),
      mVerticalFile(verticalFile),
      mHorizontalFile(horizontalFile),
      mState(YGUI::EMS_Normal),
      mLandscape(1),
      mTransitionKinds(kPlayIn | kPlayOut),
      mOrientation(EOS_Landscape)
{
}

YGUIMenu::~YGUIMenu()
{
    ReleasePages();
}

// The caller owns the returned grid, which is sized to the screen, filled from "res/UI/Page/" plus
// the file name, and has both input kinds enabled. If the layout reader throws, the half-built
// grid is destroyed and deleted before the exception continues, so no grid leaks.
YGUIGrid* YGUIMenu::LoadPage(std::string const& file)
{
    YGUIGrid* const grid = new YGUIGrid(this);
    grid->SetSize(kScreenWidth, kScreenHeight);
    try {
        grid->LoadFromXml("res/UI/Page/" + file);
    } catch (...) {
        grid->Destroy();
        delete grid;
        throw;
    }
    grid->SetButtonUsable(1);
    grid->SetStylusUsable(1);
    return grid;
}

// Loads each page whose file name is non-empty and records it in mPageKinds. Each load asserts
// that its pointer is still null, so a second call without ReleasePages trips the assert.
void YGUIMenu::Initialize()
{
    // A failed file leaves no page behind: the scene is entered whole or not at all.
    try {
        if (!mHorizontalFile.empty()) {
            PV_ASSERT(__null == mHorizontalGrid);
            mHorizontalGrid = LoadPage(mHorizontalFile);
            mPageKinds |= kHorizontalPage;
        }
        if (!mVerticalFile.empty()) {
            PV_ASSERT(__null == mVerticalGrid);
            mVerticalGrid = LoadPage(mVerticalFile);
            mPageKinds |= kVerticalPage;
        }
    } catch (...) {
        // Example: the horizontal page loads and the vertical one throws. This frees the
        // horizontal page and nulls mCurrentGrid, then rethrows to EnterScene's caller.
        ReleasePages();
        throw;
    }
}

// Destroys and deletes each existing page and nulls its pointer, so a second call does nothing.
// The destructor relies on this after ExitScene has already run.
void YGUIMenu::ReleasePages()
{
    for (YGUIGrid** page : {&mVerticalGrid, &mHorizontalGrid}) {
        if (*page != nullptr) {
            (*page)->Destroy();
            delete *page;
            *page = nullptr;
        }
    }
    // Left pointing at a deleted page, any later call would reach freed memory.
    mCurrentGrid = nullptr;
}

void YGUIMenu::Destroy()
{
    ReleasePages();
}

void YGUIMenu::EnterScene()
{
    Initialize();
    EOrientationStatus const device = DeviceOrientation();
    // With both pages, SwitchDirection chooses one. With a single page, that page is used whatever
    // the device reports, and only "turned" is kept from the device: a horizontal-only menu on a
    // portrait device gets EOS_Landscape.
    if (mHorizontalGrid != nullptr && mVerticalGrid != nullptr) {
        SwitchDirection(device);
    } else if (mHorizontalGrid != nullptr) {
        mOrientation = device == EOS_LandscapeTurned ? EOS_LandscapeTurned : EOS_Landscape;
        mLandscape = 1;
        mCurrentGrid = mHorizontalGrid;
        BindControls();
    } else if (mVerticalGrid != nullptr) {
        mLandscape = 0;
        mOrientation = device == EOS_PortraitTurned ? EOS_PortraitTurned : EOS_Portrait;
        mCurrentGrid = mVerticalGrid;
        BindControls();
    }
    // Runs even when no page loaded. InBegin then returns false, and PrepareIn goes straight to
    // the normal state with input on.
    PrepareIn();
}

void YGUIMenu::InputOn(int on)
{
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->SetButtonUsable(on);
        mCurrentGrid->SetStylusUsable(on);
    }
}

void YGUIMenu::PlayLoopIfPresent()
{
    if (mCurrentGrid != nullptr && mCurrentGrid->IsAnimationExist(LOOPANIMATIONNAME)) {
        mCurrentGrid->PlayAnime(LOOPANIMATIONNAME);
    }
}

// Plays "in" when it is enabled and the page has it, with input off until Update sees the
// animation finish. Otherwise it turns input on, starts "loop" and enters EMS_Normal at once.
void YGUIMenu::PrepareIn()
{
    if ((mTransitionKinds & kPlayIn) != 0 && InBegin()) {
        InputOn(0);
        mState = YGUI::EMS_In;
        return;
    }
    InputOn(1);
    PlayLoopIfPresent();
    mState = YGUI::EMS_Normal;
}

// Stores the target so Update can pass it to Out once "out" finishes. Without an "out" animation,
// mState becomes EMS_OutFinish before Out runs immediately, and Update takes no further step in
// that state.
void YGUIMenu::PrepareOut(std::string target)
{
    mOutTarget = target;
    if ((mTransitionKinds & kPlayOut) != 0 && OutBegin()) {
        mState = YGUI::EMS_Out;
        return;
    }
    mState = YGUI::EMS_OutFinish;
    Out(target);
}

// A request for the current state is ignored. EMS_In goes through PrepareIn, which ends in
// EMS_Normal instead when there is no "in" animation. Any state other than EMS_In or EMS_Normal
// trips the assert.
void YGUIMenu::SetState(YGUI::EMENUSTATE state)
{
    if (state == mState) {
        return;
    }
    mState = state;
    if (state == YGUI::EMS_In) {
        PrepareIn();
    } else if (state == YGUI::EMS_Normal) {
        InputOn(1);
        PlayLoopIfPresent();
        mState = YGUI::EMS_Normal;
    } else {
        PV_ASSERT(state == YGUI::EMS_In || state == YGUI::EMS_Normal);
    }
}

// True only when the page has "in" and it was started. False makes PrepareIn skip the in step.
bool YGUIMenu::InBegin()
{
    if (mCurrentGrid == nullptr || !mCurrentGrid->IsAnimationExist(INANIMATIONNAME)) {
        return false;
    }
    mCurrentGrid->PlayAnime(INANIMATIONNAME);
    return true;
}

bool YGUIMenu::OutBegin()
{
    if (mCurrentGrid == nullptr || !mCurrentGrid->IsAnimationExist(OUTANIMATIONNAME)) {
        return false;
    }
    mCurrentGrid->PlayAnime(OUTANIMATIONNAME);
    return true;
}

// With no page the step counts as finished, so the state machine never waits on an absent page.
bool YGUIMenu::IsInEnd()
{
    return mCurrentGrid == nullptr || mCurrentGrid->IsAnimeFinished();
}

bool YGUIMenu::IsOutEnd()
{
    return mCurrentGrid == nullptr || mCurrentGrid->IsAnimeFinished();
}

// The page moves by at most kMaxPageStep per call: a 0.1 s frame advances the page by 0.0333 s,
// while UpdateInAnimation and UpdateOutAnimation still get the full 0.1 s. Input is dealt before
// the page update and before the state switch.
void YGUIMenu::Update(float seconds)
{
    float const pageSeconds = std::min(seconds, kMaxPageStep);
    DealInput();
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->Update(pageSeconds);
    }
    switch (mState) {
    case YGUI::EMS_In:
        UpdateInAnimation(seconds);
        if (IsInEnd()) {
            InputOn(1);
            if (mCurrentGrid != nullptr) {
                mCurrentGrid->PlayAnime(LOOPANIMATIONNAME);
            }
            // EMS_InJustFinish holds for exactly one further Update, so IsInJustFinish is true for
            // one frame before the state turns normal.
            mState = YGUI::EMS_InJustFinish;
        }
        break;
    case YGUI::EMS_InJustFinish:
        mState = YGUI::EMS_Normal;
        break;
    case YGUI::EMS_Out:
        UpdateOutAnimation(seconds);
        if (IsOutEnd()) {
            Out(mOutTarget);
        }
        break;
    case YGUI::EMS_Normal:
    case YGUI::EMS_OutFinish:
        break;
    }
}

// Starts from the horizontal page and sets mLandscape from the requested orientation, even for
// one-page menus. Only a two-page menu can move to the vertical page, update mOrientation and
// return true. Example: at EOS_Landscape, a request for EOS_LandscapeTurned keeps the horizontal
// page but returns true. BindControls runs in every case, so derived scenes bind to whichever page
// is now current.
bool YGUIMenu::SwitchDirection(EOrientationStatus orientation)
{
    bool changed = false;
    mCurrentGrid = mHorizontalGrid;
    mLandscape = IsLandscapeOrientation(orientation) ? 1 : 0;
    if (mHorizontalGrid != nullptr && mVerticalGrid != nullptr) {
        mCurrentGrid = IsLandscapeOrientation(orientation) ? mHorizontalGrid : mVerticalGrid;
        if (orientation != mOrientation) {
            mOrientation = orientation;
            changed = true;
        }
    }
    BindControls();
    return changed;
}

// A two-page menu follows the device only in EMS_Normal, so a rotation during "in" or "out" waits
// until the state is normal. A one-page menu is set on every render to the unturned orientation of
// its page.
void YGUIMenu::RefreshPageType()
{
    if (mHorizontalGrid != nullptr && mVerticalGrid != nullptr) {
        EOrientationStatus const device = DeviceOrientation();
        if (device != mOrientation && mState == YGUI::EMS_Normal) {
            SwitchDirection(device);
        }
    } else if (mHorizontalGrid != nullptr) {
        mOrientation = EOS_Landscape;
        mLandscape = 1;
        mCurrentGrid = mHorizontalGrid;
    } else if (mVerticalGrid != nullptr) {
        mOrientation = EOS_Portrait;
        mLandscape = 0;
        mCurrentGrid = mVerticalGrid;
    }
}

// Refreshing the orientation here means a page swap takes effect on the same frame that draws it.
void YGUIMenu::RenderYGUI(CanvasLayer& canvas)
{
    RefreshPageType();
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->Render(canvas, mOrientation);
    }
}

// A turned orientation mirrors the point through the screen; portrait then rotates it into the
// vertical page's axes. Example in EOS_Portrait: (100, 50) becomes (50, 380). In
// EOS_PortraitTurned it is first mirrored to (380, 222), giving (222, 100).
Math3D::vec2 YGUIMenu::ConvertPoint(int x, int y) const
{
    if (mOrientation == EOS_LandscapeTurned || mOrientation == EOS_PortraitTurned) {
        x = kScreenWidth - x;
        y = kScreenHeight - y;
    }
    if (mLandscape != 0) {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    return {static_cast<float>(y), static_cast<float>(kScreenWidth - x)};
}

// Callers check that mCurrentGrid is non-null. The page handles the message first, so observers
// are told which control handled it.
void YGUIMenu::Offer(YGUIMessage const& message)
{
    mCurrentGrid->DealMessage(message);
    NotifyEventYGUI(ENET_Message, const_cast<YGUIMessage*>(&message), mCurrentGrid->GetHandlingControl());
}

// Sends at most one message per update. A stylus down, up or hold is sent when the stylus is
// usable and the touch is in one of those states. Otherwise, only when mNewPress is non-zero, a
// key-down goes for a pressed button. Points are converted to page space and narrowed to 16 bits.
void YGUIMenu::DealInput()
{
    if (mCurrentGrid == nullptr) {
        return;
    }
    InputManager& input = Input();
    Math3D::vec2 const point = ConvertPoint(input.mCurTouch.x, input.mCurTouch.y);
    YGUIMessage message;
    message.mChannel = 0;
    message.mType = -1;
    message.mKey = -1;
    message.mX = static_cast<std::int16_t>(static_cast<int>(point.x));
    message.mY = static_cast<std::int16_t>(static_cast<int>(point.y));

    if (mCurrentGrid->IsStylusUsable()) {
        switch (input.mTouchState) {
        case InputManager::ETS_Began:
            message.mType = EMT_StylusDown;
            break;
        case InputManager::ETS_Ended:
            message.mType = EMT_StylusUp;
            break;
        case InputManager::ETS_Held:
            message.mType = EMT_StylusHold;
            break;
        default:
            break;
        }
        if (message.mType != -1) {
            // The page takes every message, so no button message follows.
            Offer(message);
            return;
        }
    }
    if (!mCurrentGrid->IsButtonUsable() || input.mNewPress == 0) {
        return;
    }
    // With several buttons pressed, only the earliest in kButtonOrder is sent: with buttons 0 and
    // 4 both pressed, 4 is sent.
    for (int const button : kButtonOrder) {
        if (input.mButtonStates[button] == InputManager::EBS_Pressed) {
            message.mType = EMT_KeyDown;
            message.mKey = button;
            Offer(message);
            return;
        }
    }
}

// Frees both pages; the next EnterScene loads them again.
void YGUIMenu::ExitScene()
{
    ReleasePages();
}

// Drops any stored out target while the scene is suspended.
void YGUIMenu::SuspendScene()
{
    mOutTarget.clear();
}

void YGUIMenu::ResumeScene()
{
    if (mCurrentGrid != nullptr && mCurrentGrid->GetFocusedControl() != nullptr) {
        mCurrentGrid->GetFocusedControl()->MarkFocus(0);
    }
}

void YGUIMenu::PlayAnime(std::string const& name)
{
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->PlayAnime(name);
    }
}

void YGUIMenu::PlayDelayAnime(std::string const& name)
{
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->PlayDelayAnime(name);
    }
}

void YGUIMenu::StopCurAnime()
{
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->StopCurAnimation();
    }
}

// Null when no page is loaded or the page has no control of that name.
YGUIControl* YGUIMenu::GetControl(std::string name) const
{
    return mCurrentGrid != nullptr ? mCurrentGrid->GetControlByName(name) : nullptr;
}

bool YGUIMenu::SetVisibleByControlName(std::string const& name, int visible)
{
    YGUIControl* const control = GetControl(name);
    if (control == nullptr) {
        return false;
    }
    control->mVisible = visible;
    return true;
}

void YGUIMenu::AcceptButtonInput(int accept)
{
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->SetButtonUsable(accept);
    }
}

void YGUIMenu::AcceptStylusInput(int accept)
{
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->SetStylusUsable(accept);
    }
}

void YGUIMenu::EnableFuntion(EFunctionType type)
{
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->EnableFuntion(type);
    }
}

void YGUIMenu::DisableFuntion(EFunctionType type)
{
    if (mCurrentGrid != nullptr) {
        mCurrentGrid->DisableFuntion(type);
    }
}
