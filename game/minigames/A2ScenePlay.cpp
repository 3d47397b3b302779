// The play of the memory-match board: input, the tap rules, the bonus
// tiles' effects, the key and the per-frame update.
#include "game/minigames/A2Scene.h"
#include "game/minigames/A2SceneSteps.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/QuestionManagerSteps.h"
#include "game/shell/GameBadge.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

#include <boost/bind/bind.hpp>

#include <string>

namespace game {

namespace {

typedef ka::TileAnimation::Fixed Fixed;
typedef kafw::QuestionManager::eState State;

// Every effect started through PlayNow uses this sound category and volume.
const std::uint32_t kEffectCategory = 10;
const std::uint32_t kEffectVolume = 100;
// How long a face shown by a wrong tap stays up before it turns back.
const std::uint32_t kTurnBackMs = 1000;
const std::uint32_t kClearFadeMs = 400;
const std::uint32_t kXrayFadeMs = 800;
// Starting alpha for the fade of a used bonus tile.
const float kBonusFadeFrom = 0.5f;
const std::uint32_t kFlashes = 3;
const std::uint32_t kFlashMs = 250;
// Uses of bonus tiles after which each further use awards the badge.
const std::int32_t kBadgeAfterUses = 5;
// Values written to the scene manager's pop-up result when the board is lost or won.
const std::uint32_t kPopupLost = 1;
const std::uint32_t kPopupWon = 2;

void PlayNow(char const* name)
{
    // Without a sound manager the effect is skipped.
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(name, kEffectCategory, kEffectVolume);
    }
}

bool Shows(ka::TileAnimation const* anim, char const* sequence)
{
    // Compares the hash of the sequence now on the animation with the name's hash.
    return anim->m_uCurrentSequenceHash == ka::HashString(sequence);
}

bool IsBonus(A2Scene::tileInfo const* tile)
{
    return tile->m_uKind == A2Scene::eBomb || tile->m_uKind == A2Scene::eXray;
}

// Tiles are told apart by picture and place.
bool Same(A2Scene::tileInfo const* a, A2Scene::tileInfo const* b)
{
    return a->m_uPictureId == b->m_uPictureId && a->m_uRow == b->m_uRow && a->m_uColumn == b->m_uColumn;
}

// Flip to a face, show it for a second, flip back to "Blank".
void ShowForAMoment(A2Scene::tileInfo* tile, char const* face, std::int32_t frame)
{
    // All steps go on the tile's own sequencer, which Update advances each frame. The face is held
    // only after the first "Flip" has finished, and turning back waits the full second.
    kafw::Sequencer& steps = tile->m_Sequencer;
    a2steps::Play(steps, tile->m_pAnim, "Flip");
    a2steps::WaitOn(steps, tile->m_pAnim);
    a2steps::Hold(steps, tile->m_pAnim, face, frame);
    a2steps::Wait(steps, kTurnBackMs);
    a2steps::Play(steps, tile->m_pAnim, "Flip");
    a2steps::Hold(steps, tile->m_pAnim, "Blank", 0);
}

// Waits for the other tile's flip, then a second, then flips back to "Blank".
void TurnBackAfter(A2Scene::tileInfo* tile, ka::TileAnimation* other)
{
    kafw::Sequencer& steps = tile->m_Sequencer;
    // Starting with a wait on the other tile's animation keeps this tile from turning back before
    // the other's flip has ended.
    a2steps::WaitOn(steps, other);
    a2steps::Wait(steps, kTurnBackMs);
    a2steps::Play(steps, tile->m_pAnim, "Flip");
    a2steps::Hold(steps, tile->m_pAnim, "Blank", 0);
}

}  // namespace

void A2Scene::Update(std::uint32_t ms)
{
    // While paused nothing advances: no timer, no steps, no bonus switching.
    if (IsPaused()) {
        CheckPauseButton();
        return;
    }
    m_QuestionManager.Update(ms);
    m_VoiceSequencer.Update(ms);
    m_TutorialSequencer.Update(ms);
    // The dial counts only after the how-to-play has ended and only until the key is found.
    if (m_bHTPDone && !m_bKeyFound) {
        m_Timer.Update(ms);
        m_Timer.UpdateTimerSequencer(ms);
    }
    // Time running out is handled once, through m_bTimeUp. The frame then returns before the
    // tiles' steps and the base update run.
    if (m_Timer.m_iRemainingMs < 1 && !m_bTimeUp) {
        SetPopupResult(kPopupLost);
        m_Timer.FlashTimer();
        m_bTimeUp = true;
        LockInput();
        m_QuestionManager.SeqState(State::eFeedbackWa);
        return;
    }
    for (std::uint32_t i = 0; i < m_uTileCount; ++i) {
        // One GetNext per tile gives each tile's sequencer one update per frame.
        if (Tile* const tile = m_TileList.GetNext()) {
            tile->m_Sequencer.Update(ms);
        }
    }
    SwitchBonusTiles(ms);
    // Checked only while an answer is awaited, so it cannot end a how-to-play board.
    if (!m_bKeyFound && m_QuestionManager.GetState() == State::eWaitForAnswer && KeyOnlyUnderBonusTiles()) {
        FoundKey();
    }
    GameActivityScene::Update(ms);
}

void A2Scene::SwitchBonusTiles(std::uint32_t ms)
{
    // Tiles with switching off never count down.
    for (Tile* tile : m_BonusTiles) {
        if (!tile->m_bSwitching) {
            continue;
        }
        // When the frame's time is less than the countdown, it only subtracts. An equal or larger
        // frame time makes the tile due this frame.
        if (ms < tile->m_uSwitchCountdownMs) {
            tile->m_uSwitchCountdownMs -= ms;
            continue;
        }
        // Never under the child's finger or during its steps: tried again next frame.
        if (!tile->m_Sequencer.IsEmpty() || m_bKeyFound || tile == m_pSelectedTile ||
            tile->m_pHighlightAnim->IsVisible()) {
            continue;
        }
        // A tile of any other kind, such as a retired one, keeps its face but still gets a new
        // countdown.
        ka::TileAnimation* const anim = tile->m_pAnim;
        if (tile->m_uKind == eBomb) {
            tile->m_uKind = eXray;
            anim->Hold(ka::HashString("Xray"), 0, anim->GetHFlip(), anim->GetVFlip());
        } else if (tile->m_uKind == eXray) {
            tile->m_uKind = eBomb;
            anim->Hold(ka::HashString("Bomb"), 0, anim->GetHFlip(), anim->GetVFlip());
        }
        ka::Settings const* const settings = ka::Settings::s_pSettings;
        std::uint32_t const pace = settings != nullptr ? settings->GetU32Value("HowQuicklyBonusTilesSwitch") : 0u;
        // The next countdown is the set pace plus a random step of one hundredth of the pace. With
        // pace 2000 and a draw of 5 it is 2000 + 5 * 20 = 2100 ms. Without settings the pace is 0,
        // so the tile swaps on every frame it is free.
        tile->m_uSwitchCountdownMs = pace + ka::GameHost::GetRandomU32(10) * (pace / 100u);
    }
}

bool A2Scene::KeyUncovered() const
{
    // The count is compared with at least, not equality, because bonus tiles and bombed tiles add
    // to it as well as matches. An empty key list never counts as uncovered.
    return !m_KeyTiles.empty() && m_uKeyTilesCleared >= m_KeyTiles.size();
}

bool A2Scene::KeyOnlyUnderBonusTiles() const
{
    // Only matches set m_bCleared, so key tiles removed by a bomb or an x-ray still count as
    // covering here. The result is false when every key tile is cleared and also when any ordinary
    // tile still covers the key.
    bool covered = false;
    for (Tile const* tile : m_KeyTiles) {
        if (tile->m_bCleared) {
            continue;
        }
        if (!IsBonus(tile)) {
            return false;
        }
        covered = true;
    }
    return covered;
}

bool A2Scene::HandleInput(kafw::ActivityView& view)
{
    if (!IsInputLocked()) {
        return kafw::ActivityScene::HandleInput(view);
    }
    // While locked, only the first touch is examined.
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(view.GetScreen());
    if (touch == nullptr) {
        return false;
    }
    bool taken = false;
    if (touch->m_bPressed) {
        // Back is triggered on press; the button returns to "Active" when the release lands on it.
        if (m_pBackButton != nullptr && m_pBackButton->HitTest(touch->m_pressPosition, true, true)) {
            m_pBackButton->SetState("Trigger");
            Back();
            taken = true;
        }
        // A touch anywhere may skip a running how-to-play.
        if (m_QuestionManager.GetState() == State::eInstruction) {
            m_QuestionManager.SkipHTP();
        }
    }
    if (touch->IsTouchReleased() && m_pBackButton != nullptr &&
        m_pBackButton->HitTest(touch->m_releasePosition, true, true)) {
        m_pBackButton->SetState("Active");
        taken = true;
    }
    return taken;
}

void A2Scene::StylusDown(ka::Vector2 position)
{
    GameActivityScene::StylusDown(position);
}

void A2Scene::StylusUp(ka::Vector2 position)
{
    GameActivityScene::StylusUp(position);
    if (!m_bIgnoreStylusUp && !IsPaused()) {
        StylusUpActual(position);
    }
}

void A2Scene::PressedHint()
{
    if (m_QuestionManager.GetState() != State::eWaitForAnswer) {
        return;
    }
    GameActivityScene::PressedHint();
    m_QuestionManager.SetState(State::ePlayHint);
}

void A2Scene::UnlockUnlessEnded()
{
    // A tap's steps may still be running when the board ends: the end's lock holds.
    if (!m_bKeyFound && !m_bTimeUp) {
        UnlockInput();
    }
}

void A2Scene::SeqUnlock(kafw::Sequencer& sequencer)
{
    // The unlock is queued as a step, so input opens only after the steps already on that
    // sequencer have run.
    a2steps::Call(sequencer, boost::bind(&A2Scene::UnlockUnlessEnded, this));
}

void A2Scene::SetPopupResult(std::uint32_t result)
{
    // Without a scene manager the result is dropped.
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        manager->m_PopupResult = result;
    }
}

void A2Scene::StylusUpActual(ka::Vector2 position)
{
    Tile* tapped = nullptr;
    // The first visible tile under the point wins. Hidden, already cleared tiles cannot be tapped.
    for (std::uint32_t i = 0; i < m_uTileCount && tapped == nullptr; ++i) {
        Tile* const tile = m_TileList.GetNext();
        if (tile != nullptr && tile->m_pAnim->IsVisible() && tile->m_pAnim->HitTest(position)) {
            tapped = tile;
        }
    }
    if (tapped == nullptr) {
        return;
    }
    // The tap's own steps unlock again once shown; a how-to-play keeps its own lock.
    if (m_QuestionManager.GetState() != State::eInstruction) {
        LockInput();
    }
    // A first tap, or a selection that has no tile: the tapped tile becomes the selection.
    if (!m_bTileSelected || m_pSelectedTile == nullptr) {
        kafw::Sequencer& steps = tapped->m_Sequencer;
        if (IsBonus(tapped)) {
            m_bBonusSelected = true;
            a2steps::Effect(steps, "SFX_SpecialTile");
            // A bonus tile plays its flip and "Xray" only during play; in the how-to-play it is
            // selected without them.
            if (m_QuestionManager.GetState() == State::eWaitForAnswer) {
                if (!Shows(tapped->m_pAnim, "Xray")) {
                    a2steps::Play(steps, tapped->m_pAnim, "Flip");
                }
                a2steps::Play(steps, tapped->m_pAnim, "Xray");
            }
        } else {
            a2steps::Effect(steps, "SFX_SemiCorrect");
        }
        // A blank tile not yet face-up flips to its picture first. Its highlight is queued to
        // appear after the flip; every other tile is highlighted at once.
        if (tapped->m_uKind == eBlank && !Shows(tapped->m_pAnim, "Idle")) {
            a2steps::Play(steps, tapped->m_pAnim, "Flip");
            a2steps::Hold(steps, tapped->m_pAnim, "Idle", static_cast<std::int32_t>(tapped->m_uPictureId));
            a2steps::Visible(steps, tapped->m_pHighlightAnim, true);
        } else {
            tapped->m_pHighlightAnim->SetVisible(true);
        }
        m_pSelectedTile = tapped;
        m_bTileSelected = true;
        // During the how-to-play the input lock stays with the tutorial's own script.
        if (m_bHTPDone) {
            SeqUnlock(steps);
        }
        return;
    }
    if (m_bBonusSelected) {
        TapAfterBonus(tapped);
    } else {
        TapAfterPicture(tapped);
    }
}

void A2Scene::TapAfterBonus(Tile* tapped)
{
    Tile* const bonus = m_pSelectedTile;
    // The x-ray counts itself if it is one of the key tiles, without marking it cleared. If that
    // completes the key, the board ends and the cross is not revealed.
    if (bonus->m_uKind == eXray) {
        PlayNow("h_OROM_CorrectAnswerSfx_6");
        CountKeyTile(bonus, false);
        if (KeyUncovered()) {
            FoundKey();
            return;
        }
        Xray(tapped->m_uRow, tapped->m_uColumn);
    } else if (bonus->m_uKind == eBomb && tapped->m_uKind != eNone) {
        // A bomb takes only a picture the child can see.
        PlayNow("h_OROM_WrongAnswerSfx_6");
        if (m_bHTPDone) {
            UnlockInput();
        }
        bonus->m_pHighlightAnim->SetVisible(false);
        m_pSelectedTile = nullptr;
        m_bBonusSelected = false;
        m_bTileSelected = false;
        return;
    } else if (bonus->m_uKind == eBomb) {
        PlayNow("h_OROM_CorrectAnswerSfx_6");
        CountKeyTile(bonus, false);
        Bomb(tapped->m_uPictureId);
    }
    // Uses during the how-to-play neither count toward the badge nor queue an unlock.
    if (m_bHTPDone) {
        if (GameSaveGame* const save = GameSaveGame::s_pSaveGame) {
            GameSaveGameData& record = save->Record();
            std::int32_t const uses = static_cast<std::int32_t>(record.U32(GameSaveGameData::kA2SpecialTiles)) + 1;
            record.SetU32(GameSaveGameData::kA2SpecialTiles, static_cast<std::uint32_t>(uses));
            GameSceneManager* const manager = GameSceneManager::Get();
            if (uses > kBadgeAfterUses && manager != nullptr) {
                manager->AwardBadge(GameBadge::eGameBadge15);
            }
        }
        SeqUnlock(bonus->m_Sequencer);
    }
    m_pSelectedTile = nullptr;
    m_bBonusSelected = false;
    m_bTileSelected = false;
}

void A2Scene::TapAfterPicture(Tile* tapped)
{
    // The same tile tapped twice has its own picture, so it is sent to Mismatch explicitly.
    if (tapped->m_uPictureId != m_pSelectedTile->m_uPictureId || Same(tapped, m_pSelectedTile)) {
        Mismatch(tapped);
    } else {
        Match(tapped);
    }
}

void A2Scene::Mismatch(Tile* tapped)
{
    Tile* const first = m_pSelectedTile;
    bool const same = Same(tapped, first);
    // Case 1: the second tile is a blank still face-down. It shows for a moment, and a blank first
    // tile turns back only after that flip.
    if (tapped->m_uKind == eBlank && !Shows(tapped->m_pAnim, "Idle")) {
        ShowForAMoment(tapped, "Idle", static_cast<std::int32_t>(tapped->m_uPictureId));
        if (first->m_uKind == eBlank) {
            TurnBackAfter(first, tapped->m_pAnim);
        }
        if (m_bHTPDone) {
            SeqUnlock(tapped->m_Sequencer);
        }
    } else if (first->m_uKind == eBlank) {
        if (tapped->m_uKind == eXray) {
            ShowForAMoment(tapped, "Xray", 0);
            TurnBackAfter(first, tapped->m_pAnim);
        } else {
            a2steps::Play(first->m_Sequencer, first->m_pAnim, "Flip");
            a2steps::Hold(first->m_Sequencer, first->m_pAnim, "Blank", 0);
        }
        if (m_bHTPDone) {
            SeqUnlock(first->m_Sequencer);
        }
    } else {
        // Case 3: neither is blank. Input opens at once unless an x-ray's face is shown, in which
        // case its steps unlock afterward.
        if (tapped->m_uKind != eXray && m_bHTPDone) {
            UnlockInput();
        }
        if (tapped->m_uKind == eXray && Shows(tapped->m_pAnim, "Blank")) {
            ShowForAMoment(tapped, "Xray", 0);
        }
        if (tapped->m_uKind == eXray && m_bHTPDone) {
            SeqUnlock(tapped->m_Sequencer);
        }
    }
    m_bTileSelected = false;
    first->m_pHighlightAnim->SetVisible(false);
    tapped->m_pHighlightAnim->SetVisible(false);
    // Tapping the selection again only deselects. A real mismatch costs a time penalty.
    if (same) {
        PlayNow("h_OROM_MenuSelectSfx_6");
    } else {
        m_Timer.AddTimePenalty(1);
        PlayNow("h_OROM_WrongAnswerSfx_6");
    }
    // A picture followed by an x-ray tap is a mismatch, because bonus tiles' picture ids lie past
    // the pictures. It is answered with a voice line.
    if (tapped->m_uKind == eXray) {
        a2steps::Voice(m_VoiceSequencer, "GVNA194");
    }
    m_pSelectedTile = nullptr;
}

void A2Scene::Match(Tile* tapped)
{
    Tile* const first = m_pSelectedTile;
    PlayNow("h_OROM_CorrectAnswerSfx_6");
    // Both tiles are marked cleared here, unlike a bonus use.
    CountKeyTile(tapped, true);
    CountKeyTile(first, true);
    Fixed const keyCount(static_cast<std::int32_t>(m_KeyTiles.size()));
    bool const playing = m_QuestionManager.GetState() == State::eWaitForAnswer && keyCount > Fixed(0);
    // During play the key shows through by the share uncovered: 2 of 4 key tiles cleared gives
    // alpha 0.5. Outside play, or with no key tiles, it is fully shown.
    m_pKeyAnim->SetAlpha(playing ? Fixed(static_cast<std::int32_t>(m_uKeyTilesCleared)) / keyCount : Fixed(1));

    // Last is true only for the match that completes the key while the board is still running.
    bool const last = KeyUncovered() && !m_bKeyFound;
    if (!last) {
        if (m_bHTPDone) {
            SayMatchLine();
        }
        if (tapped->m_uKind == eBlank) {
            tapped->m_pAnim->Hold(ka::HashString("Idle"), static_cast<std::int32_t>(tapped->m_uPictureId), false,
                                  false);
        }
        // Pending steps such as a flip back to "Blank" no longer apply.
        tapped->m_Sequencer.Empty();
        first->m_Sequencer.Empty();
    }
    // Flip_CA is started, not awaited, so the fade runs while it plays. Both tiles then hide, and
    // hidden tiles are skipped by later hit tests.
    kafw::Sequencer& firstSteps = first->m_Sequencer;
    a2steps::Visible(firstSteps, first->m_pHighlightAnim, false);
    a2steps::Start(firstSteps, first->m_pAnim, "Flip_CA");
    a2steps::FadeOut(firstSteps, first->m_pAnim, kClearFadeMs);
    a2steps::Visible(firstSteps, first->m_pAnim, false);

    kafw::Sequencer& tappedSteps = tapped->m_Sequencer;
    a2steps::Start(tappedSteps, tapped->m_pAnim, "Flip_CA");
    a2steps::Visible(tappedSteps, tapped->m_pHighlightAnim, false);
    a2steps::FadeOut(tappedSteps, tapped->m_pAnim, kClearFadeMs);
    a2steps::Visible(tappedSteps, tapped->m_pAnim, false);
    // On the last match FoundKey runs only after the tapped tile has faded out.
    if (last) {
        // The selection stays until FoundKey ends the board.
        a2steps::Call(tappedSteps, boost::bind(&A2Scene::FoundKey, this));
        return;
    }
    if (m_bHTPDone) {
        SeqUnlock(tappedSteps);
    }
    m_pSelectedTile = nullptr;
    m_bTileSelected = false;
}

void A2Scene::SayMatchLine()
{
    std::string const* lines[] = {&m_Dialogue.m_sPelloMatch1, &m_Dialogue.m_sPelloMatch2, &m_Dialogue.m_sPelloMatch3,
                                  &m_Dialogue.m_sBrummMatch1, &m_Dialogue.m_sBrummMatch2, &m_Dialogue.m_sBrummMatch3};
    std::uint32_t index = 0;
    if (A2QuestionManager::IsStoryMode()) {
        // Story mode draws one of the three lines of the lead, 0 to 2 or 3 to 5; other modes draw
        // any of the six.
        index = ka::GameHost::GetRandomU32(3) + (A2QuestionManager::LeadIsPello() ? 0u : 3u);
    } else {
        index = ka::GameHost::GetRandomU32(6);
    }
    a2steps::Voice(m_VoiceSequencer, lines[index]->c_str());
}

void A2Scene::CountKeyTile(Tile const* tile, bool markCleared)
{
    // Tiles are compared by picture and place, so each call adds at most one, and a tile counted
    // twice adds twice.
    for (Tile* key : m_KeyTiles) {
        if (Same(key, tile)) {
            ++m_uKeyTilesCleared;
            if (markCleared) {
                key->m_bCleared = true;
            }
        }
    }
}

void A2Scene::Xray(std::uint32_t row, std::uint32_t column)
{
    Tile* const xray = m_pSelectedTile;
    kafw::Sequencer& steps = xray->m_Sequencer;
    // Pending steps of the x-ray tile are dropped before its own effect is queued.
    steps.Empty();
    a2steps::Effect(steps, "SFX_ScifiXray");
    a2steps::Visible(steps, xray->m_pHighlightAnim, false);
    a2steps::Play(steps, xray->m_pAnim, "Flip_Electrical");
    a2steps::Fade(steps, xray->m_pAnim, kBonusFadeFrom, -1.0f, kXrayFadeMs);
    a2steps::Visible(steps, xray->m_pAnim, false);
    // The whole column first, then the row without the crossing slot, so no slot is done twice.
    // Row 1, column 2 gives (0,2), (1,2), (2,2), (3,2), then (1,0), (1,1), (1,3): seven slots.
    for (std::uint32_t r = 0; r < m_uRows; ++r) {
        FadeXray(r, column);
    }
    for (std::uint32_t c = 0; c < m_uColumns; ++c) {
        if (c != column) {
            FadeXray(row, c);
        }
    }
}

void A2Scene::FadeXray(std::uint32_t row, std::uint32_t column)
{
    // Slots outside the grid or empty are skipped.
    if (row >= m_Grid.size() || column >= m_Grid[row].size() || m_Grid[row][column] == nullptr) {
        return;
    }
    Tile* const tile = m_Grid[row][column];
    // Hidden tiles and tiles already showing a picture are left alone.
    if (!tile->m_pAnim->IsVisible() || Shows(tile->m_pAnim, "Idle")) {
        return;
    }
    // A blank revealed by the x-ray stays face-up and becomes ordinary. An x-ray tile turns to its
    // x-ray face and stops switching. Other kinds are untouched.
    if (tile->m_uKind == eBlank) {
        a2steps::Play(tile->m_Sequencer, tile->m_pAnim, "Flip");
        a2steps::Hold(tile->m_Sequencer, tile->m_pAnim, "Idle", static_cast<std::int32_t>(tile->m_uPictureId));
        tile->m_bSwitching = false;
        tile->m_uKind = eNone;
    } else if (tile->m_uKind == eXray) {
        a2steps::Play(tile->m_Sequencer, tile->m_pAnim, "Flip");
        a2steps::Hold(tile->m_Sequencer, tile->m_pAnim, "Xray", 0);
        tile->m_bSwitching = false;
    }
}

void A2Scene::Bomb(std::uint32_t pictureId)
{
    Tile* const bomb = m_pSelectedTile;
    a2steps::Effect(bomb->m_Sequencer, "SFX_SplashFlip");
    // Every tile with that picture is counted and faded out.
    for (std::uint32_t i = 0; i < m_uTileCount; ++i) {
        Tile* const tile = m_TileList.GetNext();
        if (tile == nullptr || tile->m_uPictureId != pictureId) {
            continue;
        }
        CountKeyTile(tile, false);
        // This can fire inside the loop; FoundKey's guard makes any later call inert.
        if (KeyUncovered()) {
            FoundKey();
        }
        a2steps::Play(tile->m_Sequencer, tile->m_pAnim, "Flip");
        a2steps::FadeOut(tile->m_Sequencer, tile->m_pAnim, kClearFadeMs);
        a2steps::Visible(tile->m_Sequencer, tile->m_pAnim, false);
    }
    kafw::Sequencer& steps = bomb->m_Sequencer;
    a2steps::Visible(steps, bomb->m_pHighlightAnim, false);
    a2steps::Play(steps, bomb->m_pAnim, "Flip");
    a2steps::Fade(steps, bomb->m_pAnim, kBonusFadeFrom, -1.0f, kClearFadeMs);
    a2steps::Visible(steps, bomb->m_pAnim, false);
    if (m_bHTPDone) {
        SeqUnlock(steps);
    }
}

void A2Scene::FoundKey()
{
    if (m_bKeyFound || m_bTimeUp) {
        return;
    }
    SetPopupResult(kPopupWon);
    // The pass hides every visible tile's highlight as a queued step and remembers the last
    // non-null tile. The finale is queued on that tile.
    LockInput();
    Tile* last = nullptr;
    for (std::uint32_t i = 0; i < m_uTileCount; ++i) {
        Tile* const tile = m_TileList.GetNext();
        if (tile != nullptr && tile->m_pAnim->IsVisible()) {
            a2steps::Visible(tile->m_Sequencer, tile->m_pHighlightAnim, false);
        }
        last = tile != nullptr ? tile : last;
    }
    // Set before any queued unlock can run, so UnlockUnlessEnded leaves the lock in place.
    m_bKeyFound = true;
    m_bTileSelected = false;
    if (last == nullptr) {
        return;
    }
    kafw::Sequencer& steps = last->m_Sequencer;
    // The finale in order: the key tiles fade, then a squeal in non-story modes, then the key's
    // flourish for its variant, then the FeedbackCa state.
    steps.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
        &kafw::ClassFuncWithParam<A2Scene, bool, &A2Scene::FadeTilesOverKey>, this, true, 0));
    if (!A2QuestionManager::IsStoryMode()) {
        a2steps::Effect(steps, "SFX_PigSqueal");
    }
    a2steps::Start(steps, m_pKeyAnim, ("flourish" + std::to_string(m_uKeyVariant)).c_str());
    steps.AppendItem(new kafw::ChangeStateSeqItem(&m_QuestionManager, State::eFeedbackCa, 0));
}

void A2Scene::FadeTilesOverKey(bool fadeOut)
{
    for (Tile* tile : m_KeyTiles) {
        // Each fade starts from the tile's current alpha, so a partly faded tile does not jump.
        float const from = tile->m_pAnim->GetAlpha().ToFloat();
        if (fadeOut) {
            a2steps::Fade(tile->m_Sequencer, tile->m_pAnim, from, -1.0f, kClearFadeMs);
        } else {
            a2steps::Fade(tile->m_Sequencer, tile->m_pAnim, from, 2.0f, kXrayFadeMs);
        }
    }
}

void A2Scene::FlashXRayTiles()
{
    for (std::uint32_t i = 0; i < m_uTileCount; ++i) {
        Tile* const tile = m_TileList.GetNext();
        if (tile == nullptr || tile->m_uKind != eXray) {
            continue;
        }
        // Three on and off cycles of 250 ms each: 1.5 s queued per x-ray tile, ending hidden.
        for (std::uint32_t flash = 0; flash < kFlashes; ++flash) {
            a2steps::Visible(tile->m_Sequencer, tile->m_pHighlightAnim, true);
            a2steps::Wait(tile->m_Sequencer, kFlashMs);
            a2steps::Visible(tile->m_Sequencer, tile->m_pHighlightAnim, false);
            a2steps::Wait(tile->m_Sequencer, kFlashMs);
        }
        a2steps::Visible(tile->m_Sequencer, tile->m_pHighlightAnim, false);
    }
}

void A2Scene::HighlightBonusTiles(bool visible)
{
    for (Tile* tile : m_BonusTiles) {
        // Immediate, not queued on the tiles' sequencers.
        tile->m_pHighlightAnim->SetVisible(visible);
    }
}

}  // namespace game
