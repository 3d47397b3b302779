// Events of the player, the enemies and the fear meter, the endings of a
// stealth level (through the exit, captured, the scare at the bed), what a
// completed level writes and awards, and the pickups and activity doors that
// interrupt play.
#include "game/stealth/A1Scene.h"
#include "game/stealth/A1SceneHelpers.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/Bed.h"
#include "game/stealth/EndLevelVolume.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/LevelDoor.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Player.h"

#include <cstdint>
#include <string>

namespace game {

namespace {

using a1::AgentsOf;
using a1::Setting;

// Every item these endings append to m_Sequencer uses step id 0. Sounds started here use category
// 10 at volume 100.
constexpr std::uint32_t kStep = 0u;
constexpr std::uint32_t kCategoryAmbient = 10u;
constexpr std::uint32_t kVolume = 100u;

// These are constexpr, so PickedUpCollectable can switch on them directly. They must match the
// type hash the caller passes for each collectable entry.
constexpr std::uint32_t kScareCard = ka::HashString("ScareCard");
constexpr std::uint32_t kSouvenir = ka::HashString("Souvenir");
constexpr std::uint32_t kToken = ka::HashString("Token");

// Scene ids of the second parts of Level8 and Level16. Only these add a closing line after the
// congratulations box in LevelEndPennant.
constexpr std::uint32_t kLevel8b = 39u;
constexpr std::uint32_t kLevel16b = 40u;
// How long a scare card stays on screen when it has no line of its own and no tutorial was
// started.
constexpr std::uint32_t kScareCardWaitMs = 3000u;
// The amount passed to Camera::StartCameraShake for the top scare only.
constexpr std::int32_t kTopScareShake = 36;
constexpr int kNoSlot = -1;

// The level-select slot a completed level marks and the slot it unlocks
// (kNoSlot for none). The first parts of multi-part levels (Level1,
// Level1b, Level8, Level16) mark nothing; Level24 unlocks nothing.
struct CompletionSlots {
    // Offset added to the save record's completed block, which is hard or normal by difficulty.
    int completed;
    // Offset added to the save record's unlocked block.
    int unlocked;
};

// Explicit cases come first, then three id ranges map each id to itself minus 13 and unlock the
// next slot. For example, scene 27 gives {14, 15} and scene 35 gives {22, 23]. Scene 38 (Level1c)
// is the only case that marks slot 0.
CompletionSlots SlotsOf(std::uint32_t sceneId)
{
    switch (sceneId) {
    case 38u:  // Level1c
        return {0, 1};
    case 39u:  // Level8b
        return {7, 8};
    case 40u:  // Level16b
        return {15, 16};
    case 36u:  // Level24
        return {23, kNoSlot};
    default:
        break;
    }
    // The ranges skip 20 and 28, and 13 and 37 fall outside them. Those ids, and anything outside
    // the table, return {kNoSlot, kNoSlot}, so LevelComplete writes nothing for them.
    if ((sceneId >= 14u && sceneId <= 19u) || (sceneId >= 21u && sceneId <= 27u) ||
        (sceneId >= 29u && sceneId <= 35u)) {
        int const slot = static_cast<int>(sceneId) - 13;
        return {slot, slot + 1};
    }
    return {kNoSlot, kNoSlot};
}

// What completing a level awards: Level1 badge 0, Level12 achievement 0,
// Level24 badge 6, Level8b badge 2, Level16b badge 4.
struct LevelAward {
    std::uint32_t sceneId;
    bool achievement;
    std::uint32_t value;
};
// LevelComplete scans every entry and awards each one whose sceneId matches. Each scene appears
// once here, so a completion earns at most one award from this table.
LevelAward const kLevelAwards[] = {
    {13u, false, GameBadge::eGameBadge0}, {24u, true, GameBadge::eGameAchievement0},
    {36u, false, GameBadge::eGameBadge6}, {39u, false, GameBadge::eGameBadge2},
    {40u, false, GameBadge::eGameBadge4},
};

// The scare the fear meter's level decides: 0 weak, 1 good, 2 top.
struct Scare {
    std::uint32_t roar;
    std::uint32_t waitMs;     // before the bed (the top scare shakes, then waits 2 s more)
    char const* line;
    std::uint32_t frames;     // canister frames filled, one per step
    std::uint32_t frameMs;
    char const* resultSound;
};

// Indexed by the fear level after clamping to 0..2. roar goes to Player::Roar. frames × frameMs is
// the canister fill time: 5 × 170 = 850 ms weak, 12 × 75 = 900 ms good, 19 × 55 = 1045 ms top.
Scare const kScares[] = {
    {1u, 1500u, "GVSK005", 5u, 170u, "SFX_ScareCanisterFail"},
    {2u, 2000u, "GVSK007", 12u, 75u, "SFX_ScareCanisterPass"},
    {3u, 1000u, "GVSK006", 19u, 55u, "SFX_ScareCanisterTopPass"},
};
constexpr std::uint32_t kWeakScare = 0u;
constexpr std::uint32_t kTopScare = 2u;
constexpr std::uint32_t kTopScareSecondWaitMs = 2000u;

// Plays at once rather than as a sequencer step. Does nothing when no sound manager exists.
void PlayNow(char const* name)
{
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        sounds->Play(name, kCategoryAmbient, kVolume);
    }
}

void StopMusic()
{
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        sounds->StopBackgroundMusic();
    }
}

// The steps of an ending, appended to the scene's sequencer, id 0.
class Ending {
public:
    // Does not clear the sequencer, so every step lands after whatever is already queued.
    explicit Ending(A1Scene& scene) : m_rScene(scene), m_rSequencer(scene.m_Sequencer) {}

    // SayLine queues on the same sequencer, so spoken lines and the other steps run in the order
    // they are called.
    void Say(std::string const& line) { m_rScene.SayLine(line); }
    // The item receives !wait. A false wait means the next step starts without waiting for this
    // sound to end.
    void Sound(char const* name, bool wait)
    {
        m_rSequencer.AppendItem(new kafw::PlaySoundSeqItem(name, kCategoryAmbient, kStep, !wait, kVolume));
    }
    void Wait(std::uint32_t ms) { m_rSequencer.AppendItem(new kafw::WaitSeqItem(ms, kStep)); }
    void Visible(ka::TileAnimation* anim, bool visible)
    {
        m_rSequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(anim, visible, kStep));
    }
    void Play(ka::TileAnimation* anim, char const* sequence)
    {
        m_rSequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(anim, sequence, 0, false, kStep));
    }
    void Hold(ka::TileAnimation* anim, std::uint32_t sequence, std::int32_t frame)
    {
        m_rSequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(anim, sequence, frame, kStep));
    }
    // The member function is bound at compile time through ClassFunc. Only the object pointer is
    // stored in the step, so the object must still exist when the step runs.
    template <class C, void (C::*M)()>
    void Call(C* object)
    {
        m_rSequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<C, M>, object, kStep));
    }
    // Same as the other Call, but the parameter is copied into the step when it is queued, not
    // read when it runs.
    template <class C, typename T, void (C::*M)(T)>
    void Call(C* object, T parameter)
    {
        m_rSequencer.AppendItem(
            new kafw::ClassFuncSeqItemWithParam<T>(&kafw::ClassFuncWithParam<C, T, M>, object, parameter, kStep));
    }

private:
    A1Scene& m_rScene;
    kafw::Sequencer& m_rSequencer;
};

}  // namespace

// Dispatches by event type alone; the sending player is not used. Null data and unknown types are
// ignored.
void A1Scene::OnEventOccurred(Player*, ka::EventData const* data)
{
    if (data == nullptr) {
        return;
    }
    switch (data->m_uType) {
    case Player::kEventPennant:
        PennantCollected();
        break;
    case Player::kEventCaptured:
        LevelEndCaptured();
        break;
    case Player::kEventBed:
        LevelEndScareSim();
        break;
    case Player::kEventInteractable:
        OnInteractionComment();
        break;
    case Player::kEventActivityDoor:
        OnActivityDoor();
        break;
    case Player::kEventBellBelt:
        OnBellBeltComment();
        break;
    default:
        break;
    }
}

// A null enemy is dropped as well, because the chase handlers track the enemy pointer itself.
void A1Scene::OnEventOccurred(Enemy* enemy, ka::EventData const* data)
{
    if (enemy == nullptr || data == nullptr) {
        return;
    }
    switch (data->m_uType) {
    case Enemy::kEventChaseStart:
        OnChaseStarted(enemy);
        break;
    case Enemy::kEventChaseEnd:
        OnChaseEnded(enemy);
        break;
    case Enemy::kEventCaptured:
        // The bell belt took the enemy away.
        if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
            SayLine(dialogue->m_CaptureCommentLines.GetNext());
        }
        break;
    default:
        break;
    }
}

// Only the alerted event counts. The 2 s wait is queued before the capture ending.
// LevelEndCaptured empties the sequencer only in styles 1 and 2, so in a style-3 level this wait
// still plays before the failure.
void A1Scene::OnEventOccurred(FearMeter*, ka::EventData const* data)
{
    if (data == nullptr || data->m_uType != FearMeter::kEventAlerted) {
        return;
    }
    m_Sequencer.AppendItem(new kafw::WaitSeqItem(2000u, kStep));
    LevelEndCaptured();
}

// A pennant counts only when its state machine is in its collected state. With no pennants in the
// automatic arena, all stays true, so the exits are highlighted at once.
void A1Scene::PennantCollected()
{
    std::vector<Pennant*> const pennants = AgentsOf<Pennant>(m_pAutomaticArena);
    bool all = true;
    for (Pennant* const pennant : pennants) {
        if (pennant->m_StateMachine.GetCurrentState() != &pennant->m_CollectedState) {
            all = false;
            break;
        }
    }
    m_bPennantCollected = all;

    // The first level (scene 13) adds a tutorial after each earlier pennant and a spoken line
    // after the last.
    if (m_uSceneId == kFirstLevelId) {
        if (!all) {
            PlayTutorial(a1::tutorial::kPennantLeft);
        } else if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
            SayLine(dialogue->m_sNA157);
        }
    }
    if (!all) {
        return;
    }
    PlayNow("SFX_ExitAttention");
    // Both arenas are walked. Disabled doors and non-exit doors stay unhighlighted.
    for (auto const& arena : {AgentsOf<LevelDoor>(m_pMainArena), AgentsOf<LevelDoor>(m_pAutomaticArena)}) {
        for (LevelDoor* const door : arena) {
            // Only an exit shows the way out.
            if (door->IsEnabled() && door->m_bExit) {
                door->Highlight(true);
            }
        }
    }
    for (auto const& arena : {AgentsOf<EndLevelVolume>(m_pMainArena), AgentsOf<EndLevelVolume>(m_pAutomaticArena)}) {
        for (EndLevelVolume* const volume : arena) {
            volume->Highlight();
        }
    }
}

// The door-VO timer gates repeats: while it runs, further early touches do nothing. Each accepted
// touch also restarts the idle-pennant timer from its full period, so that reminder does not fire
// right after this one.
void A1Scene::ExitDoorTooEarly()
{
    if (m_DoorVOTimer.m_bActive) {
        return;
    }
    m_IdlePennantTimer.m_rRemaining = m_IdlePennantTimer.m_rPeriod;
    m_IdlePennantTimer.m_bActive = true;
    m_DoorVOTimer.m_rRemaining = m_DoorVOTimer.m_rPeriod;
    m_DoorVOTimer.m_bActive = true;
    HighlightPennant(true);
}

void A1Scene::LevelEndPennant()
{
    if (m_pPlayer != nullptr) {
        m_pPlayer->ClearMoveQueue();
    }
    // Held, so a plain ResumeGameplay cannot restart play while the ending runs.
    PauseGameplay(true);
    StopMusic();

    A1Dialogue* const dialogue = A1Dialogue::Get();
    Ending ending(*this);
    if (dialogue != nullptr) {
        ending.Say(dialogue->m_sLevelCompleteLine);
    }
    ending.Sound("SFX_TriumphantFanfare", false);
    ending.Visible(m_pDialogBoxAnim, true);
    ending.Play(m_pDialogBoxAnim, "Congratulations");
    if ((m_uSceneId == kLevel8b || m_uSceneId == kLevel16b) && dialogue != nullptr) {
        ending.Say(dialogue->m_sNA357);
    }
    // This runs now, not as a queued step; only LevelComplete waits for the whole sequence.
    CommentComplete();
    ending.Call<A1Scene, &A1Scene::LevelComplete>(this);
}

void A1Scene::LevelEndCaptured()
{
    if (m_pPlayer != nullptr) {
        m_pPlayer->ClearMoveQueue();
    }
    // Held, so no plain resume restarts play during the failure.
    PauseGameplay(true);

    // The scare-simulation levels let what was queued (the alarm's wait, a
    // weak scare) play out first.
    if (m_iLevelStyle == 1u || m_iLevelStyle == 2u) {
        m_Sequencer.Empty();
        A1Dialogue* const dialogue = A1Dialogue::Get();
        // The flag is static, so this first-capture line plays once across all scene instances,
        // not once per level.
        if (m_iLevelStyle == 1u && s_FirstLibraryCapturePerPower) {
            s_FirstLibraryCapturePerPower = false;
            SayLine(m_bPlayerIsPello ? "GVBR053" : "GVPL062");
        } else if (dialogue != nullptr) {
            SayLine(dialogue->m_CaptureFirstLines.GetNext());
            SayLine(dialogue->m_CaptureSecondLines.GetNext());
        }
    }
    // LevelFailed is always the last step, after any lines queued above.
    Ending(*this).Call<A1Scene, &A1Scene::LevelFailed>(this);
    // Awarded immediately on every capture, before the queued failure plays.
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        manager->AwardAchievement(GameBadge::eGameAchievement7);
    }
}

void A1Scene::LevelEndScareSim()
{
    if (m_pPlayer != nullptr) {
        m_pPlayer->ClearMoveQueue();
    }
    PauseGameplay(true);
    StopMusic();

    // Without a fear meter the scare is weak. Any level above 2 is treated as top; for example,
    // fear level 5 becomes 2.
    std::uint32_t level = m_pFearMeter != nullptr ? m_pFearMeter->GetFearLevel() : kWeakScare;
    if (level > kTopScare) {
        level = kTopScare;
    }
    Scare const& scare = kScares[level];
    Ending ending(*this);

    if (m_pPlayer != nullptr) {
        ending.Call<Player, std::uint32_t, &Player::Roar>(m_pPlayer, scare.roar);
    }
    ending.Wait(scare.waitMs);
    // Only the top scare releases the camera's clamp before shaking, then waits another 2 s.
    if (level == kTopScare) {
        ka::Camera* const camera = GetCamera();
        ending.Call<ka::Camera, bool, &ka::Camera::UseClampExtents>(camera, false);
        ending.Call<ka::Camera, std::int32_t, &ka::Camera::StartCameraShake>(camera, kTopScareShake);
        ending.Wait(kTopScareSecondWaitMs);
    }
    if (Bed* const bed = m_pFearMeter != nullptr ? m_pFearMeter->m_pBed : nullptr) {
        if (level == kWeakScare) {
            ending.Call<Bed, &Bed::PlayWeakScare>(bed);
        } else {
            ending.Call<Bed, &Bed::PlayScare>(bed);
        }
    }
    ending.Say(scare.line);
    if (m_pScreamCanisterAnim != nullptr) {
        // The canister is held on frame 0 of "Idle", made visible, then stepped one frame per wait
        // up to scare.frames.
        std::uint32_t const idle = ka::HashString("Idle");
        ending.Hold(m_pScreamCanisterAnim, idle, 0);
        ending.Visible(m_pScreamCanisterAnim, true);
        ending.Sound("SFX_ScareCanisterUp", false);
        for (std::uint32_t frame = 1u; frame <= scare.frames; ++frame) {
            ending.Wait(scare.frameMs);
            ending.Hold(m_pScreamCanisterAnim, idle, static_cast<std::int32_t>(frame));
        }
    }
    // Waited, so the outcome below begins only after the result sound ends.
    ending.Sound(scare.resultSound, true);

    if (level != kWeakScare) {
        CommentComplete();
        ending.Call<A1Scene, &A1Scene::LevelComplete>(this);
        return;
    }
    // Static, so these two lines play only on the first weak scare across scenes.
    if (s_FirstFearFailurePerPower) {
        s_FirstFearFailurePerPower = false;
        if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
            ending.Say(dialogue->m_sNA331);
            ending.Say(dialogue->m_sNA179AFailure);
        }
    }
    // Queues the capture ending after the scare steps. The steps survive unless the level style is
    // 1 or 2, in which case LevelEndCaptured empties the sequencer.
    LevelEndCaptured();
}

void A1Scene::LevelComplete()
{
    GameSceneManager* const manager = GameSceneManager::Get();
    if (manager != nullptr) {
        // levelIndex is relative to the table; for example, scene 39 gives 26.
        manager->m_LevelResult.levelIndex = m_uSceneId - kFirstLevelId;
        manager->m_LevelResult.timeMs = m_PlayStopWatch.m_uElapsedMs;
        manager->m_LevelResult.tokens = m_iCollectablesPickedUp;

        for (LevelAward const& award : kLevelAwards) {
            if (award.sceneId != m_uSceneId) {
                continue;
            }
            if (award.achievement) {
                manager->AwardAchievement(static_cast<GameBadge::eGameAchievement>(award.value));
            } else {
                manager->AwardBadge(static_cast<GameBadge::eGameBadge>(award.value));
            }
        }
    }

    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    if (save != nullptr) {
        // Only difficulty 1 writes the hard block. Without a manager, the normal block is used.
        bool const hard = manager != nullptr && manager->m_Difficulty == 1u;
        // For example, scene 27 on hard sets completed-hard offset 14 and unlocked offset 15.
        std::size_t const completed =
            hard ? GameSaveGameData::kLevelCompletedHard : GameSaveGameData::kLevelCompletedNormal;
        CompletionSlots const slots = SlotsOf(m_uSceneId);
        if (slots.completed != kNoSlot) {
            save->Record().SetU8(completed + static_cast<std::size_t>(slots.completed), 1u);
        }
        if (slots.unlocked != kNoSlot) {
            save->Record().SetU8(GameSaveGameData::kLevelUnlocked + static_cast<std::size_t>(slots.unlocked), 1u);
        }
        // Checked after this level's write, so finishing the last missing level on hard earns
        // badge 5 in the same call. The badge is awarded again on every later completion while all
        // hard slots are set.
        bool allHard = true;
        for (int slot = 0; slot < GameSaveGameData::kLevelSlots; ++slot) {
            if (save->Record().U8(GameSaveGameData::kLevelCompletedHard + static_cast<std::size_t>(slot)) == 0u) {
                allHard = false;
                break;
            }
        }
        if (allHard && manager != nullptr) {
            manager->AwardBadge(GameBadge::eGameBadge5);
        }
    }

    // Runs last, after the result, awards and save flags are written.
    if (manager != nullptr) {
        manager->DoneScene(kafw::ExitReason::eExitReason2);
    }
}

void A1Scene::LevelFailed()
{
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        manager->DoneScene(kafw::ExitReason::eExitReason3);
    }
}

void A1Scene::PickedUpCollectable(std::uint32_t typeHash, std::uint32_t index, bool flag)
{
    A1Dialogue* const dialogue = A1Dialogue::Get();
    switch (typeHash) {
    // Play is paused without a hold, so the queued ResumeGameplay(true) below restarts it.
    case kScareCard: {
        PauseGameplay(false);
        if (dialogue != nullptr) {
            SayLine(dialogue->m_ScareCardLines.GetNext());
        }
        if (m_pScareCardsAnim != nullptr) {
            // The card sequence is named from one, so index 0 holds "Card1". The card is held at
            // frame 0 with its current flips.
            std::string const card = "Card" + std::to_string(static_cast<unsigned long>(index) + 1u);
            m_pScareCardsAnim->Hold(ka::HashString(card.c_str()), 0, m_pScareCardsAnim->GetHFlip(),
                                    m_pScareCardsAnim->GetVFlip());
            m_pScareCardsAnim->SetVisible(true);
        }
        bool const tutorial = PlayTutorial(a1::tutorial::kScareCard);
        Ending ending(*this);
        // With the flag set, a line fills the display time. Without it, the 3 s wait is queued
        // only when no tutorial started.
        if (flag) {
            if (dialogue != nullptr) {
                ending.Say(dialogue->m_sNA146);
            }
        } else if (!tutorial) {
            ending.Wait(kScareCardWaitMs);
        }
        ending.Visible(m_pScareCardsAnim, false);
        ending.Call<A1Scene, bool, &A1Scene::ResumeGameplay>(this, true);
        break;
    }
    case kSouvenir:
        if (dialogue != nullptr) {
            SayLine(dialogue->m_SouvenirLines.GetNext());
        }
        PlayTutorial(a1::tutorial::kSouvenir);
        break;
    case kToken:
        PlayTutorial(a1::tutorial::kToken);
        // The token count becomes the tokens value that LevelComplete reports.
        ++m_iCollectablesPickedUp;
        break;
    default:
        break;
    }
}

// Play is paused without a hold, and the move queue is cleared so the player stops at the door.
void A1Scene::OnActivityDoor()
{
    PauseGameplay(false);
    if (m_pPlayer != nullptr) {
        m_pPlayer->ClearMoveQueue();
    }
    if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
        SayLine(dialogue->m_ActivityDoorLines.GetNext());
    }
    GameSceneManager* const manager = GameSceneManager::Get();
    if (Setting("Skip Minigames")) {
        // Counted as won: the level's door opens.
        if (manager != nullptr) {
            // Result 2 is the one this code treats as won.
            manager->m_PopupResult = 2u;
        }
        ResumeGameplay(false);
    } else if (manager != nullptr) {
        // The result is reset to 0 before the popup opens. Opening is queued after the door line,
        // and play stays paused here.
        manager->m_PopupResult = 0u;
        Ending(*this).Call<GameSceneManager, &GameSceneManager::OpenPopupScene>(manager);
    }
}

// The amount goes straight to the fear meter. Without a fear meter it is ignored.
void A1Scene::ScareItemActivated(std::int32_t amount)
{
    if (m_pFearMeter != nullptr) {
        m_pFearMeter->AdjustFluidLevel(amount);
    }
}

}  // namespace game
