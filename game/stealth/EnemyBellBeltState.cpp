/*
 * Carries the enemy out of the level with the bell belt. On entry it stops, shows the confusion
 * sign, loops the bell sound, speaks and sends a half-size belt flying from m_BeltStart. Each
 * update moves the belt towards the enemy, and the enemy runs while the panic timer is active,
 * turned by the spaz timer. When the panic timer fires, the tentacle appears and drags the enemy
 * by its grab point. When that sequence ends, the enemy is disabled and fires the captured event.
 */
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/EnemyAnimations.h"
#include "game/stealth/PropEffects.h"

namespace game {

namespace {

typedef EnemyState::Fixed Fixed;

constexpr std::uint32_t kGrabPoint = ka::HashString("GrabPoint");
constexpr std::uint32_t kIdle = ka::HashString("Idle");
constexpr std::int32_t kPanicRaw = 0x18000;   // 1.5 s
constexpr std::int32_t kSpazRaw = 0x3333;     // 0.2 s
constexpr std::int32_t kRunFactorRaw = 0x28000;  // 2.5
constexpr std::int32_t kBeltStep = 8;         // units per update, and the distance it vanishes within
constexpr std::int32_t kHalfRaw = 0x8000;
constexpr std::int32_t kBeltDepth = 12;
constexpr std::int32_t kTurn = 45;

}  // namespace

EnemyBellBeltState::EnemyBellBeltState(Enemy& enemy)
    : EnemyState(enemy, kId),
      m_pTentacleAnim(nullptr),
      m_pBeltAnim(nullptr),
      m_BeltStart(),
      m_BellSound(true),  // bound: stopped when the enemy goes, so no category keeps it
      m_PanicTimer(Fixed::FromRaw(kPanicRaw), false,
                   &ka::TimerCallback<EnemyBellBeltState, &EnemyBellBeltState::OnPanicTimer>, this, 0u, false),
      m_SpazTimer(Fixed::FromRaw(kSpazRaw), true,
                  &ka::TimerCallback<EnemyBellBeltState, &EnemyBellBeltState::OnSpazTimer>, this, 0u, false)
{
}

EnemyBellBeltState::~EnemyBellBeltState()
{
    ka::ContextPool const& pool = Owner().GetContextPool();
    DeleteWorldAnimation(pool, m_pTentacleAnim);
    DeleteWorldAnimation(pool, m_pBeltAnim);
}

void EnemyBellBeltState::OnEnter()
{
    Enemy& enemy = Owner();
    // This state runs at 2.5 times the patrol speed, so a move speed of 40 gives 100.
    enemy.m_Speed = enemy.m_MoveSpeed * Fixed::FromRaw(kRunFactorRaw);
    enemy.SetVelocity(ka::Vector2());
    enemy.ShowAlert(Enemy::kAlertConfusion);

    m_BellSound.Load("SFX_BellBelt");
    m_BellSound.SetLoop(true);
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        sounds->Play(&m_BellSound, Enemy::kEffectCategory, false);
    }
    enemy.Speak(enemy.m_AlertVoices);

    ka::ContextPool const& pool = enemy.GetContextPool();
    // Both animations are made on the first entry only and are reused on later entries. The
    // destructor frees them.
    if (m_pTentacleAnim == nullptr) {
        m_pTentacleAnim = MakeWorldAnimation(pool, "A1_Tentacle");
    }
    if (m_pBeltAnim == nullptr) {
        m_pBeltAnim = MakeWorldAnimation(pool, "A1_BellBelt");
    }
    if (m_pBeltAnim != nullptr) {
        m_pBeltAnim->SetScale(Fixed::FromRaw(kHalfRaw));
        // The belt starts at depth 12 at the point it was thrown from.
        m_pBeltAnim->SetPosition(ka::Vector3(m_BeltStart, Fixed(kBeltDepth)));
        m_pBeltAnim->SetVisible(true);
    }
    // Both timers restart from their full period on each entry.
    m_PanicTimer.m_rRemaining = m_PanicTimer.m_rPeriod;
    m_PanicTimer.m_bActive = true;
    m_SpazTimer.m_rRemaining = m_SpazTimer.m_rPeriod;
    m_SpazTimer.m_bActive = true;
}

void EnemyBellBeltState::OnExit()
{
    Owner().HideAlert();
}

void EnemyBellBeltState::OnUpdate(std::uint32_t deltaMs)
{
    Enemy& enemy = Owner();
    m_PanicTimer.Update(deltaMs);
    m_SpazTimer.Update(deltaMs);

    if (m_pBeltAnim != nullptr && m_pBeltAnim->IsVisible()) {
        ka::Vector3 const belt = m_pBeltAnim->GetPosition();
        ka::Vector2 const d = enemy.FlatPosition() - ka::Vector2(belt.x, belt.y);
        Fixed const step(kBeltStep);
        // The test is an axis-aligned box, not a circle. For example, an offset of (5, -3) is
        // within 8 on both axes, so the belt is hidden.
        if (d.x < step && d.x > -step && d.y < step && d.y > -step) {
            m_pBeltAnim->SetVisible(false);
        }
        ka::Vector2 unit;
        // A zero offset cannot be normalized, so the belt stays put when it lies exactly on the
        // enemy.
        if (d.safeNormalize(unit)) {
            m_pBeltAnim->SetPosition(ka::Vector3(belt.x + unit.x * step, belt.y + unit.y * step, belt.z));
        }
    }
    // The enemy runs only until the panic timer fires. After that the tentacle moves it.
    if (m_PanicTimer.m_bActive) {
        enemy.RunAlongDirection();
    }
    if (m_pTentacleAnim != nullptr && m_pTentacleAnim->IsVisible()) {
        // The enemy follows the grab point of the tentacle's current frame but keeps its own
        // depth.
        ka::Vector3 const grab = m_pTentacleAnim->GetPoint(kGrabPoint, -1, ka::AnimInfo::kCurrentSequence);
        enemy.SetPosition(ka::Vector3(grab.x, grab.y, enemy.GetPosition().z));
        // Holding the last frame keeps the tentacle drawn where it ended. Disabling removes the
        // enemy before the scene hears the captured event.
        if (m_pTentacleAnim->IsAnimEnded()) {
            m_BellSound.Stop();
            m_pTentacleAnim->Hold(m_pTentacleAnim->GetHFlip(), m_pTentacleAnim->GetVFlip());
            enemy.Enable(false);
            enemy.ka::EventSource<Enemy>::FireEvent(Enemy::kEventCaptured, 0u);
        }
    }
}

void EnemyBellBeltState::OnSpazTimer(std::uint32_t)
{
    Enemy& enemy = Owner();
    // The enemy turns 45 degrees left or right at random, with equal odds.
    Fixed direction = enemy.m_Direction + (ka::GameHost::GetRandomU32(2u) == 0u ? Fixed(kTurn) : Fixed(-kTurn));
    if (direction > Fixed(180) || direction < Fixed(-180)) {
        direction = -direction;
    }
    enemy.m_Direction = direction;
    // SetDirection only plays the walk sequence for the angle, so m_Direction is set on the line
    // before.
    enemy.SetDirection(direction);
}

void EnemyBellBeltState::OnPanicTimer(std::uint32_t)
{
    Enemy& enemy = Owner();
    enemy.ShowAlert(Enemy::kAlertPlayerSpotted);
    // The tentacle carries it from here: its run would drift it off the grab point.
    enemy.SetVelocity(ka::Vector2());
    if (m_pTentacleAnim != nullptr) {
        // The tentacle starts at the enemy's current spot and plays Idle from frame 0.
        m_pTentacleAnim->SetPosition(enemy.GetPosition());
        m_pTentacleAnim->Play(kIdle, 0);
        m_pTentacleAnim->SetVisible(true);
    }
    PlayEffect("SFX_TentacleScreenWipe");
}

}  // namespace game
