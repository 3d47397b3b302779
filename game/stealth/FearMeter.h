// The fear meter of the scare-simulation levels: eleven steps, "Fill0" to
// "Fill10", rising one step per 0.65 s that the player stands in light and
// by the fear value of every prop event. The first overflow of a level holds
// at full with a warning and 3 s of invulnerability; a later one plays
// "Fill10" out, then the parents' alarms flash, the bed scares, the alarm
// rings and the scene hears "Alerted". It speaks through the activity-1
// dialogue table (lines it queues go into the scene's sequencer).
// Main thread only; the bed, the alarms and the scene's sequencer must outlive it.
#pragma once

#include "engine/core/ContextPool.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventSource.h"
#include "engine/core/Timer.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/MemorySound.h"
#include "framework/app/Sequencer.h"

#include <cstdint>
#include <vector>

namespace game {

class Bed;
class InteractableBase;
class ParentAlarm;

class FearMeter : public ka::EventListener<InteractableBase>, public ka::EventSource<FearMeter> {
public:
    static constexpr std::uint32_t kEventAlerted = 0x929A5746u;  // HashString("Alerted"), data 0
    static constexpr std::int32_t kMaximum = 10;

    // Both animations of anim anchored at "Origin" and hidden, in the pool's
    // animation engine; timers as their comments say.
    FearMeter(ka::ContextPool& pool, ka::TileAnimData* anim, kafw::Sequencer* sceneSequencer,
              std::vector<ParentAlarm*> alarms, Bed* bed);
    virtual ~FearMeter();

    void Init();
    // The meter, not its highlight.
    void SetVisible(bool visible);
    // Both animations there, at depth 10.0.
    void SetPosition(ka::Vector3 const& position);
    // 0 for levels 0 to 4, 1 for 5 to 7, 2 above.
    std::uint32_t GetFearLevel() const;
    // Blinks the highlight once: shown 400 ms, hidden 400 ms.
    void Highlight();
    // The meter's central rule: see the .cpp.
    void AdjustFluidLevel(std::int32_t delta);
    // The blink always; unless paused the timers, the lit count, the whistle
    // and the alarm once "Fill10" has played out.
    void Update(std::uint32_t deltaMs);
    // Alarms flash, the bed scares, the alarm line and loop play, "Alerted" is fired.
    void TriggerAlarms();
    // Any event of a prop raises the meter by the prop's fear value.
    void OnEventOccurred(InteractableBase* prop, ka::EventData const* data) override;

    void OnInactiveTimer(std::uint32_t data);
    void OnAlarmTimer(std::uint32_t data);
    void OnLitTimer(std::uint32_t data);
    void OnWhimperResetTimer(std::uint32_t data);
    void OnInvulnerableTimer(std::uint32_t data);

    kafw::Sequencer m_Sequencer;  // the highlight blink
    std::int32_t m_iLevel;        // 0 to the maximum; above it only while invulnerable
    std::int32_t m_iMaximum;
    ka::Timer m_InactiveTimer;    // 20 s, repeating: a reminder without any change
    ka::Timer m_AlarmTimer;       // 6 s, one-shot: how long the alarm lasts
    ka::Timer m_LitTimer;         // 0.65 s, repeating: one step per lit period
    ka::Timer m_WhimperTimer;     // 3 s, one-shot: at most one whimper per period
    ka::Timer m_InvulnerableTimer;  // 3 s, one-shot, after the first overflow
    bool m_bLit;                  // written by the scene before each Update
    bool m_bPaused;
    bool m_bFullLinesPending;     // the first fill says "GVNA387" and "GVNA388"
    bool m_bFirstFill;            // set by the scene at level load
    std::vector<ParentAlarm*> m_ParentAlarms;  // not owned
    Bed* m_pBed;                  // not owned
    std::uint32_t m_uFill0;
    std::uint32_t m_uFill10;
    ka::TileAnimation m_MeterAnim;
    ka::TileAnimation m_HighlightAnim;
    ka::MemorySound m_AlarmLoop;  // "SFX_ParentAlarmLoop", looping
    ka::ContextPool m_ContextPool;
    kafw::Sequencer* m_pSceneSequencer;  // not owned; spoken lines queue here
};

}  // namespace game
