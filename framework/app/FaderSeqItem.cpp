/*
 * Starts the screen transition's fade when the step begins, then reports the step as running each
 * frame until that transition says it is complete.
 */
#include "framework/app/FaderSeqItem.h"

#include "framework/app/ScreenTransition.h"

namespace kafw {

void FaderSeqItem::Initialize()
{
    ScreenTransition* const transition = ScreenTransition::Get();
    if (transition == nullptr) {
        return;
    }
    if (m_bFadeIn) {
        transition->FadeIn(m_uDuration);
    } else {
        transition->FadeOut(m_uDuration);
    }
}

bool FaderSeqItem::Update(std::uint32_t)
{
    // Polled each frame after Initialize; the step ends as soon as this returns false.
    ScreenTransition const* const transition = ScreenTransition::Get();
    return transition != nullptr && !transition->IsTransitionComplete();
}

}  // namespace kafw
