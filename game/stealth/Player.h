// The character the child steers through a stealth level, Pello or Brumm.
// So far the player as its scene builds it and drives it: type record, the
// lead flag, the scene's listener list, pause, and the least form of what the
// scene asks of it (touches, activating props, throwing at candles and gongs,
// the bell belt). The states, the walked path, throws and animations come
// with the player's own code; until then a touch only records the stroke.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/EventSource.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <deque>
#include <string>

namespace game {

class BellBelt;
class InteractableBase;
class Spitball;

class Player : public ka::Character, public ka::EventSource<Player> {
    KA_DECLARE_TYPE_INFO()

    // Events fired to the scene; the data word is always 0.
    static constexpr std::uint32_t kEventInteractable = 0x382a7fceu;   // "InteractableBase"
    static constexpr std::uint32_t kEventActivityDoor = 0x8561e826u;   // "ActivityDoor"
    static constexpr std::uint32_t kEventBellBelt = 0xc71b8b8bu;       // "BellBelt"
    // State ids.
    static constexpr std::uint32_t kStateIdle = 0x7c86cee3u;     // "Idle"
    static constexpr std::uint32_t kStateBearRug = 0xcef7870du;  // "BearRug"
    static constexpr std::uint32_t kMaxPathDots = 45u;

    // data is the main animation; pello chooses the lead. Reads the belt
    // ranges ("BellBeltUsageDistance", "BellBeltAutoDistance") now.
    Player(ka::ContextPool& pool, ka::TileAnimData* data, bool pello);
    ~Player() override;

    virtual void Pause();
    virtual void Resume();
    bool IsPello() const { return m_bPello; }

    // Stylus press, hold and release in world pixels. In the idle state a
    // press starts or extends the stroke, a hold extends it (up to 45 dots),
    // a release ends it.
    void OnTriggeredTouch(ka::Vector2 const& position);
    void OnHeldTouch(ka::Vector2 const& position);
    void OnReleasedTouch(ka::Vector2 const& position);
    // Every queued dot deleted; the queue is empty.
    void ClearMoveQueue();
    // Refused by the prop: "SFX_InactiveObject" (category 10). Else the
    // prop's Activate, then "ActivityDoor" for a door, else "InteractableBase".
    void ActivateObject(InteractableBase* prop);
    // In the idle state with a spitball carried and no throw under way: aim
    // at target. With none carried and voiceWhenEmpty: the no-spitball line.
    void FireSpitballAt(ka::Vector2 target, bool voiceWhenEmpty);
    // With a belt carried and the enemy within the automatic or the tap range
    // (squared whole pixels, strictly below): the enemy takes it, "BellBelt"
    // fires, the belt is dropped and the HUD's belt icon hidden.
    void UseBellBeltOn(ka::Character* enemy, bool automatic);
    // The state machine's switch (least form: the current state's id).
    void SwitchToState(std::uint32_t stateId);

    bool m_bPaused;
    bool m_bPello;
    bool m_bDrawing;                    // a stroke is under way
    std::deque<ka::Vector2> m_Path;     // the stroke's dots, front first
    std::uint32_t m_uState;             // kStateIdle at start
    InteractableBase* m_pRug;           // the rug the bear-rug state hides under; not owned
    Spitball* m_pSpitball;              // carried; not owned
    BellBelt* m_pBellBelt;              // carried; not owned
    ka::Vector2 m_SpitballTarget;
    std::string m_AnimSuffix;           // "_Spitball" while a throw is under way
    std::uint32_t m_uBellBeltUsageDistSq;
    std::uint32_t m_uBellBeltAutoDistSq;
};

}  // namespace game
