/*
 * Implements the player's idle, bear-rug and captured states on a base whose hooks do nothing, so
 * each state overrides only the input and animation events it reacts to. Each state reaches the
 * player through its owner context and returns early when that is not a Player. The idle state
 * hands touches to the player's stroke drawing and walks the path on update. The rug state hides
 * the player and hands control back to idle when the rug is touched. The captured state either
 * loops a capture animation or drags player and captor along the tentacle's grab point until that
 * animation ends, then fires the captured event.
 */
#include "game/stealth/PlayerStates.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/SceneManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/Player.h"
#include "game/stealth/PropEffects.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Drops z, so the captor offset is kept in the plane and its z comes from the grab point.
ka::Vector2 Flat(ka::Vector3 const& v)
{
    return ka::Vector2(v.x, v.y);
}

// Hides or shows the player's main animation; nothing happens when the player has none.
void ShowMain(Player& player, bool visible)
{
    if (ka::TileAnimation* const animation = player.GetTileAnimation()) {
        animation->SetVisible(visible);
    }
}

}  // namespace

// ---- Base ------------------------------------------------------------------

KA_DEFINE_TYPE_INFO(PlayerState, ka::StateBase);

PlayerState::PlayerState(ka::Character& owner, std::uint32_t id) : ka::StateBase(owner, id) {}

PlayerState::~PlayerState() = default;

void PlayerState::OnAnimEnd() {}

void PlayerState::OnCollision(ka::CollisionInfo const&) {}

void PlayerState::OnTriggeredTouch(ka::Vector2 const&) {}

void PlayerState::OnHeldTouch(ka::Vector2 const&) {}

void PlayerState::OnReleasedTouch(ka::Vector2 const&) {}

Player* PlayerState::GetPlayer() const
{
    return GetContext<Player>();
}

// ---- Idle --------------------------------------------------------------------

PlayerIdleState::PlayerIdleState(ka::Character& owner)
    : PlayerState(owner, Player::kStateIdle),
      m_IdleTimer(Fixed::FromRaw(kIdlePeriodRaw), true, &ka::TimerCallback<PlayerIdleState, &PlayerIdleState::OnIdleTimer>,
                  this, 0u, true)
{
}

void PlayerIdleState::OnEnter()
{
    if (Player* const player = GetPlayer()) {
        player->SetCollidable(true);
    }
}

void PlayerIdleState::OnExit()
{
    if (Player* const player = GetPlayer()) {
        player->m_bDrawing = false;
        player->m_pRugPoint = nullptr;
    }
}

void PlayerIdleState::OnUpdate(std::uint32_t deltaMs)
{
    if (Player* const player = GetPlayer()) {
        player->FollowPath(deltaMs);
    }
}

void PlayerIdleState::OnAnimEnd()
{
    Player* const player = GetPlayer();
    if (player == nullptr) {
        return;
    }
    // Restarting here makes the next idle animation wait a full period after any animation ends,
    // not after the timer last fired.
    RestartIdleTimer();
    // Undoes OnIdleTimer: the "Idle" suffix it set is cleared and its swap is reversed with false.
    player->m_AnimSuffix.clear();
    player->SwapVisibleAnim(false);
}

void PlayerIdleState::OnTriggeredTouch(ka::Vector2 const& position)
{
    if (Player* const player = GetPlayer()) {
        player->StartStroke(position);
    }
}

void PlayerIdleState::OnHeldTouch(ka::Vector2 const& position)
{
    if (Player* const player = GetPlayer()) {
        player->ExtendStroke(position);
    }
}

void PlayerIdleState::OnReleasedTouch(ka::Vector2 const&)
{
    if (Player* const player = GetPlayer()) {
        player->m_bDrawing = false;
    }
}

void PlayerIdleState::OnIdleTimer(std::uint32_t)
{
    Player* const player = GetPlayer();
    if (player == nullptr) {
        return;
    }
    player->SetDirection(Fixed(90), false);
    player->m_AnimSuffix = "Idle";
    player->SwapVisibleAnim(true);
    // The next sequence is drawn even when there is no idles animation, so the cycle advances
    // either way.
    std::uint32_t const sequence = player->m_IdleSequences.GetNext();
    if (player->m_pIdlesAnim != nullptr) {
        player->m_pIdlesAnim->Play(sequence, 0);
    }
}

void PlayerIdleState::RestartIdleTimer()
{
    // Only the remaining time is reset; the period and callback stay as constructed.
    m_IdleTimer.m_rRemaining = m_IdleTimer.m_rPeriod;
}

// ---- Bear rug ------------------------------------------------------------------

PlayerBearRugState::PlayerBearRugState(ka::Character& owner)
    : PlayerState(owner, Player::kStateBearRug),
      m_pRug(nullptr),
      m_RugIdleTimer(Fixed::FromRaw(kRugIdlePeriodRaw), true,
                     &ka::TimerCallback<PlayerBearRugState, &PlayerBearRugState::OnRugIdleTimer>, this, 0u, true)
{
}

void PlayerBearRugState::OnEnter()
{
    Player* const player = GetPlayer();
    if (player == nullptr) {
        return;
    }
    player->SetCollidable(false);
    ShowMain(*player, false);
    player->m_bDrawing = false;
    // Without a rug the player is still hidden and uncollidable, just with no rug animation.
    if (m_pRug != nullptr) {
        m_pRug->EnterRug(player->IsPello());
    }
    if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
        PlayVoice(dialogue->m_BearRugLines.GetNext());
    }
    // The first shuffle sound comes a full period after hiding, whatever time was left from a
    // previous stay.
    m_RugIdleTimer.m_rRemaining = m_RugIdleTimer.m_rPeriod;
}

void PlayerBearRugState::OnExit()
{
    Player* const player = GetPlayer();
    if (player == nullptr) {
        return;
    }
    player->SetCollidable(true);
    ShowMain(*player, true);
    if (m_pRug != nullptr) {
        m_pRug->LeaveRug();
    }
}

void PlayerBearRugState::OnUpdate(std::uint32_t deltaMs)
{
    m_RugIdleTimer.Update(deltaMs);
}

void PlayerBearRugState::OnTriggeredTouch(ka::Vector2 const& position)
{
    Player* const player = GetPlayer();
    ka::TileAnimation* const rug = m_pRug != nullptr ? m_pRug->GetTileAnimation() : nullptr;
    // Touches that miss the rug, or come with no rug or no rug animation, are ignored and the
    // player stays hidden.
    if (player == nullptr || rug == nullptr || !rug->HitTest(position)) {
        return;
    }
    // The stroke that began on the rug goes on drawing from there.
    player->m_bDrawing = true;
    // The position moves before the switch so the idle state and the stroke start at the rug;
    // neither this state's OnExit nor the idle OnEnter clears m_bDrawing, so the held touches that
    // follow extend the stroke.
    player->SetPosition(m_pRug->GetPosition());
    player->SwitchToState(Player::kStateIdle);
}

void PlayerBearRugState::OnRugIdleTimer(std::uint32_t)
{
    PlayEffect("SFX_RugShuffle");
}

// ---- Captured --------------------------------------------------------------------

PlayerCapturedState::PlayerCapturedState(ka::Character& owner)
    : PlayerState(owner, Player::kStateCaptured),
      m_pTentacleAnim(nullptr),
      m_pCaptor(nullptr),
      m_CaptorOffset(),
      m_bTentacle(kafw::SceneManager::sm_pInstance != nullptr &&
                  IsTentacleScene(kafw::SceneManager::sm_pInstance->GetSceneId()))
{
    // The choice is fixed once, from the scene current at construction; without a scene manager
    // the non-tentacle capture is used.
    if (m_bTentacle) {
        m_pTentacleAnim = NewWorldAnimation(owner.GetContextPool(), "A1_Tentacle");
    }
}

PlayerCapturedState::~PlayerCapturedState()
{
    if (m_pTentacleAnim != nullptr) {
        // The pool is reached through the owner, as when the animation was created.
        ka::Character* const owner = ka::dynamic_downcast<ka::Character>(m_pOwner);
        if (owner != nullptr) {
            DeleteWorldAnimation(owner->GetContextPool(), m_pTentacleAnim);
        }
    }
}

bool PlayerCapturedState::IsTentacleScene(std::uint32_t sceneId)
{
    return (sceneId >= 13u && sceneId <= 20u) || sceneId == 39u;
}

void PlayerCapturedState::OnEnter()
{
    Player* const player = GetPlayer();
    if (player == nullptr) {
        return;
    }
    player->SetCollidable(false);
    ka::Vector2 const at = Flat(player->GetPosition());
    // Example: player at (100, 50) and captor at (130, 50) give an offset of (30, 0); with no
    // captor the offset is zero.
    m_CaptorOffset = m_pCaptor != nullptr ? Flat(m_pCaptor->GetPosition()) - at : ka::Vector2();
    if (!m_bTentacle) {
        if (ka::TileAnimation* const animation = player->GetTileAnimation()) {
            animation->Play(ka::HashString("YUF_Captured"), 0);
        }
        return;
    }
    if (m_pTentacleAnim != nullptr) {
        // The tentacle starts at the player's plane position.
        m_pTentacleAnim->SetPosition(at);
        m_pTentacleAnim->Play(ka::HashString("Idle"), 0);
        m_pTentacleAnim->SetVisible(true);
    }
    PlayEffect("SFX_TentacleScreenWipe");
}

void PlayerCapturedState::OnUpdate(std::uint32_t)
{
    Player* const player = GetPlayer();
    if (player == nullptr) {
        return;
    }
    if (!m_bTentacle) {
        // Without the tentacle the capture switches to its looping sequence and the captured event
        // fires from this update on, without waiting for an animation end.
        if (ka::TileAnimation* const animation = player->GetTileAnimation()) {
            animation->m_bLooping = true;
            animation->Play(ka::HashString("YUF_Captured_Loop"), 0);
        }
        player->ka::EventSource<Player>::FireEvent(Player::kEventCaptured, 0u);
        return;
    }
    if (m_pTentacleAnim == nullptr) {
        return;
    }
    // Player and captor ride the grab point.
    ka::Vector3 const grab = m_pTentacleAnim->GetPoint(ka::HashString("GrabPoint"), -1, ka::AnimInfo::kCurrentSequence);
    player->SetPosition(grab);
    if (m_pCaptor != nullptr) {
        // With offset (30, 0) and the grab point at (200, 80, z), the captor goes to (230, 80, z),
        // keeping the spacing it had at capture.
        m_pCaptor->SetPosition(grab + ka::Vector3(m_CaptorOffset.x, m_CaptorOffset.y, Fixed()));
    }
    if (m_pTentacleAnim->IsAnimEnded()) {
        // Held, it does not end again: the event fires once.
        m_pTentacleAnim->Hold(m_pTentacleAnim->GetHFlip(), m_pTentacleAnim->GetVFlip());
        player->ka::EventSource<Player>::FireEvent(Player::kEventCaptured, 0u);
    }
}

}  // namespace game
