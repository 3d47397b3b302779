/*
 * Gives decoration states a reference to their decoration and an animation-ended hook. The playing
 * state keeps an animation id and a flip flag. Every hook here is empty, left for subclasses.
 */
#include "framework/level/DecorationState.h"

#include "framework/level/DecorationBase.h"

namespace kafw {

DecorationState::DecorationState(DecorationBase& decoration, std::uint32_t id)
    : ka::StateBase(decoration, id), m_Decoration(decoration)
{
}

DecorationState::~DecorationState() = default;

void DecorationState::OnAnimationEnded() {}

DecorationPlayingState::DecorationPlayingState(DecorationBase& decoration, std::uint32_t id)
    : DecorationState(decoration, id), m_uAnimationId(id), m_bHorizontalFlip(false)
{
}

DecorationPlayingState::~DecorationPlayingState() = default;

void DecorationPlayingState::OnEnter() {}

void DecorationPlayingState::OnExit() {}

void DecorationPlayingState::OnUpdate(std::uint32_t) {}

void DecorationPlayingState::OnAnimationEnded() {}

void DecorationPlayingState::SetAnimation(std::uint32_t animationId)
{
    m_uAnimationId = animationId;
    // Entered again after storing, so that a subclass's OnEnter starts the new id.
    OnEnter();
}

void DecorationPlayingState::SetHorizontalFlip(bool flip)
{
    m_bHorizontalFlip = flip;
}

bool DecorationPlayingState::GetHorizontalFlip() const
{
    return m_bHorizontalFlip;
}

}  // namespace kafw
