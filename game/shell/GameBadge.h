// The game's badges (20, as the badge manager's table and the save record
// hold them) and achievements (12, logged as learning-log badges 21 to 32 and
// flagged in the save record).
#pragma once

namespace game {
namespace GameBadge {

enum eGameBadge {
    eGameBadge0 = 0,
    eGameBadge1, eGameBadge2, eGameBadge3, eGameBadge4, eGameBadge5, eGameBadge6, eGameBadge7, eGameBadge8,
    eGameBadge9, eGameBadge10, eGameBadge11, eGameBadge12, eGameBadge13, eGameBadge14, eGameBadge15,
    eGameBadge16, eGameBadge17, eGameBadge18, eGameBadge19,
    eNumGameBadges
};

enum eGameAchievement {
    eGameAchievement0 = 0,
    eGameAchievement1, eGameAchievement2, eGameAchievement3, eGameAchievement4, eGameAchievement5,
    eGameAchievement6, eGameAchievement7, eGameAchievement8, eGameAchievement9, eGameAchievement10,
    eGameAchievement11,
    eNumGameAchievements
};

}  // namespace GameBadge
}  // namespace game
