// The question manager of activity 1. The stealth levels ask no questions and
// track their progress in the scene, so nothing builds one; its id 13 has no
// save entry and it keeps its progress in memory.
#pragma once

#include "game/shell/GameQuestionManager.h"

#include <cstdint>

namespace game {

class A1QuestionManager : public GameQuestionManager {
public:
    A1QuestionManager() = default;
    ~A1QuestionManager() override;

    std::uint32_t GetActivityId() override { return 13; }
};

}  // namespace game
