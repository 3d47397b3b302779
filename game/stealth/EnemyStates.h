// The eight states of a stealth level's enemy. Each is a member of its enemy
// and reaches it through the state's context; only a state's own OnUpdate
// advances its timers, so they stand still while the enemy is paused or in
// another state. The code of each state is in its own Enemy<State>.cpp.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/StateBase.h"
#include "engine/core/Timer.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/sound/MemorySound.h"

#include <cstdint>

namespace ka {
class TileAnimation;
struct CollisionInfo;
}  // namespace ka

namespace game {

class Enemy;
class EnemyPausePoint;

class EnemyState : public ka::StateBase {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    EnemyState(Enemy& enemy, std::uint32_t id);
    ~EnemyState() override;

    // All empty here.
    virtual void OnAnimEnd();
    virtual void OnStateMarker(std::uint32_t marker);
    virtual void OnSoundCallback(std::uint32_t data);
    virtual void OnCollision(ka::CollisionInfo const& info);

protected:
    Enemy& Owner() const;
};

// Standing at home or between actions.
class EnemyIdleState : public EnemyState {
public:
    static constexpr std::uint32_t kId = 0x7c86cee3u;  // "Idle"

    explicit EnemyIdleState(Enemy& enemy);
    // Still; tells the scene; the idle timer runs 0.1 s on a first entry, else its period.
    void OnEnter() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    // Patrol, or home: stays when there, else walks back.
    void OnIdleTimer(std::uint32_t data);
    // A Basic enemy facing "Down" blinks with "Idle0" every 2.5 to 5.5 s.
    void OnBlinkTimer(std::uint32_t data);

    ka::Timer m_IdleTimer;
    ka::Timer m_BlinkTimer;
    ka::Vector2 m_HomePosition;
    Fixed m_HomeDirection;
    bool m_bFirstEntry;

private:
    // A route that fails from the idle timer's own callback comes back here;
    // the timer would stop itself after the callback, so the restart waits.
    bool m_bInIdleTimer;
    bool m_bRestartIdleTimer;
};

// Walking the patrol path, pausing at pause points.
class EnemyPatrolState : public EnemyState {
public:
    static constexpr std::uint32_t kId = 0xd156c975u;
    static constexpr std::int32_t kStepUnits = 12;
    static constexpr std::uint32_t kReachedSquared = 30u;

    explicit EnemyPatrolState(Enemy& enemy);
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    // A pause point other than the last one stops the enemy.
    void OnCollision(ka::CollisionInfo const& info) override;
    void OnPauseTimer(std::uint32_t data);
    // The path point at m_iPathPosition; a route to it when it is out of sight.
    void GetNextMovePoint();

    EnemyPausePoint* m_pLastPausePoint;  // not owned
    ka::Timer m_PauseTimer;
    std::int32_t m_iPathPosition;  // whole units
    std::int32_t m_iPathLength;    // whole units
    ka::Vector2 m_NextPoint;
    bool m_bForward;
};

// Walking a route over the level's graph points.
class EnemyPathToTargetState : public EnemyState {
public:
    static constexpr std::uint32_t kId = 0xfca4edd0u;
    static constexpr std::uint32_t kLongestRouteSquared = 25000u;
    static constexpr std::uint32_t kReachedSquared = 50u;

    explicit EnemyPathToTargetState(Enemy& enemy);
    // The route; none, or one too long when limited, sends the enemy to Idle.
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(std::uint32_t deltaMs) override;

    bool m_bAlertOnArrival;
    bool m_bAnyLength;
    ka::Vector2 m_Waypoint;
    ka::Vector2 m_Target;
};

// Running after the player last seen.
class EnemyChaseState : public EnemyState {
public:
    static constexpr std::uint32_t kId = 0x22f22b02u;
    static constexpr std::uint32_t kReachedSquared = 49u;

    explicit EnemyChaseState(Enemy& enemy);
    void OnEnter() override;
    void OnUpdate(std::uint32_t deltaMs) override;

    ka::Vector3 m_Target;  // written by the sight test
};

// A wind-up, then a short dash the way the enemy faces.
class EnemyLungeState : public EnemyState {
public:
    static constexpr std::uint32_t kId = 0xf6f607f9u;

    explicit EnemyLungeState(Enemy& enemy);
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    // A wall met at a shallow angle is slid along; a steeper one ends the lunge.
    void OnCollision(ka::CollisionInfo const& info) override;
    void OnLungeStartTimer(std::uint32_t data);
    void OnLungeLengthTimer(std::uint32_t data);

    // The angle (16.16 degrees) between the lunge and the wall it met: r the
    // velocity at the contact, wallAlongX whether the wall's face runs along x.
    static Fixed WallAngle(ka::Vector3 const& r, bool wallAlongX);

    ka::Timer m_StartTimer;
    ka::Timer m_LengthTimer;
};

// A stop to look at a noise, then a look or a walk to it.
class EnemyAlertedState : public EnemyState {
public:
    static constexpr std::uint32_t kId = 0x929a5746u;  // "Alerted"

    explicit EnemyAlertedState(Enemy& enemy);
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    virtual void OnPauseTimer(std::uint32_t data);

    ka::Timer m_PauseTimer;
    Fixed m_PauseTime;
    bool m_bInvestigate;
    ka::Vector2 m_Target;
};

// The bell belt: the enemy runs about ringing until a tentacle takes it away.
class EnemyBellBeltState : public EnemyState {
public:
    static constexpr std::uint32_t kId = 0xfc2ca7b4u;

    explicit EnemyBellBeltState(Enemy& enemy);
    // Takes both animations out of the world and deletes them.
    ~EnemyBellBeltState() override;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    void OnSpazTimer(std::uint32_t data);
    void OnPanicTimer(std::uint32_t data);

    ka::TileAnimation* m_pTentacleAnim;  // owned; null until entered
    ka::TileAnimation* m_pBeltAnim;      // owned; null until entered
    ka::Vector2 m_BeltStart;
    ka::MemorySound m_BellSound;
    ka::Timer m_PanicTimer;
    ka::Timer m_SpazTimer;
};

// A pause after catching the player.
class EnemyStunnedState : public EnemyState {
public:
    static constexpr std::uint32_t kId = 0x0ffb1ee6u;  // "Stunned"

    explicit EnemyStunnedState(Enemy& enemy);
    void OnEnter() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    virtual void OnStunTimer(std::uint32_t data);

    ka::Timer m_StunTimer;
};

}  // namespace game
