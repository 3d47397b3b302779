// The character the child steers through a stealth level, Pello or Brumm. The
// child draws a path of dots from the player (PlayerPath.cpp); the player
// walks it, activates the props it leads to, hides under bear rugs, collects
// pickups by walking into them, throws a carried spitball at a tapped candle
// or gong, puts a carried bell belt on a near enemy, plays idles and roars,
// and is captured (PlayerStates.cpp). It tells the level scene what happened
// through its events. A second animation plays the idles and roars.
// Main thread only.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/EventSource.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CircleHull.h"
#include "game/stealth/PlayerPath.h"
#include "game/stealth/PlayerStates.h"

#include <cstdint>
#include <deque>
#include <string>

namespace game {

class BearRug;
class BellBelt;
class InteractableBase;
class Spitball;

class Player : public ka::Character, public ka::EventSource<Player> {
    KA_DECLARE_TYPE_INFO()

    // Events fired to the scene; the data word is always 0.
    static constexpr std::uint32_t kEventPennant = 0x05902599u;        // "Pennant"
    static constexpr std::uint32_t kEventBed = 0x0b87d910u;            // "Bed"
    static constexpr std::uint32_t kEventInteractable = 0x382a7fceu;   // "InteractableBase"
    static constexpr std::uint32_t kEventActivityDoor = 0x8561e826u;   // "ActivityDoor"
    static constexpr std::uint32_t kEventBellBelt = 0xc71b8b8bu;       // "BellBelt"
    static constexpr std::uint32_t kEventCaptured = 0x8976019du;       // the captured state's id
    // State ids.
    static constexpr std::uint32_t kStateIdle = 0x7c86cee3u;     // "Idle"
    static constexpr std::uint32_t kStateBearRug = 0xcef7870du;  // "BearRug"
    static constexpr std::uint32_t kStateCaptured = kEventCaptured;
    static constexpr std::uint32_t kMaxPathDots = 45u;
    // Tutorials the first pickups ask for.
    static constexpr std::uint32_t kTutorialSpitball = 0xf0960d9cu;
    static constexpr std::uint32_t kTutorialBellBelt = 0xf7d38927u;

    // data is the main animation; pello chooses the lead. Reads the walking
    // speed and the belt ranges now; later changes do not reach this player.
    Player(ka::ContextPool& pool, ka::TileAnimData* data, bool pello);
    // The scene stops listening; the dots and the idles animation go.
    ~Player() override;

    // The character's, then the states, starting in "Idle".
    void Init() override;
    void Update(std::uint32_t deltaMs) override;
    // Both animations move.
    void SetPosition(ka::Vector3 const& position) override;
    void SetPosition(ka::Vector2 const& position) override;
    // The character's, and the circle hull into (out of) "PlayerCollision".
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    // The circle hull, not the character's rectangle.
    ka::AbstractHull* GetCollisionHull() override;
    ka::AbstractHull const* GetCollisionHull() const override;
    void OnCollision(ka::CollisionInfo const& info) override;
    void InitializePhysics() override;
    // The circle through the corners of the collider rectangle.
    void SizeCollisionToAnimRect() override;

    virtual void InitStateMachine();
    virtual void SetStateMachineStates();
    // One level deep: a second Pause keeps the zero velocity of the first.
    virtual void Pause();
    virtual void Resume();
    bool IsPello() const { return m_bPello; }

    // Stylus press, hold and release in world pixels, to the current state.
    void OnTriggeredTouch(ka::Vector2 const& position);
    void OnHeldTouch(ka::Vector2 const& position);
    void OnReleasedTouch(ka::Vector2 const& position);

    // Extends the path towards a stylus point: true when a dot was added or
    // the point was too close to need one, false when refused.
    bool AttemptMovePoint(ka::Vector2 position);
    // Every dot deleted, front first.
    void ClearMoveQueue();
    // The drawing rules of the idle state (PlayerPath.cpp).
    void StartStroke(ka::Vector2 const& position);
    void ExtendStroke(ka::Vector2 const& position);
    // The walking rule of the idle state, once a frame.
    void FollowPath(std::uint32_t deltaMs);

    // The base from a heading in degrees (four or eight ways); a new base
    // starts its sequence, the same one resumes a stopped walk.
    void SetDirection(ka::FixedPoint<long, 16u> degrees, bool fourWay);
    // The base's sequence with the suffix, from frame, no flips.
    void PlayAnimation(std::uint32_t frame);
    void SwapVisibleAnim(bool showIdles);

    // Refused by the prop: "SFX_InactiveObject". Else "_Activate" towards
    // it, the prop's Activate, then "ActivityDoor" or "InteractableBase".
    void ActivateObject(InteractableBase* prop);
    // With a belt and the enemy strictly within the automatic or tap range
    // (squared whole pixels) and taking it: "BellBelt", the belt let go.
    void UseBellBeltOn(ka::Character* enemy, bool automatic);
    // In the idle state with a collected spitball and no throw under way:
    // the throw at target. Empty-handed and voiceWhenEmpty: "GVNA169".
    void FireSpitballAt(ka::Vector2 target, bool voiceWhenEmpty);
    // "Roar1" to "Roar3" on the idles animation.
    void Roar(std::uint32_t n);
    // The rug's state with this rug (scene tap or reached dot).
    void HideUnder(BearRug* rug);
    // The captured state with this captor (an enemy's catch).
    void CaughtBy(ka::Character* captor);
    // The state machine's switch.
    void SwitchToState(std::uint32_t stateId);
    // The current state's id; 0 before Init.
    std::uint32_t GetStateId() const;

    // Pickups the player walks into; the collection rules.
    void TouchPickup(ka::Character* pickup);
    // A prop the player walks into.
    void TouchInteractable(InteractableBase* prop);

    ka::StateMachine m_StateMachine;
    bool m_bDrawing;                  // a stroke is drawing this player's path
    ka::TileAnimation* m_pIdlesAnim;  // owned; null without its data
    PlayerIdleState m_IdleState;
    PlayerCapturedState m_CapturedState;
    PlayerBearRugState m_BearRugState;
    ka::CircleHull m_Hull;
    std::deque<PathPoint*> m_Path;    // dots owned; front walked to next
    std::string m_AnimSuffix;         // "", "_Spitball", "_Activate" or "Idle"
    std::uint32_t m_uBaseSequence;    // direction base of the main sequence
    ka::FixedPoint<long, 16u> m_MoveSpeed;  // pixels per physics step
    ka::Vector3 m_SavedVelocity;
    ka::RandomExhaustiveList<std::uint32_t> m_IdleSequences;
    std::uint32_t m_uBellBeltUsageDistSq;
    std::uint32_t m_uBellBeltAutoDistSq;
    Spitball* m_pSpitball;            // carried; not owned
    ka::Vector2 m_SpitballTarget;
    BellBelt* m_pBellBelt;            // carried; not owned
    bool m_bPaused;
    bool m_bPello;
    PathPoint* m_pRugPoint;           // the dot of m_Path on a bear rug; not owned

    // Cleared at the first second spitball touched in a program run.
    static bool s_FirstDoubleSpitballCollectionPerPower;

private:
    // Deletes the front dot, clearing the rug dot with it.
    void PopFrontDot();
    PlayerState* GetCurrentState() const;
};

}  // namespace game
