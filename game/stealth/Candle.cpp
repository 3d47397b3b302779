/*
 * Ties a light source to a fixed character: the animation and the light go on and off together,
 * and the light follows every move. Enabling or disabling adds or removes the hull from two pools.
 * Init lights it, and TurnOff is the one path that also reports to the scene.
 */
#include "game/stealth/Candle.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/StealthPools.h"
#include "game/stealth/StealthSceneServices.h"

namespace game {

namespace {

constexpr std::uint32_t kPoolCandle = ka::HashString("Candle");
constexpr std::uint32_t kPoolCollidable = ka::HashString("InteractableCollidable");

}  // namespace

KA_DEFINE_TYPE_INFO(Candle, ka::Character);

Candle::Candle(ka::ContextPool& pool, ka::TileAnimData* data) : ka::Character(pool, data), LightSourceBase(pool)
{
    SetRegistration(kOriginPoint);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
}

Candle::~Candle() = default;

void Candle::Init()
{
    ka::Character::Init();
    // Pinned so the physics never moves the candle from its placed spot.
    m_Particle.m_bFixed = true;
    TurnOn();
}

bool Candle::HandleAction(std::uint32_t key, std::uint32_t value)
{
    // Every key reaches the light first and its answer is dropped, so light keys also pass on to
    // the entity, whose answer is returned.
    LightSourceBase::HandleAction(key, value);
    return ka::Entity::HandleAction(key, value);
}

void Candle::SetPosition(ka::Vector3 const& position)
{
    ka::Character::SetPosition(position);
    SetLightPosition(position);
}

void Candle::TurnOn()
{
    LightSourceBase::TurnOn();
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->m_bLooping = true;
        animation->Play(ka::HashString("CandleOn"), 0);
    }
}

void Candle::TurnOff()
{
    LightSourceBase::TurnOff();
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->m_bLooping = false;
        animation->Play(ka::HashString("CandleOff"), 0);
    }
    if (StealthSceneServices* const scene = StealthSceneServices::Of(GetContextPool())) {
        scene->ScareItemActivated(2);
    }
}

void Candle::EnableImpl()
{
    ka::Character::EnableImpl();
    // The light base directly, not this class's TurnOn, so re-enabling does not restart
    // "CandleOn".
    LightSourceBase::TurnOn();
    AddHullToPool(GetContextPool(), kPoolCandle, GetCollisionHull());
    AddHullToPool(GetContextPool(), kPoolCollidable, GetCollisionHull());
    SetCollidable(true);
}

void Candle::DisableImpl()
{
    ka::Character::DisableImpl();
    // Likewise the base TurnOff, so disabling never raises the fear meter or plays "CandleOff".
    LightSourceBase::TurnOff();
    RemoveHullFromPool(GetContextPool(), kPoolCandle, GetCollisionHull());
    RemoveHullFromPool(GetContextPool(), kPoolCollidable, GetCollisionHull());
    SetCollidable(false);
}

}  // namespace game
