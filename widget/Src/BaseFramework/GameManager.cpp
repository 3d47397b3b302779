/*
 * Builds the blend table at construction. Initialize creates the service singletons, logging and
 * render state, and sets up fonts only on the OpenGL path. Destroy tears all of these down. One
 * game state is driven through launch, transition and running phases: LaunchState only records the
 * next state, and Update performs the switch, so the old state is exited and the new one entered
 * in the same call. Render and needRender forward to the current state. The archive and media
 * store pointers start null, and their getters assert on null.
 */
#include "widget/Src/BaseFramework/GameManager.h"

#include "widget/Src/Base/ColorBlendTable.h"
#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/GameState.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/ConfigSystem/CameraConfig.h"
#include "widget/Src/Logging/QM/KvLogging.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/Palvic/KvWidgetInstance.h"
#include "widget/Src/RenderSystem/RenderStateStack.h"
#include "widget/Src/RenderSystem/XFontManager.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <cstdio>

GameManager::GameManager()
    : mIsGameFinished(0),
      mArchiver(nullptr),
      mMediaCenter(nullptr),
      mLogging(nullptr),
      mCurrentState(nullptr),
      mNextState(nullptr),
      mStatePhase(ESP_None),
      mExitCode(1),
      mWafArchiveManager(nullptr)
{
    // The table is filled before any state can run, because software blends read it.
    InitColorBlendTable();
}

GameManager::~GameManager() = default;

void GameManager::Initialize()
{
    // Each sCreate asserts when its instance already exists, so Initialize must not run a second
    // time before Destroy.
    Singleton<CameraConfig, Tag_Singleton_Manual>::sCreate();
    Singleton<InputManager, Tag_Singleton_Manual>::sCreate();
    Singleton<XFontManager, Tag_Singleton_Manual>::sCreate();
    Singleton<GLTextureManager, Tag_Singleton_Manual>::sCreate();
    // CameraConfig has to be created before LoadConfig is called through sInstance, which asserts
    // on a missing instance.
    Singleton<CameraConfig, Tag_Singleton_Manual>::sInstance().LoadConfig();
    mLogging = new KvLogging();
    RenderStateStack::initialize();
    // The font manager is always created but only initialized when the OpenGL path is on.
    if (KvWidgetInstance::GetIsUseOgl() != 0) {
        Singleton<XFontManager, Tag_Singleton_Manual>::sInstance().initialize();
    }
}

void GameManager::Destroy()
{
    // The archiver and media store get their own Destroy call here and are not deleted; null
    // pointers are skipped.
    if (mArchiver != nullptr) {
        mArchiver->Destroy();
    }
    if (mMediaCenter != nullptr) {
        mMediaCenter->Destroy();
    }
    delete mLogging;
    mLogging = nullptr;
    Singleton<InputManager, Tag_Singleton_Manual>::sDestroy();
    RenderStateStack::destory();
    // ReleaseConfig needs the live instance, so it comes before sDestroy. Calling Destroy without
    // Initialize, or a second time, aborts here in sInstance.
    Singleton<CameraConfig, Tag_Singleton_Manual>::sInstance().ReleaseConfig();
    Singleton<CameraConfig, Tag_Singleton_Manual>::sDestroy();
    // Deleted whether or not the OpenGL path was on, so that a second Enter
    // in the same process can create it again.
    std::printf("before delete XFontManager\n");
    Singleton<XFontManager, Tag_Singleton_Manual>::sDestroy();
    std::printf("after delete XFontManager\n");
    Singleton<GLTextureManager, Tag_Singleton_Manual>::sDestroy();
}

void GameManager::Update(float seconds)
{
    // Each call performs one phase step. In ESP_None nothing happens.
    switch (mStatePhase) {
    case ESP_Launch:
        if (mCurrentState != nullptr) {
            mCurrentState->ExitState();
        }
        mCurrentState = mNextState;
        // LaunchState asserts a non-null state before it sets the Launch phase.
        mCurrentState->EnterState();
        mStatePhase = ESP_Transition;
        break;
    case ESP_Transition:
        // The state is polled once per frame until ProcessTransition returns true; the base
        // GameState returns true on the first poll.
        if (mCurrentState != nullptr && mCurrentState->ProcessTransition()) {
            mStatePhase = ESP_Running;
        }
        break;
    case ESP_Running:
        if (mCurrentState != nullptr) {  // none after ExitState
            mCurrentState->Update(seconds);
        }
        break;
    default:
        break;
    }
}

void GameManager::Render()
{
    if (mCurrentState != nullptr) {
        mCurrentState->Render();
    }
}

bool GameManager::needRender() const
{
    return mCurrentState != nullptr && mCurrentState->needRender();
}

bool GameManager::LaunchState(GameState* InState)
{
    PV_ASSERT(InState != 0);
    // Launching again before the next Update replaces the pending state, and the earlier one is
    // never entered.
    mNextState = InState;
    mStatePhase = ESP_Launch;
    return true;
}

// The phase is left as it is. A Running manager then updates nothing, and a pending Launch still
// enters its state on the next Update.
void GameManager::ExitState()
{
    std::printf("PV Enter GameManager::Destroy()\n");
    if (mCurrentState != nullptr) {
        mCurrentState->ExitState();
        mCurrentState = nullptr;
    }
}

MediaCenter* GameManager::GetMediaCenter() const
{
    PV_ASSERT(mMediaCenter);
    return mMediaCenter;
}

Archive* GameManager::GetArchiver() const
{
    PV_ASSERT(mArchiver);
    return mArchiver;
}
