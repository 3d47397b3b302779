#include "engine/core/InputScreen.h"

#include <mutex>

namespace ka {

namespace {

// The accelerometer reads the orientation on the platform's thread while the
// main thread may be taking the screen down: the lock keeps the screen alive
// for the length of a read.
std::mutex& LinkMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

InputScreen* s_pScreen0 = nullptr;

}  // namespace

InputScreen* InputScreen::GetScreen0()
{
    std::lock_guard<std::mutex> lock(LinkMutex());
    return s_pScreen0;
}

void InputScreen::SetScreen0(InputScreen* screen)
{
    std::lock_guard<std::mutex> lock(LinkMutex());
    s_pScreen0 = screen;
}

std::uint32_t InputScreen::GetScreen0Orientation()
{
    std::lock_guard<std::mutex> lock(LinkMutex());
    return s_pScreen0 != nullptr ? s_pScreen0->GetOrientation() : 0u;
}

}  // namespace ka
