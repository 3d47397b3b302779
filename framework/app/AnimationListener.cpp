/*
 * Keeps a list of listeners and a list of watched callback types for one animation. Update polls
 * the animation's info for each type in list order. For any nonzero pending value, it clears the
 * value and calls every listener with the animation, the type and the value.
 */
#include "framework/app/AnimationListener.h"

#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"

#include <algorithm>

namespace kafw {

void AnimationListener::AddListener(Listener listener) { m_Listeners.push_back(listener); }

void AnimationListener::RemoveAllListeners() { m_Listeners.clear(); }

void AnimationListener::AddCallbackType(std::uint32_t type) { m_CallbackTypes.push_back(type); }

void AnimationListener::RemoveCallbackType(std::uint32_t type)
{
    // Only the first match goes, so a type added twice stays watched once.
    std::list<std::uint32_t>::iterator const it = std::find(m_CallbackTypes.begin(), m_CallbackTypes.end(), type);
    if (it != m_CallbackTypes.end()) {
        m_CallbackTypes.erase(it);
    }
}

void AnimationListener::Update()
{
    for (std::uint32_t const type : m_CallbackTypes) {
        CheckForCallback(type);
    }
}

void AnimationListener::CheckForCallback(std::uint32_t type)
{
    // The animation must be non-null and still alive when this runs, as its info is read without a
    // check.
    ka::AnimInfo* info = m_pAnimation->GetAnimInfo();
    std::uint32_t const value = info->GetCallback(type);
    // Zero means no callback is pending for the type.
    if (value == 0) {
        return;
    }
    // Cleared before any listener runs, so a listener sees it only once.
    info->ClearPendingCallback(type);
    for (Listener const& listener : m_Listeners) {
        SendCallback(listener, m_pAnimation, type, value);
    }
}

void AnimationListener::SendCallback(Listener listener, ka::TileAnimation* animation, std::uint32_t type,
                                     std::uint32_t value)
{
    listener(animation, type, value);
}

}  // namespace kafw
