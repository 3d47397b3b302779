/*
 * Counts each call in the shared platform state, under its mutex.
 */
#include "platform/AllocOveride.h"

#include "platform/internal/PlatformState.h"

void AllocOverideEnable()
{
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    ++PlatformState::Get().allocOverideCalls;
}
