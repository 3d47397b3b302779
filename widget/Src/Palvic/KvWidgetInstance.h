// The widget library's application shell on the platform's application
// interface. Owns the platform services and the four listeners between Enter
// and Exit, keeps the working directory on the title's folder while the widget
// runs, turns each Update into Frame(elapsed ms) for the game manager, and
// ends the application once the game manager has finished. A concrete widget
// derives from it and supplies OnPreExit. A resource that fails to load
// (an exception out of the game manager in Enter or a frame) is printed and
// ends the widget: later frames only ask to be popped.
#pragma once

#include "widget/Src/Base/Timer.h"

#include "platform/AppInterface.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class GameManager;

namespace RAZ {
class CJSonFile;
}
namespace Zendrak {
namespace Ostral {
class OstralOpenGLConfig;
}
}  // namespace Zendrak

class KvWidgetInstance : public CAppInterface {
public:
    // pParam: the address of the caller's boost::shared_ptr<RAZ::CJSonFile>, or null.
    explicit KvWidgetInstance(void* pParam);
    ~KvWidgetInstance() override;

    void Enter() override;
    void Update() override;
    void Exit() override;
    void Suspend() override;
    void Resume() override;
    virtual void Frame(std::uint32_t elapsedMs);
    virtual void InitOstralOpenGL();
    virtual void CloseOstralOpenGL();
    // The derived widget destroys its game manager here.
    virtual void OnPreExit() = 0;

    static KvWidgetInstance* GetActiveInstance() { return smActiveIntance; }
    RAZ::CJSonFile* GetParams() const { return mParams.get(); }
    GameManager* GetGameManager() const { return mGameManager; }
    void SetGameManager(GameManager* gameManager);
    void SetIsUseOgl(std::int32_t use) { smEnableOgl = use; }
    static std::int32_t GetIsUseOgl() { return smEnableOgl; }
    void SetOstralOpenGLConfig(Zendrak::Ostral::OstralOpenGLConfig* config) { mOpenGLConfig = config; }
    Zendrak::Ostral::OstralOpenGLConfig* GetOstralOpenGLConfig() const { return mOpenGLConfig; }
    Timer* getTimer() { return &mTimer; }
    static double elapseTime();

    // Working directory to the title path; saves nothing.
    void PushWorkingPath();
    // Back to the directory that was current when Enter began.
    void PopWorkingPath();
    void SwapRenderBuffer();

protected:
    // Exit code from the application manager's exit reason, the battery and the finished flag.
    std::int32_t ExitCode() const;
    static std::uint32_t KernelClockMs();
    void ClearAndSwap();
    void RegisterListeners();
    void UnregisterListeners();
    // Prints why the widget cannot go on and sets the finished flag.
    void Halt(char const* where, char const* reason);

    GameManager* mGameManager;
    std::uint32_t mLastTickMs;
    Zendrak::Ostral::OstralOpenGLConfig* mOpenGLConfig;
    boost::shared_ptr<RAZ::CJSonFile> mParams;
    std::string mWorkingPath;
    Timer mTimer;
    bool mHalted;  // a failure ended the widget; frames only ask to be popped

    static KvWidgetInstance* smActiveIntance;
    static std::int32_t smEnableOgl;
};
