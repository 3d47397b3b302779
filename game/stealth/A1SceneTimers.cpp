// The level timers of a stealth level, chase music and spoken comments.
#include "game/stealth/A1Scene.h"

namespace game {

void A1Scene::OnCommentTimer(std::uint32_t) {}

void A1Scene::OnInteractCommentTimer(std::uint32_t) {}

void A1Scene::OnTrainWhistleTimer(std::uint32_t) {}

void A1Scene::OnIdlePennantTimer(std::uint32_t) {}

void A1Scene::OnLightHintTimer(std::uint32_t) {}

void A1Scene::OnDoorVOTimer(std::uint32_t) {}

void A1Scene::OnIdleMonsterSfxTimer(std::uint32_t) {}

void A1Scene::StartChaseMusic() {}

void A1Scene::StopChaseMusic() {}

void A1Scene::PlayBackgroundMusic(std::string) {}

void A1Scene::CommentComplete() {}

}  // namespace game
