// Display part of the control interface: which backend new GL configurations
// use, and how many software display layers are shown.
#include "platform/control/PlatformControl.h"

#include "platform/internal/DisplayLayers.h"
#include "platform/internal/LastFrameStore.h"
#include "platform/internal/ResetHooks.h"

#include <atomic>

namespace PlatformControl {

namespace {

std::atomic<DisplayBackend> s_backend{DisplayBackend::Headless};

}  // namespace

void SetDisplayBackend(DisplayBackend backend)
{
    s_backend = backend;
}

DisplayBackend GetDisplayBackend()
{
    return s_backend;
}

void ResetDisplayServices()
{
    s_backend = DisplayBackend::Headless;
    Zendrak::Ostral::LastFrameStore::Clear();
    Zendrak::Ostral::LastFrameStore::SetKeeping(true);
    Zendrak::Ostral::DisplayLayers::UnregisterAll();
}

int GetRegisteredDisplayLayerCount()
{
    return Zendrak::Ostral::DisplayLayers::RegisteredCount();
}

}  // namespace PlatformControl
