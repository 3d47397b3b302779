#include "game/creaturemaker/A4Scene.h"

#include "framework/app/SceneManager.h"

namespace game {

KA_DEFINE_TYPE_INFO(A4Scene, GameActivityScene);

A4Scene::A4Scene(bool firstVisit) : GameActivityScene(firstVisit) {}

A4Scene::~A4Scene() {}

void A4Scene::Update(std::uint32_t ms)
{
    UpdateUnlessPaused(ms);
}

void A4Scene::Resume()
{
    GameActivityScene::Resume();
}

void A4Scene::Back()
{
    if (m_bBackRequested) {
        return;
    }
    LockInput();
    m_bBackRequested = true;
    if (kafw::SceneManager::sm_pInstance != nullptr) {
        kafw::SceneManager::sm_pInstance->DoneScene(kafw::ExitReason::eExitReason2);
    }
}

}  // namespace game
