// Events of the player, the enemies and the fear meter, and the endings of a
// stealth level.
#include "game/stealth/A1Scene.h"

#include "game/stealth/Enemy.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/Player.h"

namespace game {

void A1Scene::OnEventOccurred(Player*, ka::EventData const* data)
{
    if (data == nullptr) {
        return;
    }
    switch (data->m_uType) {
    case kEventPennant:
        PennantCollected();
        break;
    case kEventCaptured:
        LevelEndCaptured();
        break;
    case kEventBed:
        LevelEndScareSim();
        break;
    case Player::kEventInteractable:
        OnInteractionComment();
        break;
    case Player::kEventBellBelt:
        OnBellBeltComment();
        break;
    default:
        break;
    }
}

void A1Scene::OnEventOccurred(Enemy* enemy, ka::EventData const* data)
{
    if (enemy == nullptr || data == nullptr) {
        return;
    }
    switch (data->m_uType) {
    case Enemy::kEventChaseStart:
        OnChaseStarted(enemy);
        break;
    case Enemy::kEventChaseEnd:
        OnChaseEnded(enemy);
        break;
    default:
        break;
    }
}

void A1Scene::OnEventOccurred(FearMeter*, ka::EventData const*) {}

void A1Scene::PennantCollected() {}

void A1Scene::LevelEndPennant() {}

void A1Scene::ExitDoorTooEarly() {}

void A1Scene::LevelEndCaptured() {}

void A1Scene::LevelEndScareSim() {}

void A1Scene::LevelComplete() {}

void A1Scene::LevelFailed() {}

void A1Scene::PickedUpCollectable(std::uint32_t, std::uint32_t, bool) {}

void A1Scene::ScareItemActivated(std::int32_t amount)
{
    if (m_pFearMeter != nullptr) {
        m_pFearMeter->AdjustFluidLevel(amount);
    }
}

}  // namespace game
