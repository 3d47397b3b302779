// The message shown instead of the recorder when the gallery has no room: it
// plays a voice line, ignores presses until its page has come in, and ends
// the widget on "back".
#pragma once

#include "widget/Src/YGUI/YGUIMenu.h"

class CanvasRender;
class MicManager;

class MemoryFullScene : public YGUIMenu {
public:
    explicit MemoryFullScene(GameState* state);
    ~MemoryFullScene() override;

    void NotifyEventYGUI(ENotifyEventType type, void* first, void* second) override;
    void EnterScene() override;
    void ExitScene() override;
    void Update(float seconds) override;
    bool SwitchDirection(EOrientationStatus orientation) override;
    void Render() override;

private:
    MicManager& Manager() const;

    CanvasLayer* mCanvasMenuLayerRef;
    CanvasRender* mCanvasRenderRef;
};
