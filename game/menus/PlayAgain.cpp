/*
 * Runs the play-again prompt. The constructor places yes and no buttons on the background's named
 * points. Open queues the prompt sound and a question chosen by the scene that ended last.
 * HandleInput turns A, B or a tapped button into a selection, and Activate then drops whatever is
 * still queued, locks input and queues the select sound followed by the scene's end, with exit
 * reason 6 for yes or 0 for no. The buttons and their anim data are owned here and deleted in the
 * destructor.
 */
#include "game/menus/PlayAgain.h"

#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenRecord.h"
#include "game/menus/ScreenSteps.h"
#include "game/shell/GameSceneManager.h"

#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/Sequencer.h"

namespace game {

namespace {

namespace Steps = screen;

const ka::Fixed kButtonDepth(10);
const kafw::ExitReason::eExitReason kExitYes = kafw::ExitReason::eExitReason6;
const kafw::ExitReason::eExitReason kExitNo = kafw::ExitReason::eExitReason0;

// A and B are tested before this mask in HandleInput, so it only catches the pad, the shoulders
// and the hint key, which click without choosing.
const std::uint32_t kOnlyClick = Steps::kButtonHint | Steps::kPadAndShoulders;


// The question's lines (entries of M5Dialogue) for the scene that ended.
struct Question {
    std::uint32_t first;
    std::uint32_t last;
    int lines[2];  // -1: none
};
const Question kQuestions[] = {
    {29, 36, {3, -1}},  // levels 17 to 24
    {21, 28, {0, 2}},   // levels 9 to 16
    {40, 40, {0, 2}},   // level 16b
};
// Used for every other scene, including 0 when there is no game scene manager.
const int kOtherLines[2] = {0, 1};

}  // namespace

PlayAgain::PlayAgain(char const*, char const*)
    : kafw::Menu(nullptr, "M5_Background"),
      m_pYesButton(nullptr),
      m_pYesAnimData(new ka::TileAnimData("YesButton", false, false)),
      m_pNoButton(nullptr),
      m_pNoAnimData(nullptr)
{
    ka::TileAnimation const* const layout = m_pBackground.get();
    m_pYesButton = new kafw::Button(m_pYesAnimData, m_animEngine, Steps::PointOf(layout, "YesButton", kButtonDepth));
    m_pNoAnimData = new ka::TileAnimData("NoButton", false, false);
    m_pNoButton = new kafw::Button(m_pNoAnimData, m_animEngine, Steps::PointOf(layout, "NoButton", kButtonDepth));
    m_pYesButton->m_iId = kYesId;
    m_pNoButton->m_iId = kNoId;
    m_pYesButton->Enable();
    m_pNoButton->Enable();
    kafw::Button* const yes = m_pYesButton;
    kafw::Button* const no = m_pNoButton;
    // Every neighbour slot of yes names no, and every slot of no names yes, so a move from either
    // button lands on the other.
    AddButton(yes, no, no, no, no, no, no);
    AddButton(no, yes, yes, yes, yes, yes, yes);
}

PlayAgain::~PlayAgain()
{
    m_sequencer.Empty();
    delete m_pYesButton;
    delete m_pYesAnimData;
    delete m_pNoButton;
    delete m_pNoAnimData;
}

void PlayAgain::Open()
{
    kafw::Menu::Open();
    Steps::QueueEffect(m_sequencer, Steps::kPromptSound, Steps::kEffectCategory, true, 0);

    GameSceneManager const* const manager = Steps::Manager();
    std::uint32_t const ended = manager != nullptr ? manager->GetLastSceneId() : 0;
    int const* lines = kOtherLines;
    for (Question const& question : kQuestions) {
        // Both bounds are inclusive.
        if (ended >= question.first && ended <= question.last) {
            lines = question.lines;
            break;
        }
    }
    for (int i = 0; i < 2; ++i) {
        // A slot of -1 queues nothing, so the first table entry speaks a single line.
        if (lines[i] >= 0) {
            Steps::QueueVoiceOver(m_sequencer, m_Dialogue.lines[lines[i]].c_str());
        }
    }
}

bool PlayAgain::HandleInput()
{
    if (IsInputLocked()) {
        return true;
    }
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    // A is checked before B, so a frame with both down answers yes.
    if ((triggered & Steps::kButtonA) != 0u) {
        Select(m_pYesButton);
        Activate();
    } else if ((triggered & Steps::kButtonB) != 0u) {
        Select(m_pNoButton);
        Activate();
    } else if ((triggered & kOnlyClick) != 0u) {
        Steps::PlayNow(Steps::kClickSound, Steps::kEffectCategory);
    } else {
        ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
        if (touch != nullptr && touch->m_bPressed) {
            kafw::Button* const button = FindButton(touch->m_pressPosition);
            if (button != nullptr) {
                Select(button);
                Activate();
            } else {
                // A tap that hits no button clicks and leaves the selection as it was.
                Steps::PlayNow(Steps::kClickSound, Steps::kEffectCategory);
            }
        }
    }
    return true;
}

void PlayAgain::Activate()
{
    kafw::Menu::Activate();
    LockInput();
    // Emptying drops question voice-overs that have not played yet, so the answer does not wait
    // behind them.
    m_sequencer.Empty();
    Steps::QueueEffect(m_sequencer, Steps::kSelectSound, Steps::kEffectCategory);
    switch (GetSelectedId()) {
    case kYesId: Steps::QueueSceneEnd(m_sequencer, kExitYes); break;
    case kNoId: Steps::QueueSceneEnd(m_sequencer, kExitNo); break;
    default: break;
    }
}

}  // namespace game
