/*
 * Extends the framework's question manager by mirroring an activity's level, sublevel and answer
 * counts into its save-game entry. Setup loads the entry, and level, sublevel or round changes
 * write it back. SaveEntry maps the activity id to an entry index, and every store goes through
 * it, so an id without an entry simply skips saving. Sublevel up and down clear the answer counts,
 * log the change and store the level. Milestones are logged once each, checked against the
 * device's milestone list.
 */
#include "game/shell/GameQuestionManager.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Logger.h"

#include "platform/LogDataVelmar.h"
#include "platform/LogFile.h"
#include "platform/Milestones.h"

#include <algorithm>

namespace game {

namespace {

// The hint-button sound plays in its own category 12 at volume 100.
constexpr std::uint32_t kHintCategory = 12;
constexpr std::uint32_t kHintVolume = 100;

void AppendAchievement(std::uint32_t id)
{
    CLogFile::Instance()->Append(LogData::Velmar::CAchievementEarned(static_cast<std::uint16_t>(id)));
}

}  // namespace

// The id is checked against 41 before subtracting so the unsigned difference cannot wrap: id 41
// gives entry 0, 110 gives 69, and 111 or 40 give false.
bool GameQuestionManager::SaveEntry(int& entry)
{
    std::uint32_t const id = GetActivityId();
    if (GameSaveGame::s_pSaveGame == nullptr || id < kFirstEntryActivityId ||
        id - kFirstEntryActivityId >= kSaveEntries) {
        return false;
    }
    entry = static_cast<int>(id - kFirstEntryActivityId);
    return true;
}

void GameQuestionManager::StoreLevel()
{
    int entry = 0;
    if (SaveEntry(entry)) {
        // Level and sublevel are saved as one byte each.
        GameSaveGame::s_pSaveGame->SetData_ActivityLevel(entry, static_cast<std::uint8_t>(GetLevel()));
        GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(entry, static_cast<std::uint8_t>(GetSublevel()));
    }
}

void GameQuestionManager::StoreSublevel()
{
    int entry = 0;
    if (SaveEntry(entry)) {
        GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(entry, static_cast<std::uint8_t>(GetSublevel()));
    }
}

void GameQuestionManager::StoreCounts()
{
    int entry = 0;
    if (SaveEntry(entry)) {
        // Round, correct and wrong counts are saved as 16-bit values.
        GameSaveGame::s_pSaveGame->SetData_ActivityRound(entry, static_cast<std::uint16_t>(GetRoundCount()));
        GameSaveGame::s_pSaveGame->SetData_ActivityCa(entry, static_cast<std::uint16_t>(GetCaCount()));
        GameSaveGame::s_pSaveGame->SetData_ActivityWa(entry, static_cast<std::uint16_t>(GetWaCount()));
    }
}

void GameQuestionManager::Update(std::uint32_t ms) { kafw::QuestionManager::Update(ms); }

void GameQuestionManager::Setup()
{
    // The framework's setup runs first, so saved progress overwrites its defaults.
    kafw::QuestionManager::Setup();
    int entry = 0;
    if (SaveEntry(entry)) {
        GameSaveGame const& save = *GameSaveGame::s_pSaveGame;
        SetLevel(save.GetData_ActivityLevel(entry));
        SetSublevel(save.GetData_ActivitySublevel(entry));
        SetRoundCount(save.GetData_ActivityRound(entry));
        SetCaCount(save.GetData_ActivityCa(entry));
        SetWaCount(save.GetData_ActivityWa(entry));
    }
    // Automation names are written only for ids 13, 41 and 42; any other id writes none.
    switch (GetActivityId()) {
    case 13: ka::AutomationPrintf("Name=A1"); break;
    case 41: ka::AutomationPrintf("Name=A2"); break;
    case 42: ka::AutomationPrintf("Name=A3"); break;
    default: break;
    }
}

void GameQuestionManager::Introduction() { kafw::QuestionManager::Introduction(); }

void GameQuestionManager::Instruction() { kafw::QuestionManager::Instruction(); }

void GameQuestionManager::SetupQuestion() { kafw::QuestionManager::SetupQuestion(); }

void GameQuestionManager::AskQuestion()
{
    kafw::QuestionManager::AskQuestion();
    ka::AutomationPrintf("Level=[%d],Sublevel=[%d]", static_cast<int>(GetLevel()), static_cast<int>(GetSublevel()));
}

void GameQuestionManager::WaitForAnswer() { kafw::QuestionManager::WaitForAnswer(); }

void GameQuestionManager::ProcessAnswer() { kafw::QuestionManager::ProcessAnswer(); }

void GameQuestionManager::FeedbackCa()
{
    kafw::QuestionManager::FeedbackCa();
    ka::AutomationPrintf("[Correct Answer]");
}

void GameQuestionManager::FeedbackWa()
{
    kafw::QuestionManager::FeedbackWa();
    ka::AutomationPrintf("[Wrong Answer]");
}

void GameQuestionManager::PlayHint()
{
    kafw::QuestionManager::PlayHint();
    if (ka::SoundManager::sm_pInstance != nullptr) {
        // The base hint runs first; its click sound is skipped when there is no sound manager.
        ka::SoundManager::sm_pInstance->Play("h_OROM_HintButtonSfx_6", kHintCategory, kHintVolume);
    }
}

void GameQuestionManager::FeedbackComplete() { kafw::QuestionManager::FeedbackComplete(); }

void GameQuestionManager::RoundComplete()
{
    kafw::QuestionManager::RoundComplete();
    // Three rounds without a level change start the counts again.
    if (GetRoundCount() > 2) {
        ClearAnswerCounts();
        SetRoundCount(0);
    }
    // Saves the counts even when they were just cleared, so the entry holds zeros after a reset.
    StoreCounts();
}

void GameQuestionManager::Leaving() { kafw::QuestionManager::Leaving(); }

void GameQuestionManager::SetMaxLevel(std::uint32_t level)
{
    kafw::QuestionManager::SetMaxLevel(level);
    StoreLevel();
}

void GameQuestionManager::SetSublevelsPerLevel(std::uint32_t level, std::uint32_t count)
{
    kafw::QuestionManager::SetSublevelsPerLevel(level, count);
    StoreSublevel();
}

void GameQuestionManager::StartTutorial(std::string path, std::string tutorialId, std::string extra)
{
    kafw::QuestionManager::StartTutorial(path, tutorialId, extra);
}

// The id is widened to 16 bits for the learning-log record.
void GameQuestionManager::AwardAchievement(std::uint8_t id) { AppendAchievement(id); }

void GameQuestionManager::ClearAnswerCounts()
{
    SetCaCount(0);
    SetWaCount(0);
    // The runs are cleared in memory only; StoreCounts does not save them.
    SetCaRun(0);
    SetWaRun(0);
}

void GameQuestionManager::ReachMilestone()
{
    std::uint32_t const id = GetMilestoneId();
    // Id 0 means the activity has no milestone.
    if (id == 0) {
        return;
    }
    std::string const name = GetMilestoneName();
    std::vector<std::string> const reached = CMilestones::Instance()->Get();
    // A name already in the device's list logs nothing, so each milestone is recorded once.
    if (std::find(reached.begin(), reached.end(), name) != reached.end()) {
        return;
    }
    CMilestones::Instance()->Add(name);
    AppendAchievement(id);
}

bool GameQuestionManager::SublevelUp()
{
    // A milestone is checked on every sublevel up, before the level changes.
    ReachMilestone();
    ClearAnswerCounts();
    std::uint32_t const level = GetLevel();
    std::uint32_t const sublevel = GetSublevel();
    kafw::Logger* const logger = kafw::Logger::sm_pInstance;
    // With 4 sublevels per level, (2,3) goes to (2,4) with the pop-up shown; (2,4) goes to (3,1)
    // if 2 is below the maximum, with no pop-up; at the maximum level's last sublevel, only the
    // level is re-set.
    if (sublevel < GetSublevelsPerLevel(level)) {
        SetSublevel(sublevel + 1);
        if (GameSceneManager* const manager = GameSceneManager::Get()) {
            manager->ShowLevelUp();
        }
        if (logger != nullptr) {
            logger->LogLevelUp(static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(sublevel + 1));
        }
    } else if (level < GetMaxLevel()) {
        SetSublevel(1);
        SetLevel(level + 1);
        if (logger != nullptr) {
            logger->LogLevelUp(static_cast<std::uint8_t>(level + 1), 1);
        }
    } else {
        SetLevel(GetMaxLevel());
    }
    StoreLevel();
    // Always reports success, even when nothing changed.
    return true;
}

bool GameQuestionManager::SublevelDown()
{
    ClearAnswerCounts();
    std::uint32_t const level = GetLevel();
    std::uint32_t const sublevel = GetSublevel();
    kafw::Logger* const logger = kafw::Logger::sm_pInstance;
    bool changed = true;
    // (3,2) goes to (3,1), and (3,1) goes to (2,N), where N is the sublevel count of level 2; at
    // (1,1) nothing moves and nothing is logged, but counts are still cleared and the level is
    // still stored.
    if (sublevel != 1) {
        SetSublevel(sublevel - 1);
    } else if (level != 1) {
        SetLevel(level - 1);
        SetSublevel(GetSublevelsPerLevel(level - 1));
    } else {
        changed = false;
    }
    if (changed && logger != nullptr) {
        logger->LogLevelDown(static_cast<std::uint8_t>(GetLevel()), static_cast<std::uint8_t>(GetSublevel()));
    }
    StoreLevel();
    return true;
}

}  // namespace game
