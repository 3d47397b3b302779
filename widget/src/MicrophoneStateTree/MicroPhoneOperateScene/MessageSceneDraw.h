// What the recorder's scenes share: their manager, the full-screen layer
// and the render they draw with, and a page press on a named control.
#pragma once

#include "widget/Src/YGUI/YGUIDefine.h"

#include <string>

class CanvasLayer;
class CanvasRender;
class GameState;
class MicManager;
class YGUIMenu;

namespace MessageSceneDraw {

// The manager of the recorder's state, which a scene is made with.
MicManager& ManagerOf(GameState* state);

// The manager's layer 0 (480 x 272) and its render, made when missing.
void TakeCanvas(MicManager& manager, CanvasLayer*& layer, CanvasRender*& render);
// Clears the layer, draws the menu's page into it and presents it.
void Present(YGUIMenu& menu, CanvasLayer* layer, CanvasRender* render);
// True for a stylus press on channel 0 that the control of that name handled.
bool IsPressOn(ENotifyEventType type, void* message, void* control, char const* name);

}  // namespace MessageSceneDraw
