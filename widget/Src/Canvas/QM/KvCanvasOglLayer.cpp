/*
 * Lets an OpenGL surface sit among the canvas layers. Initialize ignores the rectangle and borrows
 * the display handle from the GL configuration, and Forget drops both the service object and that
 * handle.
 */
#include "widget/Src/Canvas/QM/KvCanvasOglLayer.h"

#include "widget/Src/Palvic/KvWidgetInstance.h"

#include "platform/DisplayMPI.h"
#include "platform/OstralOpenGLConfig.h"

KvCanvasOglLayer::~KvCanvasOglLayer()
{
    Forget();
}

void KvCanvasOglLayer::Initialize(int, int, int, int)
{
    Forget();
    mDisplayMPI = new Zendrak::Ostral::CDisplayMPI();
    KvWidgetInstance const* const instance = KvWidgetInstance::GetActiveInstance();
    // If the GL path is off, or there is no active instance or no configuration, the handle stays
    // null.
    if (KvWidgetInstance::GetIsUseOgl() != 0 && instance != nullptr && instance->GetOstralOpenGLConfig() != nullptr) {
        mLayerHandle = instance->GetOstralOpenGLConfig()->hndlDisplay;
    }
}

void KvCanvasOglLayer::Destroy()
{
    Forget();
}

// The handle belongs to the GL configuration: it is dropped, never destroyed here.
void KvCanvasOglLayer::Forget()
{
    delete mDisplayMPI;
    mDisplayMPI = nullptr;
    mLayerHandle = nullptr;
}
