#include "widget/src/MicManager.h"

#include "widget/Src/Base/StringID.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/External/waf/WafArchiveManager.h"
#include "widget/Src/MediaCenter/QM/KvArchive.h"

namespace {

typedef Singleton<WafArchiveManager, Tag_Singleton_Manual> WafArchiveManagerSingleton;

const std::int32_t kFirstStepLoadFrequency = 7;
// Of the upload folders the recorder needs only the music one.
const int kMusicUploadOnly = 4;

}  // namespace

MicManager::MicManager() : mFps(0.0f), mTotalFrames(0), mFpsCountCycle(0.0f) {}

MicManager::~MicManager() = default;

void MicManager::Initialize()
{
    mStepLoadFrequencies.push(kFirstStepLoadFrequency);
    GameManager::Initialize();
    mArchiver = new KvArchive();
    mArchiver->Initialize(kMusicUploadOnly);
    mWafArchiveManager = WafArchiveManagerSingleton::sCreate();
    mWafArchiveManager->Initialize(mArchiver->mTitlePath);
}

void MicManager::Destroy()
{
    ExitState();
    StringID::Destroy();
    GameManager::Destroy();
    delete mArchiver;
    mArchiver = nullptr;
    WafArchiveManagerSingleton::sDestroy();
    mWafArchiveManager = nullptr;
}

void MicManager::Update(float seconds)
{
    Singleton<InputManager, Tag_Singleton_Manual>::sInstance().Update(seconds);
    GameManager::Update(seconds);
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

std::int32_t MicManager::stepLoadFrequency() const
{
    return mStepLoadFrequencies.empty() ? 0 : mStepLoadFrequencies.top();
}

void MicManager::enableInactivity(std::int32_t) {}
