/*
 * Keeps effects in two lists sorted by ascending order, and runs Update and Draw over the owned
 * list first, then the managed one. An owned effect is deleted by the engine when it finishes or
 * at DestroyEffects. A finished managed effect is only unlinked, and DestroyEffects only clears
 * that list.
 */
#include "engine/graphics2d/EffectsEngine.h"

#include "engine/core/Assert.h"
#include "engine/graphics2d/Effect.h"

#include <algorithm>

namespace ka {

EffectsEngine::EffectsEngine() = default;

EffectsEngine::~EffectsEngine() = default;

void EffectsEngine::Insert(EffectList& list, Effect* effect)
{
    // A null effect trips the assert and is then ignored.
    KA_ASSERT(effect != nullptr);
    if (effect == nullptr) {
        return;
    }
    // The new effect goes before the first effect with a strictly greater order, so it lands after
    // any of equal order. For example, 3 added to 1, 3, 5 goes between 3 and 5.
    EffectList::iterator const place = std::find_if(
        list.begin(), list.end(), [effect](Effect const* listed) { return listed->GetOrder() > effect->GetOrder(); });
    list.insert(place, effect);
}

void EffectsEngine::Remove(EffectList& list, Effect* effect)
{
    EffectList::iterator const found = std::find(list.begin(), list.end(), effect);
    // Removing an effect that is not listed trips the assert and changes nothing.
    KA_ASSERT(found != list.end());
    if (found != list.end()) {
        list.erase(found);
    }
}

void EffectsEngine::AddEffect(Effect* effect)
{
    Insert(m_Owned, effect);
}

void EffectsEngine::AddEffectManaged(Effect* effect)
{
    Insert(m_Managed, effect);
}

void EffectsEngine::RemoveEffect(Effect* effect)
{
    Remove(m_Owned, effect);
}

void EffectsEngine::RemoveEffectManaged(Effect* effect)
{
    Remove(m_Managed, effect);
}

// Looks only at the managed list.
bool EffectsEngine::CanRemoveEffectManaged(Effect* effect) const
{
    return std::find(m_Managed.begin(), m_Managed.end(), effect) != m_Managed.end();
}

void EffectsEngine::Update(std::uint32_t ms)
{
    for (EffectList::iterator it = m_Owned.begin(); it != m_Owned.end();) {
        Effect* const effect = *it;
        effect->Update(ms);
        if (effect->IsFinished()) {
            // erase returns the next position, so the loop goes on after the finished effect has
            // been unlinked and deleted.
            it = m_Owned.erase(it);
            delete effect;
        } else {
            ++it;
        }
    }
    for (EffectList::iterator it = m_Managed.begin(); it != m_Managed.end();) {
        (*it)->Update(ms);
        // A finished managed effect is unlinked but not deleted.
        it = (*it)->IsFinished() ? m_Managed.erase(it) : std::next(it);
    }
}

void EffectsEngine::Draw()
{
    for (Effect* effect : m_Owned) {
        effect->Draw(FixedPoint<long, 16u>());
    }
    for (Effect* effect : m_Managed) {
        effect->Draw(FixedPoint<long, 16u>());
    }
}

void EffectsEngine::DestroyEffects()
{
    // Only owned effects are deleted; managed ones are just forgotten.
    for (Effect* effect : m_Owned) {
        delete effect;
    }
    m_Owned.clear();
    m_Managed.clear();
}

}  // namespace ka
