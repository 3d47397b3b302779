// The frat room (scene 63): a shelf of the souvenirs found in the stealth
// levels (new ones wait in a gift box until touched), the trophy once levels
// 1 to 24 are done, and an album of the owned scare cards. It writes only
// the unpacked flags and clears the new-card flag of the save record. Main
// thread only.
#pragma once

#include "game/menus/M6Dialogue.h"

#include "engine/core/Timer.h"
#include "framework/app/Menu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ka {
class TileAnimation;
}

namespace kafw {
class Button;
}

namespace game {

class FratRoom : public kafw::Menu {
public:
    static const std::int32_t kAlbumButtonId = 1;
    static const std::int32_t kBackButtonId = 2;

    // One souvenir of the room, on the shelf or in the gift box.
    struct Souvenir {
        ka::TileAnimation* m_pAnim;  // owned, in the menu's engine
        std::uint32_t m_uIndex;      // 0 to 12 (12 the trophy)
        std::string m_VoiceOver;
        std::string m_Name;          // also the background point it stands on
    };

    // Lays the room out on the background's held layout ("Idle", or
    // "Idle_Tov" on a screen wider than 320) from the save record.
    FratRoom();
    ~FratRoom() override;

    // The menu's update, then the album prompt timer.
    void Update(std::uint32_t ms) override;
    // Opens the window and queues the opening voice-overs.
    void Open() override;
    bool HandleInput() override;
    // Closes the album when open, else leaves the room (once).
    void Back() override;
    void Activate() override;

    // Nothing without an owned card.
    void OpenScareCardPopup();
    void CloseScareCardPopup();
    // Every 6.5 s: the album button's prompt, when a card is owned.
    void OnSparkleTimer(std::uint32_t data);
    // A new souvenir, on the shelf (shown) or in the gift box (hidden).
    Souvenir* makeSouvenir(std::uint32_t index, bool onShelf);

    // For tests and the scene factory's callers.
    ka::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    kafw::Button* GetAlbumButton() const { return m_pScareCardButton; }
    kafw::Button* GetBackButton() const { return m_pBackButton; }
    ka::TileAnimation* GetGiftBox() const { return m_pGiftBox; }
    ka::TileAnimation* GetSparkle() const { return m_pSparkle; }
    ka::TileAnimation* GetCard() const { return m_pScareCards; }
    ka::TileAnimation* GetPopUp() const { return m_pPopUp; }
    ka::TileAnimation* GetPopUpBack() const { return m_pPopUpBack; }
    ka::TileAnimation* GetLeftArrow() const { return m_pLeftArrow; }
    ka::TileAnimation* GetRightArrow() const { return m_pRightArrow; }
    std::vector<Souvenir*> const& GetShelf() const { return m_Shelf; }
    std::vector<Souvenir*> const& GetGiftSouvenirs() const { return m_GiftSouvenirs; }
    std::vector<std::int32_t> const& GetOwnedCards() const { return m_OwnedCards; }
    std::int32_t GetCardPage() const { return m_iCardPage; }
    bool IsPopUpOpen() const { return m_bPopUpOpen; }
    kafw::Sequencer& GetSequencer() { return m_sequencer; }

private:
    ka::TileAnimation* MakeAnimation(char const* data, char const* point, std::int32_t depth, bool visible);
    void Unpack();
    void TurnCard(ka::TileAnimation* arrow, std::int32_t step);
    void ShowCard();
    void QueueCardVoice();
    void DeleteSouvenirs(std::vector<Souvenir*>& souvenirs);

    M6Dialogue m_Dialogue;
    kafw::Button* m_pScareCardButton;
    kafw::Button* m_pBackButton;
    ka::TileAnimation* m_pLeftArrow;
    ka::TileAnimation* m_pRightArrow;
    ka::TileAnimation* m_pPopUp;
    ka::TileAnimation* m_pPopUpBack;
    ka::TileAnimation* m_pScareCards;
    ka::TileAnimation* m_pGiftBox;  // null while the box holds nothing at construction
    ka::TileAnimation* m_pSparkle;
    std::int32_t m_iCardPage;
    std::vector<std::int32_t> m_OwnedCards;  // card numbers 1 to 12, ascending
    std::vector<Souvenir*> m_Shelf;          // owned, in the order placed
    std::vector<Souvenir*> m_GiftSouvenirs;  // owned, ascending by index
    bool m_bPopUpOpen;
    ka::Timer m_SparkleTimer;
    bool m_bLeaving;
};

}  // namespace game
