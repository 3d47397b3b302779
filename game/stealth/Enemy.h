// An enemy of a stealth level. So far the enemy as its scene drives it: type
// record, pause, reset to where it started, its minimum mode and its light;
// it hears props (as their listener) but does not react yet.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventSource.h"
#include "engine/core/Vector2.h"
#include "game/stealth/LightSourceBase.h"

namespace game {

class InteractableBase;

class Enemy : public ka::Character,
              public LightSourceBase,
              public ka::EventSource<Enemy>,
              public ka::EventListener<InteractableBase> {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeyKind = 0x7c95b19eu;         // 1: a judge
    static constexpr std::uint32_t kKeyMinimumMode = 0x1e884d27u;
    // Events to the scene: a chase starts, a chase ends.
    static constexpr std::uint32_t kEventChaseStart = 0x0DD2D4D5u;
    static constexpr std::uint32_t kEventChaseEnd = 0xB03266B4u;

    Enemy(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Enemy() override;

    // The character's Init; the start position is kept for Reset.
    void Init() override;
    // Nothing while paused.
    void Update(std::uint32_t deltaMs) override;
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    void SetPosition(ka::Vector3 const& position) override;
    // Not yet heard.
    void OnEventOccurred(InteractableBase* source, ka::EventData const* data) override;

    // Back where it started.
    virtual void Reset();
    virtual void Pause();
    virtual void Resume();
    bool HasLight() const { return m_pLight != nullptr; }
    // Declined (false) when the enemy has the belt already or is disabled;
    // else the belt flies from there and the enemy has it (least form of its
    // bell-belt state).
    virtual bool AttemptAttachBellBelt(ka::Vector2 from);

    bool m_bPaused;
    std::uint32_t m_uKind;         // the kind attribute, 0 until given
    std::uint32_t m_uMinimumMode;  // present only from this game mode on
    ka::Vector3 m_StartPosition;   // where Init found it
    bool m_bHasBellBelt;           // set by AttemptAttachBellBelt
    ka::Vector2 m_BellBeltFrom;    // where the belt flies from
};

}  // namespace game
