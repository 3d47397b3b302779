#include "game/stealth/Player.h"

#include "engine/core/ContextPool.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/A1Hud.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/StealthUnits.h"

namespace game {

KA_DEFINE_TYPE_INFO(Player, ka::Character);

namespace {

constexpr std::uint32_t kCategoryVoice = 1u;
constexpr std::uint32_t kCategoryEffects = 10u;
constexpr std::uint32_t kVolume = 100u;

std::uint32_t SquaredSetting(char const* name)
{
    std::uint32_t const value = ka::Settings::s_pSettings != nullptr ? ka::Settings::s_pSettings->GetU32Value(name) : 0u;
    return value * value;
}

void PlaySound(std::string const& name, std::uint32_t category)
{
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        sounds->Play(name, category, kVolume);
    }
}

ka::Vector2 Flat(ka::Vector3 const& v)
{
    return ka::Vector2(v.x, v.y);
}

}  // namespace

Player::Player(ka::ContextPool& pool, ka::TileAnimData* data, bool pello)
    : ka::Character(pool, data),
      m_bPaused(false),
      m_bPello(pello),
      m_bDrawing(false),
      m_uState(kStateIdle),
      m_pRug(nullptr),
      m_pSpitball(nullptr),
      m_pBellBelt(nullptr),
      m_uBellBeltUsageDistSq(SquaredSetting("BellBeltUsageDistance")),
      m_uBellBeltAutoDistSq(SquaredSetting("BellBeltAutoDistance"))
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

void Player::OnTriggeredTouch(ka::Vector2 const& position)
{
    if (m_uState != kStateIdle) {
        return;
    }
    m_bDrawing = true;
    if (m_Path.size() < kMaxPathDots) {
        m_Path.push_back(position);
    }
}

void Player::OnHeldTouch(ka::Vector2 const& position)
{
    if (m_uState == kStateIdle && m_bDrawing && m_Path.size() < kMaxPathDots) {
        m_Path.push_back(position);
    }
}

void Player::OnReleasedTouch(ka::Vector2 const&)
{
    if (m_uState == kStateIdle) {
        m_bDrawing = false;
    }
}

void Player::ClearMoveQueue()
{
    m_Path.clear();
}

void Player::ActivateObject(InteractableBase* prop)
{
    if (prop == nullptr) {
        return;
    }
    if (!prop->AllowActivation(this)) {
        PlaySound("SFX_InactiveObject", kCategoryEffects);
        return;
    }
    m_AnimSuffix = "_Activate";
    prop->Activate(this);
    bool const door = prop->GetTypeInfo()->IsA(ActivityDoor::typeInfo);
    ka::EventSource<Player>::FireEvent(door ? kEventActivityDoor : kEventInteractable, 0u);
}

void Player::FireSpitballAt(ka::Vector2 target, bool voiceWhenEmpty)
{
    if (m_uState != kStateIdle) {
        return;
    }
    if (m_pSpitball != nullptr && m_AnimSuffix != "_Spitball") {
        m_SpitballTarget = target;
        m_AnimSuffix = "_Spitball";
        return;
    }
    if (voiceWhenEmpty && m_pSpitball == nullptr) {
        if (A1Dialogue const* const dialogue = A1Dialogue::Get()) {
            PlaySound(dialogue->m_sNA169, kCategoryVoice);
        }
    }
}

void Player::UseBellBeltOn(ka::Character* enemy, bool automatic)
{
    if (m_pBellBelt == nullptr || enemy == nullptr) {
        return;
    }
    std::uint32_t const distanceSq = SquaredPixelDistance(Flat(enemy->GetPosition()), Flat(GetPosition()));
    if (distanceSq >= (automatic ? m_uBellBeltAutoDistSq : m_uBellBeltUsageDistSq)) {
        return;
    }
    Enemy* const target = ka::dynamic_downcast<Enemy>(enemy);
    if (target == nullptr || !target->AttemptAttachBellBelt(Flat(GetPosition()))) {
        return;
    }
    ka::EventSource<Player>::FireEvent(kEventBellBelt, 0u);
    m_pBellBelt = nullptr;
    if (A1Hud* const hud = A1Hud::Get()) {
        hud->m_pBellBeltIcon->SetVisible(false);
    }
}

void Player::SwitchToState(std::uint32_t stateId)
{
    m_uState = stateId;
}

}  // namespace game
