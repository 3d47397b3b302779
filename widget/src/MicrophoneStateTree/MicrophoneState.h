// The recorder's only game state: on entry it picks the main screen's
// layouts from the caller's "viewmode", makes the three scenes and shows the
// record-voice scene when the store has room for a recording, else the
// memory-full scene. On exit it exits the stacked scenes and deletes all three.
#pragma once

#include "widget/Src/BaseFramework/GameState.h"

#include <string>

class Microphone;
class MediaCenter;
class MicManager;

enum ECameraScene {
    ECS_RecordVoice = 0,
    ECS_NoMicrophone = 1,
    ECS_MemoryFull = 2,
};

class MicrophoneState : public GameState {
public:
    // manager: the owner, whose store, canvas and finished flag the scenes use.
    explicit MicrophoneState(MicManager* manager);
    ~MicrophoneState() override;

    void EnterState() override;
    void ExitState() override;
    void Render() override;

    IScene* GetScene(ECameraScene scene) const;
    // Always null: the microphone belongs to the manager.
    Microphone* GetMicrophone() const { return mMicrophone; }
    MicManager* GetManager() const { return mManager; }

    // The layouts of the record-voice screen for a "viewmode" value (2 when absent).
    static void LayoutsForViewMode(int viewMode, std::string& horizontal, std::string& vertical);

private:
    void DeleteScenes();

    MicManager* mManager;
    IScene* mRecordVoiceScene;
    IScene* mNoMicrophoneScene;
    IScene* mMemoryFullScene;
    Microphone* mMicrophone;
    MediaCenter* mMediaCenter;
};
