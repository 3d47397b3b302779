// The creature maker's question manager: the game's manager under activity
// id 43. Reaching WaitForAnswer marks the activity's tutorial as played; a
// hint is logged and sounded by the game's manager.
#pragma once

#include "game/shell/GameQuestionManager.h"

#include <cstdint>

namespace game {

class A4QuestionManager : public GameQuestionManager {
public:
    static constexpr std::uint32_t kActivityId = 43;

    A4QuestionManager() = default;
    ~A4QuestionManager() override;

    std::uint32_t GetActivityId() override { return kActivityId; }
    // The tutorial of activity 43 marked as played, nothing else.
    void WaitForAnswer() override;
    void PlayHint() override;
};

}  // namespace game
