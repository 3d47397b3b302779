/*
 * Answers the system queries by copying fields of the shared platform state under its mutex, so
 * each call sees the current value and nothing is cached.
 */
#include "platform/RazSystem.h"

#include "platform/internal/PlatformState.h"

namespace RAZ {

namespace {

using Lock = std::lock_guard<std::mutex>;

}  // namespace

CSystem::CSystem() = default;
CSystem::~CSystem() = default;

tPlayerID CSystem::GetCurrentPlayerID() const
{
    Lock lock(PlatformState::Mutex());
    return static_cast<tPlayerID>(PlatformState::Get().player);
}

bool CSystem::AreCheatsEnabled() const
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().cheats;
}

Glib::ustring CSystem::GetLocale() const
{
    Lock lock(PlatformState::Mutex());
    // The copy is made while the lock is held, so it cannot overlap a concurrent change to the
    // locale.
    return PlatformState::Get().locale;
}

}  // namespace RAZ
