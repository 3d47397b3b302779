// The level select (scene 65): 24 level buttons on three pages of eight, each
// showing whether its level is unlocked, its collectable found and its Hard
// run cleared (trophy); a level opens the difficulty popup, and Easy or Hard
// ends the scene with the level as the selected id and the difficulty in the
// game's scene manager. The page shown survives the screen (s_iPage), so the
// screen reopens where the child last played. Main thread only.
#pragma once

#include "game/menus/M8Dialogue.h"

#include "framework/app/Menu.h"

#include <cstdint>

namespace ka {
class TileAnimation;
}

namespace kafw {
class Button;
}

namespace game {

class LevelSelect : public kafw::Menu {
public:
    static const int kLevels = 24;
    static const int kLevelsPerPage = 8;
    static const int kPages = 3;
    static const std::int32_t kBackId = 25;
    static const std::int32_t kHintId = 26;  // the page's and the popup's hint alike
    static const std::int32_t kNextPageId = 27;
    static const std::int32_t kPrevPageId = 28;
    static const std::int32_t kEasyId = 29;
    static const std::int32_t kHardId = 30;
    static const std::int32_t kPopupBackId = 31;

    // The page shown, 0 to 2; -1 until the first level select opens. The
    // scene factory also sets it to the page of each level scene it builds.
    static std::int32_t s_iPage;

    // Builds the whole screen; the first one of the run also chooses the
    // opening page and prompts the newest level.
    LevelSelect();
    ~LevelSelect() override;

    // The frame's input; true when it was used.
    bool HandleInput() override;
    // The selected button's action.
    void Activate() override;
    // A tap on a disabled button.
    void Invalid(kafw::Button* button) override;

    // Shows page (wrapped into 0 to 2) with its buttons and icons.
    void ShowPage(std::int32_t page);
    void ShowDifficultySelect(bool show);
    // The page hint (newest level) or the popup's.
    void PlayHint();
    // Queues the level button's own voice-over.
    void PlayButtonVO(kafw::Button* button);
    // Whether the collectable of the level scene is found (1b, 8b and 16b
    // stand in for levels 1, 8 and 16).
    bool IsCollectableFound(std::uint32_t sceneId) const;

    kafw::Button* GetLevelButton(int index) const { return m_pLevelButtons[index]; }
    ka::TileAnimation* GetGiftIcon(int position) const { return m_pGiftIcons[position]; }
    ka::TileAnimation* GetTrophyIcon(int position) const { return m_pTrophyIcons[position]; }
    kafw::Button* GetBackButton() const { return m_pBackButton; }
    kafw::Button* GetHintButton() const { return m_pHintButton; }
    kafw::Button* GetNextPageButton() const { return m_pNextPageButton; }
    kafw::Button* GetPrevPageButton() const { return m_pPrevPageButton; }
    ka::TileAnimation* GetDifficultyBackground() const { return m_pDifficultyBackground; }
    kafw::Button* GetEasyButton() const { return m_pEasyButton; }
    kafw::Button* GetHardButton() const { return m_pHardButton; }
    kafw::Button* GetPopupBackButton() const { return m_pPopupBackButton; }
    kafw::Button* GetPopupHintButton() const { return m_pPopupHintButton; }
    ka::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    bool IsPopupShown() const { return m_bPopupShown; }
    std::uint32_t GetInvalidCount() const { return m_uInvalidCount; }

private:
    void CreateButtons();
    void LinkButtons();
    void OpenFirstPage();
    // The button index to prompt as the newest level and its page, from the
    // lowest locked level; false when every level is unlocked.
    bool FindNewestLevel(std::int32_t& index, std::int32_t& page) const;
    void QueueNewestLevelPrompt(kafw::Button* target, std::uint32_t activeStepId);
    void OpenPopup();

    kafw::Button* m_pLevelButtons[kLevels];
    ka::TileAnimation* m_pGiftIcons[kLevelsPerPage];
    ka::TileAnimation* m_pTrophyIcons[kLevelsPerPage];
    kafw::Button* m_pBackButton;
    kafw::Button* m_pHintButton;
    kafw::Button* m_pNextPageButton;
    kafw::Button* m_pPrevPageButton;
    ka::TileAnimation* m_pDifficultyBackground;
    kafw::Button* m_pEasyButton;
    kafw::Button* m_pHardButton;
    kafw::Button* m_pPopupBackButton;
    kafw::Button* m_pPopupHintButton;
    kafw::Button* m_pChosenLevel;  // the level whose popup is open
    std::uint32_t m_uInvalidCount;  // taps on locked levels
    M8Dialogue m_Dialogue;
    std::uint32_t m_uHoldCount;  // nothing advances it
    bool m_bCapability4;
    bool m_bPopupShown;
    bool m_bDifficultyChosen;  // the scene is ending
};

}  // namespace game
