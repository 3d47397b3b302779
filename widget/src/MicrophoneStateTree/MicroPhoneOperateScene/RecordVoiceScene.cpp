#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceScene.h"

#include "platform/SystemData.h"
#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/src/MicManager.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/MessageSceneDraw.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"
#include "widget/src/QM/KvPavletInstance.h"
#include "widget/src/RecorderParams.h"

namespace {

const float kDefaultTimeLimit = 100.0f;
float NEWRECORDTIMELIMIT = kDefaultTimeLimit;

std::string CurrentPlayerFolder()
{
    CSystemData* const system = CSystemData::Instance();
    return system->GetLocalDataPath(system->GetCurrentPlayerID(), "").raw();
}

RAZ::CJSonFile* Params()
{
    KvPavletInstance* const app = GetTheApp();
    return app != nullptr ? app->GetParams() : nullptr;
}

}  // namespace

RecordVoiceScene::RecordVoiceScene(MicrophoneState* state, std::string const& horizontalLayout,
                                   std::string const& verticalLayout)
    : YGUIMenu(state, horizontalLayout, verticalLayout),
      mRecordResID(-1),
      mTotalTime(kDefaultTimeLimit),
      mMicrophoneState(state),
      mCanvasMenuLayerRef(nullptr),
      mCanvasRenderRef(nullptr),
      mHasPlayableFile(0),
      mPositionX(0),
      mPositionY(0),
      mPositionPX(0),
      mPositionPY(0)
{
}

RecordVoiceScene::~RecordVoiceScene() = default;

float RecordVoiceScene::NewRecordTimeLimit()
{
    return NEWRECORDTIMELIMIT;
}

MicManager& RecordVoiceScene::Manager() const
{
    return MessageSceneDraw::ManagerOf(mMicrophoneState);
}

void RecordVoiceScene::GetPositions(std::int32_t& x, std::int32_t& y, std::int32_t& px, std::int32_t& py) const
{
    x = mPositionX;
    y = mPositionY;
    px = mPositionPX;
    py = mPositionPY;
}

void RecordVoiceScene::EnterScene()
{
    NEWRECORDTIMELIMIT = kDefaultTimeLimit;
    mRecordResID = -1;
    YGUIMenu::EnterScene();
    Manager().setStepLoadFrequency(0);
    MessageSceneDraw::TakeCanvas(Manager(), mCanvasMenuLayerRef, mCanvasRenderRef);
    PV_ASSERT(mCanvasMenuLayerRef);
    PV_ASSERT(mCanvasRenderRef);
    mDestFolder.clear();
    mHasPlayableFile = 0;

    RecorderParams const params = ReadRecorderParams(Params(), CurrentPlayerFolder());
    mPositionX = params.positionX;
    mPositionY = params.positionY;
    mPositionPX = params.positionPX;
    mPositionPY = params.positionPY;
    NEWRECORDTIMELIMIT = params.timeLimit;
    mDestFolder = params.destFolder;
    mDestName = params.destName;
    if (!mDestName.empty()) {
        std::uint32_t const length = RecordingLengthMs(mDestName);
        if (length != 0) {
            mTotalTime = static_cast<float>(length) / 1000.0f;
            mHasPlayableFile = 1;
        }
    }
}

void RecordVoiceScene::ExitScene()
{
    MicManager& manager = Manager();
    std::string const fileName = RecordedFileName(*manager.GetMediaCenter(), manager.GetArchiver()->mMusicPath,
                                                  mRecordResID, mDestFolder, mDestName);
    WriteBackFileName(Params(), fileName);
    YGUIMenu::ExitScene();
    mCanvasMenuLayerRef = nullptr;
    mCanvasRenderRef = nullptr;
}

void RecordVoiceScene::Update(float seconds)
{
    YGUIMenu::Update(seconds);
}

void RecordVoiceScene::Render()
{
    MessageSceneDraw::Present(*this, mCanvasMenuLayerRef, mCanvasRenderRef);
}

void RecordVoiceScene::NotifyEventYGUI(ENotifyEventType, void*, void*) {}

void RecordVoiceScene::Notify(EMicStateEvent) {}
