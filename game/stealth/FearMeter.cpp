/*
 * Tracks a fear level and shows it as a "Fill" frame of the meter animation. Prop events raise or
 * lower the level, and each lit timer period spent in light raises it by one. Reaching the maximum
 * highlights the meter and the bed and counts a full meter in the save. Going past it plays the
 * "Fill10" animation; when that ends, Update triggers the parent alarms, which the alarm timer
 * turns off. Timers advance only in Update and stop while paused. The private sequencer blinks the
 * highlight, and both animations stay registered with the animation engine while the meter lives.
 */
#include "game/stealth/FearMeter.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/Bed.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/ParentAlarm.h"

#include <string>

namespace game {

namespace {

typedef ka::Timer::Seconds Seconds;

constexpr std::uint32_t kCategoryVoice = 1u;
constexpr std::uint32_t kCategoryEffects = 10u;
constexpr std::uint32_t kVolume = 100u;
constexpr std::uint32_t kSteamWhistleCallback = 0x0451252Cu;

// Plays by name at the fixed volume; without a sound manager nothing happens.
void PlaySound(std::string const& name, std::uint32_t category)
{
    if (ka::SoundManager* const manager = ka::SoundManager::sm_pInstance) {
        manager->Play(name, category, kVolume);
    }
}

// Starts a timer over from its full period, the pattern used for most restarts below.
void Restart(ka::Timer& timer)
{
    timer.m_rRemaining = timer.m_rPeriod;
    timer.m_bActive = true;
}

void QueueLine(kafw::Sequencer* sequencer, std::string const& line)
{
    if (sequencer != nullptr) {
        sequencer->AppendItem(new kafw::PlaySoundSeqItem(line, kCategoryVoice, 0u, false, kVolume));
    }
}

}  // namespace

FearMeter::FearMeter(ka::ContextPool& pool, ka::TileAnimData* anim, kafw::Sequencer* sceneSequencer,
                     std::vector<ParentAlarm*> alarms, Bed* bed)
    : m_Sequencer(), m_iLevel(0), m_iMaximum(kMaximum),
      m_InactiveTimer(Seconds(20), true, &ka::TimerCallback<FearMeter, &FearMeter::OnInactiveTimer>, this, 0u, true),
      m_AlarmTimer(Seconds(6), false, &ka::TimerCallback<FearMeter, &FearMeter::OnAlarmTimer>, this, 0u, false),
      m_LitTimer(Seconds::FromRaw(0xA666), true, &ka::TimerCallback<FearMeter, &FearMeter::OnLitTimer>, this, 0u,
                 true),
      m_WhimperTimer(Seconds(3), false, &ka::TimerCallback<FearMeter, &FearMeter::OnWhimperResetTimer>, this, 0u,
                     false),
      m_InvulnerableTimer(Seconds(3), false, &ka::TimerCallback<FearMeter, &FearMeter::OnInvulnerableTimer>, this,
                          0u, false),
      m_bLit(false), m_bPaused(false),
      // Starts set, so the first time a meter fills its two warning lines play.
      m_bFullLinesPending(true), m_bFirstFill(false), m_ParentAlarms(std::move(alarms)), m_pBed(bed),
      m_uFill0(ka::HashString("Fill0")), m_uFill10(ka::HashString("Fill10")), m_MeterAnim(anim),
      m_HighlightAnim(anim), m_AlarmLoop("SFX_ParentAlarmLoop", true), m_ContextPool(pool),
      m_pSceneSequencer(sceneSequencer)
{
    // The meter starts held on "Fill0" and both animations start hidden; the highlight plays while
    // hidden, and Highlight only toggles its visibility.
    m_MeterAnim.SetAnchor(kOriginPoint);
    m_MeterAnim.Hold(m_uFill0);
    m_MeterAnim.SetVisible(false);
    m_HighlightAnim.SetAnchor(kOriginPoint);
    m_HighlightAnim.Play(ka::HashString("Highlight"), 0);
    m_HighlightAnim.SetVisible(false);
    if (ka::AnimationEngine* const engine = m_ContextPool.GetAnimationEngine()) {
        engine->AddAnimation(&m_MeterAnim);
        engine->AddAnimation(&m_HighlightAnim);
    }
    m_AlarmLoop.SetLoop(true);
}

FearMeter::~FearMeter()
{
    // Emptied first, since its queued items hold a pointer to m_HighlightAnim.
    m_Sequencer.Empty();
    if (ka::AnimationEngine* const engine = m_ContextPool.GetAnimationEngine()) {
        engine->RemoveAnimation(&m_MeterAnim);
        engine->RemoveAnimation(&m_HighlightAnim);
    }
}

void FearMeter::Init() {}

void FearMeter::SetVisible(bool visible)
{
    m_MeterAnim.SetVisible(visible);
}

void FearMeter::SetPosition(ka::Vector3 const& position)
{
    ka::Vector3 const placed(position.x, position.y, ka::Fixed(10));
    m_MeterAnim.SetPosition(placed);
    m_HighlightAnim.SetPosition(placed);
}

std::uint32_t FearMeter::GetFearLevel() const
{
    // Levels 0 to 4 give 0, 5 to 7 give 1, and 8 and up give 2.
    if (m_iLevel > 7) {
        return 2u;
    }
    return m_iLevel > 4 ? 1u : 0u;
}

void FearMeter::Highlight()
{
    // One 800 ms blink: shown for 400 ms, then hidden for 400 ms. Calls append, so two calls blink
    // twice.
    m_Sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(&m_HighlightAnim, true, 0u));
    m_Sequencer.AppendItem(new kafw::WaitSeqItem(400u, 0u));
    m_Sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(&m_HighlightAnim, false, 0u));
    m_Sequencer.AppendItem(new kafw::WaitSeqItem(400u, 0u));
}

void FearMeter::AdjustFluidLevel(std::int32_t delta)
{
    // Any change, even of 0, counts as activity and puts off the inactivity reminder.
    Restart(m_InactiveTimer);
    m_iLevel += delta;
    // Dropping queued blinks before adding new ones keeps them from piling up on rapid changes.
    m_Sequencer.Empty();

    A1Dialogue* const dialogue = A1Dialogue::Get();
    if (delta != 0) {
        Highlight();
    }
    if (delta > 0) {
        PlaySound("SFX_ScareMeterUp", kCategoryEffects);
        // Whimpers start at level 6, and the whimper timer keeps them at least its period apart.
        if (!m_WhimperTimer.m_bActive && m_iLevel >= 6 && dialogue != nullptr) {
            PlaySound(dialogue->m_WhimperLines.GetNext(), kCategoryVoice);
            Restart(m_WhimperTimer);
        }
    }
    if (m_iLevel < 0) {
        m_iLevel = 0;
    }
    if (m_iLevel > m_iMaximum) {
        if (m_bFirstFill) {
            // The first overflow of a level only warns, and grants a moment.
            m_iLevel = m_iMaximum;
            QueueLine(m_pSceneSequencer, dialogue != nullptr ? dialogue->m_sNA386 : std::string());
            Restart(m_InvulnerableTimer);
            m_bFirstFill = false;
            m_MeterAnim.Hold(m_uFill10);
        } else if (m_InvulnerableTimer.m_bActive) {
            return;
        } else {
            m_iLevel = m_iMaximum;
            // Played, not held: when this animation ends, Update triggers the alarms, and the
            // alarm timer started here turns them off 6 s from now.
            m_MeterAnim.Play(m_uFill10, 0);
            Restart(m_AlarmTimer);
            return;
        }
    }
    // Also reached by a first overflow that was just clamped above; a later overflow has already
    // returned.
    if (m_iLevel == m_iMaximum) {
        m_InactiveTimer.m_bActive = false;
        Highlight();
        if (m_pBed != nullptr) {
            m_pBed->Highlight();
        }
        if (GameSaveGame* const save = GameSaveGame::s_pSaveGame) {
            GameSaveGameData& record = save->Record();
            // Counts each time the level lands on the maximum, kept in the save record.
            record.SetU32(GameSaveGameData::kFearMeterFull, record.U32(GameSaveGameData::kFearMeterFull) + 1u);
        }
        if (m_bFullLinesPending && dialogue != nullptr) {
            m_bFullLinesPending = false;
            QueueLine(m_pSceneSequencer, dialogue->m_sNA387);
            QueueLine(m_pSceneSequencer, dialogue->m_sNA388);
        }
    }
    // The frame name is built from the level, so 7 gives "Fill7".
    m_MeterAnim.Hold(ka::HashString(("Fill" + std::to_string(m_iLevel)).c_str()));
}

void FearMeter::Update(std::uint32_t deltaMs)
{
    // The sequencer runs even while paused, so a blink under way completes.
    m_Sequencer.Update(deltaMs);
    if (m_bPaused) {
        return;
    }
    m_InactiveTimer.Update(deltaMs);
    m_AlarmTimer.Update(deltaMs);
    m_WhimperTimer.Update(deltaMs);
    m_InvulnerableTimer.Update(deltaMs);

    // Leaving the light for any moment starts the count again.
    if (!m_bLit) {
        Restart(m_LitTimer);
    } else if (!m_AlarmTimer.m_bActive) {
        // The lit timer is frozen while the alarm timer runs, so no fear builds during an alarm.
        m_LitTimer.Update(deltaMs);
    }

    // Cleared once seen, so the whistle plays once for each callback from the animation.
    if (m_MeterAnim.GetCallback(kSteamWhistleCallback) != 0u) {
        m_MeterAnim.ClearPendingCallback(kSteamWhistleCallback);
        PlaySound("SFX_SteamWhistle", kCategoryEffects);
    }
    if (m_MeterAnim.IsAnimEnded() && m_MeterAnim.m_uCurrentSequenceHash == m_uFill10) {
        TriggerAlarms();
    }
}

void FearMeter::TriggerAlarms()
{
    for (ParentAlarm* alarm : m_ParentAlarms) {
        Restart(alarm->m_LightTimer);
    }
    if (m_pBed != nullptr) {
        m_pBed->PlayScare();
    }
    if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
        PlaySound(dialogue->m_sSK004, kCategoryVoice);
    }
    if (ka::SoundManager* const manager = ka::SoundManager::sm_pInstance) {
        manager->Play(&m_AlarmLoop, kCategoryEffects, false);
    }
    // Listeners hear kEventAlerted after the alarms, bed, voice line and loop have started.
    FireEvent(kEventAlerted, 0u);
}

void FearMeter::OnEventOccurred(InteractableBase* prop, ka::EventData const*)
{
    if (prop != nullptr) {
        // A prop's fear value may be negative, which lowers the level.
        AdjustFluidLevel(prop->m_iFearValue);
    }
}

void FearMeter::OnInactiveTimer(std::uint32_t)
{
    Restart(m_InactiveTimer);
    // Shared by every meter for the whole run: the reminders alternate from
    // one level to the next, "GVNA179A" first.
    static bool s_bToggle = true;
    s_bToggle = !s_bToggle;
    if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
        PlaySound(s_bToggle ? dialogue->m_sNA179 : dialogue->m_sNA179A, kCategoryVoice);
    }
}

void FearMeter::OnAlarmTimer(std::uint32_t)
{
    for (ParentAlarm* alarm : m_ParentAlarms) {
        alarm->m_LightTimer.m_bActive = false;
        alarm->TurnOff();
    }
    if (m_pBed != nullptr && m_pBed->GetTileAnimation() != nullptr) {
        m_pBed->GetTileAnimation()->Play(ka::HashString("Idle"), 0);
    }
    m_AlarmLoop.Stop();
}

void FearMeter::OnLitTimer(std::uint32_t)
{
    AdjustFluidLevel(1);
}

// The whimper and invulnerable timers are read only through m_bActive, so their callbacks do
// nothing.
void FearMeter::OnWhimperResetTimer(std::uint32_t) {}

void FearMeter::OnInvulnerableTimer(std::uint32_t) {}

}  // namespace game
