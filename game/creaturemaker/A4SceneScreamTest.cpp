// The creature maker's scream test: the creature in a dark bedroom creeps up
// on a sleeper and roars; and the roar the Play button cycles through.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassCheckBoolFuncSeqItem.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/DuckMusicSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

#include <cstring>
#include <string>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// During the test the parts sit at depth 10. When the test ends, the background is pushed back to
// depth 100.
const Fixed kBedDepth(10);
const Fixed kBackgroundDepth(100);
const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kEffectCategory = 10;
const std::uint32_t kVolume = 100;
const std::uint32_t kPriority = 100;
const std::uint32_t kDuckStepId = 666;
const std::uint32_t kScareRange = 196608;  // 3.0 s as 16.16
// The shake strength and the wait after the roar are both (k + 1) × 15, which gives 15, 30 or 45.
const std::uint32_t kShakeStep = 15;
const std::uint32_t kLevelMs = 100;
const std::uint32_t kAfterRatingMs = 1000;
// The roar slot that stands for the player's stored recording. AppendRoar and CycleDefaultRoars
// never index sm_RoarVOs with it.
const std::int32_t kRecordingRoar = 5;

char const kLullaby[] = "MUS_ScreamTestLullaby";
char const kActivityMusic[] = "MUS_Gorvath_Minigames";

// levels is how many canister sequences, ScareLevel1 up to ScareLevelN, are held for 100 ms each:
// 0.1, 0.3 or 0.5 s.
struct Rating {
    char const* voice;
    std::uint32_t levels;
};
// By the random k: the shake grows with it, and so do the rating and the canister.
const Rating kRatings[3] = {{"GVSK010", 1}, {"GVSK009", 3}, {"GVSK008", 5}};

// Without a sound manager, nothing plays.
void PlayMusic(char const* name)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->PlayBackgroundMusic(name, true);
    }
}

void PlayNow(std::string const& name, std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(name, category, kVolume);
    }
}

}  // namespace

// Loads the saved recording path into m_szLastRecording. It returns false when there is no record
// or the present flag is zero, and the buffer then keeps its old contents.
bool A4Scene::StoredRecording()
{
    GameSaveGameData const* const record = SaveRecord();
    if (record == nullptr || record->U8(GameSaveGameData::kRecordedVoicePresent) == 0) {
        return false;
    }
    // A damaged record's field may lack its terminator: the copy always has one.
    std::string const path = record->CString(GameSaveGameData::kMonsterMakerSFX).substr(0, kPathBytes - 1);
    // At most kPathBytes - 1 characters plus the terminator are copied.
    std::memcpy(m_szLastRecording, path.c_str(), path.size() + 1);
    return true;
}

// Sets up one round and queues it. The last queued item calls StartScreamTest again, so rounds
// repeat until StopScreamTest empties the sequencer.
void A4Scene::StartScreamTest()
{
    DrawMonsterToCanvas();
    DeHighlightFeatureButtons(nullptr);
    PlayMusic(kLullaby);
    DisableMonsterButtons();

    m_rSlideTime = Fixed();
    m_pBackground->SetVisible(false);
    m_pRoom->SetVisible(true);
    m_pBed->SetVisible(true);
    m_pCanister->Hold(ka::HashString("Idle"), 0, m_pCanister->GetHFlip(), m_pCanister->GetVFlip());
    m_pCanister->SetVisible(true);
    m_bWaitingForScare = true;
    m_bScareEnabled = true;

    // A wide screen uses the big scare button's Flash state. Otherwise the A button's looping
    // Flash animation plays.
    if (m_bWideScreen) {
        m_pBigScareButton->SetVisible(true);
        m_pBigScareButton->GetAnimation()->m_bLooping = true;
        m_pBigScareButton->SetState("Flash");
    } else {
        m_pAButton->SetVisible(true);
        m_pAButton->m_bLooping = true;
        m_pAButton->Play(ka::HashString("Flash"), 0);
    }

    m_rQuiverTime = Fixed();
    m_bScreamTestRunning = true;
    m_bScaring = false;
    m_rScareTime = Fixed();
    m_bQuivering = false;
    // The wait is 1.0 plus a random raw 16.16 value drawn with bound kScareRange, so up to about
    // 3.0 is added. IsScreamWaitTimerUp compares m_rScareTime against it.
    m_rScareDuration = Fixed(1) + Fixed::FromRaw(static_cast<Fixed::RawType>(ka::GameHost::GetRandomU32(kScareRange)));

    SetMonsterPositionToBed();
    ka::Vector3 const face = BackgroundPoint("FaceScream");
    m_vFacePosition = ka::Vector2(face.x, face.y);

    // k selects the rating row and the shake. For example, k = 1 gives shake 30, GVSK009 and three
    // canister levels.
    std::uint32_t const k = ka::GameHost::GetRandomU32(3);
    std::uint32_t const shake = (k + 1) * kShakeStep;
    PlayNow(m_bWideScreen ? m_dialogue.m_sNA351A : m_dialogue.m_sNA351, kVoiceCategory);

    // These three checks (the first press, the random wait and the creep-in) come before
    // everything else in the round. Input is locked only after them.
    m_sequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItem(
        &kafw::ClassReturnFunc<A4Scene, &A4Scene::DoneInitialScreamInput>, this, true, 0));
    m_sequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItem(
        &kafw::ClassReturnFunc<A4Scene, &A4Scene::IsScreamWaitTimerUp>, this, true, 0));
    m_sequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItem(
        &kafw::ClassReturnFunc<A4Scene, &A4Scene::IsMonsterCreepingIn>, this, false, 0));
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::LockInput>, this, 0));
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<std::int32_t>(
        &kafw::ClassFuncWithParam<A4Scene, std::int32_t, &A4Scene::ShakeCamera>, this,
        static_cast<std::int32_t>(shake), 0));
    ka::AutomationPrintf("m_iCurrentRoar: %i. iSizeOfArray: %i.", m_iCurrentRoar, static_cast<int>(kNumRoars));
    ka::AutomationPrintf("Recorded audio: %i. Recorded selected: %i.", m_bRecordedAudio ? 1 : 0,
                         m_iCurrentRoar == kRecordingRoar ? 1 : 0);
    // The ducking pair, both tagged kDuckStepId, brackets only the roar.
    m_sequencer.AppendItem(new DuckMusicSeqItem(true, kDuckStepId));
    AppendRoar();
    m_sequencer.AppendItem(new DuckMusicSeqItem(false, kDuckStepId));
    m_sequencer.AppendItem(new kafw::WaitSeqItem(shake, 0));
    Rating const& rating = kRatings[k];
    m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(rating.voice, kVoiceCategory, 0, false, kPriority));
    m_sequencer.AppendItem(new kafw::PlayMemorySoundSeqItem("SFX_ScareMeterUp", kEffectCategory, 0, true, kPriority));
    for (std::uint32_t level = 1; level <= rating.levels; ++level) {
        std::string const sequence = "ScareLevel" + std::to_string(level);
        m_sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(m_pCanister, ka::HashString(sequence.c_str()), 0, 0));
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kLevelMs, 0));
    }
    m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pCanisterHighlight, true, 0));
    // Only the top rating, k = 2, gets its own verdict line.
    std::string const& verdict = k == 2 ? m_dialogue.m_sNA304 : m_dialogue.m_sNA303A;
    m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(verdict.c_str(), kVoiceCategory, 0, false, kPriority));
    m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pCanisterHighlight, false, 0));
    m_sequencer.AppendItem(new kafw::WaitSeqItem(kAfterRatingMs, 0));
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::UnlockInput>, this, 0));
    // Restarts the round. This call and StopScreamTest's Empty are what end or continue the loop.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::StartScreamTest>, this, 0));
}

// Queues the selected roar. Slot 5 plays the stored recording only when audio was recorded and
// StoredRecording finds it. Every other way out of slot 5 goes to 6, which wraps to 0, so
// sm_RoarVOs is indexed 0 to 4 here.
void A4Scene::AppendRoar()
{
    if (m_bRecordedAudio && m_iCurrentRoar == kRecordingRoar) {
        ka::AutomationPrintf("User recorded audio without error: %s\n", m_szLastRecording);
        if (StoredRecording()) {
            ka::AutomationPrintf("Attempting to play: %s\n", m_szLastRecording);
            m_sequencer.AppendItem(
                new kafw::PlayMemorySoundSeqItem(m_szLastRecording, kVoiceCategory, 0, false, kPriority));
            return;
        }
        ka::AutomationPrintf("Failed to find sound. Playing default roar instead.\n");
        ++m_iCurrentRoar;
    } else {
        ka::AutomationPrintf("No audio recorded, or audio was recorded with error. Playing a default roar.");
        // Without a recording, slot 5 falls through to 0. With a recording but another slot
        // selected, that default roar plays unchanged.
        if (!m_bRecordedAudio && m_iCurrentRoar == kRecordingRoar) {
            ++m_iCurrentRoar;
        }
    }
    if (m_iCurrentRoar > kRecordingRoar || m_iCurrentRoar < 0) {
        m_iCurrentRoar = 0;
    }
    m_sequencer.AppendItem(
        new kafw::PlayStreamingSoundSeqItem(sm_RoarVOs[m_iCurrentRoar], kVoiceCategory, 0, false, kPriority));
}

// Ends the test from any point. It stops the voice category, empties the queued round (which also
// ends the restart loop), and restores input, the room and the part positions.
void A4Scene::StopScreamTest()
{
    ShakeCamera(0);
    // The canvas is saved to the gallery and the badge is awarded on every stop.
    m_galleryCanvas.SaveToGallery(true);
    if (GameSceneManager::Get() != nullptr) {
        GameSceneManager::Get()->AwardBadge(GameBadge::eGameBadge10);
    }
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Stop(kVoiceCategory);
    }
    m_sequencer.Empty();
    UnlockInput();

    m_rQuiverTime = Fixed();
    m_bSlidingUp = false;
    m_bScreamTestRunning = false;
    m_rScareTime = Fixed();
    m_rSlideTime = Fixed();
    // Stopped mid-scare or mid-quiver: nothing of either may outlive the test.
    m_bScaring = false;
    m_bQuivering = false;
    m_rQuiverOffset = Fixed();

    PlayMusic(kActivityMusic);
    EnableMonsterButtons();

    m_pBackground->SetVisible(true);
    m_pBackground->SetDepth(kBackgroundDepth);
    m_pRoom->SetVisible(false);
    m_pBed->SetVisible(false);
    m_pCanister->SetVisible(false);
    m_pCanisterHighlight->SetVisible(false);
    if (m_pBigScareButton != nullptr) {
        m_pBigScareButton->SetVisible(false);
    }
    if (m_pAButton != nullptr) {
        m_pAButton->SetVisible(false);
    }
    for (partButton* part : m_partButtons) {
        if (part == nullptr || part->m_pAnim == nullptr) {
            continue;
        }
        // The same position and id-as-depth as makePartButton.
        ka::Vector3 const at = BackgroundPoint((part->m_strName + "Part").c_str());
        part->m_pAnim->SetPosition(at.x, at.y, Fixed(static_cast<int>(part->m_uId)));
    }
    ka::Vector3 const face = BackgroundPoint("Face");
    m_vFacePosition = ka::Vector2(face.x, face.y);
    // Flashes again any parts whose announce flags are still set.
    CheckForFlashOnEnter();
}

void A4Scene::SetMonsterPositionToBed()
{
    for (partButton* part : m_partButtons) {
        if (part == nullptr || part->m_pAnim == nullptr) {
            continue;
        }
        ka::Vector3 const bed = BackgroundPoint((part->m_strName + "PartScream").c_str());
        part->m_pAnim->SetPosition(bed.x, bed.y, kBedDepth);
    }
}

// The Play button steps to the next roar in the effect category. From 4 it reaches 5 and plays the
// stored recording if there is one, without touching kDefaultRoar. The next press goes to 6, wraps
// to 0 and stores 0. With no recording, 5 is skipped straight to 0.
void A4Scene::CycleDefaultRoars()
{
    ++m_iCurrentRoar;
    if (ka::SoundManager::sm_pInstance != nullptr) {
        // Cuts off the previous preview before the next one plays.
        ka::SoundManager::sm_pInstance->Stop(kEffectCategory);
    }
    if (m_iCurrentRoar == kRecordingRoar) {
        if (StoredRecording()) {
            m_sequencer.AppendItem(
                new kafw::PlayMemorySoundSeqItem(m_szLastRecording, kEffectCategory, 0, false, kPriority));
            return;
        }
        m_iCurrentRoar = kRecordingRoar + 1;
    }
    if (m_iCurrentRoar > kRecordingRoar || m_iCurrentRoar < 0) {
        m_iCurrentRoar = 0;
    }
    PlayNow(sm_RoarVOs[m_iCurrentRoar], kEffectCategory);
    GameSaveGameData* const record = SaveRecord();
    if (record != nullptr) {
        record->SetU32(GameSaveGameData::kDefaultRoar, static_cast<std::uint32_t>(m_iCurrentRoar));
    }
}

bool A4Scene::IsScreamWaitTimerUp()
{
    // Strictly greater, so the wait ends only once m_rScareTime passes m_rScareDuration.
    return m_rScareDuration < m_rScareTime;
}

void A4Scene::ShakeCamera(std::int32_t strength)
{
    m_view.GetCamera().StartCameraShake(strength);
}

}  // namespace game
