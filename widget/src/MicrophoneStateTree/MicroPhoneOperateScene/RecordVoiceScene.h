// The recorder's main screen. This first form reads the parameter object
// and the caller's recording file on entry, draws its page and writes
// "filename" back on exit; the recording panel's controls, prompts and
// recording steps come on top of it.
#pragma once

#include "widget/Src/YGUI/YGUIMenu.h"
#include "widget/src/MicStateObserver.h"

#include <cstdint>
#include <string>

class CanvasRender;
class MicManager;
class MicrophoneState;

class RecordVoiceScene : public YGUIMenu, public MicStateObserver {
public:
    RecordVoiceScene(MicrophoneState* state, std::string const& horizontalLayout, std::string const& verticalLayout);
    ~RecordVoiceScene() override;

    void NotifyEventYGUI(ENotifyEventType type, void* first, void* second) override;
    void EnterScene() override;
    void ExitScene() override;
    void Update(float seconds) override;
    void Render() override;
    void Notify(EMicStateEvent event) override;

    std::string const& HorizontalLayout() const { return mHorizontalFile; }
    std::string const& VerticalLayout() const { return mVerticalFile; }
    std::string const& DestFolder() const { return mDestFolder; }
    std::string const& DestName() const { return mDestName; }
    float TotalTime() const { return mTotalTime; }
    bool HasPlayableFile() const { return mHasPlayableFile != 0; }
    std::int32_t RecordResID() const { return mRecordResID; }
    void GetPositions(std::int32_t& x, std::int32_t& y, std::int32_t& px, std::int32_t& py) const;

    // Seconds a new recording may last, from "limittime" (100.0 when absent).
    static float NewRecordTimeLimit();

private:
    MicManager& Manager() const;

    std::int32_t mRecordResID;  // the record this run recorded into; -1 none
    float mTotalTime;           // seconds
    MicrophoneState* mMicrophoneState;
    CanvasLayer* mCanvasMenuLayerRef;
    CanvasRender* mCanvasRenderRef;
    std::string mDestFolder;
    std::string mDestName;
    std::int32_t mHasPlayableFile;
    std::int32_t mPositionX;
    std::int32_t mPositionY;
    std::int32_t mPositionPX;
    std::int32_t mPositionPY;
};
