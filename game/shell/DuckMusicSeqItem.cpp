/*
 * When the step starts, it passes m_bDuck to DuckMusic, but only when the scene manager is a
 * GameSceneManager.
 */
#include "game/shell/DuckMusicSeqItem.h"

#include "game/shell/GameSceneManager.h"

namespace game {

DuckMusicSeqItem::~DuckMusicSeqItem() = default;

void DuckMusicSeqItem::Initialize()
{
    GameSceneManager* const manager = dynamic_cast<GameSceneManager*>(kafw::SceneManager::sm_pInstance);
    if (manager != nullptr) {
        manager->DuckMusic(m_bDuck);
    }
}

}  // namespace game
