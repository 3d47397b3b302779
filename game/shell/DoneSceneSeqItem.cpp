/*
 * When the step starts, it ends the current scene with the stored reason, if a scene manager
 * exists.
 */
#include "game/shell/DoneSceneSeqItem.h"

#include "framework/app/SceneManager.h"

namespace game {

DoneSceneSeqItem::~DoneSceneSeqItem() = default;

void DoneSceneSeqItem::Initialize()
{
    if (kafw::SceneManager::sm_pInstance != nullptr) {
        kafw::SceneManager::sm_pInstance->DoneScene(m_Reason);
    }
}

}  // namespace game
