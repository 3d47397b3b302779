/*
 * Base frame behaviour that passes animation calls on to the owned YGUIAnimation, but only while
 * HasActiveAnimation holds. Otherwise each call does nothing, reports no change or counts as
 * finished.
 */
#include "widget/Src/YGUI/YGUIFrame.h"

void YGUIFrame::Destroy()
{
    DestroyAndDelete(mAnimation);
}

bool YGUIFrame::Update(float seconds)
{
    if (HasActiveAnimation()) {
        mAnimation->Update(seconds);
    }
    // The base frame reports no change of its own.
    return false;
}

void YGUIFrame::Render(CanvasLayer&, EOrientationStatus) {}

bool YGUIFrame::IsAnimeFinished() const
{
    return HasActiveAnimation() ? mAnimation->IsAnimeFinished() : true;
}

bool YGUIFrame::DealMessage(YGUIMessage const&)
{
    return false;
}

bool YGUIFrame::PlayAnime(std::string const& name)
{
    return HasActiveAnimation() && mAnimation->PlayAnime(name);
}

void YGUIFrame::StopAnime()
{
    if (HasActiveAnimation()) {
        mAnimation->StopAnime();
    }
}

void YGUIFrame::SetAnimation(YGUIAnimation* animation)
{
    if (animation == mAnimation) {
        return;
    }
    // Only the animation: Destroy would also release a control's pictures.
    DestroyAndDelete(mAnimation);
    // The frame now owns the new animation; Destroy or a later SetAnimation deletes it.
    mAnimation = animation;
}

YGUIAnimeFrame const* YGUIFrame::GetCurrentAnimeFrame() const
{
    YGUIAnimeSet const* set = mAnimation != nullptr ? mAnimation->GetCurrentAnimeSet() : nullptr;
    // Null when there is no animation or it has no sets.
    return set != nullptr ? &set->GetCurrentFrame() : nullptr;
}
