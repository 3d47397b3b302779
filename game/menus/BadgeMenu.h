// The badge album (scene 60): the game's 20 badges on four pages of five
// slots, a tally of the earned ones, a page-turn button and a back button.
// A tapped slot speaks what its badge is for. It handles all its own input
// and never passes any to the menu base. Main thread only.
#pragma once

#include "game/menus/M3Dialogue.h"

#include "framework/app/Menu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace kafw {
class Button;
}

namespace game {

// One badge of the album.
struct BadgeData {
    BadgeData(std::string name, std::string earnedVO, std::string unearnedVO);

    std::string m_Name;
    std::string m_EarnedVO;
    std::string m_UnearnedVO;
    bool m_bShownEarned;  // its slot has shown it earned during this visit
};

class BadgeMenu : public kafw::Menu {
public:
    static const std::int32_t kBackButtonId = 1;
    static const std::int32_t kPageTurnButtonId = 2;
    static const std::uint8_t kSlotsPerPage = 5;
    static const std::uint8_t kNumBadges = 20;

    // Both names are ignored (the scene factory passes null).
    BadgeMenu(char const* name1, char const* name2);
    ~BadgeMenu() override;

    // Only the window state; the constructor did the rest.
    void Open() override;
    bool HandleInput() override;
    // Back leaves (reason 5); the page-turn button shows the next page.
    void Activate() override;
    void Resume() override;

    void ShowPage();
    void ShowTally();
    void SayEarnedBadge(std::uint8_t slot);
    void SayUnearnedBadge(std::uint8_t slot);

    // For tests.
    std::uint8_t GetPage() const { return m_uPage; }
    kafw::Button* GetBackButton() const { return m_pBackButton; }
    kafw::Button* GetPageTurnButton() const { return m_pPageTurnButton; }
    ka::TileAnimation* GetSlot(std::uint8_t slot) const { return m_pSlotAnims[slot]; }
    ka::TileAnimation* GetTally() const { return m_pTallyAnim; }
    ka::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    std::vector<BadgeData> const& GetBadges() const { return m_Badges; }
    kafw::Sequencer& GetSequencer() { return m_sequencer; }

private:
    // The badge of the slot on the current page (may be 20 or more).
    std::uint8_t BadgeOfSlot(std::uint8_t slot) const;
    void Say(std::string const& voiceOver);

    M3Dialogue m_Dialogue;
    std::vector<BadgeData> m_Badges;
    kafw::Button* m_pBackButton;
    ka::TileAnimData* m_pBackAnimData;
    ka::TileAnimation* m_pSlotAnims[kSlotsPerPage];
    ka::TileAnimData* m_pSlotAnimData;
    ka::TileAnimation* m_pTallyAnim;
    ka::TileAnimData* m_pTallyAnimData;
    kafw::Button* m_pPageTurnButton;
    ka::TileAnimData* m_pPageTurnAnimData;
    std::uint8_t m_uPage;       // 1 to m_uPageCount
    std::uint8_t m_uPageCount;  // 4
};

}  // namespace game
