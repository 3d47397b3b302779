// The notice that plays over whatever is on screen when the child earns a
// badge or goes up a level: a card animation with the badge's or the level's
// caption riding on it, and a jingle. Notices asked for while one plays wait
// behind it and play in turn. The game scene manager owns one for the whole
// run and keeps it open as an overlay window. Main thread only.
#pragma once

#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/Window.h"
#include "framework/app/Sequencer.h"

#include <cstdint>

namespace ka {
class TileAnimData;
class TileAnimation;
}

namespace game {

class GameRewardPopUp : public ka::Window {
public:
    // Loads "RewardPopUp", "RewardPopUpText" and "LevelUpText"; the captions
    // start hidden. Sized to screen 0 when the screen manager exists.
    GameRewardPopUp();
    ~GameRewardPopUp() override;

    // Queue a notice: the caption of the badge (its frame of "Achieved"), or
    // the level-up caption, with its jingle and the card's "Badge" sequence.
    void ShowBadge(std::uint8_t badge);
    void ShowLevelUp();
    // From a Show call until the card of the last notice asked for has played.
    bool IsNotificationShowing() const;

    // The queued steps, the animations, and the captions moved onto the
    // card's "BadgeText" point.
    void Update(std::uint32_t ms) override;
    void Draw() override;

    ka::TileAnimation* GetCard() const { return m_pCard; }
    ka::TileAnimation* GetBadgeCaption() const { return m_pBadgeCaption; }
    ka::TileAnimation* GetLevelCaption() const { return m_pLevelCaption; }

    // Called by a notice's card step when the card starts.
    void OnCardStarted();

private:
    void QueueNotice(ka::TileAnimation* caption, char const* jingle, std::int32_t badge);
    bool IsCardDone() const;

    ka::AnimationEngine m_Engine;
    ka::TileAnimData* m_pCardData;
    ka::TileAnimation* m_pCard;
    ka::TileAnimData* m_pBadgeCaptionData;
    ka::TileAnimation* m_pBadgeCaption;
    ka::TileAnimData* m_pLevelCaptionData;
    ka::TileAnimation* m_pLevelCaption;
    kafw::Sequencer m_Sequencer;
    bool m_bShowing;
    // Notices queued whose card has not started yet: until it starts, the
    // card's end is the previous notice's.
    std::uint32_t m_uCardsWaiting;
};

}  // namespace game
