/*
 * Runs the creature maker activity. The constructor builds every animation and button at points
 * read from the background. Enter fills the hint list and starts either the tutorial or the wait
 * for input. Update drives the sequencers, repeated part flashes, the idle hint and
 * shake-to-randomize, or the scream test instead while it runs. State that must outlive one visit
 * lives in the a4run statics, shared by every instance. The destructor frees what the scene
 * placed, clears the save record's new-part flags and writes the save game.
 */
#include "game/creaturemaker/A4Scene.h"

#include "game/creaturemaker/A4SceneRunState.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/SceneManager.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "platform/DisplayMPI.h"
#include "platform/PlatformCaps.h"

#include <cstdlib>

namespace game {

namespace a4run {

// Plain statics, so they survive leaving and re-entering the scene; ResetRunStateForTesting puts
// back these initial values.
std::uint32_t s_uInactivityTimer = 0;
std::uint32_t s_uScreamInactivityTimer = 0;
// Cleared by the first Enter that plays the tutorial, so it plays at most once per run.
bool s_bFirstEntryThisPowerOn = true;
bool s_bCameraInstructionsFirst = true;
int s_iNextColor = 0;
bool s_bFirstSoundPopup = true;
bool s_bFirstPhoto = true;

}  // namespace a4run

KA_DEFINE_TYPE_INFO(A4Scene, GameActivityScene);

// Roar voice ids, indexed by the roar number kept in the save record.
char const* const A4Scene::sm_RoarVOs[A4Scene::kNumRoars] = {"GVRM001", "GVRM002", "GVRM003", "GVRM004",
                                                             "GVRM005"};

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

const std::uint32_t kOrigin = ka::HashString("Origin");
// Idle hints fire once a timer exceeds this, that is from 10000 ms on.
const std::uint32_t kIdleHintMs = 9999;
const std::uint32_t kShakeDelayMs = 749;
const std::uint32_t kCapabilityShake = 2;
const std::uint32_t kCapabilityQC200 = 6;
const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kVolume = 100;
const std::uint32_t kFlashStepId = 1;
const std::uint32_t kFlashMs = 250;
const int kFlashes = 3;
const Fixed kQuiverTime = Fixed::FromRaw(0xC000);  // 0.75 s
const Fixed kQuiverAmplitude = Fixed::FromRaw(0x28000);  // 2.5 pixels
// One second of sliding up after a scare.
const Fixed kSlideTime(1);
const Fixed kBackgroundDepth(100);

bool Setting(char const* name)
{
    // False when there is no settings object, so every option then reads as off.
    return ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue(name);
}

// The stored roar. A damaged record may hold anything; only the five default
// roars are ever stored.
std::int32_t StoredRoar(GameSaveGameData const* record)
{
    if (record == nullptr) {
        return 0;
    }
    std::uint32_t const roar = record->U32(GameSaveGameData::kDefaultRoar);
    // Out-of-range values fall back to roar 0, so the result can always index sm_RoarVOs.
    return roar < A4Scene::kNumRoars ? static_cast<std::int32_t>(roar) : 0;
}

// Milliseconds as 16.16 seconds, truncated.
Fixed Seconds(std::uint32_t ms)
{
    // Widened to 64 bits because ms * 65536 would wrap in 32 bits from 65536 ms on. For example,
    // 16 ms gives 1048576 / 1000 = 1048 raw, about 0.016 s.
    return Fixed::FromRaw(static_cast<Fixed::RawType>((static_cast<std::int64_t>(ms) * 65536) / 1000));
}

void ClearWhite(kafw::Canvas& canvas, std::uint16_t width, std::uint16_t height)
{
    // Sized first, then painted opaque white between BeginPaint and EndPaint.
    canvas.Initialize(width, height);
    canvas.BeginPaint();
    canvas.Clear(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1));
    canvas.EndPaint();
}

}  // namespace

// Every pointer starts null, so the destructor's deletes skip what this path never creates: the A
// button on wide screens, the big scare button otherwise, and the sound popup background.
A4Scene::A4Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_canvas(ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB),
      m_photoSurface(),
      m_bCapabilityQC200(false),
      m_uScreenWidth(0),
      m_uScreenHeight(0),
      m_bTookPicture(false),
      m_bRecordedAudio(false),
      m_bRecordingAudio(false),
      m_bTakingPicture(false),
      m_pBackground(nullptr),
      m_pTint(nullptr),
      m_szLastRecording(),
      m_bAchievementEarned(false),
      m_pSoundPopupBG(nullptr),
      m_pParentPopUp(nullptr),
      m_pSparkle(nullptr),
      m_bFeatureChanged(false),
      m_bShakeDetected(false),
      m_bRandomizing(false),
      m_uShakeDelay(0),
      m_bPictureRotated(false),
      m_bHintFromInactivity(false),
      m_bFlashVOPlayed(false),
      m_galleryCanvas(ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB),
      m_bScreamTestRunning(false),
      m_bScaring(false),
      m_bSlidingUp(false),
      m_bScareEnabled(false),
      m_bQuivering(false),
      m_iCurrentRoar(0),
      m_bWaitingForScare(false),
      m_uShakeCount(0),
      m_pRoom(nullptr),
      m_pBed(nullptr),
      m_pCanister(nullptr),
      m_pCanisterHighlight(nullptr),
      m_pAButton(nullptr),
      m_pBigScareButton(nullptr)
{
    // The idle timers are statics and would otherwise carry counts over from an earlier visit.
    m_iCurrentRoar = StoredRoar(SaveRecord());
    a4run::s_uScreamInactivityTimer = 0;
    a4run::s_uInactivityTimer = 0;
    ShakeInit();

    // Both canvases take the virtual pixel mapping's width and height; with no screen manager the
    // mapping stays as constructed.
    ka::Rectangle mapping;
    if (ka::ScreenManager::Get() != nullptr) {
        ka::ScreenManager::Get()->GetVirtualPixelMapping(mapping);
    }
    std::uint16_t const width = static_cast<std::uint16_t>((mapping.right - mapping.left).ToInt());
    std::uint16_t const height = static_cast<std::uint16_t>((mapping.bottom - mapping.top).ToInt());
    ClearWhite(m_canvas, width, height);
    ClearWhite(m_galleryCanvas, width, height);

    m_bCapabilityQC200 = Zendrak::Ostral::HasPlatformCapability(kCapabilityQC200);
    m_strMinWidgetVersion = "2.4.10";
    {
        // Physical size of display 0; both fields stay 0 when it reports no stats.
        Zendrak::Ostral::CDisplayMPI display;
        Zendrak::Ostral::tDisplayScreenStats const* const stats = display.GetScreenStats(0);
        if (stats != nullptr) {
            m_uScreenWidth = stats->width;
            m_uScreenHeight = stats->height;
        }
    }

    // Placed first and with no point, because BackgroundPoint answers zero until m_pBackground
    // exists. It is then moved to its own Origin point at depth 100.
    m_pBackground = PlaceAnimation("A4_Background", "Idle", nullptr, 100, true);
    ka::Vector3 const origin = m_pBackground->GetPoint(kOrigin, -1, ka::AnimInfo::kCurrentSequence);
    m_pBackground->SetPosition(origin.x, origin.y, kBackgroundDepth);
    m_pTint = PlaceAnimation("A4_Tint", "Idle", "Origin", 2, true);
    // Built in table order, so m_toolButtons[id] is the button of tool id, eColor 0 through eClear
    // 4.
    for (int id = 0; id < A4_NUM_BUTTONS; ++id) {
        m_toolButtons.push_back(CreateButtonFromInfo(A4Data::GetButtonInfo(id)));
    }
    // Wide screens get the big scare button, hidden here; other screens get the hidden A button
    // animation. The other pointer stays null either way.
    if (m_bWideScreen) {
        m_pBigScareButton = new kafw::Button(m_animDataMap.GetAnimData("A4_BigScareButton"), m_animEngine,
                                             ka::Vector3(Fixed(0), Fixed(0), Fixed(1)));
        ka::Vector3 const at = BackgroundPoint("BigScareButton");
        m_pBigScareButton->SetPosition(ka::Vector3(at.x, at.y, Fixed(2)));
        m_pBigScareButton->SetState("Active");
        m_pBigScareButton->SetVisible(false);
    } else {
        m_pAButton = PlaceAnimation("A4_AButton", "Idle", "AButton", 2, false);
    }
    // Pushed in the order mouth, claw, eye, body; GetPartButton finds parts by id, not position.
    struct Part {
        char const* button;
        char const* anim;
        char const* name;
        std::uint32_t id;
    } const parts[] = {
        {"A4_MouthButton", "A4_Mouths", "Mouth", A4ButtonIDs::eMouthButton},
        {"A4_ClawButton", "A4_Claws", "Claw", A4ButtonIDs::eClawButton},
        {"A4_EyeButton", "A4_Eyes", "Eye", A4ButtonIDs::eEyeButton},
        {"A4_BodyButton", "A4_Body", "Body", A4ButtonIDs::eBodyButton},
    };
    for (Part const& part : parts) {
        m_partButtons.push_back(makePartButton(m_animDataMap.GetAnimData(part.button),
                                               m_animDataMap.GetAnimData(part.anim), part.name, part.id));
    }
    // Scream-test props, all created hidden; the room is another sequence of the background's
    // data.
    m_pRoom = PlaceAnimation("A4_Background", "Room", "Origin", 100, false);
    m_pBed = PlaceAnimation("A4_Bed", "Idle", "Origin", 4, false);
    m_pCanister = PlaceAnimation("A4_Canister", "Idle", "ScreamCanister", 1, false);
    m_pCanisterHighlight = PlaceAnimation("A4_Canister", "Highlight", "ScreamCanister", 1, false);
    m_pParentPopUp = PlaceAnimation("A4_ParentPopUp", "Idle", nullptr, 0, false);
    m_pSparkle = PlaceAnimation("A4_Sparkle", "Idle", "Body", 0, false);

    ka::Vector3 const face = BackgroundPoint("Face");
    m_vFacePosition = ka::Vector2(face.x, face.y);
}

A4Scene::~A4Scene()
{
    // Any voice line still playing is stopped along with the scene.
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Stop(kVoiceCategory);
    }
    GameSaveGameData* const record = SaveRecord();
    if (record != nullptr) {
        // New-part flags are cleared for every category before WriteAllData below, so the cleared
        // flags are what gets saved.
        for (int part = 0; part < GameSaveGameData::kPartCategories; ++part) {
            record->SetU8(GameSaveGameData::kNewParts + part, 0);
        }
    }
    if (m_bAchievementEarned && GameSceneManager::Get() != nullptr) {
        GameSceneManager::Get()->AwardAchievement(GameBadge::eGameAchievement6);
    }

    // Any of these may be null, for example m_pAButton on wide screens; SafeDeleteAnim skips
    // those.
    ka::TileAnimation* const anims[] = {m_pBackground, m_pTint,         m_pCanister, m_pCanisterHighlight, m_pBed,
                                        m_pRoom,       m_pParentPopUp, m_pSparkle,  m_pAButton,
                                        // Left behind by a popup still open.
                                        m_pSoundPopupBG};
    for (ka::TileAnimation* anim : anims) {
        A4Data::SafeDeleteAnim(&m_animEngine, anim);
    }
    while (!m_toolButtons.empty()) {
        delete m_toolButtons.back();
        m_toolButtons.pop_back();
    }
    while (!m_soundPopupButtons.empty()) {
        delete m_soundPopupButtons.back();
        m_soundPopupButtons.pop_back();
    }
    delete m_pBigScareButton;
    // Each part owns its button, its animation (still in the engine, so removed first) and itself.
    while (!m_partButtons.empty()) {
        partButton* const part = m_partButtons.back();
        delete part->m_pButton;
        A4Data::SafeDeleteAnim(&m_animEngine, part->m_pAnim);
        delete part;
        m_partButtons.pop_back();
    }
    // std::free ignores null, so this also holds when no photo buffer was ever allocated.
    std::free(m_photoSurface.buffer);
    m_photoSurface.buffer = nullptr;
    if (GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->WriteAllData();
    }
}

void A4Scene::Enter()
{
    GameActivityScene::Enter();
    GameSaveGameData const* const record = SaveRecord();
    // Reread on every Enter, so a recording saved on an earlier visit is found.
    m_bRecordedAudio = record != nullptr && record->U8(GameSaveGameData::kRecordedVoicePresent) != 0;
    ka::AutomationPrintf(m_bRecordedAudio ? "Recorded audio found in save game.\n"
                                          : "No recorded audio found in save game.\n");

    // Hint numbers run 1 to 9 with capability kCapabilityShake, otherwise 1 to 8. The list is
    // rebuilt on each Enter, not appended to.
    int const hints = Zendrak::Ostral::HasPlatformCapability(kCapabilityShake) ? 9 : 8;
    m_hintList.Clear();
    for (int hint = 1; hint <= hints; ++hint) {
        m_hintList.Add(hint);
    }
    m_hintList.Reset();

    // The flash check is appended after whatever HowToPlay queued, so it waits for the tutorial's
    // items instead of running now.
    if (a4run::s_bFirstEntryThisPowerOn && !Setting("Skip Tutorials")) {
        a4run::s_bFirstEntryThisPowerOn = false;
        HowToPlay();
        m_sequencer.AppendItem(
            new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::CheckForFlashOnEnter>, this, 0));
    } else {
        // Without the tutorial, the question manager waits for input at once and the flash check
        // runs immediately.
        m_questionManager.SetState(kafw::QuestionManager::eWaitForAnswer);
        CheckForFlashOnEnter();
    }
}

void A4Scene::Update(std::uint32_t ms)
{
    // While paused, only the pause button is checked; sequencers, timers and shake handling do not
    // advance.
    if (IsPaused()) {
        CheckPauseButton();
        return;
    }
    GameActivityScene::Update(ms);
    m_sequencer.Update(ms);
    m_backSequencer.Update(ms);
    m_questionManager.Update(ms);

    // A part asking to repeat gets a new round as soon as the last one ends, because QueueFlash's
    // final item sets m_bFlashing back to false.
    for (partButton* part : m_partButtons) {
        part->m_sequencer.Update(ms);
        if (part->m_bRepeatFlash && !part->m_bFlashing) {
            part->m_bFlashing = true;
            QueueFlash(part);
        }
    }

    // The scream test replaces idle-hint and shake handling for the frame.
    if (m_bScreamTestRunning) {
        UpdateScreamTest(ms);
        return;
    }
    kafw::QuestionManager::eState const state = m_questionManager.GetState();
    // Counts only while waiting for an answer. At 16 ms a frame, the hint comes on the 625th frame
    // (625 × 16 = 10000 > 9999).
    if (state == kafw::QuestionManager::eWaitForAnswer) {
        a4run::s_uInactivityTimer += ms;
        if (a4run::s_uInactivityTimer > kIdleHintMs) {
            // No hint while the sound popup is open, but the reset is still queued.
            // m_bHintFromInactivity is true only during the PressedHint call.
            if (!IsSoundPopupOpen()) {
                m_bHintFromInactivity = true;
                PressedHint();
                m_bHintFromInactivity = false;
            }
            // The reset goes through the sequencer, so the counter keeps its value until that item
            // runs.
            m_sequencer.AppendItem(
                new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::ResetInactivityTimer>, this, 0));
        }
    }
    // Shake handling needs free input, the platform capability, no instruction playing, no
    // randomizing in progress and no open popup.
    if (!IsInputLocked() && Zendrak::Ostral::HasPlatformCapability(kCapabilityShake) &&
        state != kafw::QuestionManager::eInstruction && !m_bRandomizing && !IsSoundPopupOpen()) {
        ShakeUpdate();
        ShakeEvent();
        // While a shake is detected, each frame's ms adds up. RandomizeMonster is called on frames
        // where the total exceeds 749, for example the 47th frame at 16 ms (752).
        if (m_bShakeDetected) {
            m_uShakeDelay += ms;
            if (m_uShakeDelay > kShakeDelayMs) {
                RandomizeMonster();
            }
        }
    }
}

void A4Scene::UpdateScreamTest(std::uint32_t ms)
{
    // Frame time in 16.16 seconds, shared by the scare, quiver and slide timers below.
    Fixed const dt = Seconds(ms);
    // While waiting for a scare, a reminder chosen by screen width plays each time the scream
    // timer passes 9999 ms; the timer then restarts from 0.
    if (!m_bScaring && m_bWaitingForScare) {
        a4run::s_uScreamInactivityTimer += ms;
        if (a4run::s_uScreamInactivityTimer > kIdleHintMs) {
            if (ka::SoundManager::sm_pInstance != nullptr) {
                std::string const& reminder = m_bWideScreen ? m_dialogue.m_sNA351A : m_dialogue.m_sNA351;
                ka::SoundManager::sm_pInstance->Play(reminder, kVoiceCategory, kVolume);
            }
            a4run::s_uScreamInactivityTimer = 0;
        }
    }
    // On the first frame the elapsed time exceeds m_rScareDuration, sliding up starts. Scaring,
    // scare input and quivering stop, and the monster returns to the bed.
    if (m_bScaring) {
        m_rScareTime += dt;
        if (m_rScareDuration < m_rScareTime) {
            m_bSlidingUp = true;
            m_bScaring = false;
            m_bScareEnabled = false;
            m_bQuivering = false;
            if (m_pBigScareButton != nullptr) {
                m_pBigScareButton->SetVisible(false);
            }
            SetMonsterPositionToBed();
        }
    }
    // Each frame shifts every part animation by 2.5 × sin(1000 × t), and m_rQuiverOffset sums
    // those shifts. After 0.75 s the parts return to the bed, the sum is cleared, and this frame's
    // slide is skipped.
    if (m_bQuivering) {
        m_rQuiverTime += dt;
        if (m_rQuiverTime >= kQuiverTime) {
            m_bQuivering = false;
            SetMonsterPositionToBed();
            m_rQuiverOffset = Fixed();
            return;
        }
        Fixed const offset = kQuiverAmplitude * ka::sin(Fixed(1000) * m_rQuiverTime);
        for (partButton* part : m_partButtons) {
            if (part->m_pAnim != nullptr) {
                ka::Vector3 position = part->m_pAnim->GetPosition();
                position.x += offset;
                part->m_pAnim->SetPosition(position);
            }
        }
        m_rQuiverOffset += offset;
    }
    // Parts and canvas slide until m_rSlideTime reaches one second.
    if (m_bSlidingUp) {
        m_rSlideTime += dt;
        for (partButton* part : m_partButtons) {
            SlidePartUp(part->m_pAnim, dt);
        }
        SlideCanvasUp(dt);
        if (m_rSlideTime >= kSlideTime) {
            m_bSlidingUp = false;
        }
    }
}

// Back is handled in priority order: stop a running scream test, else close the sound popup, else
// leave the scene once. Later presses are ignored while m_bBackRequested is set.
void A4Scene::Back()
{
    if (m_bScreamTestRunning) {
        StopScreamTest();
        return;
    }
    if (IsSoundPopupOpen()) {
        HideSoundPopup();
        return;
    }
    if (m_bBackRequested) {
        return;
    }
    // Input is locked before DoneScene, so nothing else is handled while the scene leaves.
    LockInput();
    m_bBackRequested = true;
    if (kafw::SceneManager::sm_pInstance != nullptr) {
        kafw::SceneManager::sm_pInstance->DoneScene(kafw::ExitReason::eExitReason2);
    }
}

void A4Scene::LockInput()
{
    ka::AutomationPrintf("A4Scene::LockInput\n");
    kafw::ActivityScene::LockInput();
}

void A4Scene::UnlockInput()
{
    ka::AutomationPrintf("A4Scene::UnlockInput\n");
    kafw::ActivityScene::UnlockInput();
}

GameSaveGameData* A4Scene::SaveRecord()
{
    // Null without a save game; each caller in this file checks before use.
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->Record() : nullptr;
}

partButton* A4Scene::GetPartButton(A4ButtonIDs::ButtonsIDs id)
{
    // Linear search by id, skipping null entries; null when no part has the id.
    for (partButton* part : m_partButtons) {
        if (part != nullptr && part->m_uId == static_cast<std::uint32_t>(id)) {
            return part;
        }
    }
    return nullptr;
}

void A4Scene::ResetInactivityTimer()
{
    a4run::s_uInactivityTimer = 0;
}

std::uint32_t A4Scene::GetInactivityTimer()
{
    return a4run::s_uInactivityTimer;
}

// Restores every a4run static to its initial value, as after power-on.
void A4Scene::ResetRunStateForTesting()
{
    a4run::s_uInactivityTimer = 0;
    a4run::s_uScreamInactivityTimer = 0;
    a4run::s_bFirstEntryThisPowerOn = true;
    a4run::s_bCameraInstructionsFirst = true;
    a4run::s_iNextColor = 0;
    a4run::s_bFirstSoundPopup = true;
    a4run::s_bFirstPhoto = true;
}

// The engine holds the new animation, yet the scene must delete it through SafeDeleteAnim.
ka::TileAnimation* A4Scene::PlaceAnimation(char const* data, char const* sequence, char const* point, int depth,
                                           bool visible)
{
    ka::TileAnimation* const anim = new ka::TileAnimation(m_animDataMap.GetAnimData(data));
    m_animEngine.AddAnimation(anim);
    // Anchored at its Origin point and held on frame 0 of the named sequence, keeping its flips.
    anim->SetAnchor(kOrigin);
    anim->Hold(ka::HashString(sequence), 0, anim->GetHFlip(), anim->GetVFlip());
    // Without a point it sits at zero; depth becomes the z coordinate.
    ka::Vector3 const at = point != nullptr ? BackgroundPoint(point) : ka::Vector3();
    anim->SetPosition(at.x, at.y, Fixed(depth));
    anim->SetVisible(visible);
    return anim;
}

ka::Vector3 A4Scene::BackgroundPoint(char const* name) const
{
    // Zero until the background exists, which is why the constructor creates it first.
    if (m_pBackground == nullptr) {
        return ka::Vector3();
    }
    return m_pBackground->GetPoint(ka::HashString(name), -1, ka::AnimInfo::kCurrentSequence);
}

// Appends three rounds of 250 ms lit and 250 ms unlit (1500 ms in all), every item tagged
// kFlashStepId. The final item clears m_bFlashing so Update can start another round.
void A4Scene::QueueFlash(partButton* part)
{
    for (int flash = 0; flash < kFlashes; ++flash) {
        part->m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
            &kafw::ClassFuncWithParam<partButton, bool, &partButton::Highlight>, part, true, kFlashStepId));
        part->m_sequencer.AppendItem(new kafw::WaitSeqItem(kFlashMs, kFlashStepId));
        part->m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
            &kafw::ClassFuncWithParam<partButton, bool, &partButton::Highlight>, part, false, kFlashStepId));
        part->m_sequencer.AppendItem(new kafw::WaitSeqItem(kFlashMs, kFlashStepId));
    }
    part->m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
        &kafw::ClassFuncWithParam<partButton, bool, &partButton::SetFlashing>, part, false, kFlashStepId));
}

}  // namespace game
