// The question manager of the game's activities: the framework's learning
// state machine with the activity's progress kept in its save entry, the
// default sublevel steps (level records, the level-up pop-up, milestones),
// achievements in the learning log, the hint-button sound and automation
// lines. A derived manager returns its activity's scene id; only ids 41 to
// 110 have a save entry, and a manager of any other id keeps its progress in
// memory only.
#pragma once

#include "framework/app/QuestionManager.h"

#include <cstdint>
#include <string>

namespace game {

class GameQuestionManager : public kafw::QuestionManager {
public:
    static constexpr std::uint32_t kFirstEntryActivityId = 41;
    static constexpr std::uint32_t kSaveEntries = 70;

    GameQuestionManager() = default;
    ~GameQuestionManager() override = default;

    void Update(std::uint32_t ms) override;

    void Setup() override;
    void Introduction() override;
    void Instruction() override;
    void SetupQuestion() override;
    void AskQuestion() override;
    void WaitForAnswer() override;
    void ProcessAnswer() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    void PlayHint() override;
    void FeedbackComplete() override;
    void RoundComplete() override;
    void Leaving() override;

    void SetMaxLevel(std::uint32_t level) override;
    void SetSublevelsPerLevel(std::uint32_t level, std::uint32_t count) override;

    void StartTutorial(std::string path, std::string tutorialId, std::string extra) override;
    bool SublevelUp() override;
    bool SublevelDown() override;

    virtual std::uint32_t GetActivityId() { return 13; }
    // Appends an achievement record to the learning log.
    virtual void AwardAchievement(std::uint8_t id);
    virtual std::string GetMilestoneName() { return std::string(); }
    virtual std::uint32_t GetMilestoneId() { return 0; }

protected:
    // The save entry of the activity; false without a save game or for an id
    // that has no entry.
    bool SaveEntry(int& entry);
    void StoreLevel();
    void StoreSublevel();
    void StoreCounts();

private:
    // Adds the milestone to the device's list and logs it, once.
    void ReachMilestone();
    void ClearAnswerCounts();
};

}  // namespace game
