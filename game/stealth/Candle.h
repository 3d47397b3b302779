// A candle, lit from the start of the level and put out for good by a
// spitball, which raises the fear meter by 2. While enabled its hull is in
// the pools "Candle" and "InteractableCollidable".
#pragma once

#include "engine/character/Character.h"
#include "game/stealth/LightSourceBase.h"

namespace game {

class Candle : public ka::Character, public LightSourceBase {
    KA_DECLARE_TYPE_INFO()

    Candle(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Candle() override;

    // The character's Init, the particle pinned, then lit.
    void Init() override;
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    void SetPosition(ka::Vector3 const& position) override;
    // Light on, "CandleOn" looping.
    void TurnOn() override;
    // Light off, "CandleOff" once, and the scene's fear meter rises by 2.
    void TurnOff() override;

protected:
    // The light only, and the two pools.
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
