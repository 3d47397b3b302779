// Two ordered lists of effects, updated and drawn each frame: owned effects,
// which the engine deletes when they finish, and managed effects, which their
// owners delete. Both lists are kept in ascending order value, equal orders
// in the order they were added. Main thread only.
#pragma once

#include <cstdint>
#include <list>

namespace ka {

class Effect;

class EffectsEngine {
public:
    typedef std::list<Effect*> EffectList;

    EffectsEngine();
    // Forgets the lists; deletes no effect (DestroyEffects does).
    virtual ~EffectsEngine();
    EffectsEngine(EffectsEngine const&) = delete;
    EffectsEngine& operator=(EffectsEngine const&) = delete;

    // Insert before the first effect of greater order; AddEffect hands the
    // effect over to the engine.
    void AddEffect(Effect* effect);
    void AddEffectManaged(Effect* effect);
    // Take the effect's entry out without deleting it; an effect not listed
    // is reported and left alone.
    void RemoveEffect(Effect* effect);
    void RemoveEffectManaged(Effect* effect);
    // True when the effect is in the managed list.
    bool CanRemoveEffectManaged(Effect* effect) const;

    // Updates every owned, then every managed effect in order, dropping the
    // finished ones (owned ones are deleted).
    void Update(std::uint32_t ms);
    // Draws owned, then managed effects in order, each with 0.
    void Draw();
    // Deletes the owned effects and empties both lists.
    void DestroyEffects();

    EffectList const& GetEffects() const { return m_Owned; }
    EffectList const& GetManagedEffects() const { return m_Managed; }

private:
    static void Insert(EffectList& list, Effect* effect);
    static void Remove(EffectList& list, Effect* effect);

    EffectList m_Owned;
    EffectList m_Managed;
};

}  // namespace ka
