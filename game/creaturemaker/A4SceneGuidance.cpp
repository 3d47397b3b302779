// The creature maker's spoken guidance: the sound popup with its
// introduction, the hints and the how-to-play walkthrough.
#include "game/creaturemaker/A4Scene.h"

#include "game/creaturemaker/A4SceneRunState.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassCheckBoolFuncSeqItem.h"
#include "framework/app/ClassCheckBoolFuncSeqItemWithParam.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/SetButtonStateSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"

namespace game {

namespace {

// Fixed-point type used for the popup's positions and depths.
typedef ka::FixedPoint<long, 16u> Fixed;

// Voice lines play, are waited on and are stopped under category 1, and button effects under
// category 10; HideSoundPopup stops both.
const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kEffectCategory = 10;
const std::uint32_t kVolume = 100;
const std::uint32_t kPriority = 100;
// Every hint step carries this id, so the next hint press ends the previous hint's steps with a
// single TerminateItemID call.
const std::uint32_t kHintStepId = 123;
// Steps that a tap may cut short carry this id. HandleInput terminates it when the walkthrough is
// running and was already played, or when the popup is open and its intro was already heard. Steps
// queued with id 0 are not matched by that call.
const std::uint32_t kSkippableStepId = 789;
// Pause, in milliseconds, after a hint's voice and before its highlight or prompt is undone.
const std::uint32_t kHintPauseMs = 500;
// How long HowToPlay keeps each part button highlighted while the second intro line plays.
const std::uint32_t kHighlightMs = 1000;
// The popup background and its buttons are placed at different depths.
const Fixed kPopupDepth(5);
const Fixed kPopupButtonDepth(2);

// Names the animation data to build a popup button from, and the background point to place it at.
struct PopupButton {
    char const* animation;
    char const* point;
};
// In the order Play, Record, Back.
const PopupButton kPopupButtons[3] = {
    {"A4_PlayButton", "PlayButton"}, {"A4_RecordButton", "RecordButton"}, {"BackButton", "PopupBackButton"}};

// Queues a streaming voice line. The wait flag reaches the item inverted. HowToPlay passes false
// for lines that are followed by later steps and then by a wait for the voice category to fall
// silent.
void AppendVoice(kafw::Sequencer& sequencer, std::string const& name, std::uint32_t id, bool wait = true)
{
    sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(name.c_str(), kVoiceCategory, id, !wait, kPriority));
}

// Queues a button state change. The id decides which TerminateItemID calls can cut it.
void AppendState(kafw::Sequencer& sequencer, kafw::Button* button, char const* state, std::uint32_t id)
{
    sequencer.AppendItem(new kafw::SetButtonStateSeqItem(button, state, id));
}

// Has the shape the check-item thunk expects. It receives the sound manager as an untyped pointer
// and dereferences it, so it must never be queued with a null manager.
bool IsCategoryPlaying(void* manager, std::uint32_t category)
{
    return static_cast<ka::SoundManager*>(manager)->IsPlaying(category);
}

}  // namespace

// Builds the sound popup. The main back button is hidden, since the popup's third button serves as
// Back. The background anchored at "Origin" and three buttons from kPopupButtons are created, and
// the monster buttons are locked. Everything built here is torn down by HideSoundPopup.
void A4Scene::ShowSoundPopup()
{
    m_pBackButton->SetVisible(false);
    // Owned by the scene until HideSoundPopup releases it through SafeDeleteAnim.
    m_pSoundPopupBG = m_animDataMap.GetAnimData("A4_PopUp")->CreateCellAnimation();
    m_pSoundPopupBG->SetAnchor(ka::HashString("Origin"));
    m_pSoundPopupBG->SetAnchorEnabled(true);
    ka::Vector3 const at = BackgroundPoint("PopupBG");
    m_pSoundPopupBG->SetPosition(at.x, at.y, kPopupDepth);
    m_animEngine.AddAnimation(m_pSoundPopupBG);
    for (std::size_t index = 0; index < 3; ++index) {
        kafw::Button* const button = new kafw::Button(m_animDataMap.GetAnimData(kPopupButtons[index].animation),
                                                      m_animEngine, ka::Vector3(Fixed(0), Fixed(0), Fixed(1)));
        ka::Vector3 const point = BackgroundPoint(kPopupButtons[index].point);
        button->SetPosition(ka::Vector3(point.x, point.y, kPopupButtonDepth));
        button->SetState("Active");
        m_soundPopupButtons.push_back(button);
        // Index 1 is Record in kPopupButtons order, so Record is greyed out when no microphone is
        // present.
        if (index == 1 && !HasMicrophone()) {
            button->Disable();
        }
    }
    LockAllMonsterButtons();
    // The run-state flag is cleared before the intro is queued, so the intro plays on its own only
    // at the first opening. PressedHint can queue it again later.
    if (a4run::s_bFirstSoundPopup) {
        a4run::s_bFirstSoundPopup = false;
        SoundPopupIntro();
    }
}

// Prompts Play and then Record, each while its own voice line plays. Input is locked only when the
// save record is missing or says the intro was never heard. Otherwise the child may tap to skip
// it. Nothing is queued unless both buttons exist.
void A4Scene::SoundPopupIntro()
{
    if (m_soundPopupButtons.size() < 2) {
        return;
    }
    GameSaveGameData const* const record = SaveRecord();
    if (record == nullptr || record->U8(GameSaveGameData::kSoundPopupIntro) == 0) {
        LockInput();
    }
    kafw::Button* const play = m_soundPopupButtons[0];
    // Trailing underscore keeps this apart from the save record pointer above.
    kafw::Button* const record_ = m_soundPopupButtons[1];
    AppendState(m_sequencer, play, "Prompt", kSkippableStepId);
    AppendVoice(m_sequencer, "GVNA290", kSkippableStepId);
    // Restored with id 0, so a tap that cuts the skippable prompt and voice does not match this
    // step.
    AppendState(m_sequencer, play, "Active", 0);
    AppendState(m_sequencer, record_, "Prompt", kSkippableStepId);
    AppendVoice(m_sequencer, "GVNA291", kSkippableStepId);
    AppendState(m_sequencer, record_, "Active", 0);
    // Queued even when input was not locked.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::UnlockInput>, this, 0));
    // The intro-heard flag is only written when a save game exists. Without one, every run counts
    // as first hearing.
    if (GameSaveGame::s_pSaveGame != nullptr) {
        m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
            &kafw::ClassFuncWithParam<GameSaveGame, bool, &GameSaveGame::SetData_A4SoundPopupIntroOnce>,
            GameSaveGame::s_pSaveGame, true, 0));
    }
}

// Closing is refused while input is locked, so the first intro cannot be dismissed midway.
// Emptying the sequencer drops any intro steps still queued. Stopping both categories cuts any
// roar or voice started from the popup.
void A4Scene::HideSoundPopup()
{
    if (IsInputLocked()) {
        return;
    }
    m_sequencer.Empty();
    m_pBackButton->SetVisible(true);
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Stop(kEffectCategory);
        ka::SoundManager::sm_pInstance->Stop(kVoiceCategory);
    }
    if (m_pSoundPopupBG != nullptr) {
        // Released through the animation engine it was added to in ShowSoundPopup.
        A4Data::SafeDeleteAnim(&m_animEngine, m_pSoundPopupBG);
        m_pSoundPopupBG = nullptr;
    }
    // Buttons are deleted from the back until the vector is empty, so IsSoundPopupOpen-style size
    // checks see zero afterwards.
    while (!m_soundPopupButtons.empty()) {
        delete m_soundPopupButtons.back();
        m_soundPopupButtons.pop_back();
    }
    UnlockAllMonsterButtons();
}

// Plays the next hint from a shuffled list. The inactivity timer is reset first, so even an
// ignored press counts as activity. During the scream test only a scare reminder may play. When
// the popup is open, its intro is replayed instead. Otherwise hints 1 to 4 highlight a part
// button, 5 to 7 prompt a tool button, 8 prompts the back button, and any other number plays a
// general line.
void A4Scene::PressedHint()
{
    ResetInactivityTimer();
    if (m_bTakingPicture) {
        return;
    }
    // Only a hint the child asked for goes through the base class and the question manager's
    // ePlayHint then eWaitForAnswer states. A hint raised by inactivity skips this.
    if (!m_bHintFromInactivity) {
        ka::AutomationPrintf("%s %d. Not inactivity.\n", __FILE__, __LINE__);
        GameActivityScene::PressedHint();
        m_questionManager.SetState(kafw::QuestionManager::ePlayHint);
        m_questionManager.SetState(kafw::QuestionManager::eWaitForAnswer);
    }
    if (m_bScreamTestRunning) {
        ka::AutomationPrintf("%s %d. Is scream test.\n", __FILE__, __LINE__);
        // The reminder line plays only while the scene is waiting for a scare and a sound manager
        // exists.
        if (m_bWaitingForScare && ka::SoundManager::sm_pInstance != nullptr) {
            ka::SoundManager::sm_pInstance->Play(m_bWideScreen ? m_dialogue.m_sNA351A : m_dialogue.m_sNA351,
                                                 kVoiceCategory, kVolume);
        }
        AppendResetStep();
        return;
    }
    // Clears what remains of the previous hint before a new one is queued.
    m_sequencer.TerminateItemID(kHintStepId, true);
    DeHighlightFeatureButtons(nullptr);

    // The list alone would start over in the same order: a new pass is reshuffled.
    if (m_hintList.Size() > 0 && m_hintList.GetHandedOut() >= m_hintList.Size()) {
        m_hintList.Shuffle();
    }
    // The hint number is consumed even when the popup branch below replays the intro instead.
    int const hint = m_hintList.GetNext();
    if (IsSoundPopupOpen()) {
        ka::AutomationPrintf("%s %d. Not sound popup.\n", __FILE__, __LINE__);
        m_sequencer.TerminateItemID(kSkippableStepId, true);
        SoundPopupIntro();
        AppendResetStep();
        return;
    }
    ka::AutomationPrintf("%s %d. Is hint number %d.\n", __FILE__, __LINE__, hint);
    struct Hint {
        A4ButtonIDs::ButtonsIDs part;  // hints 1 to 4
        int tool;                      // hints 5 to 7; -1 the back button (8)
        char const* voice;
    };
    // Indexed by hint minus one. For example, hint 6 reads kHints[5], so m_toolButtons[eColor] is
    // prompted with GVNA310. The part field is only read for hints 1 to 4, and the tool field only
    // for 5 to 8.
    static const Hint kHints[8] = {
        {A4ButtonIDs::eEyeButton, 0, "GVNA305"},   {A4ButtonIDs::eClawButton, 0, "GVNA306"},
        {A4ButtonIDs::eMouthButton, 0, "GVNA307"}, {A4ButtonIDs::eBodyButton, 0, "GVNA309"},
        {A4ButtonIDs::eBodyButton, A4Data::eSound, "GVNA308"},
        {A4ButtonIDs::eBodyButton, A4Data::eColor, "GVNA310"},
        {A4ButtonIDs::eBodyButton, A4Data::eTest, "GVNA311"},
        {A4ButtonIDs::eBodyButton, -1, "GVNA312"},
    };
    if (hint < 1 || hint > 8) {
        // Fallback for a number outside 1 to 8, such as a value from an empty hint list.
        AppendVoice(m_sequencer, m_bWideScreen ? m_dialogue.m_sNA330 : m_dialogue.m_sNA330A, kHintStepId);
        return;
    }
    Hint const& h = kHints[hint - 1];
    // Highlight on, voice, pause and highlight off all carry kHintStepId, so the next press cuts
    // the whole group.
    if (hint <= 4) {
        partButton* const part = GetPartButton(h.part);
        m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
            &kafw::ClassFuncWithParam<partButton, bool, &partButton::Highlight>, part, true, kHintStepId));
        AppendVoice(m_sequencer, h.voice, kHintStepId);
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kHintPauseMs, kHintStepId));
        m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
            &kafw::ClassFuncWithParam<partButton, bool, &partButton::Highlight>, part, false, kHintStepId));
    } else {
        // A tool of -1 selects the back button. Any other tool value is used as an index into
        // m_toolButtons.
        kafw::Button* const button = h.tool < 0 ? m_pBackButton : m_toolButtons[static_cast<std::size_t>(h.tool)];
        AppendState(m_sequencer, button, "Prompt", kHintStepId);
        AppendVoice(m_sequencer, h.voice, kHintStepId);
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kHintPauseMs, kHintStepId));
        // Tagged 0, so terminating the hint steps does not match this restore of the Active state.
        AppendState(m_sequencer, button, "Active", 0);
        if (m_pHintAnim != nullptr) {
            // Holds the hint animation on its "Hint" sequence, when that animation exists.
            m_sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(m_pHintAnim, ka::HashString("Hint"), 0, 0));
        }
    }
    AppendResetStep();
}

// Queued last by every PressedHint path, so the inactivity timer restarts only after the queued
// guidance has played.
void A4Scene::AppendResetStep()
{
    m_sequencer.AppendItem(
        new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::ResetInactivityTimer>, this, 0));
}

// Queues the how-to-play walkthrough. Input is locked and the four tools are greyed under the
// training overlay. The parts are highlighted in turn while an intro line plays. Input is opened
// until DoneHTPInput reports true, then locked again. The camera (only when present), test and
// back buttons are each prompted with their line. Finally the tools are reactivated, the overlay
// is hidden, the question manager waits for an answer and input is unlocked.
void A4Scene::HowToPlay()
{
    bool const skippable = GameSaveGame::s_pSaveGame != nullptr &&
                           GameSaveGame::s_pSaveGame->GetData_ActivityPlayedTutorial(
                               static_cast<int>(A4QuestionManager::kActivityId));
    // Every step that may be skipped carries x. It is kSkippableStepId only when the save says the
    // tutorial was played, and 0 otherwise, so HandleInput cannot cut a first walkthrough.
    std::uint32_t const x = skippable ? kSkippableStepId : 0u;
    kafw::Button* const camera = m_toolButtons[A4Data::eCamera];
    kafw::Button* const test = m_toolButtons[A4Data::eTest];
    kafw::Button* const sound = m_toolButtons[A4Data::eSound];
    kafw::Button* const color = m_toolButtons[A4Data::eColor];

    m_questionManager.SetState(kafw::QuestionManager::eInstruction);
    LockInput();
    for (kafw::Button* button : {camera, test, sound, color}) {
        button->SetState("Inactive");
    }
    ShowTrainingOverlay(true);

    typedef kafw::ClassFuncSeqItemWithParam<partButton*> PartStep;
    typedef kafw::ClassFuncSeqItemWithParam<kafw::Button*> ButtonStep;
    // These helpers each append one sequencer step tagged with the given id.
    auto highlight = [this](partButton* part, std::uint32_t id) {
        m_sequencer.AppendItem(new PartStep(
            &kafw::ClassFuncWithParam<A4Scene, partButton*, &A4Scene::HighlightFeatureButtons>, this, part, id));
    };
    auto dehighlight = [this](partButton* part) {
        m_sequencer.AppendItem(new PartStep(
            &kafw::ClassFuncWithParam<A4Scene, partButton*, &A4Scene::DeHighlightFeatureButtons>, this, part, 0));
    };
    // HowToPlay calls this once before and once after a button's voice line.
    auto toggle = [this](kafw::Button* button, std::uint32_t id) {
        m_sequencer.AppendItem(new ButtonStep(
            &kafw::ClassFuncWithParam<A4Scene, kafw::Button*, &A4Scene::HighlightButton>, this, button, id));
    };
    // Polls IsCategoryPlaying on the voice category until it returns false. The manager pointer is
    // read when the step is queued, which is why each use is guarded by a null check.
    auto waitSilence = [this](std::uint32_t id) {
        m_sequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItemWithParam<std::uint32_t>(
            &IsCategoryPlaying, ka::SoundManager::sm_pInstance, false, kVoiceCategory, id));
    };
    auto call = [this](kafw::ClassFuncSeqItem::Thunk thunk, std::uint32_t id) {
        m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(thunk, this, id));
    };

    AppendVoice(m_sequencer, m_dialogue.m_sNA280, x);
    // Not waited on, so the part highlights below run while this line plays.
    AppendVoice(m_sequencer, m_dialogue.m_sNA281A, x, false);
    for (A4ButtonIDs::ButtonsIDs id : {A4ButtonIDs::eBodyButton, A4ButtonIDs::eClawButton, A4ButtonIDs::eMouthButton,
                                       A4ButtonIDs::eEyeButton}) {
        partButton* const part = GetPartButton(id);
        highlight(part, x);
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kHighlightMs, x));
        dehighlight(part);
    }
    if (ka::SoundManager::sm_pInstance != nullptr) {
        waitSilence(x);
    }
    AppendVoice(m_sequencer, m_dialogue.m_sNA182, x, false);
    call(&kafw::ClassFunc<A4Scene, &A4Scene::UnlockInput>, x);
    // Holds the sequence until DoneHTPInput returns true, with input unlocked just before and
    // locked again just after.
    m_sequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItem(
        &kafw::ClassReturnFunc<A4Scene, &A4Scene::DoneHTPInput>, this, true, x));
    call(&kafw::ClassFunc<A4Scene, &A4Scene::LockInput>, x);
    AppendVoice(m_sequencer, m_dialogue.m_sNA294, x, false);
    if (ka::SoundManager::sm_pInstance != nullptr) {
        waitSilence(x);
    }
    // The camera segment is left out on hardware without a camera, and the camera button then
    // stays Inactive.
    if (HasCamera()) {
        partButton* const body = GetPartButton(A4ButtonIDs::eBodyButton);
        highlight(body, x);
        AppendVoice(m_sequencer, m_dialogue.m_sNA284, x);
        dehighlight(body);
        // Made Active with id 0 before the prompt, so skipping the prompt still leaves the button
        // usable.
        AppendState(m_sequencer, camera, "Active", 0);
        toggle(camera, x);
        AppendVoice(m_sequencer, m_dialogue.m_sNA285, x);
        toggle(camera, x);
    }
    AppendState(m_sequencer, test, "Active", 0);
    toggle(test, x);
    AppendVoice(m_sequencer, m_dialogue.m_sNA282, x);
    toggle(test, x);
    AppendState(m_sequencer, m_pBackButton, "Active", 0);
    toggle(m_pBackButton, x);
    AppendVoice(m_sequencer, m_dialogue.m_sNA283, x);
    toggle(m_pBackButton, x);
    // Sound and Color are only reactivated here, at the end, with id 0.
    AppendState(m_sequencer, sound, "Active", 0);
    AppendState(m_sequencer, color, "Active", 0);
    if (skippable) {
        AppendState(m_sequencer, test, "Active", 0);
        AppendState(m_sequencer, m_pBackButton, "Active", 0);
    }
    // The cast selects GameActivityScene's ShowTrainingOverlay to match the thunk's class type.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
        &kafw::ClassFuncWithParam<GameActivityScene, bool, &GameActivityScene::ShowTrainingOverlay>,
        static_cast<GameActivityScene*>(this), false, 0));
    // The member is passed as a plain kafw::QuestionManager so that it fits the thunk's type.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<kafw::QuestionManager::eState>(
        &kafw::ClassFuncWithParam<kafw::QuestionManager, kafw::QuestionManager::eState,
                                  &kafw::QuestionManager::SetState>,
        static_cast<kafw::QuestionManager*>(&m_questionManager), kafw::QuestionManager::eWaitForAnswer, 0));
    // Tagged 0, so a skipping tap does not match it and input is still unlocked at the end.
    call(&kafw::ClassFunc<A4Scene, &A4Scene::UnlockInput>, 0);
}

}  // namespace game
