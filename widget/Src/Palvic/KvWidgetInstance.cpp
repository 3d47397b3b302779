/*
 * Runs the widget's life on the platform. Enter saves the working directory, moves to the title
 * path, creates the platform services held in globals, sets up GL when it is enabled, initialises
 * the game manager and registers the listeners. Update passes the milliseconds since the last tick
 * to Frame, which updates and renders the game manager until it finishes and then pops the app.
 * Exit works through the same steps in reverse: listeners first, then OnPreExit, then the
 * services. The listeners read the same service globals and check them for null once Exit has
 * cleared them.
 */
#include "widget/Src/Palvic/KvWidgetInstance.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/BaseFramework/GameManager.h"
#include "widget/Src/Palvic/KvWidgetListeners.h"
#include "widget/Src/Palvic/KvWidgetServices.h"
#include "widget/Src/Sound/AudioDevice.h"

#include "platform/AccelerometerMPI.h"
#include "platform/AppManager.h"
#include "platform/ButtonMPI.h"
#include "platform/DisplayMPI.h"
#include "platform/EventMPI.h"
#include "platform/JSonFile.h"
#include "platform/KernelMPI.h"
#include "platform/OstralOpenGLConfig.h"
#include "platform/PowerMPI.h"
#include "platform/SystemData.h"
#include "platform/VideoMPI.h"

#include <GLES/gl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

using namespace Zendrak::Ostral;

// Set by the constructor and cleared in Exit; the most recently constructed instance wins.
KvWidgetInstance* KvWidgetInstance::smActiveIntance = nullptr;
// Shared by all instances; it must be set before Enter for GL to be set up.
std::int32_t KvWidgetInstance::smEnableOgl = 0;

namespace {

const std::size_t kWorkingPathBufferSize = 1000;

}  // namespace

// The JSON file's shared pointer is copied, so the instance shares ownership of it.
KvWidgetInstance::KvWidgetInstance(void* pParam)
    : mGameManager(nullptr), mLastTickMs(0), mOpenGLConfig(nullptr), mHalted(false)
{
    smActiveIntance = this;
    if (pParam != nullptr) {
        mParams = *static_cast<boost::shared_ptr<RAZ::CJSonFile>*>(pParam);
    }
}

KvWidgetInstance::~KvWidgetInstance() = default;

void KvWidgetInstance::SetGameManager(GameManager* gameManager)
{
    if (gameManager == nullptr) {
        std::printf("gameManager is NULL\n");
    }
    mGameManager = gameManager;
}

double KvWidgetInstance::elapseTime()
{
    return static_cast<double>(KernelClockMs());
}

// Falls back to a temporary kernel service object before Enter or after Exit, while gKernelMPI is
// null.
std::uint32_t KvWidgetInstance::KernelClockMs()
{
    if (gKernelMPI != nullptr) {
        return gKernelMPI->GetElapsedTimeAsMSecs();
    }
    return CKernelMPI().GetElapsedTimeAsMSecs();
}

void KvWidgetInstance::PushWorkingPath()
{
    Glib::ustring const title = CSystemData::Instance()->GetCurrentTitlePath();
    // A failure is only printed, and the widget runs on in the previous directory.
    if (::chdir(title.raw().c_str()) != 0) {
        std::printf("cannot change to the title path %s\n", title.raw().c_str());
    }
}

void KvWidgetInstance::PopWorkingPath()
{
    // mWorkingPath stays empty when getcwd failed in Enter; in that case nothing changes.
    if (!mWorkingPath.empty() && ::chdir(mWorkingPath.c_str()) != 0) {
        std::printf("cannot change back to %s\n", mWorkingPath.c_str());
    }
}

void KvWidgetInstance::SwapRenderBuffer()
{
    if (smEnableOgl != 0 && mOpenGLConfig != nullptr) {
        eglWaitGL();
        eglSwapBuffers(mOpenGLConfig->eglDisplay, mOpenGLConfig->eglSurface);
    }
}

void KvWidgetInstance::Enter()
{
    // The buffer is zero-filled and getcwd is given one byte less, so the stored path always ends
    // in a terminator.
    char buffer[kWorkingPathBufferSize] = {};
    if (::getcwd(buffer, sizeof buffer - 1) != nullptr) {
        mWorkingPath = buffer;
    }
    PushWorkingPath();

    gKernelMPI = new CKernelMPI();
    gPowerMPI = new CPowerMPI();
    gEventMPI = new CEventMPI();
    gButtonMPI = new CButtonMPI();
    gDisplayMPI = new CDisplayMPI();
    gAccelerometerMPI = new CAccelerometerMPI();
    gVideoMPI = new CVideoMPI();

    // InitOstralOpenGL asserts on the config, so SetOstralOpenGLConfig must come before Enter when
    // GL is on.
    if (smEnableOgl != 0) {
        InitOstralOpenGL();
    }
    // Reset so that a re-entered instance runs frames again after an earlier halt.
    mHalted = false;
    if (mGameManager != nullptr) {
        try {
            mGameManager->Initialize();
        } catch (std::exception const& error) {
            // A failed initialisation still goes on to register listeners; Halt has set the
            // finished flag, so the first Frame pops the app.
            Halt("Enter", error.what());
        }
    }

    std::printf("Register gPowerListener \n");
    // A failed registration returns at once, skipping the later listeners, the battery reset and
    // the tick baseline.
    if (gEventMPI.load()->RegisterEventListener(&gPowerListener, 0) != kNoErr) {
        std::printf("FAILURE to load event manager!\n");
        return;
    }
    std::printf("Register gEventListerner \n");
    if (gButtonMPI->RegisterEventListener(&gEventListerner) != kNoErr) {
        std::printf("FAILURE to load button server!\n");
        return;
    }
    std::printf("Register gTouchListener \n");
    if (gEventMPI.load()->RegisterEventListener(&gTouchListener, 0) != kNoErr) {
        std::printf("FAILURE to load touch server!\n");
        return;
    }
    if (gAccelerometerMPI->IsAccelerometerPresent()) {
        std::printf("Register gAccelerometerListener \n");
        if (gEventMPI.load()->RegisterEventListener(&gAccelerometerListener, 0) != kNoErr) {
            std::printf("FAILURE to load Acclerometer!\n");
            return;
        }
        gAccelerometerMPI->SetAccelerometerRate(3);
        gAccelerometerMPI->SetAccelerometerMode(3);
    }

    gIsLowBattery = false;
    // The baseline for the first Update, so its elapsed time counts from the end of Enter.
    mLastTickMs = gKernelMPI->GetElapsedTimeAsMSecs();
    mTimer.start();
}

void KvWidgetInstance::Update()
{
    // Unsigned subtraction across a wrap still gives the gap: a clock going from 4294967290 to 5
    // gives 11.
    std::uint32_t const elapsed = KernelClockMs() - mLastTickMs;  // wraps harmlessly
    mLastTickMs = KernelClockMs();
    Frame(elapsed);
}

void KvWidgetInstance::Frame(std::uint32_t elapsedMs)
{
    if (mGameManager == nullptr) {
        return;
    }
    if (!mHalted) {
        try {
            // Milliseconds become seconds, so 33 ms is passed as 0.033.
            mGameManager->Update(static_cast<float>(elapsedMs) / 1000.0f);
            mGameManager->Render();
            if (smEnableOgl != 0 && mGameManager->needRender() && smEnableOgl != 0) {
                SwapRenderBuffer();
            }
        } catch (std::exception const& error) {
            Halt("Frame", error.what());
        }
    }
    // Checked even when halted, which is how a failure leads to the app being popped.
    if (mGameManager->IsGameFinished() != 0) {
        std::printf("ZNB CAppManager::Instance()->PopApp()\n");
        CAppManager::Instance()->PopApp();
    }
}

std::int32_t KvWidgetInstance::ExitCode() const
{
    std::int32_t code;
    // Exit reason 0 maps to 0, reasons 2, 3 and 6 to 3, and any other reason to 1.
    switch (CAppManager::Instance()->GetExitReason()) {
    case 0:
        code = 0;
        break;
    case 2:
    case 3:
    case 6:
        code = 3;
        break;
    default:
        code = 1;
        break;
    }
    // Low battery overrides every reason with 3.
    if (gIsLowBattery) {
        return 3;
    }
    // A reason that maps to 1 stays 1 only when the game manager has finished; reason 4 with an
    // unfinished game gives 3.
    if (code == 1 && (mGameManager == nullptr || mGameManager->IsGameFinished() == 0)) {
        return 3;
    }
    return code;
}

void KvWidgetInstance::Halt(char const* where, char const* reason)
{
    std::printf("[KvWidgetInstance][%s] %s; the widget ends\n", where, reason);
    mHalted = true;
    if (mGameManager != nullptr) {
        mGameManager->SetGameFinished(1);
    }
}

void KvWidgetInstance::Exit()
{
    // The derived widget destroys the audio device only in OnPreExit.
    if (AudioDevice* const audio = AudioDevice::sInstancePtr()) {
        audio->stopAllFirm();
    }
    // Computed while mGameManager is still set, since ExitCode reads its finished flag.
    std::int32_t const code = ExitCode();
    if (mGameManager != nullptr) {
        mGameManager->SetExitCode(code);
    }
    // Cleared before OnPreExit deletes the game manager, so GetGameManager never returns a deleted
    // object.
    mGameManager = nullptr;
    smActiveIntance = nullptr;

    // Listeners go before the game manager: a message on its way must not
    // reach an input manager that OnPreExit has deleted.
    UnregisterListeners();
    OnPreExit();

    delete gPowerMPI;
    gPowerMPI = nullptr;
    // exchange clears the pointer in one step; the touch listener treats null as meaning the
    // widget has exited.
    delete gEventMPI.exchange(nullptr);
    delete gButtonMPI;
    gButtonMPI = nullptr;
    delete gKernelMPI;
    gKernelMPI = nullptr;
    delete gDisplayMPI;
    gDisplayMPI = nullptr;
    delete gAccelerometerMPI;
    gAccelerometerMPI = nullptr;
    delete gVideoMPI;
    gVideoMPI = nullptr;

    PopWorkingPath();
    if (smEnableOgl != 0) {
        CloseOstralOpenGL();
    }
}

// Each service is checked for null, so this does nothing for a service that is already gone.
void KvWidgetInstance::UnregisterListeners()
{
    if (gEventMPI.load() != nullptr) {
        gEventMPI.load()->UnregisterEventListener(&gPowerListener);
    }
    if (gButtonMPI != nullptr) {
        gButtonMPI->UnregisterEventListener(&gEventListerner);
    }
    if (gEventMPI.load() != nullptr) {
        gEventMPI.load()->UnregisterEventListener(&gTouchListener);
        if (gAccelerometerMPI != nullptr && gAccelerometerMPI->IsAccelerometerPresent()) {
            gEventMPI.load()->UnregisterEventListener(&gAccelerometerListener);
        }
    }
}

void KvWidgetInstance::Suspend()
{
    PopWorkingPath();
}

void KvWidgetInstance::Resume()
{
    PushWorkingPath();
    // Resets the tick baseline, so the time spent suspended does not reach Frame as one long step.
    mLastTickMs = KernelClockMs();
}

// Dereferences mOpenGLConfig unchecked; InitOstralOpenGL asserts on it and CloseOstralOpenGL tests
// it before calling.
void KvWidgetInstance::ClearAndSwap()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    eglWaitGL();
    eglSwapBuffers(mOpenGLConfig->eglDisplay, mOpenGLConfig->eglSurface);
}

void KvWidgetInstance::InitOstralOpenGL()
{
    PV_ASSERT(mOpenGLConfig != 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // GLES fixed point is 16.16, so 480 << 16 means 480.0: a 480 by 272 view with its origin at
    // the top left, y growing downward and z from -1 to 1.
    glOrthox(0, 480 << 16, 272 << 16, 0, -(1 << 16), 1 << 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    // With depth testing off, drawing order decides what lies on top, and source alpha controls
    // the blending.
    glDisable(GL_DEPTH_TEST);
    ClearAndSwap();
    std::printf("[OstralOpenGL create]\n");
}

void KvWidgetInstance::CloseOstralOpenGL()
{
    if (mOpenGLConfig != nullptr) {
        ClearAndSwap();
    }
    std::printf("[CloseOstralOpenGL]\n");
}
