// The voice recorder's application shell: creates MicManager on Enter,
// destroys it on Exit, and keeps the frame clock across a suspension.
#pragma once

#include "widget/Src/Palvic/KvWidgetInstance.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

class KvPavletInstance : public KvWidgetInstance {
public:
    explicit KvPavletInstance(void* pParam);
    ~KvPavletInstance() override;

    void Enter() override;
    void Exit() override;
    void Suspend() override;
    void Resume() override;
    void OnPreExit() override;

    virtual bool Init();
    virtual bool ShutDown();
    virtual bool Frame();
    using KvWidgetInstance::Frame;

private:
    std::uint32_t mSuspendSpanMs;  // from the last frame to Suspend
};

KvPavletInstance* GetTheApp();

// The one symbol the application manager looks up.
extern "C" boost::shared_ptr<CAppInterface> CreateApp(void* pParam);
