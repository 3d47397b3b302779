/*
 * Shows the message that the gallery is full. On entry it runs the base EnterScene, takes the
 * manager's layer and render, and plays a voice cue. Each frame it draws through MessageSceneDraw,
 * and a "back" press finishes the widget once the page's animation has ended. On exit it destroys
 * the manager's RGBA layer and render before the base ExitScene releases the pages. An orientation
 * switch flags the current grid for a full refresh.
 */
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/MemoryFullScene.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Sound/AudioDevice.h"
#include "widget/src/MicManager.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/MessageSceneDraw.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"

// The horizontal layout comes first and the vertical one second.
MemoryFullScene::MemoryFullScene(GameState* state)
    : YGUIMenu(state, "menu_pop_up_gall_full_hori.xml", "menu_pop_up_gall_full_vert.xml"),
      mCanvasMenuLayerRef(nullptr),
      mCanvasRenderRef(nullptr)
{
}

MemoryFullScene::~MemoryFullScene() = default;

MicManager& MemoryFullScene::Manager() const
{
    return MessageSceneDraw::ManagerOf(mGameState);
}

void MemoryFullScene::EnterScene()
{
    YGUIMenu::EnterScene();
    MessageSceneDraw::TakeCanvas(Manager(), mCanvasMenuLayerRef, mCanvasRenderRef);
    AudioDevice::sInstance()->playSoundCue("h_WK_OopsYrOtOfMmryVstYrGllryT_3", 0.0f);
}

void MemoryFullScene::ExitScene()
{
    // After these calls the references are cleared, so a Render that runs after exit finds them
    // null and draws nothing.
    Manager().DestroyCanvasLayer(eCanvasLayer_RGBA);
    Manager().DestroyCanvasRender();
    mCanvasMenuLayerRef = nullptr;
    mCanvasRenderRef = nullptr;
    // The pages are released here too: nothing else would until the scene is deleted.
    YGUIMenu::ExitScene();
}

void MemoryFullScene::Update(float seconds)
{
    YGUIMenu::Update(seconds);
}

bool MemoryFullScene::SwitchDirection(EOrientationStatus orientation)
{
    bool const changed = YGUIMenu::SwitchDirection(orientation);
    if (mCurrentGrid != nullptr) {
        // The flag is set whatever the base switch returned, so the grid in place afterwards is
        // refreshed whole.
        mCurrentGrid->mIsRefreshAll = 1;
    }
    return changed;
}

void MemoryFullScene::Render()
{
    MessageSceneDraw::Present(*this, mCanvasMenuLayerRef, mCanvasRenderRef);
}

void MemoryFullScene::NotifyEventYGUI(ENotifyEventType type, void* first, void* second)
{
    // Presses are ignored while the page is still animating in.
    if (mCurrentGrid != nullptr && mCurrentGrid->IsAnimeFinished() &&
        MessageSceneDraw::IsPressOn(type, first, second, "back")) {
        Manager().SetGameFinished(1);
    }
}
