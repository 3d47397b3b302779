// What the microphone tells the scene that started a recording: that the
// recording stopped and was filed, by the application or because the
// microphone went away.
#pragma once

enum EMicStateEvent {
    EMSE_Stopped = 2,     // the application stopped it
    EMSE_DeviceLost = 3,  // the microphone was gone at a USB device change
};

class MicStateObserver {
public:
    virtual ~MicStateObserver() {}
    virtual void Notify(EMicStateEvent event) = 0;
};
