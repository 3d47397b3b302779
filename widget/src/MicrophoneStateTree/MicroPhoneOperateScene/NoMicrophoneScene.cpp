/*
 * Shows the message that there is no microphone, using one horizontal layout and an empty vertical
 * one. Entry sets the manager's step-load frequency to 0 and takes the layer and render before the
 * base EnterScene. Each frame draws through MessageSceneDraw, and "ok" finishes the widget. Exit
 * only calls the base, leaving the layer and render with the manager, and presses count without
 * waiting for the page animation.
 */
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/NoMicrophoneScene.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/src/MicManager.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/MessageSceneDraw.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"

#include <cstdio>

NoMicrophoneScene::NoMicrophoneScene(MicrophoneState* state)
    : YGUIMenu(state, "menu_paint_save.xml", ""), mCanvasMenuLayerRef(nullptr), mCanvasRenderRef(nullptr)
{
}

NoMicrophoneScene::~NoMicrophoneScene() = default;

MicManager& NoMicrophoneScene::Manager() const
{
    return MessageSceneDraw::ManagerOf(mGameState);
}

void NoMicrophoneScene::EnterScene()
{
    // These console traces bracket the entry.
    std::puts("NoMicrophoneScene::EnterScene()");
    Manager().setStepLoadFrequency(0);
    MessageSceneDraw::TakeCanvas(Manager(), mCanvasMenuLayerRef, mCanvasRenderRef);
    PV_ASSERT(mCanvasMenuLayerRef);
    PV_ASSERT(mCanvasRenderRef);
    YGUIMenu::EnterScene();
    std::puts("NoMicrophoneScene::EnterScene() end");
}

void NoMicrophoneScene::ExitScene()
{
    YGUIMenu::ExitScene();
}

void NoMicrophoneScene::Update(float seconds)
{
    YGUIMenu::Update(seconds);
}

void NoMicrophoneScene::Render()
{
    MessageSceneDraw::Present(*this, mCanvasMenuLayerRef, mCanvasRenderRef);
}

void NoMicrophoneScene::NotifyEventYGUI(ENotifyEventType type, void* first, void* second)
{
    if (MessageSceneDraw::IsPressOn(type, first, second, "ok")) {
        Manager().SetGameFinished(1);
    }
}
