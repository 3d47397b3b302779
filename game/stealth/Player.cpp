#include "game/stealth/Player.h"

#include "engine/core/ContextPool.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Player, ka::Character);

Player::Player(ka::ContextPool& pool, ka::TileAnimData* data, bool pello)
    : ka::Character(pool, data), m_bPaused(false), m_bPello(pello)
{
    SetRegistration(kOriginPoint);
    if (A1Scene* const scene = pool.GetScene<A1Scene>()) {
        ka::EventSource<Player>::AddListener(scene);
    }
}

Player::~Player()
{
    if (A1Scene* const scene = GetContextPool().GetScene<A1Scene>()) {
        ka::EventSource<Player>::RemoveListener(scene);
    }
}

void Player::Pause()
{
    m_bPaused = true;
}

void Player::Resume()
{
    m_bPaused = false;
}

}  // namespace game
