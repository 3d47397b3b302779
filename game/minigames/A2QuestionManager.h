// The memory match's question manager. So far it holds its scene and the
// framework's counters; the board reads its sublevel.
#pragma once

#include "framework/app/QuestionManager.h"

namespace game {

class A2Scene;

class A2QuestionManager : public kafw::QuestionManager {
public:
    explicit A2QuestionManager(A2Scene* scene) : m_pScene(scene) {}

    A2Scene* m_pScene;  // not owned
};

}  // namespace game
