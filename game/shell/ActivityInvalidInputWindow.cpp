/*
 * Runs the invalid-input message as a queue of steps: a voice line, then the picture of the input
 * to use, shown, blinked between two sequences and hidden. Bind supplies the pictures and the
 * scene. Open and Close pause and resume sound around the message. HandleInput hands the close
 * back to the scene once the queue is empty.
 */
#include "game/shell/ActivityInvalidInputWindow.h"

#include "game/shell/GameActivityScene.h"
#include "game/shell/GameSoundUtils.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/QuestionManagerSteps.h"
#include "framework/app/WaitSeqItem.h"

namespace game {

namespace {

const std::uint32_t kStepId = 0;
// Category 8 carries the messages' voices.
const std::uint32_t kFirstPausedCategory = 1;
const std::uint32_t kLastPausedCategory = 11;
const std::uint32_t kVoiceCategory = ActivityInvalidInputWindow::kVoiceCategory;

char const kDPadVoiceLine[] = "GVNA314";
char const kStylusVoiceLine[] = "SLNA0003";

// A step that sets the picture's visibility through its ka::Animation base.
kafw::SequencerItem* ShowStep(ka::TileAnimation* anim, bool visible)
{
    return new kafw::ClassFuncSeqItemWithParam<bool>(
        &kafw::ClassFuncWithParam<ka::Animation, bool, &ka::Animation::SetVisible>, anim, visible, kStepId);
}

// The sequence name is hashed when the step is built, not when it runs.
kafw::SequencerItem* HoldStep(ka::TileAnimation* anim, char const* sequence)
{
    return new kafw::ClassFuncSeqItemWithParam<std::uint32_t>(
        &kafw::ClassFuncWithParam<ka::TileAnimation, std::uint32_t, &ka::TileAnimation::Hold>, anim,
        ka::HashString(sequence), kStepId);
}

void ShowPicture(ka::TileAnimation* anim, bool visible)
{
    if (anim != nullptr) {
        anim->SetVisible(visible);
    }
}

}  // namespace

KA_DEFINE_TYPE_INFO(ActivityInvalidInputWindow, ka::Window);

char const* const ActivityInvalidInputWindow::kDeadClickSound = "h_OROM_DeadClickSfx_6";

ActivityInvalidInputWindow::ActivityInvalidInputWindow()
    : m_pScene(nullptr),
      m_pDPadAnim(nullptr),
      m_pStylusAnim(nullptr),
      m_DPadVoice(),  // loaded with its line when its message starts
      m_StylusVoice(),
      m_bDPadToggle(false),
      m_bStylusToggle(false)
{
}

ActivityInvalidInputWindow::~ActivityInvalidInputWindow()
{
    // The steps may hold the voices: they go first.
    m_Sequencer.Empty();
}

void ActivityInvalidInputWindow::Bind(ka::TileAnimation* dpad, ka::TileAnimation* stylus, GameActivityScene* scene)
{
    m_pDPadAnim = dpad;
    m_pStylusAnim = stylus;
    m_pScene = scene;
}

void ActivityInvalidInputWindow::Update(std::uint32_t ms)
{
    m_Sequencer.Update(ms);
}

void ActivityInvalidInputWindow::Open()
{
    ka::Window::Open();
    PauseBackgroundMusic();
    PauseCategories(kFirstPausedCategory, kLastPausedCategory, kVoiceCategory);
}

// The queue is emptied before the voices are stopped and the pictures hidden.
void ActivityInvalidInputWindow::Close()
{
    ka::Window::Close();
    m_Sequencer.Empty();
    m_DPadVoice.Stop();
    m_StylusVoice.Stop();
    ShowPicture(m_pDPadAnim, false);
    ShowPicture(m_pStylusAnim, false);
    ResumeBackgroundMusic();
    ResumeCategories(kFirstPausedCategory, kLastPausedCategory, kVoiceCategory);
}

bool ActivityInvalidInputWindow::HandleInput()
{
    if (!m_Sequencer.IsEmpty()) {
        return false;
    }
    if (m_pScene != nullptr) {
        m_pScene->CloseActivityInvalidInputWindow();
    }
    return true;
}

// The D-pad was used, so the stylus picture blinks between Show and Blank.
void ActivityInvalidInputWindow::DPadIsInvalid()
{
    PrepareMessage(m_bDPadToggle, m_DPadVoice, kDPadVoiceLine, m_pStylusAnim, "Show", "Blank");
}

// The stylus was used, so the D-pad picture blinks between IdleHighlight and Idle.
void ActivityInvalidInputWindow::StylusIsInvalid()
{
    PrepareMessage(m_bStylusToggle, m_StylusVoice, kStylusVoiceLine, m_pDPadAnim, "IdleHighlight", "Idle");
}

void ActivityInvalidInputWindow::PrepareMessage(bool& toggle, ka::StreamingSound& voice, char const* line,
                                                ka::TileAnimation* picture, char const* on, char const* off)
{
    // A running message blocks both kinds, and the toggle stays as it is.
    if (!m_Sequencer.IsEmpty()) {
        return;
    }
    // Each call flips the toggle of its kind. The first call (false to true) queues the message,
    // the second only plays a dead click, and the third queues the message again.
    toggle = !toggle;
    if (!toggle) {
        PlayStreamedCopy(kDeadClickSound, kDeadClickCategory);
        return;
    }
    // The D-pad picture shows its plain look whenever a message starts.
    if (picture == m_pDPadAnim && m_pDPadAnim != nullptr) {
        m_pDPadAnim->Hold(ka::HashString("Idle"));
    }
    // Both pictures start hidden, so only this message's picture shows.
    ShowPicture(m_pDPadAnim, false);
    ShowPicture(m_pStylusAnim, false);
    m_Sequencer.AppendItem(new kafw::PlayMyStreamingSoundSeqItem(&voice, kVoiceCategory, line, true));
    // Without a picture, the message is the voice alone.
    if (picture == nullptr) {
        return;
    }
    m_Sequencer.AppendItem(ShowStep(picture, true));
    // Four on-off pairs, each with two kBlinkMs waits: 4 × 2 × 250 = 2000 ms of blinking before
    // the picture is hidden.
    for (std::uint32_t i = 0; i < kBlinks; ++i) {
        m_Sequencer.AppendItem(HoldStep(picture, on));
        m_Sequencer.AppendItem(new kafw::WaitSeqItem(kBlinkMs, kStepId));
        m_Sequencer.AppendItem(HoldStep(picture, off));
        m_Sequencer.AppendItem(new kafw::WaitSeqItem(kBlinkMs, kStepId));
    }
    m_Sequencer.AppendItem(ShowStep(picture, false));
}

}  // namespace game
