// The memory match's question manager. So far the game's manager with its
// activity id and its scene; the board reads its sublevel.
#pragma once

#include "game/shell/GameQuestionManager.h"

namespace game {

class A2Scene;

class A2QuestionManager : public GameQuestionManager {
public:
    static constexpr std::uint32_t kActivityId = 41;

    explicit A2QuestionManager(A2Scene* scene) : m_pScene(scene) {}

    std::uint32_t GetActivityId() override { return kActivityId; }

    A2Scene* m_pScene;  // not owned
};

}  // namespace game
