/*
 * Defines a lamp that is both a character and a light source. The blink timer calls OnLightTimer,
 * which uses IsOn to choose between TurnOn and TurnOff. Each of those plays its sequence and then
 * switches the light. SetPosition keeps the animation's depth and the light's position in step
 * with the character.
 */
#include "game/stealth/ParentAlarm.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(ParentAlarm, ka::Entity);

// The period is raw 16.16, so 22937/65536 ≈ 0.35 s. The timer repeats but is built stopped, so
// Update ticks it only once something starts it.
ParentAlarm::ParentAlarm(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data), LightSourceBase(pool),
      m_LightTimer(ka::Timer::Seconds::FromRaw(22937), true,
                   &ka::TimerCallback<ParentAlarm, &ParentAlarm::OnLightTimer>, this, 0u, false)
{
    SetRegistration(kOriginPoint);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
}

ParentAlarm::~ParentAlarm() = default;

void ParentAlarm::Init()
{
    ka::Character::Init();
    TurnOff();
}

void ParentAlarm::Update(std::uint32_t deltaMs)
{
    m_LightTimer.Update(deltaMs);
}

bool ParentAlarm::HandleAction(std::uint32_t key, std::uint32_t value)
{
    // Down, Left and Right set a rotation, and any other value keeps the current one. The key is
    // answered true even without an animation, so it never reaches the entity.
    if (key == kKeyOrientation) {
        ka::TileAnimation* const animation = GetTileAnimation();
        if (animation != nullptr) {
            if (value == kOrientationDown) {
                animation->SetZRotation(ka::Fixed(-180));
            } else if (value == kOrientationLeft) {
                animation->SetZRotation(ka::Fixed(-90));
            } else if (value == kOrientationRight) {
                animation->SetZRotation(ka::Fixed(90));
            }
        }
        return true;
    }
    // The light's answer is dropped, and the key always goes on to the entity, whose answer is
    // returned.
    LightSourceBase::HandleAction(key, value);
    return ka::Entity::HandleAction(key, value);
}

void ParentAlarm::SetPosition(ka::Vector3 const& position)
{
    ka::Character::SetPosition(position);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetDepth(DepthOfCollisionRect(animation));
    }
    SetLightPosition(position);
}

void ParentAlarm::OnLightTimer(std::uint32_t)
{
    // Without a light IsOn stays false, so each tick takes the TurnOn branch and replays "On".
    if (IsOn()) {
        TurnOff();
    } else {
        TurnOn();
    }
}

void ParentAlarm::TurnOn()
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(ka::HashString("On"), 0);
    }
    LightSourceBase::TurnOn();
}

void ParentAlarm::TurnOff()
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(ka::HashString("Off"), 0);
    }
    LightSourceBase::TurnOff();
}

}  // namespace game
