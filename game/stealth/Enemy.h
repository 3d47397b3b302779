// A guard of a stealth level, Basic (kind 0) or Judge (kind 1). It stands or
// patrols a level path, looks for the player with a view cone that reaches
// farther when the player stands in light, hears activated props and the
// pig, chases and lunges at the player it sees, catches the player on
// contact, and is taken out of the level by the bell belt. Its behaviour is
// the state machine of EnemyStates.h; this class is the object the states
// drive: tuning, per-frame update, senses, collisions and events.
//
// Code by concern: Enemy.cpp (object, tuning, update, walk sequence, hull),
// EnemySenses.cpp (sight, hearing, contact, capture), Enemy<State>.cpp.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventSource.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Timer.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CircleHull.h"
#include "game/stealth/EnemyStates.h"
#include "game/stealth/LightSourceBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ka {
class Path;
}

namespace game {

class A1Scene;
class InteractableBase;
class Player;

class Enemy : public ka::Character,
              public LightSourceBase,
              public ka::EventSource<Enemy>,
              public ka::EventListener<InteractableBase> {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    enum eKind : std::uint32_t { eBasic = 0u, eJudge = 1u };

    static constexpr std::uint32_t kKeyKind = 0x7c95b19eu;
    static constexpr std::uint32_t kKeyMinimumMode = 0x1e884d27u;
    // Events to the scene. The scene reads the player-seen event as a chase
    // starting and the idle event as one ending.
    static constexpr std::uint32_t kEventChaseStart = 0x0dd2d4d5u;  // the player was seen
    static constexpr std::uint32_t kEventChaseEnd = 0xb03266b4u;    // Idle entered
    static constexpr std::uint32_t kEventCaptured = 0x8976019du;    // the bell belt took it away
    static constexpr std::uint32_t kHearingRadiusSquared = 25000u;
    // Sequences of the alert sign.
    static constexpr std::uint32_t kAlertConfusion = 0xe933c679u;      // "Confusion"
    static constexpr std::uint32_t kAlertPlayerSpotted = 0x7f6009f5u;  // "PlayerSpotted"
    static constexpr std::int32_t kNoiseStopRaw = 0x18000;             // 1.5 s looking at a noise
    static constexpr std::uint32_t kEffectCategory = 10u;

    Enemy(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Enemy() override;

    // Physics, tuning, states, patrol path, home and voices; then Idle.
    void Init() override;
    // One frame: alert sign, held standing frame, and unless paused depth,
    // light, walk sequence, the state, then (outside BellBelt) the sight test.
    void Update(std::uint32_t deltaMs) override;
    // Minimum mode, kind, orientation, patrol path; the light; the rest to the entity.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // The light moves with the enemy.
    void SetPosition(ka::Vector3 const& position) override;
    using ka::Character::SetPosition;
    ka::AbstractHull* GetCollisionHull() override;
    ka::AbstractHull const* GetCollisionHull() const override;
    // The current state's, then contact with the player.
    void OnCollision(ka::CollisionInfo const& info) override;
    void InitializePhysics() override;
    // The circle centred on the collider rectangle, through its corners.
    void SizeCollisionToAnimRect() override;

    // The kind's "A1.GrimboltEnemy" settings.
    virtual void InitSettings();
    // Enters Idle.
    virtual void InitStateMachine();
    // The eight states in the order Idle, Patrol, PathToTarget, Chase, Lunge,
    // Alerted, BellBelt, Stunned.
    virtual void SetStateMachineStates();
    // Hearing: an activated prop, or the pig when it is in sight.
    void OnEventOccurred(InteractableBase* source, ka::EventData const* data) override;
    // Stands still keeping its velocity; the bell falls silent.
    virtual void Pause();
    virtual void Resume();
    // Unless disabled or belted: home, first idle spell of 0.1 s, Idle.
    virtual void Reset();

    // The sight test: true when the player is seen, with the chase, lunge or
    // (a Judge close by) capture that follows.
    bool LookForPlayer();
    // The enemy is stunned and the player captured by it.
    void CaughtPlayer(Player* player);
    // Stops for pause seconds, then looks at target, or walks to it when investigating.
    void SetAlerted(ka::Vector2 target, bool investigate, Fixed pause);
    // A route to target; anyLength lifts the 25000 limit on its length measure.
    void PathToTarget(ka::Vector2 target, bool anyLength, bool alertOnArrival);
    // Declined (false) when the enemy has the belt already or is disabled;
    // else the belt flies from there and the BellBelt state starts.
    virtual bool AttemptAttachBellBelt(ka::Vector2 from);
    // Plays the walk sequence of an angle (degrees); m_Direction is not
    // changed. The sequence already playing goes on, unless again (or it
    // ended or is held): then it starts again from frame 0.
    void SetDirection(Fixed angle, bool again = false);
    void OnPigDistractionTimer(std::uint32_t data);

    bool HasLight() const { return m_bHasLight; }
    // The current state's id; 0 before Init.
    std::uint32_t GetStateId() const;

    // -- What the states share --
    // m_Direction towards q, and the velocity of m_Speed that way.
    void SteerTo(ka::Vector2 const& q);
    // Squared whole-pixel distance from the enemy to q.
    std::uint32_t SquaredDistanceTo(ka::Vector2 const& q) const;
    // The velocity of m_Speed along m_Direction.
    void RunAlongDirection();
    // The alert sign plays sequence from frame 0 and shows; hidden.
    void ShowAlert(std::uint32_t sequence);
    void HideAlert();
    // A voice line of the list, category 10.
    void Speak(ka::RandomExhaustiveList<std::string>& voices);
    // The idle timer's period for the next Idle entry (remaining cut to it).
    void SetIdleTimer(Fixed period);
    // The scene, when the enemy is in a stealth level.
    A1Scene* Scene() const;
    ka::Vector2 FlatPosition() const;

    ka::StateMachine m_StateMachine;
    ka::TileAnimation* m_AlertAnim;  // owned; "A1_EnemyAlerts", null without that data
    ka::RandomExhaustiveList<std::string> m_LungeVoices;
    ka::RandomExhaustiveList<std::string> m_AlertVoices;
    EnemyIdleState m_IdleState;
    EnemyPatrolState m_PatrolState;
    EnemyPathToTargetState m_PathToTargetState;
    EnemyChaseState m_ChaseState;
    EnemyLungeState m_LungeState;
    EnemyAlertedState m_AlertedState;
    EnemyBellBeltState m_BellBeltState;
    EnemyStunnedState m_StunnedState;
    ka::CircleHull m_CollisionCircle;
    ka::Path* m_pPatrolPath;  // not owned; null without a usable path
    std::int32_t m_iPatrolPathIndex;  // -1: none
    std::vector<ka::Vector2> m_Route;  // next waypoint last
    bool m_bClosedPath;
    bool m_bSawPlayer;
    Fixed m_MoveSpeed;
    Fixed m_ChaseSpeed;
    Fixed m_LungeSpeed;
    Fixed m_LungePrepTime;
    Fixed m_LungeDuration;
    std::uint32_t m_uLungeRadiusSq;
    Fixed m_BaseHalfViewAngle;
    Fixed m_HalfViewAngle;
    std::uint32_t m_uShadowViewDistSq;
    std::uint32_t m_uShadowViewDist;
    std::uint32_t m_uLightViewDistSq;
    std::uint32_t m_uLightViewDist;
    std::uint32_t m_uHearingRadiusSq;
    std::uint32_t m_uMinimumMode;  // present only from this game mode on
    std::uint32_t m_eKind;         // eBasic or eJudge
    ka::Timer m_PigDistractionTimer;
    Fixed m_Speed;
    Fixed m_Direction;  // degrees: 0 right, 90 down
    std::uint32_t m_uDirectionSequence;
    ka::Vector3 m_SavedVelocity;
    bool m_bPaused;
    bool m_bHasLight;

protected:
    // The circle in the pool "Enemy", collidable.
    void EnableImpl() override;
    void DisableImpl() override;

private:
    // Debug drawing of the view cone.
    void DrawViewCone();
    // Whether the player can be seen at all (not hidden, not caught).
    static bool PlayerCanBeSeen(Player const& player);
};

}  // namespace game
