/*
 * Builds and tears down the recorder's runtime. Initialize creates the archive and archive
 * manager, then the media center, the canvas factory, the audio device, the RGBA layer and
 * renderer, and the microphone, and launches the game state last. Destroy exits the state first,
 * stops and destroys audio, then releases the canvas objects, microphone, media center and
 * archives, and deletes the state at the end. Update runs a pending microphone stop, input, the
 * game state and audio once per frame, and measures the frame rate about once a second.
 */
#include "widget/src/MicManager.h"

#include "widget/Src/Base/StringID.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/Canvas/CanvasRender.h"
#include "widget/Src/Canvas/QM/KvCanvasFactory.h"
#include "widget/Src/External/waf/WafArchiveManager.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/MediaCenter/QM/KvArchive.h"
#include "widget/Src/Sound/PalvicAudioDevice.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"
#include "widget/src/QM/KvMicrophone.h"

namespace {

typedef Singleton<WafArchiveManager, Tag_Singleton_Manual> WafArchiveManagerSingleton;

const std::int32_t kFirstStepLoadFrequency = 7;
// Of the upload folders the recorder needs only the music one.
const int kMusicUploadOnly = 4;
const char kSoundProjectPath[] = "res/Sound/Pavlet.soundproject";
// The full-screen layer the scenes draw into.
const std::int32_t kScreenWidth = 480;
const std::int32_t kScreenHeight = 272;

}  // namespace

MicManager::MicManager()
    : mMicrophoneState(nullptr),
      mMicrophone(nullptr),
      mAudioDevice(nullptr),
      mFps(0.0f),
      mRGBALayer(nullptr),
      mOglLayer(nullptr),
      mYUVLayer(nullptr),
      mCanvasRender(nullptr),
      mCanvasFactory(nullptr),
      mTotalFrames(0),
      mFpsCountCycle(0.0f)
{
}

MicManager::~MicManager() = default;

void MicManager::Initialize()
{
    // The stack never starts empty, so stepLoadFrequency reports kFirstStepLoadFrequency until
    // another value is pushed.
    mStepLoadFrequencies.push(kFirstStepLoadFrequency);
    GameManager::Initialize();
    mArchiver = new KvArchive();
    mArchiver->Initialize(kMusicUploadOnly);
    mWafArchiveManager = WafArchiveManagerSingleton::sCreate();
    mWafArchiveManager->Initialize(mArchiver->mTitlePath);
    mMediaCenter = new MediaCenter(this);
    mMediaCenter->Initialize();
    mMediaCenter->InitResInfo(eRT_Audio, "");
    mMediaCenter->InitResInfo(eRT_SpecificFolderAudio, "");
    mCanvasFactory = new KvCanvasFactory();
    // Kept before loading, so that Destroy releases a device whose project failed.
    PalvicAudioDevice::sCreate();
    PV_ASSERT(AudioDevice::sInstance());
    mAudioDevice = AudioDevice::sInstance();
    mAudioDevice->Initialize(kSoundProjectPath);
    mAudioDevice->setMusicVolume(100);
    mAudioDevice->setVoiceVolume(100);
    // The device starts with everything paused; Destroy unpauses before stopping.
    mAudioDevice->pauseAll();
    // Only the RGBA layer is made here. DestroyCanvasLayer skips empty slots, so Destroy can name
    // all three types.
    CreateCanvasLayer(eCanvasLayer_RGBA, 0, 0, kScreenWidth, kScreenHeight);
    CreateCanvasRender();
    mMicrophone = new KvMicrophone(this);
    mMicrophoneState = new MicrophoneState(this);
    // Launched last, after every service above is in place.
    LaunchState(mMicrophoneState);
}

void MicManager::Destroy()
{
    // The state exits first, while the audio device, microphone and layers still exist.
    ExitState();
    if (mAudioDevice != nullptr) {
        mAudioDevice->unPauseAll();
        mAudioDevice->stopAll();
        // The stopped cues leave the device's list on its next update; they
        // point into the project that Destroy deletes.
        mAudioDevice->update(0.0f);
        mAudioDevice->Destroy();
        AudioDevice::sDestroy();
        mAudioDevice = nullptr;
    }
    StringID::Destroy();
    DestroyCanvasLayer(eCanvasLayer_RGBA);
    DestroyCanvasLayer(eCanvasLayer_Ogl);
    DestroyCanvasLayer(eCanvasLayer_YUV);
    DestroyCanvasRender();
    delete mCanvasFactory;
    mCanvasFactory = nullptr;
    // CloseMic stops a recording still under way and files it through the media center, which is
    // deleted only further down.
    if (mMicrophone != nullptr) {
        mMicrophone->CloseMic();
        delete mMicrophone;
        mMicrophone = nullptr;
    }
    GameManager::Destroy();
    delete mMediaCenter;
    mMediaCenter = nullptr;
    delete mArchiver;
    mArchiver = nullptr;
    WafArchiveManagerSingleton::sDestroy();
    mWafArchiveManager = nullptr;
    // Exited above; deleted here, so that the state does not outlive its manager.
    mNextState = nullptr;
    delete mMicrophoneState;
    mMicrophoneState = nullptr;
}

void MicManager::Update(float seconds)
{
    // A stop the USB listener noted on its thread is carried out here.
    if (mMicrophone != nullptr) {
        mMicrophone->ProcessPendingStop();
    }
    Singleton<InputManager, Tag_Singleton_Manual>::sInstance().Update(seconds);
    GameManager::Update(seconds);
    if (mAudioDevice != nullptr) {
        mAudioDevice->update(seconds);
    }
    // Frames are counted until at least a second has passed. Example: 31 frames over 1.02 s give
    // mFps of about 30.4, and both counters restart.
    ++mTotalFrames;
    mFpsCountCycle += seconds;
    if (mFpsCountCycle >= 1.0f) {
        mFps = static_cast<float>(mTotalFrames) / mFpsCountCycle;
        mTotalFrames = 0;
        mFpsCountCycle = 0.0f;
    }
}

void MicManager::Render()
{
    GameManager::Render();
}

// Pushes a temporary frequency that resumeStepLoadFrequency pops to restore the previous one.
void MicManager::setStepLoadFrequency(std::int32_t frequency)
{
    mStepLoadFrequencies.push(frequency);
}

void MicManager::resumeStepLoadFrequency()
{
    if (!mStepLoadFrequencies.empty()) {
        mStepLoadFrequencies.pop();
    }
}

// An empty stack, reached only by popping the initial value, reads as 0.
std::int32_t MicManager::stepLoadFrequency() const
{
    return mStepLoadFrequencies.empty() ? 0 : mStepLoadFrequencies.top();
}

void MicManager::enableInactivity(std::int32_t) {}

// Returns a reference to the member itself, so create, read and destroy share one switch and write
// the slot directly.
CanvasLayer*& MicManager::LayerSlot(ECanvasLayerType type)
{
    switch (type) {
    case eCanvasLayer_RGBA:
        return mRGBALayer;
    case eCanvasLayer_Ogl:
        return mOglLayer;
    case eCanvasLayer_YUV:
        return mYUVLayer;
    }
    PV_ASSERT(0);
}

CanvasLayer* MicManager::CreateCanvasLayer(ECanvasLayerType type, std::int32_t x, std::int32_t y, std::int32_t width,
                                           std::int32_t height)
{
    PV_ASSERT(mCanvasFactory);
    CanvasLayer*& layer = LayerSlot(type);
    if (layer == nullptr) {
        switch (type) {
        case eCanvasLayer_RGBA:
            layer = mCanvasFactory->CreateRGBALayer(x, y, width, height);
            break;
        case eCanvasLayer_Ogl:
            layer = mCanvasFactory->CreateOglLayer(x, y, width, height);
            break;
        case eCanvasLayer_YUV:
            layer = mCanvasFactory->CreateYUVLayer(x, y, width, height);
            break;
        }
    }
    return layer;
}

// The const_cast only lets this const getter reuse LayerSlot; the slot is read, not changed.
CanvasLayer* MicManager::GetCanvasLayer(ECanvasLayerType type) const
{
    return const_cast<MicManager*>(this)->LayerSlot(type);
}

// The layer is destroyed, deleted and its slot nulled, so a later CreateCanvasLayer builds a new
// layer.
void MicManager::DestroyCanvasLayer(ECanvasLayerType type)
{
    CanvasLayer*& layer = LayerSlot(type);
    if (layer != nullptr) {
        layer->Destroy();
        delete layer;
        layer = nullptr;
    }
}

// Made once; later calls return the same renderer until DestroyCanvasRender.
CanvasRender* MicManager::CreateCanvasRender()
{
    PV_ASSERT(mCanvasFactory);
    if (mCanvasRender == nullptr) {
        mCanvasRender = mCanvasFactory->CreateRender();
    }
    return mCanvasRender;
}

void MicManager::DestroyCanvasRender()
{
    delete mCanvasRender;
    mCanvasRender = nullptr;
}
