/*
 * Builds and runs the shared scene for the non-scrolling activities. The constructor creates the
 * back button, the wrong-input pictures and the training overlay, plus, on screens wider than 320
 * pixels, the hint and pause buttons with their paused box; the destructor releases them. The
 * input handlers route taps to the back, hint or pause button and turn D-pad presses into a paused
 * scene with the wrong-input window open. While paused, derived scenes call UpdateUnlessPaused,
 * which only polls for a tap on the pause button; m_uPauseGuardFrames, reset by Pause and Resume,
 * delays that tap. Leave turns the flag set by TrackCompletion into a save-record count and
 * badges.
 */
#include "game/shell/GameActivityScene.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundUtils.h"

#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/Button.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayerInput.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

const std::uint32_t kOrigin = ka::HashString("Origin");
const std::uint32_t kClickCategory = 10;
const std::uint32_t kBackSoundCategory = 6;
const std::uint32_t kHudSoundCategory = 12;
const std::uint32_t kSoundVolume = 100;
const std::uint32_t kFirstPausedCategory = 0;
const std::uint32_t kLastPausedCategory = 10;
const std::uint32_t kLastResumedCategory = 11;
const std::uint32_t kCompletionsForBadge8 = 5;
const std::uint32_t kCreatureMakerId = 43;
const std::uint32_t kStepId = 0;

char const kBackSound[] = "h_OROM_BackSfx_6";
char const kSelectSound[] = "h_OROM_MenuSelectSfx_6";
char const kMusicLevel[] = "Background Music Level";

// Returns 0 when there is no screen manager, which makes the constructor choose the narrow layout.
std::uint32_t ScreenWidth()
{
    ka::ScreenManager const* const screen = ka::ScreenManager::Get();
    return screen != nullptr ? screen->GetDeviceWidth() : 0;
}

// The centre of the screen's virtual pixel rectangle, halves truncated toward zero.
ka::Vector2 ScreenCentre()
{
    ka::Rectangle rect;
    if (ka::ScreenManager::Get() != nullptr) {
        ka::ScreenManager::Get()->GetVirtualPixelMapping(rect);
    }
    // The average is taken on the raw fixed-point values, so the only rounding is the integer
    // division of the raw sum: a raw sum of 3 gives 1.
    return ka::Vector2(Fixed::FromRaw((rect.left.GetRaw() + rect.right.GetRaw()) / 2),
                       Fixed::FromRaw((rect.top.GetRaw() + rect.bottom.GetRaw()) / 2));
}

// Hits is false when the animation is null. The hint and pause animations exist only on wide
// screens, so on narrow ones the branches that use them never run.
bool Hits(ka::TileAnimation const* anim, ka::Vector2 const& point)
{
    return anim != nullptr && anim->HitTestBounds(point);
}

// Only the volume of the playing background music changes; nothing is paused. The pause button
// therefore silences the music with volume 0, and CheckPauseButton restores the settings level.
void SetMusicVolume(std::uint32_t volume)
{
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    if (sound != nullptr && sound->GetBackgroundMusic() != nullptr) {
        sound->GetBackgroundMusic()->SetVolume(volume);
    }
}

void PlayHudSound(char const* name, std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(name, category, kSoundVolume);
    }
}

// Every state except closed counts as open, including opening and closing, so CheckPauseButton
// also ignores taps while the prompt is animating.
bool IsExitPromptOpen()
{
    GameSceneManager* const scenes = GameSceneManager::Get();
    return scenes != nullptr && scenes->GetExitPopUp().GetWindowState() != ka::Window::eClosed;
}

}  // namespace

KA_DEFINE_TYPE_INFO(GameActivityScene, kafw::ActivityScene);

char const* const GameActivityScene::kClickSound = "h_OROM_DefaultClickSfx_6";

GameActivityScene::GameActivityScene(bool firstVisit)
    : kafw::ActivityScene(firstVisit),
      m_bWideScreen(ScreenWidth() > kNarrowScreenWidth),
      m_pDPadAnim(nullptr),
      m_pStylusAnim(nullptr),
      m_pHintAnim(nullptr),
      m_pPauseAnim(nullptr),
      m_pPausedBox(nullptr),
      m_pTrainingOverlay(nullptr),
      m_pBackButton(nullptr),
      m_bCompleted(false),
      m_uPauseGuardFrames(0),
      m_bBackRequested(false)
{
    // The centre is read only here, so the overlay and the paused box keep this position.
    ka::Vector2 const centre = ScreenCentre();

    m_pDPadAnim = MakeAnimation("DPad", m_overlayAnimEngine, "Idle");
    m_pDPadAnim->SetVisible(false);
    m_pDPadAnim->SetDepth(Fixed(1));
    m_pDPadAnim->SetPosition(Fixed(160), Fixed(120));

    m_pStylusAnim = MakeAnimation(m_bWideScreen ? "Stylus_TovTap" : "Stylus_Tap", m_overlayAnimEngine, "Blank");
    m_pStylusAnim->SetVisible(false);
    m_pStylusAnim->SetDepth(Fixed(1));
    m_pStylusAnim->SetPosition(Fixed(160), Fixed(136));

    // Bind hands both pictures and this scene to the wrong-input window, and the destructor
    // unbinds them before the pictures are deleted.
    m_InvalidInputWindow.Bind(m_pDPadAnim, m_pStylusAnim, this);

    m_pTrainingOverlay = MakeAnimation("TrainingOverlay", m_animEngine, "Idle");
    m_pTrainingOverlay->SetVisible(false);
    m_pTrainingOverlay->SetDepth(Fixed(1));
    m_pTrainingOverlay->SetPosition(centre);

    // Wide screens place the back button at the origin, narrow ones at (80, 16).
    ka::Vector3 const back = m_bWideScreen ? ka::Vector3(Fixed(0), Fixed(0), Fixed(0))
                                           : ka::Vector3(Fixed(80), Fixed(16), Fixed(0));
    m_pBackButton = new kafw::Button(m_animDataMap.GetAnimData("BackButton"), m_animEngine, back);
    m_pBackButton->Enable();

    // Only wide screens create these three. On narrow screens the pointers stay null, which
    // DeleteFromEngine, Hits and StylusUp all allow for.
    if (m_bWideScreen) {
        m_pHintAnim = MakeAnimation("A2_HUD", m_animEngine, "Hint");
        m_pHintAnim->SetPosition(Fixed(423), Fixed(45));

        m_pPauseAnim = MakeAnimation("A2_HUD", m_animEngine, "Pause");
        m_pPauseAnim->SetDepth(Fixed(0));
        m_pPauseAnim->SetPosition(Fixed(423), Fixed(80));

        m_pPausedBox = MakeAnimation("A1_DialogBox", m_animEngine, "Paused");
        m_pPausedBox->SetDepth(Fixed(0));
        m_pPausedBox->SetPosition(centre);
        m_pPausedBox->SetVisible(false);
    }
}

GameActivityScene::~GameActivityScene()
{
    // The window must not stay listed once it is gone, nor touch the pictures after them.
    if (m_InvalidInputWindow.GetWindowState() != ka::Window::eClosed && ka::WindowManager::Get() != nullptr) {
        ka::WindowManager::Get()->CloseWindow(&m_InvalidInputWindow);
    }
    // Unbinding clears the window's pointers to the pictures and to this scene before the pictures
    // are deleted below.
    m_InvalidInputWindow.Bind(nullptr, nullptr, nullptr);
    // The queued overlay steps hold m_pTrainingOverlay, so they are dropped before the overlay is
    // deleted.
    m_Sequencer.Empty();
    DeleteFromEngine(m_pDPadAnim, m_overlayAnimEngine);
    DeleteFromEngine(m_pStylusAnim, m_overlayAnimEngine);
    DeleteFromEngine(m_pTrainingOverlay, m_animEngine);
    delete m_pBackButton;
    m_pBackButton = nullptr;
    DeleteFromEngine(m_pHintAnim, m_animEngine);
    DeleteFromEngine(m_pPauseAnim, m_animEngine);
    DeleteFromEngine(m_pPausedBox, m_animEngine);
}

// The engine only receives a pointer. The scene keeps ownership and must release each animation
// through DeleteFromEngine.
ka::TileAnimation* GameActivityScene::MakeAnimation(char const* data, ka::AnimationEngine& engine,
                                                    char const* sequence)
{
    ka::TileAnimation* const anim = new ka::TileAnimation(m_animDataMap.GetAnimData(data));
    anim->SetAnchor(kOrigin);
    anim->Hold(ka::HashString(sequence));
    engine.AddAnimation(anim);
    return anim;
}

// The animation leaves its engine before it is deleted, so the engine never holds a freed pointer.
// Null is a no-op, and the reference is nulled, so a second call does nothing.
void GameActivityScene::DeleteFromEngine(ka::TileAnimation*& anim, ka::AnimationEngine& engine)
{
    if (anim == nullptr) {
        return;
    }
    engine.RemoveAnimation(anim);
    delete anim;
    anim = nullptr;
}

void GameActivityScene::Update(std::uint32_t ms)
{
    kafw::ActivityScene::Update(ms);
    // The overlay's steps advance only here, so they stop while UpdateUnlessPaused skips the
    // update.
    m_Sequencer.Update(ms);
}

void GameActivityScene::UpdateUnlessPaused(std::uint32_t ms)
{
    if (IsPaused()) {
        CheckPauseButton();
        return;
    }
    // The qualified call runs this class's Update rather than a derived override, so a derived
    // Update that calls this function does not call itself again.
    GameActivityScene::Update(ms);
}

void GameActivityScene::Enter()
{
    kafw::ActivityScene::Enter();
}

void GameActivityScene::Leave()
{
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    GameSceneManager* const scenes = GameSceneManager::Get();
    // Example: with 4 stored completions, a completed play stores 5 and awards badge 7, plus badge
    // 8 because 5 reaches kCompletionsForBadge8. Each later completed leave awards both again.
    // Without a save nothing is counted or awarded; without a scene manager the count still rises.
    if (m_bCompleted && save != nullptr) {
        std::uint32_t const count = save->Record().U32(GameSaveGameData::kActivityCompletions) + 1;
        save->Record().SetU32(GameSaveGameData::kActivityCompletions, count);
        if (scenes != nullptr) {
            scenes->AwardBadge(GameBadge::eGameBadge7);
            if (count >= kCompletionsForBadge8) {
                scenes->AwardBadge(GameBadge::eGameBadge8);
            }
        }
    }
    kafw::ActivityScene::Leave();
}

void GameActivityScene::Pause()
{
    // The guard count restarts at every pause, so CheckPauseButton accepts a resuming tap only
    // from the 10th counted paused frame on.
    m_uPauseGuardFrames = 0;
    kafw::ActivityScene::Pause();
    // Categories 0 to 10 are paused. Category 11, used by the exit prompt's sounds, and the HUD's
    // category 12 keep running.
    PauseCategories(kFirstPausedCategory, kLastPausedCategory);
    // StylusIsInvalid and DPadIsInvalid call Pause before opening the window, so this close only
    // affects a window left open from earlier.
    if (m_InvalidInputWindow.GetWindowState() != ka::Window::eClosed && ka::WindowManager::Get() != nullptr) {
        ka::WindowManager::Get()->CloseWindow(&m_InvalidInputWindow);
    }
}

void GameActivityScene::Resume()
{
    m_uPauseGuardFrames = 0;
    // The resumed range runs one past the paused range, so category 11 paused elsewhere (as
    // GameApp::Suspend does) is resumed here too.
    ResumeCategories(kFirstPausedCategory, kLastResumedCategory);
    m_pBackButton->SetState("Active");
    kafw::ActivityScene::Resume();
}

void GameActivityScene::Click()
{
    PlayStreamedCopy(kClickSound, kClickCategory);
}

void GameActivityScene::PressedA()
{
    Click();
}

void GameActivityScene::PressedB()
{
    Click();
    if (GameSceneManager::Get() != nullptr) {
        GameSceneManager::Get()->ExitPrompt();
    }
}

void GameActivityScene::PressedLeftShoulder()
{
    Click();
}

void GameActivityScene::PressedRightShoulder()
{
    Click();
}

// Any D-pad press counts as wrong input: after the click the scene pauses and the window shows its
// D-pad message.
void GameActivityScene::PressedDpad(bool, bool, bool, bool)
{
    Click();
    DPadIsInvalid();
}

void GameActivityScene::HeldDpad(bool, bool, bool, bool) {}

void GameActivityScene::StylusDown(ka::Vector2 position)
{
    // Only the first hit acts, and StylusUp undoes the back button's Trigger state. The pause
    // branch needs no null check on m_pPausedBox: Hits is false when m_pPauseAnim is null, and
    // both are created together.
    if (m_pBackButton->HitTest(position, true, true)) {
        PlayHudSound(kBackSound, kBackSoundCategory);
        m_pBackButton->SetState("Trigger");
        Back();
    } else if (Hits(m_pHintAnim, position)) {
        PressedHint();
        m_pHintAnim->Hold(ka::HashString("HintPressed"));
    } else if (Hits(m_pPauseAnim, position)) {
        // Pause is virtual, so a derived scene's pause runs here. The music is then muted by
        // volume rather than paused.
        Pause();
        SetMusicVolume(0);
        m_pPauseAnim->Hold(ka::HashString("PausePressed"));
        m_pPausedBox->SetVisible(true);
        PlayHudSound(kSelectSound, kHudSoundCategory);
    }
}

void GameActivityScene::StylusUp(ka::Vector2)
{
    // Both buttons are reset on every lift, whether or not the press hit them.
    if (m_pHintAnim != nullptr) {
        m_pHintAnim->Hold(ka::HashString("Hint"));
    }
    m_pBackButton->SetState("Active");
}

void GameActivityScene::StylusHeld(ka::Vector2) {}

void GameActivityScene::PressedHint()
{
    if (GameSceneManager::Get() != nullptr) {
        GameSceneManager::Get()->AwardAchievement(GameBadge::eGameAchievement2);
    }
}

void GameActivityScene::PressedPause() {}

void GameActivityScene::PressedMenu() {}

void GameActivityScene::StylusIsInvalid()
{
    // Pause runs first, so its close of an old window cannot close the one opened below.
    Pause();
    m_InvalidInputWindow.StylusIsInvalid();
    if (ka::WindowManager::Get() != nullptr) {
        ka::WindowManager::Get()->OpenWindow(&m_InvalidInputWindow, false);
    }
}

void GameActivityScene::DPadIsInvalid()
{
    Pause();
    m_InvalidInputWindow.DPadIsInvalid();
    if (ka::WindowManager::Get() != nullptr) {
        ka::WindowManager::Get()->OpenWindow(&m_InvalidInputWindow, false);
    }
}

void GameActivityScene::ShowTrainingOverlay(bool show)
{
    m_pTrainingOverlay->SetVisible(show);
    if (!show) {
        return;
    }
    // Emptying first restarts the flash on every show. Hiding returns earlier and leaves any
    // queued steps in place.
    m_Sequencer.Empty();
    m_Sequencer.AppendItem(
        new kafw::PlayAnimSequenceSeqItem(m_pTrainingOverlay, ka::HashString("Flash"), 0, false, kStepId));
    m_Sequencer.AppendItem(
        new kafw::PlayAnimSequenceSeqItem(m_pTrainingOverlay, ka::HashString("Idle"), 0, false, kStepId));
}

void GameActivityScene::TrackCompletion()
{
    // Once set, the flag stays set for the scene's life; Leave reads it.
    m_bCompleted = true;
}

void GameActivityScene::Back()
{
    if (GameSceneManager::Get() != nullptr) {
        GameSceneManager::Get()->ExitPrompt();
    }
}

void GameActivityScene::CheckPauseButton()
{
    if (!m_bWideScreen || IsExitPromptOpen()) {
        return;
    }
    // Example: after Pause sets the count to 0, calls 1 to 9 count up and return even if there is
    // a tap; from the 10th call on, a press inside the pause button resumes. Frames without a
    // touch still count. Calls on narrow screens, or while the exit prompt shows, do not count.
    ++m_uPauseGuardFrames;
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(m_view.GetScreen());
    if (touch == nullptr || !touch->m_bPressed) {
        return;
    }
    ka::Vector2 const press = touch->m_pressPosition;
    if (m_uPauseGuardFrames < kPauseGuardFrames) {
        return;
    }
    // A press that misses the pause animation leaves the scene paused.
    if (!IsPaused() || !Hits(m_pPauseAnim, press)) {
        return;
    }
    kafw::SceneManager* const scenes = kafw::SceneManager::sm_pInstance;
    // For scene 43, this class's Resume is called directly, skipping any derived override; other
    // scenes get the virtual Resume.
    if (scenes != nullptr && scenes->GetSceneId() == kCreatureMakerId) {
        GameActivityScene::Resume();
    } else {
        Resume();
    }
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    // The music goes back to the settings' "Background Music Level", or to 100 without settings,
    // undoing the 0 set in StylusDown.
    SetMusicVolume(settings != nullptr ? settings->GetU32Value(kMusicLevel) : 100u);
    m_pPauseAnim->Hold(ka::HashString("Pause"));
    m_pPausedBox->SetVisible(false);
    PlayHudSound(kSelectSound, kHudSoundCategory);
}

void GameActivityScene::CloseActivityInvalidInputWindow()
{
    // Nothing happens when the window is already closed, so the scene is resumed only once per
    // opened window.
    if (m_InvalidInputWindow.GetWindowState() == ka::Window::eClosed) {
        return;
    }
    if (ka::WindowManager::Get() != nullptr) {
        ka::WindowManager::Get()->CloseWindow(&m_InvalidInputWindow);
    }
    Resume();
}

}  // namespace game
