// The campus hub's voice-over ids, by entry (see Campus for who plays which).
#pragma once

#include <string>

namespace game {

class M7Dialogue {
public:
    enum Entry {
        eIntro = 0,
        eGrimboltInfo = 1,
        eUnused2 = 2,
        eMiniGamesInfo = 3,
        eFratHouseInfo = 4,
        eGrimboltChosen = 5,
        eMonsterMakerChosen = 6,
        eMiniGamesChosen = 7,
        eFratHouseChosen = 8,
        eFratHouseStar1 = 9,
        eFratHouseStar2 = 10,
        eMonsterMakerStar1 = 11,
        eMonsterMakerStar2 = 12,
        eMonsterMakerInfo = 13,
        eUnused14 = 14,
        kNumEntries = 15
    };

    M7Dialogue();

    std::string m_Lines[kNumEntries];
};

}  // namespace game
