#include "game/stealth/Player.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Player, ka::Character);

Player::Player(ka::ContextPool& pool, ka::TileAnimData* data, bool pello)
    : ka::Character(pool, data), m_bPaused(false), m_bPello(pello)
{
    SetRegistration(kOriginPoint);
}

Player::~Player() = default;

void Player::Pause()
{
    m_bPaused = true;
}

void Player::Resume()
{
    m_bPaused = false;
}

}  // namespace game
