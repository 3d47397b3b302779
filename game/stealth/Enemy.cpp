#include "game/stealth/Enemy.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Enemy, ka::Character);

Enemy::Enemy(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data), LightSourceBase(pool), m_bPaused(false), m_uKind(0u), m_uMinimumMode(0u),
      m_StartPosition(), m_bHasBellBelt(false), m_BellBeltFrom()
{
    SetRegistration(kOriginPoint);
}

Enemy::~Enemy() = default;

void Enemy::Init()
{
    ka::Character::Init();
    m_StartPosition = GetPosition();
}

void Enemy::Update(std::uint32_t deltaMs)
{
    if (m_bPaused) {
        return;
    }
    ka::Character::Update(deltaMs);
}

bool Enemy::HandleAction(std::uint32_t key, std::uint32_t value)
{
    switch (key) {
    case kKeyKind:
        m_uKind = value;
        return true;
    case kKeyMinimumMode:
        m_uMinimumMode = value;
        return true;
    default:
        break;
    }
    if (LightSourceBase::HandleAction(key, value)) {
        return true;
    }
    return ka::Character::HandleAction(key, value);
}

void Enemy::SetPosition(ka::Vector3 const& position)
{
    ka::Character::SetPosition(position);
    SetLightPosition(position);
}

void Enemy::OnEventOccurred(InteractableBase*, ka::EventData const*) {}

void Enemy::Reset()
{
    SetPosition(m_StartPosition);
}

bool Enemy::AttemptAttachBellBelt(ka::Vector2 from)
{
    if (m_bHasBellBelt || !IsEnabled()) {
        return false;
    }
    m_BellBeltFrom = from;
    m_bHasBellBelt = true;
    return true;
}

void Enemy::Pause()
{
    m_bPaused = true;
}

void Enemy::Resume()
{
    m_bPaused = false;
}

}  // namespace game
