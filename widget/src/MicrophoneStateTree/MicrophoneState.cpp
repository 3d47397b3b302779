/*
 * Holds the recorder's three scenes for one entry of the state. EnterState reads "viewmode" from
 * the app's params and turns it into layout names. It then creates the scenes and pushes the
 * record-voice or memory-full scene, depending on the store's audio space. GetScene lets one scene
 * reach another by ECameraScene. ExitState and the destructor both delete the scenes, and the
 * pointers are nulled so the second deletion does nothing.
 */
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"

#include "platform/JSonFile.h"
#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/src/MicManager.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/MemoryFullScene.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/NoMicrophoneScene.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceScene.h"
#include "widget/src/QM/KvPavletInstance.h"

namespace {

char const kHorizontalLayout[] = "menu_mic_widget.xml";
char const kVerticalLayout[] = "menu_mic_widget_vert.xml";
const int kBothLayouts = 2;

}  // namespace

MicrophoneState::MicrophoneState(MicManager* manager)
    : mManager(manager),
      mRecordVoiceScene(nullptr),
      mNoMicrophoneScene(nullptr),
      mMemoryFullScene(nullptr),
      mMicrophone(nullptr),
      mMediaCenter(nullptr)
{
}

MicrophoneState::~MicrophoneState()
{
    DeleteScenes();
}

void MicrophoneState::LayoutsForViewMode(int viewMode, std::string& horizontal, std::string& vertical)
{
    // A viewmode of 1 empties the horizontal name and 0 empties the vertical name. Any other
    // value, including the default 2, gives both layouts.
    horizontal = viewMode == 1 ? "" : kHorizontalLayout;
    vertical = viewMode == 0 ? "" : kVerticalLayout;
}

void MicrophoneState::EnterState()
{
    // Used when the app, its params or the key is absent.
    int viewMode = kBothLayouts;
    KvPavletInstance* const app = GetTheApp();
    RAZ::CJSonFile const* const params = app != nullptr ? app->GetParams() : nullptr;
    if (params != nullptr && params->GetRoot().isMember("viewmode")) {
        viewMode = params->GetRoot()["viewmode"].asInt();
    }
    std::string horizontal;
    std::string vertical;
    LayoutsForViewMode(viewMode, horizontal, vertical);

    mRecordVoiceScene = new RecordVoiceScene(this, horizontal, vertical);
    mNoMicrophoneScene = new NoMicrophoneScene(this);
    mMemoryFullScene = new MemoryFullScene(this);

    PV_ASSERT(mManager);
    mMediaCenter = mManager->GetMediaCenter();
    // The store is asked for audio space before the first scene is chosen.
    if (mMediaCenter->RequestResSpace(eRT_Audio) == eME_Success) {
        PushScene(mRecordVoiceScene, ERA_None);
    } else {
        PushScene(mMemoryFullScene, ERA_None);
    }
}

void MicrophoneState::ExitState()
{
    // The base exit runs before DeleteScenes, so the stacked scenes exit while they still exist.
    GameState::ExitState();
    mMediaCenter = nullptr;
    mMicrophone = nullptr;
    DeleteScenes();
}

void MicrophoneState::Render()
{
    GameState::Render();
}

IScene* MicrophoneState::GetScene(ECameraScene scene) const
{
    switch (scene) {
    case ECS_RecordVoice:
        return mRecordVoiceScene;
    case ECS_NoMicrophone:
        return mNoMicrophoneScene;
    case ECS_MemoryFull:
        return mMemoryFullScene;
    }
    // An unknown value gives null.
    return nullptr;
}

void MicrophoneState::DeleteScenes()
{
    // Nulling each pointer after it is deleted means the destructor's call after ExitState deletes
    // null, which does nothing.
    for (IScene** scene : {&mRecordVoiceScene, &mNoMicrophoneScene, &mMemoryFullScene}) {
        delete *scene;
        *scene = nullptr;
    }
}
