// The tally screen (scene 66), shown after each cleared stealth level: it
// counts the level's time up, flourishes the tokens collected and reveals the
// level's collectable (or shows it locked), keeping the best time and token
// count of the level in the save record. Everything is decided and queued
// when it is built; the menu's sequencer plays it out while the child may
// already press. Continue goes on along the level chain, back, B and home
// return to the campus. Main thread only.
#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "engine/graphics2d/TextProperties.h"
#include "engine/sound/MemorySound.h"
#include "framework/app/ExitReason.h"
#include "framework/app/Menu.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ka {
class Font;
class TextSurface;
class TileAnimation;
}  // namespace ka

namespace kafw {
class Button;
}

namespace game {

struct GameSaveGameData;

class TallyScreen : public kafw::Menu {
public:
    static const std::int32_t kContinueId = 0;
    static const std::int32_t kBackId = 1;
    static const std::int32_t kHintId = 2;
    static const int kTokens = 5;

    // Reads the level results of the game's scene manager, writes the best
    // values and queues the whole tally.
    TallyScreen();
    ~TallyScreen() override;

    bool HandleInput() override;
    void Activate() override;
    // Prompts continue and back in turn (also the tally's closing part).
    void PlayHint();
    // Shows seconds as [m]:ss at the background's point "Time".
    void DrawTimeText(std::uint32_t seconds);

    // The values DrawTimeText shows while counting s seconds up (0, k, 2k,
    // ... below s), and the text of a number of seconds.
    static std::uint32_t CountStep(std::uint32_t seconds);
    static std::string TimeText(std::uint32_t seconds);

    kafw::Button* GetContinueButton() const { return m_pContinueButton; }
    kafw::Button* GetBackButton() const { return m_pBackButton; }
    kafw::Button* GetHintButton() const { return m_pHintButton; }
    ka::TextSurface* GetTimeText() const { return m_pTimeText; }
    ka::TileAnimation* GetFlourish() const { return m_pFlourish; }
    ka::TileAnimation* GetCollectable() const { return m_pCollectable; }
    ka::TileAnimation* GetHighlight() const { return m_pHighlight; }
    ka::TileAnimation* GetToken(int index) const { return m_pTokens[index]; }
    ka::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    ka::RandomExhaustiveList<std::string> const& GetPraise() const { return m_PraiseVoiceOvers; }
    ka::MemorySound const& GetTallyLoop() const { return m_TallyLoopSound; }

private:
    void FillPraise();
    void QueueTime(std::uint32_t seconds);
    void QueueTokens(std::uint32_t tokens);
    void QueueCollectable(bool scareCard, bool owned);
    // Locks input, stops the tally and ends the scene after the effect.
    void Leave(char const* effect, kafw::ExitReason::eExitReason reason);
    void QueueBoxVoiceOver(char const* id);
    // The save record and the offset of the level's word in the table of
    // 32-bit words at table; null without a record or for an index past 27.
    GameSaveGameData* LevelRecord(std::size_t table, std::size_t& offset) const;

    kafw::Button* m_pContinueButton;
    kafw::Button* m_pBackButton;
    kafw::Button* m_pHintButton;
    ka::Font* m_pFont;
    ka::TextProperties m_TimeTextProperties;
    ka::TextSurface* m_pTimeText;
    ka::TileAnimation* m_pFlourish;
    ka::TileAnimation* m_pCollectable;
    ka::TileAnimation* m_pHighlight;
    ka::TileAnimation* m_pTokens[kTokens];
    ka::MemorySound m_TallyLoopSound;
    ka::RandomExhaustiveList<std::string> m_PraiseVoiceOvers;
    std::uint32_t m_uLevelIndex;
    bool m_bHasCollectable;
};

}  // namespace game
