// The creature maker's answers to the child's input: the locked and
// unlocked dispatch, the stylus on tool, part, popup and scare buttons, the
// buttons A, B and menu, and the tool buttons they act on.
#include "game/creaturemaker/A4Scene.h"

#include "game/creaturemaker/A4SceneRunState.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/SetButtonStateSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

namespace game {

namespace {

// Fixed-point type used for tints and button depth.
typedef ka::FixedPoint<long, 16u> Fixed;

// Bits tested against PlayerInput::TriggeredButtons().
const std::uint32_t kButtonA = 0x10;
const std::uint32_t kButtonMenu = 0x100;
const std::uint32_t kVoiceCategory = 1;
// The back, home and facial-feature sounds play under this category.
const std::uint32_t kBackCategory = 6;
const std::uint32_t kEffectCategory = 10;
const std::uint32_t kVolume = 100;
const std::uint32_t kPriority = 100;
// Camera steps carry this id. Each camera use terminates any left over from an earlier use before
// queuing new ones.
const std::uint32_t kCameraStepId = 456;
const std::uint32_t kSkippableStepId = 789;
// Feedback steps carry this id. A pen-down in locked input ends them and de-highlights the body's
// feature buttons.
const std::uint32_t kFeedbackStepId = 1011;
// Percent chances, each compared against GetRandomU32(100). For example, a quiver starts only when
// the roll is below 26.
const std::uint32_t kQuiverChance = 26;
const std::uint32_t kShriekChance = 16;
const std::uint32_t kPraiseChance = 16;
const int kTints = 6;

char const kBackSound[] = "h_OROM_BackSfx_6";
char const kSelectSound[] = "h_OROM_MenuSelectSfx_6";
char const kHomeSound[] = "h_OROM_HomeSfx_6";
// One of these is chosen by GetRandomU32(3) when a scare shrieks.
char const* const kShrieks[3] = {"GVSK001", "GVSK002", "GVSK003"};

// The Color tool's tints (modulation colours).
const Fixed kTintColors[kTints][3] = {
    {Fixed(1), Fixed::FromRaw(0x6464), Fixed::FromRaw(0x8282)},
    {Fixed::FromRaw(0x9696), Fixed::FromRaw(0x9696), Fixed(1)},
    {Fixed::FromRaw(0x9696), Fixed(1), Fixed::FromRaw(0x9696)},
    {Fixed(1), Fixed(1), Fixed::FromRaw(0x9696)},
    {Fixed(1), Fixed::FromRaw(0x9696), Fixed(1)},
    {Fixed(1), Fixed(1), Fixed(1)},
};

// Plays a sound by name. Does nothing when no sound manager exists.
void PlayNamed(char const* name, std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(name, category, kVolume);
    }
}

// A sound of the resident group; nothing when the group lacks it.
void PlayResident(char const* name, std::uint32_t category)
{
    // Looked up by name in the resident sound group, not streamed.
    ka::MemorySound* const sound = ka::SoundGroup::FindSound(name);
    if (sound != nullptr && ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(sound, category, true);
    }
}

// Reports false when no sound manager exists, so callers then treat the voice channel as free.
bool IsVoicePlaying()
{
    return ka::SoundManager::sm_pInstance != nullptr && ka::SoundManager::sm_pInstance->IsPlaying(kVoiceCategory);
}

// Reports false when no save game exists, so the walkthrough then cannot be skipped.
bool TutorialPlayed()
{
    return GameSaveGame::s_pSaveGame != nullptr &&
           GameSaveGame::s_pSaveGame->GetData_ActivityPlayedTutorial(static_cast<int>(A4QuestionManager::kActivityId));
}

// A null button never contains a point.
bool Contains(kafw::Button* button, ka::Vector2 const& point)
{
    return button != nullptr && button->HitTest(point, true, true);
}

// A part's button, or its animation's second hotspot (whatever its visibility).
bool PartContains(partButton const* part, ka::Vector2 const& point)
{
    if (part == nullptr || part->m_pButton == nullptr) {
        return false;
    }
    if (part->m_pButton->HitTest(point, true, true)) {
        return true;
    }
    ka::TileAnimation const* const anim = part->m_pButton->GetAnimation();
    std::uint32_t const hotspot = ka::HashString("Hotspot1");
    if (anim == nullptr || !anim->HasRect(hotspot, -1, ka::AnimInfo::kCurrentSequence)) {
        return false;
    }
    ka::Rectangle const rect = anim->GetRect(hotspot, -1, ka::AnimInfo::kCurrentSequence);
    // Edges are inclusive, so a point lying exactly on rect.right or rect.bottom counts as inside.
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

}  // namespace

// With input unlocked, only two scream-test shortcuts are handled here, and everything else goes
// to the base ActivityScene. With input locked, the back button and the menu button still work. A
// tap may also cut skippable guidance and end feedback steps. The result reports a back-button
// press or release.
bool A4Scene::HandleInput(kafw::ActivityView& view)
{
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(view.GetScreen());
    bool const penDown = touch != nullptr && touch->m_bPressed;
    bool const penUp = touch != nullptr && touch->IsTouchReleased();

    if (!IsInputLocked()) {
        // The A button scares only while the scream test runs and a scare is enabled.
        if (m_bScreamTestRunning && (triggered & kButtonA) != 0u && m_bScareEnabled) {
            Scare(true);
            return true;
        }
        if (m_bScreamTestRunning && penDown && Contains(m_pBackButton, touch->m_pressPosition)) {
            PlayNamed(kBackSound, kBackCategory);
            // Queued on the back sequencer so the Trigger state is set before Back runs.
            m_backSequencer.AppendItem(new kafw::SetButtonStateSeqItem(m_pBackButton, "Trigger", 0));
            m_backSequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::Back>, this, 0));
            return true;
        }
        return kafw::ActivityScene::HandleInput(view);
    }

    bool result = false;
    if (penDown) {
        if (Contains(m_pBackButton, touch->m_pressPosition)) {
            m_pBackButton->SetState("Trigger");
            PlayNamed(kBackSound, kBackCategory);
            Back();
            result = true;
        }
        GameSaveGameData const* const record = SaveRecord();
        bool const introHeard = record != nullptr && record->U8(GameSaveGameData::kSoundPopupIntro) != 0;
        // These are the two cases in which guidance was already heard once, matching how HowToPlay
        // and SoundPopupIntro tag their steps.
        if ((m_questionManager.GetState() == kafw::QuestionManager::eInstruction && TutorialPlayed()) ||
            (IsSoundPopupOpen() && introHeard)) {
            m_sequencer.TerminateItemID(kSkippableStepId, true);
            if (ka::SoundManager::sm_pInstance != nullptr) {
                ka::SoundManager::sm_pInstance->Stop(kVoiceCategory);
            }
        }
        // Only when a feedback step was actually terminated are the body's feature buttons
        // de-highlighted.
        if (m_sequencer.TerminateItemID(kFeedbackStepId, true)) {
            DeHighlightFeatureButtons(GetPartButton(A4ButtonIDs::eBodyButton));
        }
    }
    // Restores the back button after a release over it, since the locked path sets Trigger on
    // press.
    if (penUp && Contains(m_pBackButton, touch->m_releasePosition)) {
        m_pBackButton->SetState("Active");
        result = true;
    }
    // In the locked path, the menu button leaves without any sound.
    if ((triggered & kButtonMenu) != 0u) {
        Back();
    }
    return result;
}

// Starts a scare. The prompt that was used is updated: the A prompt is hidden, or on wide screens
// the big button is set Active. Two independent rolls may then start a quiver (26%, if not already
// quivering) and a shriek (16%, if no voice is playing).
void A4Scene::Scare(bool aButton)
{
    m_bScaring = true;
    m_bWaitingForScare = false;
    PlayNamed(kSelectSound, kEffectCategory);
    if (aButton) {
        if (m_pAButton != nullptr) {
            m_pAButton->SetVisible(false);
        }
    } else if (m_bWideScreen && m_pBigScareButton != nullptr) {
        m_pBigScareButton->SetState("Active");
    }
    if (ka::GameHost::GetRandomU32(100) < kQuiverChance && !m_bQuivering) {
        m_bQuivering = true;
    }
    if (ka::GameHost::GetRandomU32(100) < kShriekChance && !IsVoicePlaying()) {
        PlayNamed(kShrieks[ka::GameHost::GetRandomU32(3)], kVoiceCategory);
    }
}

// Pen-down feedback, checked in priority order: scream-test prompts, then popup buttons, then
// tools, then the first part hit. Each path returns once it has handled the touch, and the real
// action waits for StylusUp.
void A4Scene::StylusDown(ka::Vector2 point)
{
    GameActivityScene::StylusDown(point);
    a4run::s_uInactivityTimer = 0;
    if (m_bScreamTestRunning) {
        // During the scream test only the scare prompts react. Parts and tools are ignored.
        bool const onPrompt = Contains(m_pBigScareButton, point) || (m_pAButton != nullptr && m_pAButton->HitTest(point));
        if (onPrompt && m_bScareEnabled) {
            Scare(false);
        }
        return;
    }
    if (IsSoundPopupOpen()) {
        for (kafw::Button* button : m_soundPopupButtons) {
            if (Contains(button, point)) {
                button->SetState("Trigger");
            }
        }
        return;
    }
    int hit = -1;
    // Every tool under the pen is set to Trigger. If tools overlap, hit keeps the last index.
    for (std::size_t id = 0; id < m_toolButtons.size(); ++id) {
        if (Contains(m_toolButtons[id], point)) {
            m_toolButtons[id]->SetState("Trigger");
            hit = static_cast<int>(id);
        }
    }
    if (hit >= 0) {
        // Color gets no select sound here, because UseTool plays its own tint sound on release.
        if (hit != A4Data::eColor) {
            PlayNamed(kSelectSound, kEffectCategory);
        }
        return;
    }
    for (partButton* part : m_partButtons) {
        if (!PartContains(part, point)) {
            continue;
        }
        part->m_pButton->SetState("Trigger");
        // Highlights are cleared on touch only after the tutorial was played, so a first
        // walkthrough keeps its highlights.
        if (TutorialPlayed()) {
            DeHighlightFeatureButtons(part);
        }
        GameSaveGameData* const record = SaveRecord();
        if (record != nullptr) {
            // Touching a part clears its new-variants byte in the save record.
            record->SetU8(NewVariantsOffset(part->m_uId), 0);
        }
        return;
    }
}

// Acts on release. The back button and any triggered tool are reset to Active. A tool under the
// pen is used. Otherwise, outside the scream test, the first part under the pen advances to its
// next variant.
void A4Scene::StylusUp(ka::Vector2 point)
{
    GameActivityScene::StylusUp(point);
    a4run::s_uInactivityTimer = 0;
    if (IsSoundPopupOpen()) {
        StylusUpOnPopup(point);
        return;
    }
    m_pBackButton->SetState("Active");
    int hit = -1;
    for (std::size_t id = 0; id < m_toolButtons.size(); ++id) {
        kafw::Button* const button = m_toolButtons[id];
        if (button == nullptr) {
            continue;
        }
        if (button->IsTriggered()) {
            button->SetState("Active");
        }
        if (Contains(button, point)) {
            hit = static_cast<int>(id);
        }
    }
    // A tool under the pen wins over parts. With overlapping tools, the highest index is used.
    if (hit >= 0) {
        UseTool(hit);
        return;
    }
    if (m_bScreamTestRunning) {
        return;
    }
    // Parts are reset to Active in order up to and including the one hit.
    for (partButton* part : m_partButtons) {
        part->m_pButton->SetState("Active");
        if (!PartContains(part, point)) {
            continue;
        }
        m_bFeatureChanged = true;
        m_bAchievementEarned = true;
        std::uint32_t const count = static_cast<std::uint32_t>(part->m_variants.size());
        // Cycles with wrap-around. For example, with 4 variants a current value of 3 becomes 0. A
        // count of 0 leaves 0, which avoids a modulo by zero.
        part->m_uCurrentVariant = count == 0 ? 0 : (part->m_uCurrentVariant + 1) % count;
        // Indices at or above m_uNumBaseVariants are beyond the base set, and reaching one awards
        // the badge.
        if (part->m_uCurrentVariant >= part->m_uNumBaseVariants && GameSceneManager::Get() != nullptr) {
            GameSceneManager::Get()->AwardBadge(GameBadge::eGameBadge11);
        }
        // The photo variant is shown only when a picture was taken and the part wears one.
        ShowVariant(part, m_bTookPicture && part->WearsPhoto());
        PlayResident("SFX_FacialFeature", kBackCategory);
        // Praise is spoken 16% of the time, and only when no voice is already playing.
        if (!IsVoicePlaying() && ka::GameHost::GetRandomU32(100) < kPraiseChance) {
            PlayNamed(m_dialogue.NextPraise().c_str(), kVoiceCategory);
        }
        return;
    }
}

// Every popup button is reset to Active. Releasing over one first clears queued guidance and stops
// effects and voice, so its action starts in silence.
void A4Scene::StylusUpOnPopup(ka::Vector2 point)
{
    for (std::size_t index = 0; index < m_soundPopupButtons.size(); ++index) {
        kafw::Button* const button = m_soundPopupButtons[index];
        button->SetState("Active");
        if (!Contains(button, point)) {
            continue;
        }
        m_sequencer.Empty();
        if (ka::SoundManager::sm_pInstance != nullptr) {
            ka::SoundManager::sm_pInstance->Stop(kEffectCategory);
            ka::SoundManager::sm_pInstance->Stop(kVoiceCategory);
        }
        if (index == 0) {
            CycleDefaultRoars();
        } else if (index == 1) {
            PlayNamed(kSelectSound, kEffectCategory);
            RecordAudio();
        } else {
            PlayNamed(kBackSound, kBackCategory);
            // HideSoundPopup does nothing while input is locked, and in that case the buttons
            // remain.
            HideSoundPopup();
            return;  // the popup and its buttons are gone
        }
    }
}

void A4Scene::UseTool(int id)
{
    switch (id) {
    case A4Data::eColor: {
        // Wraps after the last tint. For example, an index of 5 becomes 0, and 2 becomes 3, which
        // selects kTintColors[3].
        a4run::s_iNextColor = a4run::s_iNextColor + 1 > kTints - 1 ? 0 : a4run::s_iNextColor + 1;
        Fixed const* const tint = kTintColors[a4run::s_iNextColor];
        // The same tint is applied to every part that has an animation.
        for (partButton* part : m_partButtons) {
            if (part->m_pAnim != nullptr) {
                part->m_pAnim->SetModulationColor(ka::Vector3(tint[0], tint[1], tint[2]));
            }
        }
        PlayResident("SFX_TintChange", kEffectCategory);
        break;
    }
    case A4Data::eCamera:
        // Input and the monster buttons stay locked while the photo is taken.
        LockInput();
        m_sequencer.TerminateItemID(kCameraStepId, true);
        LockAllMonsterButtons();
        // The instructions play only on the first camera use per run. The flag is cleared before
        // they are queued.
        if (a4run::s_bCameraInstructionsFirst) {
            a4run::s_bCameraInstructionsFirst = false;
            std::string const& first = m_bWideScreen ? m_dialogue.m_sNA288 : m_dialogue.m_sNA288A;
            // The parent popup stays visible across both instruction lines, then is hidden before
            // TakePicture runs.
            m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pParentPopUp, true, 0));
            m_sequencer.AppendItem(
                new kafw::PlayStreamingSoundSeqItem(first.c_str(), kVoiceCategory, kCameraStepId, false, kPriority));
            m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(m_dialogue.m_sNA289.c_str(), kVoiceCategory,
                                                                       kCameraStepId, false, kPriority));
            m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pParentPopUp, false, 0));
        }
        m_sequencer.AppendItem(
            new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::TakePicture>, this, kCameraStepId));
        break;
    case A4Data::eSound:
        // Without a microphone the popup is skipped and the default roars cycle directly.
        if (HasMicrophone()) {
            ShowSoundPopup();
        } else {
            CycleDefaultRoars();
        }
        break;
    case A4Data::eTest:
        StartScreamTest();
        break;
    case A4Data::eClear:
        ClearMonster();
        break;
    default:
        break;
    }
}

void A4Scene::PressedA()
{
    // During the scream test the A button is handled by HandleInput as a scare, so the base action
    // is skipped.
    if (!m_bScreamTestRunning) {
        GameActivityScene::PressedA();
    }
}

void A4Scene::PressedB()
{
    PlayNamed(kBackSound, kBackCategory);
    Back();
}

void A4Scene::PressedMenu()
{
    PlayNamed(kHomeSound, kBackCategory);
    Back();
}

// Builds a tool button at the background point named by info->name, at depth 2, tagged with
// info->id and left Active. Camera is hidden without a camera, and Clear is hidden until a picture
// was taken. A null info yields null, and the returned button belongs to the caller.
kafw::Button* A4Scene::CreateButtonFromInfo(A4ButtonInfo const* info)
{
    if (info == nullptr) {
        return nullptr;
    }
    ka::Vector3 const at = BackgroundPoint(info->name);
    kafw::Button* const button =
        new kafw::Button(m_animDataMap.GetAnimData(info->animation), m_animEngine, ka::Vector3(at.x, at.y, Fixed(2)));
    button->m_iId = info->id;
    button->Enable();
    button->SetState("Active");
    if ((info->id == A4Data::eCamera && !HasCamera()) || (info->id == A4Data::eClear && !m_bTookPicture)) {
        button->SetVisible(false);
    }
    return button;
}

}  // namespace game
