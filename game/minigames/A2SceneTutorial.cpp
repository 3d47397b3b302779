// The memory match's hooks for the how-to-play scripts: the demonstration
// hand's targets and taps on the board.
#include "game/minigames/A2Scene.h"
#include "game/minigames/A2SceneSteps.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"

#include <boost/bind/bind.hpp>

#include <algorithm>

namespace game {

namespace {

// kOff marks a cleared target; MatchTileForHTP sets both coordinates to it once the tap is used.
typedef ka::TileAnimation::Fixed Fixed;

const Fixed kOff(-1);
// TargetOn adds this to x and y of a tile's position, e.g. a tile at (100, 60) gives a target of
// (120, 80).
const Fixed kTargetOffset(20);

ka::Vector2 TargetOn(A2Scene::tileInfo const* tile)
{
    ka::Vector3 const at = tile->m_pAnim->GetPosition();
    return ka::Vector2(at.x + kTargetOffset, at.y + kTargetOffset);
}

}  // namespace

// Walks m_uTileCount entries with GetNext and toggles the highlight only on visible tiles that the
// current target hits; null entries are skipped.
void A2Scene::HighlightTileForHTP(bool show)
{
    for (std::uint32_t i = 0; i < m_uTileCount; ++i) {
        Tile* const tile = m_TileList.GetNext();
        if (tile != nullptr && tile->m_pAnim->IsVisible() && tile->m_pAnim->HitTest(m_HTPTarget)) {
            tile->m_pHighlightAnim->SetVisible(show);
        }
    }
}

A2Scene::Tile* A2Scene::PartnerOfSelected()
{
    // One pass at most: with few pictures a partner outside the reserved ones may not exist.
    for (std::uint32_t i = 0; i < m_uTileCount; ++i) {
        Tile* const tile = m_TileList.GetNext();
        // A partner must be unmatched (kind eNone), not the selected tile, show its picture and
        // not use a reserved picture; m_pSelectedTile must be non-null.
        if (tile != nullptr && tile != m_pSelectedTile && tile->m_uKind == eNone &&
            tile->m_uPictureId == m_pSelectedTile->m_uPictureId &&
            std::find(m_HTPPictures.begin(), m_HTPPictures.end(), tile->m_uPictureId) == m_HTPPictures.end()) {
            return tile;
        }
    }
    return nullptr;
}

void A2Scene::FindTileForHTP(bool first, effects effect)
{
    // Shuffling first makes the choice among equal candidates random; the next entry is then taken
    // and dropped before any search.
    m_TileList.Shuffle();
    m_TileList.GetNext();
    // A second tap needs a selected tile; bomb and xray aim at fixed points, otherwise the
    // selected tile's partner, and with no partner the target is left as it was.
    if (!first) {
        if (!m_bTileSelected || m_pSelectedTile == nullptr) {
            return;
        }
        if (effect == eBomb) {
            m_HTPTarget = m_HTPBombPoint;
        } else if (effect == eXray) {
            m_HTPTarget = m_HTPXrayPoint;
        } else if (Tile const* const partner = PartnerOfSelected()) {
            m_HTPTarget = TargetOn(partner);
        }
        return;
    }
    // A first tap without an effect aims at the tile NextOrdinaryTile returns for the reserved
    // pictures.
    if (effect == eNone) {
        if (Tile const* const tile = NextOrdinaryTile(m_HTPPictures)) {
            m_HTPTarget = TargetOn(tile);
        }
        return;
    }
    // With an effect, the first visible bonus tile takes it as its kind, is held on frame 0 of
    // "Xray" with its flips kept and becomes the target; with none visible the target is
    // unchanged.
    for (Tile* tile : m_BonusTiles) {
        if (tile->m_pAnim->IsVisible()) {
            tile->m_uKind = static_cast<std::uint8_t>(effect);
            tile->m_pAnim->Hold(ka::HashString("Xray"), 0, tile->m_pAnim->GetHFlip(), tile->m_pAnim->GetVFlip());
            tile->m_bSwitching = false;
            m_HTPTarget = TargetOn(tile);
            return;
        }
    }
}

void A2Scene::TapTileForHTP()
{
    // Cleared here and set true only by the last step queued below, after the hand steps before
    // it.
    m_bTileTappedInHTP = false;
    // Without a stylus animation only the flag step is queued.
    if (ka::TileAnimation* const hand = GetStylusAnim()) {
        hand->SetVisible(true);
        hand->SetPosition(m_HTPTarget.x, m_HTPTarget.y);
        a2steps::Play(m_TutorialSequencer, hand, "Tap");
        a2steps::WaitOn(m_TutorialSequencer, hand);
        a2steps::Hold(m_TutorialSequencer, hand, "Blank", 0);
    }
    a2steps::Call(m_TutorialSequencer, boost::bind(&A2Scene::SetTileTappedInHTP, this, true));
}

void A2Scene::MatchTileForHTP()
{
    // Feeds the target to StylusUpActual as if the player released there, then parks it at (-1,
    // -1).
    StylusUpActual(m_HTPTarget);
    m_HTPTarget = ka::Vector2(kOff, kOff);
}

}  // namespace game
