/*
 * Implements a hiding rug that the player's rug state drives through EnterRug and LeaveRug;
 * Activate itself does nothing. Entering plays a lead animation and a shuffle sound and counts
 * toward a saved badge. Leaving returns to "Idle" and starts the cool-down. AllowActivation needs
 * both an idle sequence and an inactive cool-down, so the rug refuses reuse while occupied or just
 * left.
 */
#include "game/stealth/BearRug.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameSaveGameData.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"

#include <algorithm>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

void Shuffle()
{
    PlayEffect("SFX_RugShuffle");
}

}  // namespace

BearRugIdleState::BearRugIdleState(ka::Character& owner) : InteractableState(owner, InteractableBase::kStateIdle) {}

KA_DEFINE_TYPE_INFO(BearRug, InteractableBase);

BearRug::BearRug(ka::ContextPool& pool, ka::TileAnimData* data) : InteractableBase(pool, data), m_IdleState(*this)
{
    SetRegistration(kOriginPoint);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
        animation->m_bLooping = true;
        animation->Play(kStateIdle, 0);
    }
    SetCollidable(true);
    m_bAlertsEnemies = true;
    // 0x30000 raw is 3.0 s. Remaining is clamped to the new period, so a 5.0 s countdown becomes
    // 3.0 s.
    m_InactiveTimer.m_rPeriod = Fixed::FromRaw(kCooldownRaw);
    m_InactiveTimer.m_rRemaining = std::min(m_InactiveTimer.m_rRemaining, m_InactiveTimer.m_rPeriod);
}

BearRug::~BearRug() = default;

void BearRug::SetPosition(ka::Vector3 const& position)
{
    ka::Character::SetPosition(position);
}

void BearRug::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
}

bool BearRug::AllowActivation(ka::RTTIBase*)
{
    ka::TileAnimation* const animation = GetTileAnimation();
    // While "Pello" or "Brumm" plays, the sequence hash is no longer kStateIdle, so an occupied
    // rug can't be activated.
    return !m_InactiveTimer.m_bActive && animation != nullptr && animation->m_uCurrentSequenceHash == kStateIdle;
}

void BearRug::Activate(ka::RTTIBase*) {}

void BearRug::EnterRug(bool pello)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(ka::HashString(pello ? "Pello" : "Brumm"), 0);
    }
    Shuffle();
    // Counts one hiding for each entry; badge 3 comes at the fifth, per kBadgeMark.
    CountTowardsBadge(GameSaveGameData::kRugHides, kBadgeMark, GameBadge::eGameBadge3);
}

void BearRug::LeaveRug()
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(kStateIdle, 0);
    }
    Shuffle();
    m_InactiveTimer.m_rRemaining = m_InactiveTimer.m_rPeriod;
    // Restarts the cool-down at its full 3.0 s period, which blocks AllowActivation until it runs
    // out.
    m_InactiveTimer.m_bActive = true;
}

void BearRug::EnableImpl()
{
    // Notify-only, with no collision pool, unlike ActivityDoor and Bed.
    EnableNotifyOnly();
}

void BearRug::DisableImpl()
{
    DisableNotifyOnly();
}

}  // namespace game
