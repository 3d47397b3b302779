/*
 * Stateless helpers shared by the recorder's message scenes. They find the manager through the
 * scene's state, ask that manager for the full-screen layer and render, draw a menu page into the
 * layer and present it, and recognise a press on a named control. Each scene keeps its own layer
 * and render pointers and passes them back in.
 */
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/MessageSceneDraw.h"

#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/Canvas/CanvasRender.h"
#include "widget/Src/YGUI/YGUIControl.h"
#include "widget/Src/YGUI/YGUIMenu.h"
#include "widget/Src/Base/PvAssert.h"
#include "widget/src/MicManager.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"

namespace MessageSceneDraw {

MicManager& ManagerOf(GameState* state)
{
    // The cast gives null for a state that is not a MicrophoneState; after the assert the manager
    // is dereferenced without a further check.
    MicrophoneState* const recorder = dynamic_cast<MicrophoneState*>(state);
    PV_ASSERT(recorder && recorder->GetManager());
    return *recorder->GetManager();
}

void TakeCanvas(MicManager& manager, CanvasLayer*& layer, CanvasRender*& render)
{
    // Both pointers are overwritten with whatever the manager returns. Present later skips drawing
    // when either of them is null.
    layer = manager.CreateCanvasLayer(eCanvasLayer_RGBA, 0, 0, 480, 272);
    render = manager.CreateCanvasRender();
}

void Present(YGUIMenu& menu, CanvasLayer* layer, CanvasRender* render)
{
    if (layer == nullptr || render == nullptr) {
        return;
    }
    // The layer is cleared first so nothing from the last frame is left, and it is presented at
    // full opacity between PreDraw and PostDraw.
    layer->Clear();
    menu.RenderYGUI(*layer);
    render->PreDraw();
    render->DrawLayer(layer, 1.0f);
    render->PostDraw();
}

bool IsPressOn(ENotifyEventType type, void* message, void* control, char const* name)
{
    if (type != ENET_Message || message == nullptr || control == nullptr) {
        return false;
    }
    // For a message event, first carries the message and second the control that handled it.
    YGUIMessage const& press = *static_cast<YGUIMessage const*>(message);
    return press.mChannel == 0 && press.mType == EMT_StylusDown &&
           static_cast<YGUIControl const*>(control)->mName == name;
}

}  // namespace MessageSceneDraw
