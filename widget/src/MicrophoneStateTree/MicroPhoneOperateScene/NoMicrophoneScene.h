// The message pushed over the recorder when a recording cannot start (no
// microphone, or no record): one horizontal page whose "ok" ends the widget.
#pragma once

#include "widget/Src/YGUI/YGUIMenu.h"

class CanvasRender;
class MicManager;
class MicrophoneState;

class NoMicrophoneScene : public YGUIMenu {
public:
    explicit NoMicrophoneScene(MicrophoneState* state);
    ~NoMicrophoneScene() override;

    void NotifyEventYGUI(ENotifyEventType type, void* first, void* second) override;
    void EnterScene() override;
    void ExitScene() override;
    void Update(float seconds) override;
    void Render() override;

private:
    MicManager& Manager() const;

    CanvasLayer* mCanvasMenuLayerRef;
    CanvasRender* mCanvasRenderRef;
};
