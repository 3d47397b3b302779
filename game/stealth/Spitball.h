// A spitball the player picks up and throws at candles and gongs. It lies at
// home until the player walks into it; then it is carried (hidden) until the
// player throws it. A throw that hits anything but a candle or a gong comes
// back silently, ready to be thrown again; one that puts out a candle or hits
// a gong is spent for the level (its respawn timer is never started). While
// enabled its hull is in the pools "PickupBase" and "Spitball".
#pragma once

#include "engine/core/Timer.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/stealth/PickupBase.h"
#include "game/stealth/PickupBaseState.h"

namespace game {

class SpitballIdleState : public PickupBaseState {
public:
    explicit SpitballIdleState(ka::Character& owner);
    // Frame 0 of "Idle" at home, shown and collidable.
    void OnEnter() override;

    ka::Vector3 m_HomePosition;  // zero until Init
};

class SpitballCollectedState : public PickupBaseState {
public:
    explicit SpitballCollectedState(ka::Character& owner);
    // Hidden where it was picked up, not collidable; the collect sound unless silent.
    void OnEnter() override;
};

class SpitballFiredState : public PickupBaseState {
public:
    static constexpr std::int32_t kRespawnRaw = 0x100000;  // 16.0 s

    explicit SpitballFiredState(ka::Character& owner);
    // Shown and collidable, flying at "SpitballMoveSpeed" towards the target.
    void OnEnter() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    void OnCollision(ka::CollisionInfo const& info) override;
    void OnRespawnTimer(std::uint32_t data);

    ka::Vector2 m_Target;
    ka::Timer m_RespawnTimer;  // built stopped; nothing starts it
};

class Spitball : public PickupBase {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kStateIdle = 0x7c86cee3u;       // "Idle"
    static constexpr std::uint32_t kStateCollected = 0x5c142014u;
    static constexpr std::uint32_t kStateFired = 0x0d2d398fu;      // also the flight sequence

    Spitball(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Spitball() override;

    // Home is where it stands now (with its depth).
    void Init() override;
    void InitStateMachine() override;
    void SetStateMachineStates() override;
    // Only while lying at home, and only by the player.
    bool AllowCollect(ka::RTTIBase* collector) override;
    // The collected state (the collector is not used).
    void Collect(ka::RTTIBase* collector) override;

    // From from towards target.
    void FireAt(ka::Vector2 from, ka::Vector2 target);
    // Still, back home in "Idle".
    void Reset();

    bool IsCollected() const { return m_StateMachine.GetCurrentState() == &m_CollectedState; }
    bool IsFired() const { return m_StateMachine.GetCurrentState() == &m_FiredState; }

    bool m_bSilentCollect;  // the next collection plays no sound
    SpitballIdleState m_IdleState;
    SpitballCollectedState m_CollectedState;
    SpitballFiredState m_FiredState;

protected:
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
