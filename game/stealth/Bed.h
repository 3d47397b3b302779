// The child's bed of the scare-simulation levels: reaching it ends the level
// with the scare tally (the player tells the scene). It never moves and
// blocks the player. The fear meter and the scene's ending make it flash
// and scare, with an alert bubble 15 pixels above it.
#pragma once

#include "engine/character/Character.h"
#include "game/stealth/OverlayAnimation.h"

#include <cstdint>

namespace game {

class Bed : public ka::Character {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kPoolBed = 0x0b87d910u;  // "Bed"

    // Held on frame 0 of "Idle" and shown; the alert bubble ("A1_EnemyAlerts")
    // waits hidden in the world's engine.
    Bed(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Bed() override;

    // The character's Init; the particle fixed; the bubble 15.0 above the
    // bed at depth 12.0.
    void Init() override;
    // Nothing.
    void Update(std::uint32_t deltaMs) override;
    // The orientation turns the bed ("Right" -180.0, "Down" 90.0, "Up"
    // -90.0 degrees; any other value not at all); other keys go to the entity.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // Nothing: the player reacts to the bed.
    void OnCollision(ka::CollisionInfo const& info) override;

    // Loops "Flash".
    virtual void Highlight();
    // The bubble shows "PlayerSpotted" and the bed plays "Scare" once.
    virtual void PlayScare();
    // The same with "SmallScream".
    virtual void PlayWeakScare();

    OverlayAnimation m_AlertAnim;

protected:
    // The character's, with the hull in the pool "Bed" and collidable.
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void Scare(std::uint32_t bubble);
};

}  // namespace game
