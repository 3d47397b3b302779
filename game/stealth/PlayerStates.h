// The three states the player runs: idle (standing, idling, drawing and
// walking the path), hidden under a bear rug, and captured by an enemy. They
// are members of the player and reach it through their owner.
#pragma once

#include "engine/core/StateBase.h"
#include "engine/core/Timer.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace ka {
class Character;
class TileAnimation;
struct CollisionInfo;
}  // namespace ka

namespace game {

class BearRug;
class Player;

class PlayerState : public ka::StateBase {
    KA_DECLARE_TYPE_INFO()

    PlayerState(ka::Character& owner, std::uint32_t id);
    ~PlayerState() override;

    // The player's hooks; all empty here.
    virtual void OnAnimEnd();
    virtual void OnCollision(ka::CollisionInfo const& info);
    virtual void OnTriggeredTouch(ka::Vector2 const& position);
    virtual void OnHeldTouch(ka::Vector2 const& position);
    virtual void OnReleasedTouch(ka::Vector2 const& position);

protected:
    // The owner as a player; null when it is none.
    Player* GetPlayer() const;
};

class PlayerIdleState : public PlayerState {
public:
    static constexpr std::int32_t kIdlePeriodRaw = 0x80000;  // 8.0 s

    explicit PlayerIdleState(ka::Character& owner);

    void OnEnter() override;
    // The drawing flag and the rug dot go; the path stays.
    void OnExit() override;
    // Walks the path.
    void OnUpdate(std::uint32_t deltaMs) override;
    // An idle, roar, throw or activation ended: a full idle period again.
    void OnAnimEnd() override;
    void OnTriggeredTouch(ka::Vector2 const& position) override;
    void OnHeldTouch(ka::Vector2 const& position) override;
    void OnReleasedTouch(ka::Vector2 const& position) override;
    // Every 8.0 s of standing still: an idle animation, facing down.
    void OnIdleTimer(std::uint32_t data);
    void RestartIdleTimer();

    ka::Timer m_IdleTimer;
};

class PlayerBearRugState : public PlayerState {
public:
    static constexpr std::int32_t kRugIdlePeriodRaw = 0xa0000;  // 10.0 s

    explicit PlayerBearRugState(ka::Character& owner);

    // Hidden: no collisions, no main animation, the rug shows the lead.
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    // A touch on the rug leaves it and goes on drawing from there.
    void OnTriggeredTouch(ka::Vector2 const& position) override;
    void OnRugIdleTimer(std::uint32_t data);

    BearRug* m_pRug;  // not owned; set before switching in
    ka::Timer m_RugIdleTimer;
};

class PlayerCapturedState : public PlayerState {
public:
    explicit PlayerCapturedState(ka::Character& owner);
    // The tentacle animation, in tentacle levels.
    ~PlayerCapturedState() override;

    void OnEnter() override;
    void OnUpdate(std::uint32_t deltaMs) override;

    // Scenes 13 to 20 and 39 capture with the tentacle.
    static bool IsTentacleScene(std::uint32_t sceneId);

    ka::TileAnimation* m_pTentacleAnim;  // owned; tentacle levels only
    ka::Character* m_pCaptor;            // not owned; set by the enemy
    ka::Vector2 m_CaptorOffset;          // captor - player at the capture
    bool m_bTentacle;
};

}  // namespace game
