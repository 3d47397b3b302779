// The record-voice scene's panel: its seven controls and the time bar move
// together, placed by the caller's position of the layout in use, dragged
// by the child within the screen, and rebuilt when the device turns.
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceScene.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/YGUI/YGUIControl.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RawImageProgressBar.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceSceneData.h"

#include <stdexcept>

namespace recordvoice {

// The reference (x, y) of each panel control. BindControls fills it from the layout, and each drag
// snapshot takes it again. UpdateFrameLocation and the drag move every control by an offset from
// these values.
std::int32_t ContrlPos[kPanelControls * 2] = {};
// InitRecordParam copies this value into mTotalTime at the start of each new recording.
float NEWRECORDTIMELIMIT = kDefaultTimeLimit;

}  // namespace recordvoice

namespace {

using recordvoice::ContrlPos;
using recordvoice::kPanelControls;
using recordvoice::kTimeFlatPair;

// The drag snapshot: taken and not yet committed, and the time bar's place then.
bool touched = false;
// The progress bar's position when the drag snapshot was taken. A held drag places the bar at this
// position plus the clamped offset.
int tempX = 0;
int tempY = 0;

// In the order of ContrlPos.
char const* const kControlNames[kPanelControls] = {"back", "play", "stop", "record", "pause", "mic_time_flat",
                                                  "bar_red"};
// The layout's stand-ins for the time bar, which the scene draws itself.
char const* const kBarPlaceholders[] = {"bar_blue", "bar_yellow", "bar"};

// Where the time bar sits from the record control.
const int kBarFromRecordX = 48;
const int kBarFromRecordY = 16;
// In portrait the bar sits at a different offset from the record control than in landscape.
const int kBarFromRecordVerticalX = -179;
const int kBarFromRecordVerticalY = -22;

// ScreenSize uses these as the width and height in landscape and swaps them in portrait. The drag
// keeps the time-flat control inside these bounds.
const int kScreenLong = 480;
const int kScreenShort = 272;

InputManager& Input()
{
    return Singleton<InputManager, Tag_Singleton_Manual>::sInstance();
}

// Every control the panel needs is on the page, or the widget cannot run.
void RequireControls(YGUIGrid const* grid, std::string const& file)
{
    // A null grid is skipped, so only grids that exist are checked.
    if (grid == nullptr) {
        return;
    }
    // Throws on the first missing name. The placeholders are checked before the seven panel
    // controls, so the message names the first gap in that order.
    auto require = [&](char const* name) {
        if (grid->GetControlByName(name) == nullptr) {
            throw std::runtime_error("layout " + file + " has no control \"" + name + "\"");
        }
    };
    for (char const* name : kBarPlaceholders) {
        require(name);
    }
    for (char const* name : kControlNames) {
        require(name);
    }
}

}  // namespace

// ExitScene calls this so the next entry starts with zeroed reference positions and no drag
// waiting to be committed.
void recordvoice::ClearPanelData()
{
    for (std::int32_t& value : ContrlPos) {
        value = 0;
    }
    touched = false;
    tempY = 0;
}

// Maps a ContrlPos pair index to the member that holds that control, so loops over 0..6 can read
// or set the pointer. The index must be in 0..6.
YGUIControl** RecordVoiceScene::Control(int index)
{
    YGUIControl** const members[kPanelControls] = {&mBackCtrl,  &mPlayCtrl,     &mStopCtrl,  &mRecordCtrl,
                                                   &mPauseCtrl, &mTimeFlatCtrl, &mRedBarCtrl};
    return members[index];
}

void RecordVoiceScene::BindControls()
{
    // Both layouts are checked before any member is bound. A layout that lacks a control throws
    // before any control pointer is set.
    RequireControls(mHorizontalGrid, mHorizontalFile);
    RequireControls(mVerticalGrid, mVerticalFile);
    for (char const* name : kBarPlaceholders) {
        SetVisibleByControlName(name, 0);
    }
    // The layout's own order: the reference control first, play disabled.
    int const order[kPanelControls] = {kTimeFlatPair, 3, 1, 0, 6, 4, 2};
    for (int const index : order) {
        YGUIControl* const control = GetControl(kControlNames[index]);
        *Control(index) = control;
        // Each control's position in the layout becomes its reference position in ContrlPos.
        ContrlPos[index * 2] = control->GetPositionX();
        ContrlPos[index * 2 + 1] = control->GetPositionY();
        // Index 1 is play, which starts disabled.
        if (index == 1) {
            control->Disable();
        }
    }
}

void RecordVoiceScene::ScreenSize(int& width, int& height) const
{
    // Both landscape orientations count as landscape. Landscape gives 480 by 272 and portrait
    // gives 272 by 480.
    bool const landscape = mOrientation == EOS_Landscape || mOrientation == EOS_LandscapeTurned;
    width = landscape ? kScreenLong : kScreenShort;
    height = landscape ? kScreenShort : kScreenLong;
}

void RecordVoiceScene::UpdateFrameLocation()
{
    // The caller's position for the current orientation: mPositionX/Y in landscape, mPositionPX/PY
    // in portrait.
    int const px = IsLandscape() ? mPositionX : mPositionPX;
    int const py = IsLandscape() ? mPositionY : mPositionPY;
    // The offset that takes the time-flat control's reference position to the caller's position.
    // Every control moves by it, so the panel keeps its shape. Example: a reference of (100, 40)
    // and a position of (150, 60) give an offset of (50, 20), so a control at (200, 40) lands at
    // (250, 60).
    int const dx = px - ContrlPos[kTimeFlatPair * 2];
    int const dy = py - ContrlPos[kTimeFlatPair * 2 + 1];
    for (int i = 0; i < kPanelControls; ++i) {
        YGUIControl* const p = *Control(i);
        PV_ASSERT(p != 0);
        p->SetPosition(ContrlPos[i * 2] + dx, ContrlPos[i * 2 + 1] + dy);
    }
    PV_ASSERT(mProgressBar);
    // The bar follows the record control's new place, not ContrlPos, so this must run after the
    // loop has moved the controls.
    int const recordX = mRecordCtrl->GetPositionX();
    int const recordY = mRecordCtrl->GetPositionY();
    if (IsLandscape()) {
        mProgressBar->SetPosition(recordX + kBarFromRecordX, recordY + kBarFromRecordY);
    } else {
        mProgressBar->SetPosition(recordX + kBarFromRecordVerticalX, recordY + kBarFromRecordVerticalY);
    }
}

void RecordVoiceScene::OnDraging()
{
    InputManager& input = Input();
    bool const down = input.mCurTouch.down != 0;
    // A snapshot is taken when a touch is down and no drag start is recorded ((0, 0) means none),
    // or when SwitchDirection asked for one. It records the touch point, the bar's position and
    // each control's current position as the new references.
    if ((down && mDragStartX == 0 && mDragStartY == 0) || mResnapPanel != 0) {
        mDragStartX = input.mCurTouch.x;
        mDragStartY = input.mCurTouch.y;
        if (mProgressBar) {
            mProgressBar->GetPosition(tempX, tempY);
        }
        for (int i = 0; i < kPanelControls; ++i) {
            if (YGUIControl* const control = *Control(i)) {
                ContrlPos[i * 2] = control->GetPositionX();
                ContrlPos[i * 2 + 1] = control->GetPositionY();
            }
        }
        touched = true;
    }
    switch (input.mTouchState) {
    case InputManager::ETS_Held: {
        int dx = 0;
        int dy = 0;
        // Portrait swaps the axes. The touch's y movement drives dx, and its x movement drives dy
        // with the sign reversed. Example: a start of (100, 50) and a touch at (90, 70) give dx 20
        // and dy 10.
        if (IsLandscape()) {
            dx = input.mCurTouch.x - mDragStartX;
            dy = input.mCurTouch.y - mDragStartY;
        } else {
            dx = input.mCurTouch.y - mDragStartY;
            dy = mDragStartX - input.mCurTouch.x;
        }
        // The turned orientations flip both offsets.
        if (mOrientation == EOS_LandscapeTurned || mOrientation == EOS_PortraitTurned) {
            dx = -dx;
            dy = -dy;
        }
        if (mTimeFlatCtrl == nullptr) {
            break;
        }
        int const fx = ContrlPos[kTimeFlatPair * 2];
        int const fy = ContrlPos[kTimeFlatPair * 2 + 1];
        int const w = mTimeFlatCtrl->GetWidth();
        int const h = mTimeFlatCtrl->GetHeight();
        int screenW = 0;
        int screenH = 0;
        ScreenSize(screenW, screenH);
        // These clamps keep the time-flat control wholly on screen, and the other controls move by
        // the same clamped offset. Example: fx 10 with dx -30 becomes dx -10, which stops the
        // control at x 0.
        if (fx + dx < 0) {
            dx = -fx;
        }
        if (fy + dy < 0) {
            dy = -fy;
        }
        // Example: a screen width of 480, fx 400, w 60 and dx 50 give 510, which is past the edge,
        // so dx becomes 20.
        if (fx + dx + w > screenW) {
            dx = screenW - fx - w;
        }
        if (fy + dy + h > screenH) {
            dy = screenH - fy - h;
        }
        for (int i = 0; i < kPanelControls; ++i) {
            if (YGUIControl* const control = *Control(i)) {
                control->SetPosition(ContrlPos[i * 2] + dx, ContrlPos[i * 2 + 1] + dy);
            }
        }
        if (mProgressBar) {
            mProgressBar->SetPosition(tempX + dx, tempY + dy);
        }
        break;
    }
    // On release the drag start is cleared, and a snapshot that was taken is committed. The
    // time-flat control's moved distance is added to the caller's position for the current
    // orientation, and UpdateFrameLocation re-places everything from that position.
    case InputManager::ETS_None:
        mDragStartX = 0;
        mDragStartY = 0;
        if (touched && mTimeFlatCtrl != nullptr) {
            int const dx = mTimeFlatCtrl->GetPositionX() - ContrlPos[kTimeFlatPair * 2];
            int const dy = mTimeFlatCtrl->GetPositionY() - ContrlPos[kTimeFlatPair * 2 + 1];
            if (IsLandscape()) {
                mPositionX += dx;
                mPositionY += dy;
            } else {
                mPositionPX += dx;
                mPositionPY += dy;
            }
            UpdateFrameLocation();
            touched = false;
        }
        break;
    default:
        break;
    }
}

bool RecordVoiceScene::SwitchDirection(EOrientationStatus orientation)
{
    // The base switches the layout first. The button set for the current record state is then
    // pushed again on the new layout, and the panel is re-placed from the caller's position.
    // mResnapPanel makes the next OnDraging take fresh references from the controls' new places.
    bool const changed = YGUIMenu::SwitchDirection(orientation);
    switch (mRecordState) {
    case ERS_Playing:
        PushPlayingUI();
        break;
    case ERS_Recording:
        PushRecordingUI();
        break;
    case ERS_PlayPause:
        PushPauseUI();
        break;
    // OpenMic, Ready, PlayEnd and PlayStop all show the ready set.
    case ERS_OpenMic:
    case ERS_Ready:
    case ERS_PlayEnd:
    case ERS_PlayStop:
        PushReadyUI();
        break;
    default:
        break;
    }
    UpdateFrameLocation();
    mResnapPanel = 1;
    return changed;
}
