// An alarm lamp of the scare-simulation levels: dark until the fear meter
// raises the alarm, then blinking every 0.35 s (the fear meter starts and
// stops its blink timer) until the alarm ends. Its type record has the
// entity's as base, so a character test does not match it.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/Timer.h"
#include "game/stealth/LightSourceBase.h"

namespace game {

class ParentAlarm : public ka::Character, public LightSourceBase {
    KA_DECLARE_TYPE_INFO()

    ParentAlarm(ka::ContextPool& pool, ka::TileAnimData* data);
    ~ParentAlarm() override;

    // The character's Init, then dark.
    void Init() override;
    // Only the blink timer.
    void Update(std::uint32_t deltaMs) override;
    // Orientation turns the animation; the rest to the light, then the entity.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // Moves, takes the depth of where it stands, moves the light.
    void SetPosition(ka::Vector3 const& position) override;
    // Toggles between on and off.
    virtual void OnLightTimer(std::uint32_t data);
    // "On" and light on; "Off" and light off.
    void TurnOn() override;
    void TurnOff() override;

    ka::Timer m_LightTimer;  // blink: 0.35 s, repeating, stopped until the alarm
};

}  // namespace game
