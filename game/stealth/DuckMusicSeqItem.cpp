/*
 * Passes its stored flag to the scene manager's DuckMusic once, when the step initializes; without
 * a manager it does nothing.
 */
#include "game/stealth/DuckMusicSeqItem.h"

#include "game/shell/GameSceneManager.h"

namespace game {

DuckMusicSeqItem::~DuckMusicSeqItem() = default;

void DuckMusicSeqItem::Initialize()
{
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        manager->DuckMusic(m_bDuck);
    }
}

}  // namespace game
