/*
 * Builds the memory-match board and lays it out for each round. The constructor creates the
 * background, places the countdown dial at the background's "Timer" point, and creates the key and
 * every tile with its highlight, all added to the scene's animation engine. The destructor removes
 * them from the engine and frees them. Tiles are made once. Each SetupTiles call reuses them: it
 * shuffles them into the 4 x 4 grid at the background's "Tile" points, picks a 2 x 2 key block,
 * then by sublevel or tutorial blanks ordinary tiles and either retires or arms the bonus tiles.
 * Per-board state such as the cleared flag, blank kind and pending steps is therefore reset there
 * rather than at creation.
 */
#include "game/minigames/A2Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

#include <algorithm>
#include <string>

namespace game {

KA_DEFINE_TYPE_INFO(A2Scene, GameActivityScene);

namespace {

typedef ka::TileAnimation::Fixed Fixed;

// Depths stack the layers: the background sits far back at 1000, the key starts behind the tiles
// at 100 and moves to 10 when placed, so the tiles at 9 hide it. Highlights at 1 draw above the
// tiles, and the flash at 11 sits behind the dial at 10.
const Fixed kBackgroundDepth(1000);
const Fixed kKeyStartDepth(100);
const Fixed kKeyDepth(10);
const Fixed kTileDepth(9);
const Fixed kHighlightDepth(1);
const Fixed kDialDepth(10);
const Fixed kFlashDepth(11);
const Fixed kKeyAlpha = Fixed::FromRaw(0x1999);
// A coordinate of -1 marks a how-to-play point or target as unset.
const Fixed kOff(-1);
const Fixed kTutorialOffset(20);
const std::uint32_t kMaxBonusTiles = 16;
// First places of the key block: its block never reaches row 3 or column 3.
const std::uint32_t kKeyBlocks[] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
char const* const kBackgrounds[] = {"Idle", "Bg2", "Bg3"};

// A random multiple of 100 ms before a bonus tile first swaps between bomb and x-ray.
std::uint32_t SwitchCountdown()
{
    return ka::GameHost::GetRandomU32(10) * 100u;
}

bool SwitchSetting()
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    return settings != nullptr && settings->GetBoolValue("BonusTilesSwitch");
}

// Takes the pointer by reference so the caller's member is nulled. The animation is removed from
// the engine before it is deleted, so the engine keeps no pointer to freed memory; a null pointer
// is skipped.
void Discard(ka::AnimationEngine& engine, ka::TileAnimation*& anim)
{
    if (anim != nullptr) {
        engine.RemoveAnimation(anim);
        delete anim;
        anim = nullptr;
    }
}

}  // namespace

A2Scene::A2Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_bIgnoreStylusUp(false),
      m_QuestionManager(this),
      m_pBackgroundAnim(nullptr),
      m_pKeyAnim(nullptr),
      m_Timer(&m_animEngine, kSeconds),
      m_uKeyTilesCleared(0),
      m_bKeyFound(false),
      m_bTimeUp(false),
      m_bTileSelected(false),
      m_pSelectedTile(nullptr),
      m_bBonusSelected(false),
      m_bHTPDone(false),
      m_uKeyVariant(0),
      m_uRows(0),
      m_uColumns(0),
      m_uTileCount(0),
      m_uBonusCount(0),
      m_uPictureCount(0),
      m_bTileTappedInHTP(false),
      m_HTPTarget(kOff, kOff),
      m_HTPBombPoint(kOff, kOff),
      m_HTPXrayPoint(kOff, kOff)
{
    // The background frame is picked at random from the three names, and every "Tile" and "Timer"
    // point is read from it. Later calls to PlacePoint therefore depend on this choice.
    m_pBackgroundAnim = new ka::TileAnimation(m_animDataMap.GetAnimData("A2_Background"));
    m_animEngine.AddAnimation(m_pBackgroundAnim);
    m_pBackgroundAnim->Hold(ka::HashString(kBackgrounds[ka::GameHost::GetRandomU32(3)]), 0,
                            m_pBackgroundAnim->GetHFlip(), m_pBackgroundAnim->GetVFlip());
    m_pBackgroundAnim->SetPosition(Fixed(0), Fixed(0), kBackgroundDepth);

    ka::Vector3 const timer =
        m_pBackgroundAnim->GetPoint(ka::HashString("Timer"), -1, ka::AnimInfo::kCurrentSequence);
    m_Timer.m_pDialAnim->SetPosition(timer.x, timer.y);
    m_Timer.m_pFlashAnim->SetPosition(timer.x, timer.y);
    m_Timer.m_pDialAnim->SetDepth(kDialDepth);
    m_Timer.m_pFlashAnim->SetDepth(kFlashDepth);

    m_uRows = 4;
    m_uColumns = 4;
    m_uTileCount = m_uRows * m_uColumns;
    m_uBonusCount = BonusSetting();
    // A rows x columns table of null slots, filled by SetupTiles.
    m_Grid.assign(m_uRows, std::vector<tileInfo*>(m_uColumns, nullptr));

    m_pKeyAnim = new ka::TileAnimation(m_animDataMap.GetAnimData("A2_Key"));
    m_animEngine.AddAnimation(m_pKeyAnim);
    m_pKeyAnim->SetAnchor(ka::HashString("Origin"));
    // Story mode draws variant 1 or 2; other modes always use 3. The number picks both the "Idle"
    // and the "flourish" sequence of the key.
    m_uKeyVariant = A2QuestionManager::IsStoryMode() ? 1u + ka::GameHost::GetRandomU32(2) : 3u;
    m_pKeyAnim->Hold(ka::HashString(("Idle" + std::to_string(m_uKeyVariant)).c_str()), 0, m_pKeyAnim->GetHFlip(),
                     m_pKeyAnim->GetVFlip());
    m_pKeyAnim->SetDepth(kKeyStartDepth);
    m_pKeyAnim->SetAlpha(kKeyAlpha);

    ka::TileAnimData* const tiles = m_animDataMap.GetAnimData("A2_Tiles");
    std::uint32_t const idle = ka::HashString("Idle");
    // Each frame of the tiles' "Idle" sequence is one picture face. The count also sets where
    // bonus tiles' picture ids start, so they never equal an ordinary picture.
    m_uPictureCount =
        tiles->HasSequence(idle) ? tiles->GetSequenceFrameCount(tiles->GetSequenceIndexByName(idle)) : 0u;
    for (std::uint32_t picture = 0; picture < m_uPictureCount; ++picture) {
        m_PictureList.Add(picture);
    }
    m_PictureList.Shuffle();

    // Too few pictures: the list wraps and pictures repeat in the same order.
    for (std::uint32_t i = 0; i < m_uTileCount - m_uBonusCount; i += 2) {
        std::uint32_t const picture = m_PictureList.GetNext();
        makeNewTile(idle, picture, tiles, eNone);
        makeNewTile(idle, picture, tiles, eNone);
    }
    for (std::uint32_t i = 0; i < m_uBonusCount; ++i) {
        // Bonus tiles alternate, starting with a bomb: with 3 they are bomb, x-ray, bomb. Each
        // gets picture id m_uPictureCount + i, so no two bonus tiles share an id.
        bool const bomb = (i % 2u) == 0u;
        tileInfo* const tile = makeNewTile(ka::HashString(bomb ? "Bomb" : "Xray"), m_uPictureCount + i, tiles,
                                           static_cast<std::uint8_t>(bomb ? eBomb : eXray));
        m_BonusTiles.push_back(tile);
        tile->m_uSwitchCountdownMs = SwitchCountdown();
        tile->m_bSwitching = SwitchSetting();
    }
    // Starts the tile list's iteration from its first item before any setup.
    m_TileList.SetPosition(0);
}

A2Scene::~A2Scene()
{
    // Each tile owns its face and highlight animations; both are discarded before the tile itself
    // is deleted.
    for (tileInfo* tile : m_TileList.GetItems()) {
        Discard(m_animEngine, tile->m_pAnim);
        Discard(m_animEngine, tile->m_pHighlightAnim);
        delete tile;
    }
    m_TileList.Clear();
    Discard(m_animEngine, m_pBackgroundAnim);
    Discard(m_animEngine, m_pKeyAnim);
}

void A2Scene::Enter()
{
    kafw::ActivityScene::Enter();
    // The state is given by its integer value.
    m_QuestionManager.SetState(kafw::QuestionManager::eState(0));
}

std::uint32_t A2Scene::BonusSetting()
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    std::uint32_t const count = settings != nullptr ? settings->GetU32Value("NumberOfBonusTiles") : 0u;
    // The cap of 16 equals the board's tile count, so the constructor's m_uTileCount -
    // m_uBonusCount never wraps below zero. A missing Settings object gives no bonus tiles.
    return std::min(count, kMaxBonusTiles);
}

A2Scene::tileInfo* A2Scene::makeNewTile(std::uint32_t sequence, std::uint32_t frame, ka::TileAnimData* data,
                                        std::uint8_t kind)
{
    tileInfo* const tile = new tileInfo;
    tile->m_pAnim = new ka::TileAnimation(data);
    m_animEngine.AddAnimation(tile->m_pAnim);
    tile->m_pAnim->SetAnchor(ka::HashString("Origin"));
    tile->m_pAnim->Hold(sequence, static_cast<std::int32_t>(frame), false, false);

    tile->m_pHighlightAnim = new ka::TileAnimation(data);
    m_animEngine.AddAnimation(tile->m_pHighlightAnim);
    tile->m_pHighlightAnim->SetAnchor(ka::HashString("Origin"));
    // Ordinary and blank tiles get the plain highlight; bomb and x-ray tiles get the bright one.
    // It stays hidden until the tile is selected or flashed.
    tile->m_pHighlightAnim->Hold(ka::HashString(kind < eBomb ? "Highlight" : "BrightHighlight"), 0, false, false);
    tile->m_pHighlightAnim->SetVisible(false);
    tile->m_pHighlightAnim->SetDepth(kHighlightDepth);

    tile->m_uPictureId = frame;
    tile->m_uKind = kind;
    m_TileList.Add(tile);
    return tile;
}

ka::Vector3 A2Scene::PlacePoint(std::uint32_t place) const
{
    std::string const name = "Tile" + std::to_string(place);
    // Place n reads the background's point named "Tile" followed by n, for example "Tile7".
    return m_pBackgroundAnim->GetPoint(ka::HashString(name.c_str()), -1, ka::AnimInfo::kCurrentSequence);
}

A2Scene::tileInfo* A2Scene::NextOrdinaryTile(std::vector<std::uint32_t> const& avoid)
{
    // One pass at most: with many bonus tiles or few pictures there may be none.
    for (std::uint32_t i = 0; i < m_uTileCount; ++i) {
        tileInfo* const tile = m_TileList.GetNext();
        if (tile != nullptr && tile->m_uKind == eNone &&
            std::find(avoid.begin(), avoid.end(), tile->m_uPictureId) == avoid.end()) {
            return tile;
        }
    }
    return nullptr;
}

void A2Scene::MakeBlank(tileInfo* tile)
{
    // The flips are kept; only the face changes. The picture id stays, so a blank tile still
    // matches its pair.
    tile->m_pAnim->Hold(ka::HashString("Blank"), 0, tile->m_pAnim->GetHFlip(), tile->m_pAnim->GetVFlip());
    tile->m_uKind = eBlank;
}

void A2Scene::RetireBonusTiles()
{
    for (tileInfo* tile : m_BonusTiles) {
        tile->m_uKind = eNone;
        // A retired tile shows frame 1 of "Idle" and takes picture id 1. By picture id it can then
        // pair with other picture-1 tiles.
        tile->m_pAnim->Hold(ka::HashString("Idle"), 1, false, false);
        tile->m_uPictureId = 1;
    }
    m_uBonusCount = 0;
}

void A2Scene::ArmBonusTiles(char const* sequence)
{
    bool const switching = SwitchSetting();
    for (tileInfo* tile : m_BonusTiles) {
        tile->m_pAnim->Hold(ka::HashString(sequence), 0, tile->m_pAnim->GetHFlip(), tile->m_pAnim->GetVFlip());
        // Every bonus tile becomes an x-ray here, including those made as bombs. Only the later
        // switching turns some of them back into bombs.
        tile->m_uKind = eXray;
        tile->m_bSwitching = switching;
        tile->m_uSwitchCountdownMs = SwitchCountdown();
    }
}

void A2Scene::SetupTiles(bool tutorial)
{
    m_pKeyAnim->SetAlpha(kKeyAlpha);
    m_HTPTarget = ka::Vector2(kOff, kOff);
    m_HTPBombPoint.x = kOff;
    m_HTPXrayPoint.x = kOff;
    m_HTPPictures.clear();
    m_bTileTappedInHTP = false;

    m_TileList.Shuffle();
    m_KeyTiles.clear();
    m_uKeyTilesCleared = 0;
    m_uBonusCount = BonusSetting();

    std::uint32_t const idle = ka::HashString("Idle");
    for (std::uint32_t place = 1; place <= m_uTileCount; ++place) {
        // Places run down each column: place 1 is row 0, column 0; place 5 is row 0, column 1;
        // place 6 is row 1, column 1.
        std::uint32_t const row = (place - 1u) % m_uRows;
        std::uint32_t const column = (place - 1u) / m_uRows;
        tileInfo* const tile = m_TileList.GetNext();
        // A null item leaves its grid slot holding whatever the previous setup put there.
        if (tile == nullptr) {
            continue;
        }
        ka::Vector3 const point = PlacePoint(place);
        tile->m_pAnim->SetPosition(point.x, point.y, kTileDepth);
        tile->m_pHighlightAnim->SetPosition(point.x, point.y, kHighlightDepth);
        m_Grid[row][column] = tile;
        tile->m_uRow = row;
        tile->m_uColumn = column;
        tile->m_Sequencer.Empty();
        // Cleared on an earlier board (the how-to-play's) is not cleared on this one.
        tile->m_bCleared = false;
        tile->m_pAnim->SetAlpha(Fixed(1));
        tile->m_pAnim->SetVisible(true);
        // A tile blanked on an earlier board becomes ordinary again before this board's blanks are
        // chosen.
        if (tile->m_uKind == eBlank) {
            tile->m_uKind = eNone;
        }
        // Only ordinary tiles get their picture face back; bonus tiles keep their current face.
        if (tile->m_uKind == eNone) {
            tile->m_pAnim->Hold(idle, static_cast<std::int32_t>(tile->m_uPictureId), false, false);
        }
    }

    // The key tiles are list positions k - 1, k, k + 3 and k + 4. These are two adjacent pairs
    // four apart, four being one column in the column-major place order. With k = 6 they are
    // positions 5, 6, 9 and 10. The key is drawn at the first of them.
    std::uint32_t const k = kKeyBlocks[ka::GameHost::GetRandomU32(9)];
    for (std::uint32_t position : {k - 1u, k, k + 3u, k + 4u}) {
        m_KeyTiles.push_back(m_TileList[position]);
    }
    ka::Vector3 const key = m_KeyTiles.front()->m_pAnim->GetPosition();
    m_pKeyAnim->SetPosition(key.x, key.y, kKeyDepth);

    std::uint32_t const sublevel = m_QuestionManager.GetSublevel();
    ka::AutomationPrintf("Level %i\n", static_cast<int>(sublevel));

    if (!tutorial) {
        // Two blanks per sublevel above 1: sublevel 1 gives none, 2 gives 2, 4 gives 6. It stops
        // early when no ordinary tile remains.
        std::uint32_t const blanks = sublevel > 1u ? 2u * (sublevel - 1u) : 0u;
        for (std::uint32_t i = 0; i < blanks; ++i) {
            tileInfo* const tile = NextOrdinaryTile({});
            if (tile == nullptr) {
                break;
            }
            MakeBlank(tile);
        }
        // Bonus tiles take part only from sublevel 3 up; below that they become ordinary picture-1
        // tiles.
        if (sublevel < 3u) {
            RetireBonusTiles();
        } else {
            ArmBonusTiles("Blank");
        }
        return;
    }

    GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
    // This how-to-play layout is built only when the save's first-tutorial flag is set. It uses
    // the next tile of the list as the x-ray demonstration, with two of its neighbours blanked.
    if (save != nullptr && save->Record().U8(GameSaveGameData::kA2TutorialOne) != 0u) {
        tileInfo* const first = m_TileList.GetNext();
        m_HTPPictures.push_back(first->m_uPictureId);
        ka::Vector3 const at = first->m_pAnim->GetPosition();
        m_HTPXrayPoint = ka::Vector2(at.x + kTutorialOffset, at.y + kTutorialOffset);
        // The neighbour below, or the one above on the last row: a tile on row 3 of 4 uses row 2.
        // The column works the same way, to the right or else to the left.
        std::uint32_t const row = first->m_uRow + 1u < m_uRows ? first->m_uRow + 1u : first->m_uRow - 1u;
        std::uint32_t const column =
            first->m_uColumn + 1u < m_uColumns ? first->m_uColumn + 1u : first->m_uColumn - 1u;
        for (tileInfo* neighbour : {m_Grid[row][first->m_uColumn], m_Grid[first->m_uRow][column]}) {
            MakeBlank(neighbour);
            m_HTPPictures.push_back(neighbour->m_uPictureId);
        }
        // The bomb demonstration needs a tile whose picture is none of those already used. If none
        // is found, the bomb point stays as it was.
        tileInfo* const other = NextOrdinaryTile(m_HTPPictures);
        if (other != nullptr) {
            m_HTPPictures.push_back(other->m_uPictureId);
            ka::Vector3 const bomb = other->m_pAnim->GetPosition();
            m_HTPBombPoint = ka::Vector2(bomb.x + kTutorialOffset, bomb.y + kTutorialOffset);
        }
    }

    // The flag is static, so it lasts across every instance of the scene for the whole run. Only
    // the very first tutorial setup retires the bonus tiles; every later one arms them as x-rays.
    static bool bFirstHTPSetup = true;
    if (bFirstHTPSetup) {
        bFirstHTPSetup = false;
        RetireBonusTiles();
    } else {
        ArmBonusTiles("Xray");
    }
}

}  // namespace game
