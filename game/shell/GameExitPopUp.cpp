/*
 * Runs the yes-or-no prompt shown before leaving a scene or the game. ExitPrompt stores the
 * destination, picks the caption and queues the prompt sounds, and Open unlocks input. HandleInput
 * maps A, B, the other buttons and taps to a choice. Activate locks input and queues the select
 * sound, the scene resume or exit, and the window close as sequencer steps. Closing goes through
 * the window manager, so the window state that GameApp and GameActivityScene poll stays in step.
 */
#include "game/shell/GameExitPopUp.h"

#include "game/shell/DoneSceneSeqItem.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/FunctionSeqItem.h"
#include "framework/app/OwnSoundSteps.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/SceneManager.h"
#include "platform/AppManager.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// The exit prompt's own sounds play in the menu category, which pausing the
// scene leaves running.
const std::uint32_t kPromptCategory = 11;
const std::uint32_t kPromptVolume = 100;
const std::uint32_t kSelectPriority = 100;
const std::uint32_t kClickPriority = 99;
const std::uint32_t kDoneStepId = 666;
const std::uint32_t kFirstGameCategory = 1;
const std::uint32_t kLastGameCategory = 10;
const std::uint32_t kQuitDestination = 1;

const std::uint32_t kButtonA = 0x10;
const std::uint32_t kButtonB = 0x20;
// The mask equals 0x3CF and excludes A (0x10) and B (0x20). A and B are tested first, so a press
// that sets one of them along with these bits still chooses.
const std::uint32_t kOnlyClick = 0xC0 | 0x3 | 0xC | 0x300;  // shoulders, pad, menu, hint

char const kPromptSound[] = "h_OROM_PromptSfx_6";
char const kClickSound[] = "h_OROM_DefaultClickSfx_6";
char const kSelectSound[] = "h_OROM_MenuSelectSfx_6";

struct Caption {
    std::uint32_t destination;
    char const* sequence;
};
// A destination that is not listed leaves the caption on whatever sequence it held before.
const Caption kCaptions[] = {{58, "Main"}, {59, "Activity"}, {kQuitDestination, "Exit"}};

// Reads the named point of the background's current sequence and sets its depth to 10; without a
// background it returns a default vector.
ka::Vector3 LayoutPoint(ka::TileAnimation const* layout, char const* name)
{
    if (layout == nullptr) {
        return ka::Vector3();
    }
    ka::Vector3 point = layout->GetPoint(ka::HashString(name), -1, ka::AnimInfo::kCurrentSequence);
    point.z = Fixed(10);
    return point;
}

// Clicks play in the prompt's category 11, which pausing the scene leaves running.
void PlayClick()
{
    ka::StreamingSound click(kClickSound, true);
    kafw::OwnSoundSteps::Start(click, kPromptCategory, true, kClickPriority);
}

void PopApp()
{
    CAppManager::Instance()->PopApp();
}

}  // namespace

GameExitPopUp::GameExitPopUp()
    : kafw::Menu(nullptr, "ExitPopUp"),
      m_Destination(0),
      m_pCaptionData(new ka::TileAnimData("ExitPopUpText", false, false)),
      m_pCaption(new ka::TileAnimation(m_pCaptionData)),
      m_pYesData(new ka::TileAnimData("YesButton", false, false)),
      m_pYesButton(new kafw::Button(m_pYesData, m_animEngine, LayoutPoint(m_pBackground.get(), "YesButton"))),
      m_pNoData(new ka::TileAnimData("NoButton", false, false)),
      m_pNoButton(new kafw::Button(m_pNoData, m_animEngine, LayoutPoint(m_pBackground.get(), "NoButton")))
{
    m_pYesButton->m_iId = kYesId;
    m_pNoButton->m_iId = kNoId;
    if (ka::ScreenManager::Get() != nullptr) {
        SetScreen(ka::ScreenManager::Get());
    }
    m_pYesButton->Enable();
    m_pNoButton->Enable();

    m_pCaption->SetAnchor(ka::HashString("Origin"));
    m_pCaption->SetPosition(LayoutPoint(m_pBackground.get(), "Text"));
    m_animEngine.AddAnimation(m_pCaption);

    kafw::Button* const yes = m_pYesButton;
    kafw::Button* const no = m_pNoButton;
    // Each button names only itself and the other as neighbours, so navigation moves only between
    // Yes and No.
    AddButton(yes, yes, yes, no, no, no, no);
    AddButton(no, no, no, yes, yes, yes, yes);
}

GameExitPopUp::~GameExitPopUp()
{
    // The steps may refer to the buttons; they go first.
    m_sequencer.Empty();
    // The caption leaves the engine before it is deleted, and the buttons are deleted before the
    // data they were built on.
    m_animEngine.RemoveAnimation(m_pCaption);
    delete m_pCaption;
    delete m_pYesButton;
    delete m_pNoButton;
    delete m_pCaptionData;
    delete m_pYesData;
    delete m_pNoData;
}

void GameExitPopUp::ExitPrompt(std::uint32_t destination)
{
    m_Destination = destination;
    // Steps are appended to whatever is already queued; Activate empties the queue again when a
    // choice is made.
    m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(kPromptSound, kPromptCategory, 0, false, kPromptVolume));
    for (Caption const& caption : kCaptions) {
        if (caption.destination == destination) {
            m_pCaption->Hold(ka::HashString(caption.sequence), 0, false, false);
        }
    }
    // The second sound is queued only when the dialogue names a prompt other than "NONE".
    if (m_Dialogue.prompt != "NONE") {
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.prompt, kPromptCategory, 0, false, kPromptVolume));
    }
}

void GameExitPopUp::Open()
{
    // Unlocks the input that Activate and Back lock. A window that is already opening is left to
    // finish rather than forced to open.
    UnlockInput();
    m_pYesButton->SetState("Active");
    m_pNoButton->SetState("Active");
    if (m_uState != eOpening && m_uState != eOpen) {
        m_uState = eOpen;
    }
}

bool GameExitPopUp::HandleInput()
{
    // While input is locked it is swallowed, and the base handler does not run.
    if (IsInputLocked()) {
        return true;
    }
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    if ((triggered & kButtonA) != 0u) {
        Select(m_pYesButton);
        Activate();
    } else if ((triggered & kButtonB) != 0u) {
        Select(m_pNoButton);
        Activate();
    } else if ((triggered & kOnlyClick) != 0u) {
        PlayClick();
        return true;
    } else if (touch != nullptr && touch->m_bPressed) {
        kafw::Button* const button = FindButton(touch->m_pressPosition);
        if (button == nullptr) {
            PlayClick();
        } else {
            Select(button);
            Activate();
        }
    }
    return kafw::Menu::HandleInput();
}

void GameExitPopUp::Activate()
{
    kafw::Menu::Activate();
    // Input stays locked until the next Open, so a second press cannot queue a second choice. Ids
    // other than Yes and No return below with input still locked.
    LockInput();
    // Emptying drops any prompt sounds from ExitPrompt that have not played yet.
    m_sequencer.Empty();
    std::int32_t const selected = GetSelectedId();
    if (selected != kYesId && selected != kNoId) {
        return;
    }
    m_sequencer.AppendItem(
        new kafw::PlayStreamingSoundSeqItem(kSelectSound, kPromptCategory, 0, false, kSelectPriority));
    // No: the scene is resumed as a step, then the window closes.
    if (selected == kNoId) {
        if (kafw::SceneManager::sm_pInstance != nullptr) {
            m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(
                &kafw::ClassFunc<kafw::SceneManager, &kafw::SceneManager::ResumeScene>,
                kafw::SceneManager::sm_pInstance, 0));
        }
        QueueClose();
        return;
    }

    // Yes: the music and categories 1 to 10 stop now. Category 11, in which the queued select
    // sound plays, is spared.
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    if (sound != nullptr) {
        sound->StopBackgroundMusic();
        for (std::uint32_t category = kFirstGameCategory; category <= kLastGameCategory; ++category) {
            sound->Stop(category);
        }
    }
    // Quitting pops the application and queues no close. Other destinations end the scene through
    // a DoneSceneSeqItem with id 666, then close.
    if (m_Destination == kQuitDestination) {
        if (kafw::SceneManager::sm_pInstance != nullptr) {
            kafw::SceneManager::sm_pInstance->SetTitleExitReason(kafw::ExitReason::eExitReason0);
        }
        m_sequencer.AppendItem(new kafw::FunctionSeqItem(&PopApp, 0));
    } else {
        m_sequencer.AppendItem(new DoneSceneSeqItem(kafw::ExitReason::eExitReason0, kDoneStepId));
        QueueClose();
    }
}

void GameExitPopUp::Back()
{
    // Unlike No, Back closes without queuing a scene resume.
    LockInput();
    QueueClose();
}

void GameExitPopUp::QueueClose()
{
    // The close is queued behind the steps already appended instead of happening at once.
    m_sequencer.AppendItem(
        new kafw::ClassFuncSeqItem(&kafw::ClassFunc<GameExitPopUp, &GameExitPopUp::CloseThroughManager>, this, 0));
}

void GameExitPopUp::CloseThroughManager()
{
    // Without a window manager the window is not closed.
    if (ka::WindowManager::Get() != nullptr) {
        ka::WindowManager::Get()->CloseWindow(this);
    }
}

}  // namespace game
