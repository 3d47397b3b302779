/*
 * Application object handed out by CreateApp. The constructor publishes it through GetTheApp, and
 * the destructor withdraws it only while it is still the published one. Enter runs Init, which
 * creates the MicManager singleton and gives it to the base before the base's Enter runs.
 * OnPreExit destroys the manager first and then its singleton. Suspend and Resume pause and resume
 * only an opened microphone and carry the frame clock across the gap.
 */
#include "widget/src/QM/KvPavletInstance.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/Sound/PalvicAudioDevice.h"
#include "widget/src/MicManager.h"
#include "widget/src/Microphone.h"

#include <cstdio>

namespace {

typedef Singleton<MicManager, Tag_Singleton_Manual> MicManagerSingleton;

KvPavletInstance* gTheApp = nullptr;

}  // namespace

KvPavletInstance* GetTheApp()
{
    return gTheApp;
}

extern "C" boost::shared_ptr<CAppInterface> CreateApp(void* pParam)
{
    return boost::shared_ptr<CAppInterface>(new KvPavletInstance(pParam));
}

KvPavletInstance::KvPavletInstance(void* pParam) : KvWidgetInstance(pParam), mSuspendSpanMs(0)
{
    gTheApp = this;
}

KvPavletInstance::~KvPavletInstance()
{
    // Scenes of a later instance must not reach this one's parameters.
    if (gTheApp == this) {
        gTheApp = nullptr;
    }
}

namespace {

// Returns null when there is no manager, no microphone, or a microphone that IsValid rejects, so
// pause and resume never reach an unopened microphone.
Microphone* RunningMicrophone()
{
    MicManager* const manager = MicManagerSingleton::sInstancePtr();
    Microphone* const microphone = manager != nullptr ? manager->GetMicrophone() : nullptr;
    return microphone != nullptr && microphone->IsValid() ? microphone : nullptr;
}

}  // namespace

bool KvPavletInstance::Init()
{
    SetIsUseOgl(0);
    SetGameManager(MicManagerSingleton::sCreate());
    std::printf("PV End SetGameManager(manager);\n");
    return true;
}

void KvPavletInstance::Enter()
{
    std::printf("Widgets----Enter Pavlet------\n");
    Init();
    KvWidgetInstance::Enter();
}

void KvPavletInstance::Exit()
{
    KvWidgetInstance::Exit();
    std::printf("Widgets----Exit Pavlet------\n");
}

bool KvPavletInstance::ShutDown()
{
    Exit();
    return true;
}

bool KvPavletInstance::Frame()
{
    Update();
    return true;
}

void KvPavletInstance::OnPreExit()
{
    // sInstance is taken as a reference, so the manager must already exist from Enter. The
    // manager's Destroy runs before its singleton is released.
    MicManager& manager = MicManagerSingleton::sInstance();
    manager.Destroy();
    MicManagerSingleton::sDestroy();
}

void KvPavletInstance::Suspend()
{
    KvWidgetInstance::Suspend();
    if (Microphone* const microphone = RunningMicrophone()) {
        microphone->pauseRecord();
    }
    // Keeps the span from the last frame to now. For example, a last tick of 1000 ms and Suspend
    // at 1040 ms keep 40.
    mSuspendSpanMs = KernelClockMs() - mLastTickMs;
}

void KvPavletInstance::Resume()
{
    std::printf("[PalvicApp] Enter resume\n");
    // Back on the title path: "res/" paths opened after a resume resolve there.
    PushWorkingPath();
    // Puts the last tick the same distance before now, so a resume at 9000 ms sets it to 8960 and
    // the suspension itself is not counted.
    mLastTickMs = KernelClockMs() - mSuspendSpanMs;
    if (PalvicAudioDevice* const audio = dynamic_cast<PalvicAudioDevice*>(AudioDevice::sInstancePtr())) {
        audio->resume();
    }
    MicManager* MyManager = MicManagerSingleton::sInstancePtr();
    PV_ASSERT(MyManager);
    if (Microphone* const microphone = RunningMicrophone()) {
        microphone->resumeRecord();
    }
}
