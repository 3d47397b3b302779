// A door or staircase of a stealth level. A door that is not an exit is
// scenery: closed from Init on. An exit door hints at the pennant when the
// player walks into it too early; once every pennant is taken the scene
// shows its arrow, and the player's next touch opens it for good and ends
// the level.
#pragma once

#include "engine/character/Character.h"
#include "game/stealth/OverlayAnimation.h"

#include <cstdint>
#include <string>

namespace game {

class LevelDoor : public ka::Character {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeyExit = 0x7c967e3fu;       // "exit"
    static constexpr std::uint32_t kKeyStaircase = 0xa4c66e86u;  // staircase attribute
    static constexpr std::uint32_t kValueTrue = 0x7c8d13c5u;     // "True"
    static constexpr std::uint32_t kValueStaircase = 0xec4f31e4u;  // "Staircase"
    static constexpr std::uint32_t kPoolLevelDoor = 0x2bc1a351u; // "LevelDoor"
    // Doors and the arrow are drawn at this depth.
    static constexpr std::int32_t kDepthRaw = 0x1290000;  // 297.0
    // The arrow stands this far outside the door's hull.
    static constexpr std::int32_t kArrowOffsetRaw = 0x70000;  // 7.0

    // Visible, collidable, anchored at "Origin"; the arrow ("A1_UniversalHighlight")
    // and the flourish ("A1_DoorFlourish") wait hidden in the world's engine.
    LevelDoor(ka::ContextPool& pool, ka::TileAnimData* data);
    ~LevelDoor() override;

    // The character's Init, then closed.
    void Init() override;
    // Nothing.
    void Update(std::uint32_t deltaMs) override;
    // "exit", the staircase and the orientation, which flips the door by
    // where it stands; other keys go to the entity.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // An exit door's contact with the player: too early, or open and end.
    void OnCollision(ka::CollisionInfo const& info) override;

    // "Open" + direction, the flourish over the door, "SFX_DoorOpen".
    void Open();
    // "Close" + direction, "SFX_DoorClose".
    void Close();
    // The arrow at the hull, pointing in by the direction (the held small
    // highlight without one); hidden and held when off.
    void Highlight(bool on);

    bool m_bOpened;
    std::string m_Direction;  // "_L", "_R", "_U", "_D" or empty
    bool m_bExit;
    OverlayAnimation m_pHighlight;
    OverlayAnimation m_pFlourish;

protected:
    // The character's, with the hull in the pool "LevelDoor" and collidable.
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
