// The memory-match activity (scene 41), on its own or as a pop-up over a
// stealth level: a 4 x 4 board of picture pairs over a key hidden under a
// 2 x 2 block, against a countdown dial. Higher sublevels hide pictures
// behind blank faces and add bonus tiles (bomb and x-ray).
#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector2.h"
#include "framework/app/Sequencer.h"
#include "game/minigames/A2Dialogue.h"
#include "game/minigames/A2QuestionManager.h"
#include "game/minigames/Timer.h"
#include "game/shell/GameActivityScene.h"

#include <cstdint>
#include <vector>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace game {

class A2Scene : public GameActivityScene {
    KA_DECLARE_TYPE_INFO()

    // Tile kinds; a blank tile is an ordinary one whose face is hidden.
    enum effects { eNone = 0, eBlank = 1, eBomb = 2, eXray = 4 };

    struct tileInfo {
        ka::TileAnimation* m_pAnim = nullptr;           // owned
        ka::TileAnimation* m_pHighlightAnim = nullptr;  // owned
        // The frame of "Idle" with the face; bonus tiles lie past the pictures.
        std::uint32_t m_uPictureId = 0;
        std::uint8_t m_uKind = 0;
        bool m_bSwitching = true;
        std::uint32_t m_uSwitchCountdownMs = 0;
        std::uint32_t m_uRow = 0;
        std::uint32_t m_uColumn = 0;
        bool m_bCleared = false;
        kafw::Sequencer m_Sequencer;
    };

    static const std::uint32_t kSeconds = 60;

    // firstVisit: the scene id is built for the first time in the run.
    explicit A2Scene(bool firstVisit);
    ~A2Scene() override;

    // The framework's entry, then the question manager's Setup state.
    void Enter() override;
    // While paused only the pause button's check. Else the sequencers, the
    // dial (after the how-to-play, until the key is found), the end of the
    // time, the tiles' steps, the bonus tiles' switching, the key check and
    // the base's update.
    void Update(std::uint32_t ms) override;

    // While input is locked the board serves the back button and the
    // how-to-play's skip itself; else the framework's dispatch.
    bool HandleInput(kafw::ActivityView& view) override;
    void StylusDown(ka::Vector2 position) override;
    // A tap acts on release: the base's release, then the tap rules unless
    // releases are ignored or the scene is paused.
    void StylusUp(ka::Vector2 position) override;
    // Only while the answer is awaited: the base's hint, then the hint state.
    void PressedHint() override;

    // The tap rules at a point: select, put down, match, mismatch or use a bonus tile.
    void StylusUpActual(ka::Vector2 position);
    // The selected x-ray tile used on the cross through a grid slot.
    void Xray(std::uint32_t row, std::uint32_t column);
    // Shows the picture of one grid tile of the x-ray's cross.
    void FadeXray(std::uint32_t row, std::uint32_t column);
    // The selected bomb tile used on every tile of a picture.
    void Bomb(std::uint32_t pictureId);
    // The board is won: pop-up result 2, input locked, the key's flourish,
    // then the question manager's FeedbackCa. Inert once the board has ended.
    void FoundKey();
    // Fades the tiles over the key out (true) or back in (false).
    void FadeTilesOverKey(bool fadeOut);
    // Flashes the highlights of the x-ray tiles three times.
    void FlashXRayTiles();
    void HighlightBonusTiles(bool visible);

    // Hooks of the how-to-play scripts.
    void HighlightTileForHTP(bool show);
    // The next target of the demonstration hand (first or second tap of a
    // pair, ordinary or x-ray); a search that finds nothing leaves it unchanged.
    void FindTileForHTP(bool first, effects effect);
    // The hand taps the target; the tapped flag is set when its tap ends.
    void TapTileForHTP();
    // A tap of the board at the target, then no target.
    void MatchTileForHTP();

    // A new layout of the same tiles, for play or for a tutorial.
    void SetupTiles(bool tutorial);
    tileInfo* makeNewTile(std::uint32_t sequence, std::uint32_t frame, ka::TileAnimData* data, std::uint8_t kind);
    void HTPDone() { m_bHTPDone = true; }
    void SetTileTappedInHTP(bool tapped) { m_bTileTappedInHTP = tapped; }
    bool GetTileTappedInHTP() const { return m_bTileTappedInHTP; }

    bool m_bIgnoreStylusUp;
    A2Dialogue m_Dialogue;
    A2QuestionManager m_QuestionManager;
    kafw::Sequencer m_VoiceSequencer;
    kafw::Sequencer m_TutorialSequencer;
    ka::TileAnimation* m_pBackgroundAnim;  // owned
    ka::TileAnimation* m_pKeyAnim;         // owned
    GameTimer m_Timer;
    ka::RandomExhaustiveList<tileInfo*> m_TileList;  // owns the tiles
    ka::RandomExhaustiveList<std::uint32_t> m_PictureList;
    std::vector<std::vector<tileInfo*>> m_Grid;  // [row][column]
    std::vector<tileInfo*> m_BonusTiles;
    std::vector<tileInfo*> m_KeyTiles;
    std::uint16_t m_uKeyTilesCleared;
    bool m_bKeyFound;
    bool m_bTimeUp;
    bool m_bTileSelected;
    tileInfo* m_pSelectedTile;
    bool m_bBonusSelected;
    bool m_bHTPDone;
    std::uint32_t m_uKeyVariant;
    std::uint32_t m_uRows;
    std::uint32_t m_uColumns;
    std::uint32_t m_uTileCount;
    std::uint32_t m_uBonusCount;
    std::uint32_t m_uPictureCount;
    bool m_bTileTappedInHTP;
    ka::Vector2 m_HTPTarget;
    ka::Vector2 m_HTPBombPoint;
    ka::Vector2 m_HTPXrayPoint;
    std::vector<std::uint32_t> m_HTPPictures;

private:
    typedef tileInfo Tile;

    // The tap rules after a first tap, by what that first tile is.
    void TapAfterBonus(Tile* tapped);
    void TapAfterPicture(Tile* tapped);
    void Mismatch(Tile* tapped);
    void Match(Tile* tapped);
    // A voice line of the lead (story mode) or of either lead after a match.
    void SayMatchLine();
    // Unlocks input unless the board has ended.
    void UnlockUnlessEnded();
    void SeqUnlock(kafw::Sequencer& sequencer);
    // The ordinary tile with the selected tile's picture that is not the
    // selected tile, within one pass; null when there is none.
    Tile* PartnerOfSelected();
    // The key tiles counted as uncovered, for a tile that leaves the board.
    void CountKeyTile(Tile const* tile, bool markCleared);
    void SwitchBonusTiles(std::uint32_t ms);
    // Every key tile has been counted as uncovered.
    bool KeyUncovered() const;
    // Key tiles left that only bonus tiles cover count as found.
    bool KeyOnlyUnderBonusTiles() const;
    void SetPopupResult(std::uint32_t result);

    // The background's point "Tile" n (1 to 16), from its current frame.
    ka::Vector3 PlacePoint(std::uint32_t place) const;
    // The next ordinary tile of the list whose picture is not among avoid,
    // within one pass of the board; null when the board has none.
    tileInfo* NextOrdinaryTile(std::vector<std::uint32_t> const& avoid);
    // Every bonus tile becomes an ordinary tile of picture 1.
    void RetireBonusTiles();
    // Every bonus tile shows the sequence and acts as an x-ray.
    void ArmBonusTiles(char const* sequence);
    void MakeBlank(tileInfo* tile);
    static std::uint32_t BonusSetting();
};

}  // namespace game
