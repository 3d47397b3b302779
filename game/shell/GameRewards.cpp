// Badges and achievements of the game scene manager, with their notices.
#include "game/shell/GameSceneManager.h"

#include "game/shell/GameSaveGame.h"

#include "engine/core/Settings.h"
#include "framework/app/BadgeManager.h"
#include "framework/app/Logger.h"

namespace game {

namespace {

// When the badge manager's awarded count equals this after an award, AwardBadge also gives
// eGameBadge19.
const std::uint32_t kAllButOneBadge = 19;
const std::uint32_t kNumAchievementFlags = 12;
char const kAwardAllBadges[] = "Award All Badges";

// False when no settings object exists, so the override is off unless settings are loaded.
bool AwardAllBadges()
{
    return ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue(kAwardAllBadges);
}

// Earned in the badge manager's table; every badge is with "Award All Badges" on.
bool IsEarned(std::uint32_t badge)
{
    if (AwardAllBadges()) {
        return true;
    }
    // A null manager, a missing table or a badge at or past m_numBadges counts as not earned.
    kafw::BadgeManager const* const badges = kafw::BadgeManager::sm_pInstance;
    return badges != nullptr && badges->m_pBadges != nullptr && badge < badges->m_numBadges &&
           badges->m_pBadges[badge].awarded;
}

std::uint32_t EarnedCount()
{
    return kafw::BadgeManager::sm_pInstance != nullptr ? kafw::BadgeManager::sm_pInstance->m_numAwarded : 0;
}

}  // namespace

// The notice is queued before the manager and the save record learn of the badge, and each of
// those two is skipped when its instance is null. The notice takes the badge as a byte.
void GameSceneManager::GiveBadge(std::uint32_t badge)
{
    m_RewardPopUp.ShowBadge(static_cast<std::uint8_t>(badge));
    if (kafw::BadgeManager::sm_pInstance != nullptr) {
        kafw::BadgeManager::sm_pInstance->AwardBadge(badge);
    }
    if (GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->SetData_Badge(static_cast<int>(badge), true);
    }
}

bool GameSceneManager::AwardBadge(GameBadge::eGameBadge badge)
{
    bool awarded = false;
    std::uint32_t const b = static_cast<std::uint32_t>(badge);
    // With "Award All Badges" on, nothing is given here, since IsEarned answers true for every
    // badge.
    if (!AwardAllBadges() && !IsEarned(b)) {
        GiveBadge(b);
        awarded = true;
    }
    // This is checked after the award above, so earning the nineteenth badge in this call brings
    // eGameBadge19 in the same call.
    if (EarnedCount() == kAllButOneBadge) {
        GiveBadge(GameBadge::eGameBadge19);
        awarded = true;
    }
    if (IsEarned(GameBadge::eGameBadge6) && IsEarned(GameBadge::eGameBadge10)) {
        AwardAchievement(GameBadge::eGameAchievement11);
    }
    return awarded;
}

bool GameSceneManager::AwardAchievement(GameBadge::eGameAchievement achievement)
{
    std::uint32_t const a = static_cast<std::uint32_t>(achievement);
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    // Only achievement 11 is held to once, by its saved flag. Any other achievement is logged
    // again on each call.
    if (a == GameBadge::eGameAchievement11 && save != nullptr &&
        save->Record().U8(GameSaveGameData::kAchievement + a) != 0) {
        return false;
    }
    // For example, achievement 3 is logged as 24, and ids above 10 other than achievement 11 are
    // logged as they are.
    std::uint32_t const logged = a <= 10 ? 21 + a : (a == GameBadge::eGameAchievement11 ? 32 : a);
    if (kafw::Logger::sm_pInstance != nullptr) {
        kafw::Logger::sm_pInstance->LogBadge(logged);
    }
    // Only the twelve flags from kAchievement exist, so a higher id is logged but not saved.
    if (save != nullptr && a < kNumAchievementFlags) {
        save->Record().SetU8(GameSaveGameData::kAchievement + a, 1);
    }
    return true;
}

void GameSceneManager::ShowLevelUp()
{
    m_RewardPopUp.ShowLevelUp();
}

}  // namespace game
