// The play loop of a stealth level: one frame, buttons, taps, scene pause and
// the freeze of gameplay.
#include "game/stealth/A1Scene.h"
#include "game/stealth/A1SceneHelpers.h"

#include "engine/core/Controller.h"
#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/A1Hud.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/Candle.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/Gong.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/LightBuffer.h"
#include "game/stealth/Player.h"
#include "game/stealth/SlidingLadder.h"
#include "game/stealth/Spitball.h"
#include "game/stealth/Train.h"

#include <cstdint>
#include <vector>

namespace game {

namespace {

using a1::AgentsOf;
using a1::Flat;
using a1::Setting;

// Callback key the popup animation raises to start a spoken line; Update reads and clears it on
// each frame while gameplay is paused.
constexpr std::uint32_t kPopupVoiceKey = 0x0451252Cu;
// Hit rect names inside tile animations: "Touch" is tested for candles and gongs, "Collision" for
// props.
constexpr std::uint32_t kTouchRect = ka::HashString("Touch");
constexpr std::uint32_t kCollisionRect = ka::HashString("Collision");
// Step id of the light warning line queued in Update.
constexpr std::uint32_t kHintStepId = 5u;
// Sequencer items with this id are cut short by a tap while the tutorial is skippable.
constexpr std::uint32_t kSkippableStepId = 1u;

// Controller 0's buttons.
constexpr std::uint32_t kButtonPad = 0x1u | 0x2u | 0x4u | 0x8u;
constexpr std::uint32_t kButtonB = 0x20u;
constexpr std::uint32_t kButtonHint = 0x200u;

// Sound categories and the volume passed to every Play call in this file.
constexpr std::uint32_t kCategoryVoice = 1u;
constexpr std::uint32_t kCategoryHud = 8u;
constexpr std::uint32_t kCategoryAmbient = 10u;
constexpr std::uint32_t kVolume = 100u;

// The lines a popup's animation may start, tested in this order.
char const* const kPopupLines[] = {"GVBR041", "GVBR042", "GVBR043", "GVPL046", "GVPL047", "GVPL048", "GVPL049"};

// Plays nothing when there is no sound manager.
void PlaySound(char const* name, std::uint32_t category)
{
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        sounds->Play(name, category, kVolume);
    }
}

// Squared whole-pixel distance of two 16.16 points: the raw differences are
// squared and summed in 64 bits, then shifted right by 32, so that reaches
// of a few hundred pixels do not wrap the way a 32-bit sum would.
std::uint64_t ReachSquared(ka::Vector2 const& a, ka::Vector2 const& b)
{
    std::int64_t const dx = static_cast<std::int64_t>(a.x.GetRaw()) - b.x.GetRaw();
    std::int64_t const dy = static_cast<std::int64_t>(a.y.GetRaw()) - b.y.GetRaw();
    // Example: points 3 px apart in x and 4 px in y have raw differences 196608 and 262144; their
    // squares sum to 25 times 2^32, and the shift gives 25. Fractions are kept until the shift, so
    // the result is the true squared distance rounded down.
    return (static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy)) >> 32;
}

}  // namespace

// Static, so the press count, and with it which press is odd, carries over from one scene instance
// to the next.
std::uint32_t A1Scene::s_iIncorrectInputCount = 0u;

// Does nothing while the scene is paused. Level timers tick only while gameplay runs; while
// gameplay is frozen, only the popup's voice callback is polled. The base scene updates before the
// light buffer, lit state and fear meter, so these see this frame's positions. The sequencers run
// last, so items queued earlier in the frame start on this frame.
void A1Scene::Update(std::uint32_t deltaMs)
{
    if (IsPaused()) {
        return;
    }
    if (!m_bGameplayPaused) {
        m_InteractCommentTimer.Update(deltaMs);
        m_CommentTimer.Update(deltaMs);
        m_IdleMonsterSfxTimer.Update(deltaMs);
        m_TrainWhistleTimer.Update(deltaMs);
        m_IdlePennantTimer.Update(deltaMs);
        m_PlayStopWatch.Update(deltaMs);
        m_DoorVOTimer.Update(deltaMs);
    } else if (m_pPopupAnim != nullptr) {
        // The popup's frames start the character's line.
        std::uint32_t const line = m_pPopupAnim->GetCallback(kPopupVoiceKey);
        // The callback value is compared with the hash of each listed line; a value that matches
        // none plays nothing.
        if (line != 0u) {
            for (char const* name : kPopupLines) {
                if (line == ka::HashString(name)) {
                    PlaySound(name, kCategoryVoice);
                    break;
                }
            }
        }
        // Cleared whether or not a line matched, so each raised callback is acted on once.
        m_pPopupAnim->ClearPendingCallback(kPopupVoiceKey);
    }

    kafw::ScrollerScene::Update(deltaMs);

    if (m_pLightBuffer != nullptr) {
        ka::Vector3 const camera = m_View.GetCamera().GetAbsolutePosition();
        // The light buffer follows the camera scaled per axis: a camera x of 200 with a scale of
        // 0.5 gives 100.
        m_pLightBuffer->Update(ka::Vector2(camera.x * m_vLightScale.x, camera.y * m_vLightScale.y));
    }
    UpdatePlayerLitState();

    // The list is cleared and refilled each frame, so enemies that join or leave the arena are
    // picked up.
    if (m_pPlayer != nullptr && m_pMainArena) {
        m_vBellBeltEnemies.clear();
        m_pMainArena->GetAgentsByType(m_vBellBeltEnemies);
        for (Enemy* const enemy : m_vBellBeltEnemies) {
            m_pPlayer->UseBellBeltOn(enemy, true);
        }
    }

    // Only scare-sim levels drive the fear meter, and it is given the lit state before it updates.
    if (m_bScareSimLevel && m_pFearMeter != nullptr) {
        m_pFearMeter->m_bLit = m_bPlayerLit;
        m_pFearMeter->Update(deltaMs);
        m_LightHintTimer.Update(deltaMs);
        if (!m_bGameplayPaused && m_bPlayerLit) {
            // Showing the light tutorial restarts the hint timer; otherwise a warning line is
            // queued only while the timer is inactive, so warnings are at least one period apart.
            if (PlayTutorial(a1::tutorial::kLight)) {
                m_LightHintTimer.m_rRemaining = m_LightHintTimer.m_rPeriod;
                m_LightHintTimer.m_bActive = true;
            } else if (!m_LightHintTimer.m_bActive) {
                m_LightHintTimer.m_rRemaining = m_LightHintTimer.m_rPeriod;
                m_LightHintTimer.m_bActive = true;
                if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
                    m_Sequencer.AppendItem(new kafw::PlaySoundSeqItem(dialogue->m_LightWarningLines.GetNext(),
                                                                      kCategoryVoice, kHintStepId, false, kVolume));
                }
            }
        }
    }

    m_Sequencer.Update(deltaMs);
    m_HighlightSequencer.Update(deltaMs);
}

void A1Scene::Leave()
{
    kafw::ScrollerScene::Leave();
}

// Returns early if the scene is already paused. PauseGameplay(false) freezes play without setting
// the hold. The music name is stored so Resume can restart it; it is empty when no music plays.
void A1Scene::Pause()
{
    if (IsPaused()) {
        return;
    }
    kafw::ScrollerScene::Pause();
    PauseGameplay(false);
    ka::SoundManager const* const sounds = ka::SoundManager::sm_pInstance;
    ka::StreamingSound const* const music = sounds != nullptr ? sounds->GetBackgroundMusic() : nullptr;
    m_sPausedMusic = music != nullptr ? music->GetName() : std::string();
    if (A1Hud* const hud = A1Hud::Get()) {
        hud->Pause();
    }
}

// ResumeGameplay(false) leaves gameplay frozen if a caller held it with PauseGameplay(true).
void A1Scene::Resume()
{
    if (!IsPaused()) {
        return;
    }
    kafw::ScrollerScene::Resume();
    ResumeGameplay(false);
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        sounds->PlayBackgroundMusic(m_sPausedMusic, false);
    }
    if (A1Hud* const hud = A1Hud::Get()) {
        hud->Resume();
    }
}

// The base handler always runs first. Then hint, pad and B are tested in that order; the first one
// triggered ends the call and reports the input as handled.
bool A1Scene::HandleInput(kafw::ScrollerView& view)
{
    bool const handled = kafw::ScrollerScene::HandleInput(view);
    ka::Controller* const controller = ka::Input::s_pInput != nullptr ? ka::Input::s_pInput->GetController(0) : nullptr;
    if (controller == nullptr) {
        return handled;
    }
    if (controller->GetTriggeredButtons(kButtonHint) != 0u) {
        PlayHint();
        return true;
    }
    if (controller->GetTriggeredButtons(kButtonPad) != 0u) {
        // The stylus plays this game: every odd press reminds the child.
        PlaySound("h_OROM_DefaultClickSfx_6", kCategoryHud);
        // The count rises on every pad press, even while input is locked; the voice line plays
        // only on presses 1, 3, 5 and so on, and only while input is unlocked.
        ++s_iIncorrectInputCount;
        if ((s_iIncorrectInputCount & 1u) != 0u && !IsInputLocked()) {
            PlaySound("GVNA314", kCategoryVoice);
        }
        return true;
    }
    if (controller->GetTriggeredButtons(kButtonB) != 0u) {
        if (GameSceneManager* const manager = GameSceneManager::Get()) {
            manager->ExitPrompt();
        }
        return true;
    }
    return handled;
}

void A1Scene::StylusDown(ka::Vector2 position)
{
    bool const wasPaused = IsPaused();
    if (A1Hud* const hud = A1Hud::Get()) {
        hud->StylusDown(position);
    }
    // If the HUD tap paused or resumed the scene, the tap is not taken as a skip.
    if (!wasPaused && !IsPaused() && m_bTutorialSkippable) {
        m_Sequencer.TerminateItemID(kSkippableStepId, true);
    }
    if (IsInputLocked() || m_pPlayer == nullptr) {
        return;
    }

    // A lit candle is shot at only when the level has spitballs to throw.
    if (!AgentsOf<Spitball>(m_pAutomaticArena).empty()) {
        for (Candle* const candle : AgentsOf<Candle>(m_pAutomaticArena)) {
            ka::TileAnimation* const anim = candle->GetTileAnimation();
            // Only the first lit candle under the tap is shot at. The loop then falls through to
            // the gongs, so one tap can shoot at both a candle and a gong.
            if (candle->IsOn() && anim != nullptr && anim->HitTestBounds(position, kTouchRect)) {
                m_pPlayer->FireSpitballAt(Flat(anim->GetPosition()), true);
                break;
            }
        }
    }
    for (Gong* const gong : AgentsOf<Gong>(m_pAutomaticArena)) {
        ka::TileAnimation* const anim = gong->GetTileAnimation();
        if (anim != nullptr && anim->HitTestBounds(position, kTouchRect)) {
            m_pPlayer->FireSpitballAt(Flat(anim->GetPosition()), false);
            break;
        }
    }
    // A tapped enemy ends the tap, so props are not tested and no touch reaches the player.
    for (Enemy* const enemy : AgentsOf<Enemy>(m_pMainArena)) {
        ka::TileAnimation* const anim = enemy->GetTileAnimation();
        if (anim != nullptr && anim->HitTest(position)) {
            m_pPlayer->UseBellBeltOn(enemy, false);
            return;
        }
    }

    ka::Vector3 const player = m_pPlayer->GetPosition();
    for (InteractableBase* const prop : AgentsOf<InteractableBase>(m_pAutomaticArena)) {
        ka::TileAnimation* const anim = prop->GetTileAnimation();
        if (anim == nullptr || !anim->HitTestBounds(position, kCollisionRect)) {
            continue;
        }
        // Compared in squared whole pixels: a prop 3 px across and 4 px up gives 25, which is in
        // reach when m_iInteractionDistanceSq is above 25.
        bool const inReach = ReachSquared(Flat(player), Flat(prop->GetPosition())) < m_iInteractionDistanceSq;
        // A bear rug out of reach, or one that refuses activation, is skipped without the touch
        // fallback below.
        if (BearRug* const rug = ka::dynamic_downcast<BearRug>(prop)) {
            if (inReach && prop->AllowActivation(m_pPlayer)) {
                m_pPlayer->HideUnder(rug);
                return;
            }
            continue;
        }
        if (ka::dynamic_downcast<ActivityDoor>(prop) != nullptr) {
            if (inReach && prop->AllowActivation(nullptr)) {
                m_pPlayer->ActivateObject(prop);
                return;
            }
            continue;
        }
        // Sliding ladders need no line of sight. The loop continues after activation, so one tap
        // can activate several overlapping props and still reach OnTriggeredTouch.
        if (inReach && (ka::dynamic_downcast<SlidingLadder>(prop) != nullptr ||
                        HasLineOfSight(player, prop->GetCollisionHull()->getPosition(), true, false))) {
            m_pPlayer->ActivateObject(prop);
            continue;
        }
        // With this setting on, a tapped prop out of reach or out of sight is activated if it
        // allows it, and the tap ends there.
        if (Setting("Touch Interactables") && prop->AllowActivation(nullptr)) {
            m_pPlayer->ActivateObject(prop);
            return;
        }
    }
    // Reached when no enemy, rug, door or setting-driven activation returned first.
    m_pPlayer->OnTriggeredTouch(position);
}

void A1Scene::StylusHeld(ka::Vector2 position)
{
    if (!IsInputLocked() && m_pPlayer != nullptr) {
        m_pPlayer->OnHeldTouch(position);
    }
}

void A1Scene::StylusUp(ka::Vector2 position)
{
    if (A1Hud* const hud = A1Hud::Get()) {
        hud->StylusUp(position);
    }
    if (!IsInputLocked() && m_pPlayer != nullptr) {
        m_pPlayer->OnReleasedTouch(position);
    }
}

// A hold is recorded even when gameplay is already frozen, and a second pause does nothing more.
// The train loop sound is stopped only when the level has trains.
void A1Scene::PauseGameplay(bool hold)
{
    if (hold) {
        m_bGameplayHeld = true;
    }
    if (m_bGameplayPaused) {
        return;
    }
    m_bGameplayPaused = true;
    if (m_pPlayer != nullptr) {
        m_pPlayer->Pause();
    }
    LockInput();
    if (m_pFearMeter != nullptr) {
        m_pFearMeter->m_bPaused = true;
    }
    for (Enemy* const enemy : AgentsOf<Enemy>(m_pMainArena)) {
        enemy->Pause();
    }
    for (InteractableBase* const prop : AgentsOf<InteractableBase>(m_pAutomaticArena)) {
        prop->Pause();
    }
    for (Train* const train : AgentsOf<Train>(m_pAutomaticArena)) {
        train->Pause();
    }
    if (!m_Trains.empty()) {
        m_TrainLoopSound.Stop();
    }
}

// Releasing clears the hold first. Gameplay stays frozen while a hold remains, so only a release
// or a non-holding resume after the release thaws it.
void A1Scene::ResumeGameplay(bool release)
{
    if (release) {
        m_bGameplayHeld = false;
    }
    if (!m_bGameplayPaused || m_bGameplayHeld) {
        return;
    }
    m_bGameplayPaused = false;
    if (m_pPlayer != nullptr) {
        m_pPlayer->Resume();
    }
    UnlockInput();
    if (m_pFearMeter != nullptr) {
        m_pFearMeter->m_bPaused = false;
    }
    for (Enemy* const enemy : AgentsOf<Enemy>(m_pMainArena)) {
        enemy->Resume();
    }
    for (InteractableBase* const prop : AgentsOf<InteractableBase>(m_pAutomaticArena)) {
        prop->Resume();
    }
    PlayTrainLoopIfRunning();
}

// Starts the loop once if any listed train is running; it is not restarted while it already plays.
void A1Scene::PlayTrainLoopIfRunning()
{
    if (m_Trains.empty() || m_TrainLoopSound.IsPlaying()) {
        return;
    }
    for (Train* const train : m_Trains) {
        if (train->IsRunning()) {
            if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
                sounds->Play(&m_TrainLoopSound, kCategoryAmbient, false);
            }
            return;
        }
    }
}

}  // namespace game
