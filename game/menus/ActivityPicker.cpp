/*
 * Builds the activity picker's three buttons from layout points on the background, enables each
 * activity button only when the "Unlock All Games" setting is on or the save shows its scene has
 * been played, and drives voice-over, flashing and the exit through m_sequencer. Open queues the
 * introduction once per run through the file-level flag, and HandleInput routes pad, shoulder,
 * home, B, hint and touch input. Activate and Back set m_bLeaving and queue the scene end, after
 * which unlocked input is ignored. The destructor empties the sequencer before deleting the
 * buttons whose states it has queued.
 */
#include "game/menus/ActivityPicker.h"

#include "game/menus/DeleteAnimation.h"
#include "game/menus/ScreenRecord.h"
#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenSteps.h"
#include "game/shell/GameSaveGame.h"

#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/FunctionSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/WaitSeqItem.h"

namespace game {

namespace {

// Masks over the bits of TriggeredButtons; any set bit in a mask counts as that group being
// pressed.
const std::uint32_t kPad = 0x1 | 0x2 | 0x4 | 0x8;
const std::uint32_t kShoulders = 0x40 | 0x80;
const std::uint32_t kHome = 0x100;
const std::uint32_t kB = 0x20;
const std::uint32_t kHint = 0x200;
// Sound categories for PlayNow, QueueStreamed and Stop; the hint and voice categories are stopped
// when the picker is destroyed.
const std::uint32_t kPadCategory = 7;
const std::uint32_t kEffectCategory = 8;
const std::uint32_t kHintCategory = 10;
const std::uint32_t kLeaveCategory = 11;
// A hint runs kFlashes Prompt/Active pairs with a kFlashMs wait after each state, so 3 × 2 × 200 =
// 1200 ms of flashing.
const std::uint32_t kFlashes = 3;
const std::uint32_t kFlashMs = 200;
// Scene ids whose play count in the save unlocks activity 2 and activity 3.
const std::int32_t kActivity2Scene = 41;
const std::int32_t kActivity3Scene = 42;
const ka::Fixed kButtonDepth(100);

// The introduction is still to come in this run.
bool s_bFirstPlayThisPowerOn = true;

}  // namespace

void ActivityPicker::ResetRunFlags()
{
    s_bFirstPlayThisPowerOn = true;
}

ActivityPicker::ActivityPicker(char const*, char const*)
    : kafw::Menu(nullptr, "M2_Background"),
      m_pActivity2Button(nullptr),
      m_pActivity2AnimData(nullptr),
      m_pActivity3Button(nullptr),
      m_pActivity3AnimData(nullptr),
      m_pBackButton(nullptr),
      m_pBackAnimData(nullptr),
      m_pHintAnim(nullptr),
      m_bLeaving(false)
{
    // Each entry ties a member pair to its data name, layout point and id, so one loop builds all
    // three buttons alike, each data object before the button made from it.
    struct Layout {
        kafw::Button** button;
        ka::TileAnimData** data;
        char const* dataName;
        char const* point;
        ButtonId id;
    };
    Layout const layout[] = {
        {&m_pActivity2Button, &m_pActivity2AnimData, "M2_A2Button", "A2", eActivity2Button},
        {&m_pActivity3Button, &m_pActivity3AnimData, "M2_A3Button", "A3", eActivity3Button},
        {&m_pBackButton, &m_pBackAnimData, "BackButton", "BackButton", eBackButton},
    };
    for (Layout const& entry : layout) {
        *entry.data = new ka::TileAnimData(entry.dataName, false, false);
        ka::Vector3 position = screen::LayoutPoint(*m_pBackground, entry.point);
        // The layout point's z is replaced so every button sits at the same depth.
        position.z = kButtonDepth;
        *entry.button = new kafw::Button(*entry.data, m_animEngine, position);
        (*entry.button)->m_iId = entry.id;
    }
    // Both activities start disabled and are enabled below only when unlocked; back is always
    // usable.
    m_pActivity2Button->Disable();
    m_pActivity3Button->Disable();
    m_pBackButton->Enable();
    kafw::Button* const a2 = m_pActivity2Button;
    kafw::Button* const a3 = m_pActivity3Button;
    kafw::Button* const back = m_pBackButton;
    AddButton(a2, a3, a3, back, back, back, back);
    AddButton(a3, a2, a2, back, back, back, back);
    AddButton(back, a2, a2, a2, a2, a2, a2);
    // Made only on wide screens; elsewhere m_pHintAnim stays null and each use of it checks for
    // that.
    if (screen::IsWideScreen()) {
        m_pHintAnim = screen::MakeHintIcon(m_animDataMap, m_animEngine);
    }

    GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
    bool const all = screen::SettingOn("Unlock All Games");
    // A missing save leaves the activity locked unless the setting is on.
    if (all || (save != nullptr && save->GetData_SceneCount(kActivity2Scene) != 0)) {
        m_pActivity2Button->Enable();
    }
    if (all || (save != nullptr && save->GetData_SceneCount(kActivity3Scene) != 0)) {
        m_pActivity3Button->Enable();
    }
}

ActivityPicker::~ActivityPicker()
{
    // Queued steps can set these buttons' states, so the queue goes before the buttons do.
    m_sequencer.Empty();
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    if (sound != nullptr) {
        sound->Stop(kHintCategory);
        sound->Stop(screen::kVoiceCategory);
    }
    // Each button before its data: the button's animation plays that data.
    delete m_pActivity2Button;
    delete m_pActivity2AnimData;
    delete m_pActivity3Button;
    delete m_pActivity3AnimData;
    delete m_pBackButton;
    delete m_pBackAnimData;
    DeleteAnimation(&m_animEngine, m_pHintAnim);
}

void ActivityPicker::Update(std::uint32_t ms)
{
    kafw::Menu::Update(ms);
}

void ActivityPicker::Open()
{
    kafw::Menu::Open();
    // Only the first Open after start or ResetRunFlags queues the introduction; the flag is
    // cleared at once so a reopened picker stays quiet.
    if (!s_bFirstPlayThisPowerOn) {
        return;
    }
    s_bFirstPlayThisPowerOn = false;
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    // A missing save counts as never having had the tutorial; the record is written only after the
    // queue is built, so this check sees the old value.
    if (save == nullptr || !save->GetData_ActivityPlayedTutorial(kSceneId)) {
        LockInput();
    }
    // Introduction, then each activity button is put in Prompt for its info line and set back to
    // Active after it.
    screen::QueueStreamed(m_sequencer, m_Dialogue.m_Introduction.c_str(), screen::kVoiceCategory, false);
    screen::QueueSetState(m_sequencer, m_pActivity2Button, "Prompt");
    screen::QueueStreamed(m_sequencer, m_Dialogue.m_Activity2Info.c_str(), screen::kVoiceCategory, false);
    screen::QueueSetState(m_sequencer, m_pActivity2Button, "Active");
    screen::QueueSetState(m_sequencer, m_pActivity3Button, "Prompt");
    screen::QueueStreamed(m_sequencer, m_Dialogue.m_Activity3Info.c_str(), screen::kVoiceCategory, false);
    screen::QueueSetState(m_sequencer, m_pActivity3Button, "Active");
    kafw::Menu* const menu = this;
    // The unlock is the last queued step, after the last voice line, and is queued even when input
    // was never locked.
    m_sequencer.AppendItem(new kafw::FunctionSeqItem([menu] { menu->UnlockInput(); }, 0));
    if (save != nullptr) {
        save->SetData_ActivityPlayedTutorial(kSceneId, true);
    }
}

bool ActivityPicker::HandleInput()
{
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    bool const newTouch = touch != nullptr && touch->m_bPressed;
    if (IsInputLocked()) {
        // Only the back button answers, and only by touch.
        if (newTouch && !m_bLeaving && m_pBackButton->HitTest(touch->m_pressPosition, true, true)) {
            m_sequencer.Empty();
            screen::QueueStreamed(m_sequencer, screen::kBackSound, kEffectCategory, true);
            m_pBackButton->SetState("Trigger");
            Back();
        }
        // Every new press while locked counts as handled, whether or not it hit back.
        return newTouch;
    }
    // Once leaving, unlocked input is ignored until the scene ends.
    if (m_bLeaving) {
        return false;
    }
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    if ((triggered & kPad) != 0u) {
        screen::PlayNow(screen::kSelectSound, kPadCategory);
        // With nothing selected a pad press only makes the first selection; with a selection it
        // falls through to the later checks and finally to Menu::HandleInput.
        if (GetSelected() == nullptr) {
            // A locked activity is never selected by the pad.
            if (m_pActivity2Button->IsEnabled()) {
                Select(m_pActivity2Button);
            }
            return true;
        }
    }
    // Shoulders only click and do not return, so the later checks still run.
    if ((triggered & kShoulders) != 0u) {
        screen::PlayNow(screen::kClickSound, kLeaveCategory);
    }
    if ((triggered & kHome) != 0u) {
        screen::PlayNow(screen::kHomeSound, kLeaveCategory);
        Back();
        return true;
    }
    if ((triggered & kB) != 0u) {
        screen::PlayNow(screen::kBackSound, kLeaveCategory);
        Back();
        return true;
    }
    if ((triggered & kHint) != 0u) {
        Hint();
        return true;
    }
    // A touch on no button presses the hint icon when it exists and is hit, otherwise clicks;
    // either way the touch is consumed.
    if (newTouch) {
        ka::Vector2 const point = touch->m_pressPosition;
        kafw::Button* const button = FindButton(point);
        if (button == nullptr) {
            if (m_pHintAnim != nullptr && m_pHintAnim->HitTest(point)) {
                Hint();
            } else {
                screen::PlayNow(screen::kClickSound, kEffectCategory);
            }
            return true;
        }
        screen::TapButton(*this, button);
        return true;
    }
    // Remaining input, such as pad presses with a selection, goes to the base menu.
    return kafw::Menu::HandleInput();
}

void ActivityPicker::Hint()
{
    // Emptying first lets a hint replace the introduction or an earlier hint still queued.
    m_sequencer.Empty();
    if (screen::IsWideScreen() && m_pHintAnim != nullptr) {
        screen::QueueHintPress(m_sequencer, m_pHintAnim);
    }
    screen::QueueStreamed(m_sequencer, screen::kHintSound, kHintCategory, false);
    // The first line runs on while the buttons flash.
    screen::QueueStreamed(m_sequencer, m_Dialogue.m_Introduction.c_str(), screen::kVoiceCategory, true);
    for (std::uint32_t flash = 0; flash < kFlashes; ++flash) {
        // Each pass sets Prompt, then Active, each followed by a wait, so the buttons finish in
        // Active.
        for (char const* state : {"Prompt", "Active"}) {
            m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<char const*>(
                &kafw::ClassFuncWithParam<ActivityPicker, char const*, &ActivityPicker::SetButtonStates>, this,
                state, 0));
            m_sequencer.AppendItem(new kafw::WaitSeqItem(kFlashMs, 0));
        }
    }
}

void ActivityPicker::SetButtonStates(char const* state)
{
    m_pActivity2Button->SetState(state);
    m_pActivity3Button->SetState(state);
}

void ActivityPicker::Invalid(kafw::Button* button)
{
    kafw::Menu::Invalid(button);
    // Drops whatever voice-over or flashing is still queued.
    m_sequencer.Empty();
}

void ActivityPicker::Activate()
{
    kafw::Menu::Activate();
    // Locked at once so no second press lands while the choice plays out; only an id of -1 unlocks
    // again.
    LockInput();
    std::int32_t const id = GetSelectedId();
    std::string const* voiceOver = nullptr;
    if (id == eActivity2Button) {
        voiceOver = &m_Dialogue.m_Activity2Chosen;
        m_pActivity2Button->SetState("Trigger");
    } else if (id == eActivity3Button) {
        voiceOver = &m_Dialogue.m_Activity3Chosen;
        m_pActivity3Button->SetState("Trigger");
    } else if (id == -1) {
        UnlockInput();
        return;
    }
    // Any id not matched above clears the queue, marks the screen as leaving and ends the scene
    // with reason 2, with no voice-over.
    m_sequencer.Empty();
    if (voiceOver != nullptr) {
        screen::QueueStreamed(m_sequencer, screen::kSelectSound, screen::kVoiceCategory, false);
        screen::QueueStreamed(m_sequencer, voiceOver->c_str(), screen::kVoiceCategory, false);
    }
    m_bLeaving = true;
    if (id == eBackButton) {
        m_pBackButton->SetState("Trigger");
        // The back path queues only its sound and then reason 5.
        m_sequencer.Empty();
        screen::QueueStreamed(m_sequencer, screen::kBackSound, kEffectCategory, true);
        screen::QueueSceneEnd(m_sequencer, kafw::ExitReason::eExitReason5);
        return;
    }
    screen::QueueSceneEnd(m_sequencer, kafw::ExitReason::eExitReason2);
}

void ActivityPicker::Back()
{
    // Ignored once leaving, so home, B and a locked back touch cannot queue a second scene end.
    if (m_bLeaving) {
        return;
    }
    m_bLeaving = true;
    Select(nullptr);
    screen::QueueSceneEnd(m_sequencer, kafw::ExitReason::eExitReason5);
}

}  // namespace game
