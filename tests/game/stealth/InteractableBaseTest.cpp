/*
 * Tests game::InteractableBase through TestProp, a prop with only the two recording states. SetUp
 * enters a bench level and writes the sound file, then builds the prop on the "A1_Gong" data,
 * places it and calls Init. Tests drive it with PropFrames, which runs a scene Frame and then the
 * prop's own Update. The shared Log records state entries and listener events in order, and tests
 * read internal members such as the timers, the highlight and the state machine directly. Timer
 * values are raw 16.16 fixed point: a frame takes kFrameRaw, which is 3276 (655200 / 200).
 */
#include "game/stealth/InteractableBase.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/sound/SoundManager.h"
#include "game/stealth/InteractableState.h"
#include "game/stealth/LevelObjectConstants.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/StealthBench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Log;

class RecordingState : public game::InteractableState {
public:
    // Holds the log by reference, so the log must outlive the state; the fixture declares m_Log
    // before m_pProp, so the prop is destroyed first.
    RecordingState(ka::Character& owner, std::uint32_t id, std::string name, Log& log)
        : game::InteractableState(owner, id), m_Name(std::move(name)), m_Log(log)
    {
    }
    // Only entries are logged, so comparing the log shows whether a state was entered twice;
    // updates and anim ends are just counted.
    void OnEnter() override { m_Log.push_back("enter " + m_Name); }
    void OnUpdate(std::uint32_t) override { ++m_iUpdates; }
    void OnAnimEnd() override { ++m_iAnimEnds; }

    std::string m_Name;
    Log& m_Log;
    int m_iUpdates = 0;
    int m_iAnimEnds = 0;
};

// A prop with the two states and nothing of its own.
class TestProp : public game::InteractableBase {
public:
    // Both states take the prop as owner and share the fixture's log.
    TestProp(ka::ContextPool& pool, ka::TileAnimData* data, Log& log)
        : game::InteractableBase(pool, data), m_Idle(*this, kStateIdle, "Idle", log),
          m_Activated(*this, kStateActivated, "Activated", log)
    {
        SetRegistration(game::kOriginPoint);
        // Collidable is why the first test finds a hull in the "InteractableCollidable" pool as
        // well as in "InteractableBase".
        SetCollidable(true);
    }
    // Adds the two member states by address, so the state machine refers to storage the prop owns.
    void SetStateMachineStates() override
    {
        m_StateMachine.AddState(&m_Idle);
        m_StateMachine.AddState(&m_Activated);
    }
    RecordingState m_Idle;
    RecordingState m_Activated;
};

// Logs its name with the event type, so the order of the log lines shows the order in which
// listeners were called.
class Listener : public ka::EventListener<game::InteractableBase> {
public:
    Listener(char const* name, Log& log) : m_Name(name), m_Log(log) {}
    void OnEventOccurred(game::InteractableBase*, ka::EventData const* data) override
    {
        m_Log.push_back(m_Name + " " + std::to_string(data->m_uType));
    }
    std::string m_Name;
    Log& m_Log;
};

class InteractableBaseTest : public stealthbench::StealthBench {
protected:
    void SetUp() override
    {
        StealthBench::SetUp();
        WriteOgg("SFX_ActiveObject.ogg", 200);
        stealthbench::BenchLevel level;
        level.global = {stealthbench::PlayerSpawn(240, 136)};
        // The prop is built only after the level is entered, because its pool and anim data come
        // from the entered scene.
        EnterLevel(level, 29u);
        m_pProp.reset(new TestProp(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_Gong"), m_Log));
        m_pProp->SetPosition(ka::Vector3(Fixed(100), Fixed(100), Fixed(20)));
        m_pProp->Init();
    }
    void TearDown() override
    {
        // Resetting the prop before the bench tears down lets its destructor run while the scene
        // it was pooled in still exists.
        m_pProp.reset();
        StealthBench::TearDown();
    }
    // Frames of the scene (which plays the prop's animation) with the prop's own update.
    void PropFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
            // The scene frame comes first and then the prop update, so the animation has already
            // advanced when the states see it.
            m_pProp->Update(kFrameMs);
        }
    }
    std::uint32_t StateId() const { return m_pProp->m_StateMachine.GetCurrentState()->GetId(); }
    static bool SoundStarted(std::string const& name)
    {
        // Scans the whole audio log, so a test that needs only new plays must clear the log first.
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            if (play.file.find(name) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Log m_Log;
    std::unique_ptr<TestProp> m_pProp;
};

TEST_F(InteractableBaseTest, StartsIdlePinnedInItsPoolsWithTheRingReadyButHidden)
{
    EXPECT_EQ(Log{"enter Idle"}, m_Log);
    EXPECT_TRUE(m_pProp->AllowActivation(nullptr));
    EXPECT_EQ(1u, m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("InteractableBase"))->GetHullCount());
    EXPECT_EQ(1u, m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("InteractableCollidable"))->GetHullCount());
    ka::TileAnimation* const ring = m_pProp->m_Highlight.Get();
    ASSERT_NE(nullptr, ring);
    EXPECT_FALSE(ring->IsVisible());
    EXPECT_TRUE(ring->m_bLooping);
    EXPECT_EQ(ka::HashString("SmallHighlight"), ring->m_uCurrentSequenceHash);
    ka::Vector3 const hull = m_pProp->GetCollisionHull()->getPosition();
    // The ring takes the hull's x and y; its depth 296 differs from the prop's own 20.
    EXPECT_EQ(ka::Vector3(Fixed(100), Fixed(92), Fixed(296)), ring->GetPosition()) << "at the hull, depth 296.0";
    EXPECT_EQ(hull, m_pProp->GetHighlightPosition());
    EXPECT_EQ(hull, m_pProp->GetNoisePosition());
    // Pinned: the physics steps do not move it, whatever its velocity.
    m_pProp->SetVelocity(ka::Vector2(Fixed(5), Fixed(3)));
    // Three full frames with a non-zero velocity must leave the hull where it was.
    PropFrames(3);
    EXPECT_EQ(hull, m_pProp->GetCollisionHull()->getPosition());
}

TEST_F(InteractableBaseTest, CoolsDownTenSecondsBeforeTheActiveHighlight)
{
    m_pProp->Activate(nullptr);
    EXPECT_EQ(game::InteractableBase::kStateActivated, StateId());
    EXPECT_FALSE(m_pProp->AllowActivation(nullptr)) << "in use";
    // 0xa0000 raw is 10.0.
    EXPECT_EQ(0xa0000, m_pProp->m_InactiveTimer.m_rRemaining.GetRaw());
    // 10.0 s is 655360 raw; 200 frames take 655200 of it.
    PropFrames(200);
    EXPECT_EQ(game::InteractableBase::kStateActivated, StateId());
    // 200 frames leave 655360 - 655200 = 160 raw, so the 201st update, which takes 3276, ends the
    // cool-down and switches to Idle.
    m_pProp->Update(kFrameMs);
    EXPECT_EQ(game::InteractableBase::kStateIdle, StateId());
    EXPECT_TRUE(m_pProp->AllowActivation(nullptr));
    EXPECT_FALSE(SoundStarted("SFX_ActiveObject")) << "no active highlight: no sound";
    EXPECT_FALSE(m_pProp->m_Highlight->IsVisible()) << "and no ring";
}

TEST_F(InteractableBaseTest, ActivatingAgainWhileCoolingRestartsTheCoolDownOnly)
{
    m_pProp->Activate(nullptr);
    PropFrames(100);
    m_pProp->Activate(nullptr);
    // After 100 frames the second Activate sets the timer back to the full 0xa0000 without
    // entering Activated again.
    EXPECT_EQ((Log{"enter Idle", "enter Activated"}), m_Log) << "no second entry";
    EXPECT_EQ(0xa0000, m_pProp->m_InactiveTimer.m_rRemaining.GetRaw());
    // Idle, but the cool-down still runs: not allowed.
    m_pProp->m_StateMachine.SwitchToState(game::InteractableBase::kStateIdle);
    EXPECT_FALSE(m_pProp->AllowActivation(nullptr));
}

TEST_F(InteractableBaseTest, ActiveHighlightTakesTheSettingAndRingsAndSoundsWhenReadyAgain)
{
    // UseActiveHighlight reads this setting as the cool-down period in seconds, so the period
    // becomes Fixed(3).
    ka::Settings::s_pSettings->SetU32Value("Interactable Cooldown", 3u);
    m_pProp->UseActiveHighlight();
    EXPECT_TRUE(m_pProp->m_bUseActiveHighlight);
    EXPECT_TRUE(m_pProp->m_Highlight->IsVisible());
    EXPECT_EQ(Fixed(3), m_pProp->m_InactiveTimer.m_rPeriod);

    m_pProp->Activate(nullptr);
    EXPECT_FALSE(m_pProp->m_Highlight->IsVisible()) << "hidden while in use";
    ka::Settings::s_pSettings->SetU32Value("Interactable Cooldown", 50u);
    // 3.0 s = 196608 raw: 60 frames (196560) are not enough.
    PropFrames(60);
    EXPECT_EQ(game::InteractableBase::kStateActivated, StateId()) << "a new setting waits for the next call";
    PlatformControl::ClearAudioLog();
    // Only 48 raw were left, so this one update ends the cool-down; the timer still runs on the 3
    // s period, not on the 50 set later.
    m_pProp->Update(kFrameMs);
    EXPECT_EQ(game::InteractableBase::kStateIdle, StateId());
    EXPECT_TRUE(m_pProp->m_Highlight->IsVisible());
    EXPECT_TRUE(SoundStarted("SFX_ActiveObject"));
    EXPECT_TRUE(ka::SoundManager::sm_pInstance->IsPlaying(10u)) << "in the ambient category";
}

TEST_F(InteractableBaseTest, ZeroCoolDownIsIdleOneFrameLater)
{
    ka::Settings::s_pSettings->SetU32Value("Interactable Cooldown", 0u);
    m_pProp->Activate(nullptr);
    m_pProp->UseActiveHighlight();
    // The first Activate started a 10 s cool-down; UseActiveHighlight with a setting of 0 cuts it
    // to the new zero period.
    EXPECT_EQ(0, m_pProp->m_InactiveTimer.m_rRemaining.GetRaw()) << "a running cool-down is cut to the new period";
    m_pProp->Activate(nullptr);
    EXPECT_EQ(game::InteractableBase::kStateActivated, StateId());
    m_pProp->Update(kFrameMs);
    EXPECT_EQ(game::InteractableBase::kStateIdle, StateId());
    EXPECT_TRUE(m_pProp->AllowActivation(nullptr));
}

TEST_F(InteractableBaseTest, SparklesFiveToNineSecondsApartCountedOnlyWhileAllowedAtTheHull)
{
    ka::Timer& timer = m_pProp->m_SparkleTimer;
    ka::TileAnimation* const sparkle = m_pProp->m_Sparkle.Get();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::int32_t const period = timer.m_rPeriod.GetRaw();
        // 0x50000 and 0x90000 are 5.0 and 9.0 s.
        EXPECT_GE(period, 0x50000);
        EXPECT_LT(period, 0x90000);
        // A firing re-arms the timer, so each round starts with the remaining time equal to a
        // fresh period.
        EXPECT_EQ(period, timer.m_rRemaining.GetRaw());
        // Ceiling division, for example 0x50000 = 327680 raw: 327680 / 3276 rounds up to 101
        // frames, and 100 of them leave 80 raw for the last update.
        int const frames = (period + kFrameRaw - 1) / kFrameRaw;
        PropFrames(frames - 1);
        // In later rounds the sparkle is still visible from the previous firing, so it is hidden
        // here to prove that the final update shows it.
        EXPECT_EQ(round > 0, sparkle->IsVisible());
        sparkle->SetVisible(false);
        m_pProp->Update(kFrameMs);
        EXPECT_TRUE(sparkle->IsVisible()) << "after " << frames << " frames";
        EXPECT_EQ(ka::Vector3(Fixed(100), Fixed(92), Fixed(10)), sparkle->GetPosition());
        EXPECT_EQ(ka::HashString("Idle"), sparkle->m_uCurrentSequenceHash);
        EXPECT_FALSE(sparkle->m_bLooping);
    }
    // In use and cooling down, the clock stands still.
    Fixed const left = timer.m_rRemaining;
    m_pProp->Activate(nullptr);
    PropFrames(100);
    // While the prop is Activated and cooling down, the sparkle timer does not advance.
    EXPECT_EQ(left, timer.m_rRemaining);
}

TEST_F(InteractableBaseTest, PausedPropFreezesBothTimersAndItsAnimEnd)
{
    // Playing the non-looping "Activated" sequence makes the animation end within ten frames; the
    // states then get OnAnimEnd on each update while it stays ended.
    m_pProp->GetTileAnimation()->Play(ka::HashString("Activated"), 0);
    m_pProp->Activate(nullptr);
    PropFrames(10);
    int const ends = m_pProp->m_Activated.m_iAnimEnds;
    EXPECT_GT(ends, 0) << "the sequence has ended";
    PropFrames(1);
    EXPECT_EQ(ends + 1, m_pProp->m_Activated.m_iAnimEnds) << "in every update while ended";

    Fixed const coolDown = m_pProp->m_InactiveTimer.m_rRemaining;
    Fixed const sparkle = m_pProp->m_SparkleTimer.m_rRemaining;
    int const updates = m_pProp->m_Activated.m_iUpdates;
    m_pProp->Pause();
    PropFrames(50);
    EXPECT_EQ(coolDown, m_pProp->m_InactiveTimer.m_rRemaining);
    EXPECT_EQ(sparkle, m_pProp->m_SparkleTimer.m_rRemaining);
    EXPECT_EQ(ends + 1, m_pProp->m_Activated.m_iAnimEnds);
    EXPECT_EQ(updates, m_pProp->m_Activated.m_iUpdates);
    m_pProp->Resume();
    m_pProp->Update(kFrameMs);
    // After Resume a single update takes exactly one frame from the cool-down, so the 50 paused
    // frames were not counted.
    EXPECT_EQ(coolDown.GetRaw() - kFrameRaw, m_pProp->m_InactiveTimer.m_rRemaining.GetRaw()) << "goes on where it stood";
}

TEST_F(InteractableBaseTest, ListenersHearInListOrder)
{
    Listener enemy("enemy", m_Log);
    Listener meter("meter", m_Log);
    // The events go through the prop's EventSource base.
    ka::EventSource<game::InteractableBase>& source = *m_pProp;
    source.AddListener(&enemy);
    source.AddListener(&meter);
    // Clears the Idle entry so that only listener lines remain in the log.
    m_Log.clear();
    source.FireEvent(game::InteractableBase::kStateActivated, 0u);
    std::string const type = std::to_string(game::InteractableBase::kStateActivated);
    EXPECT_EQ((Log{"enemy " + type, "meter " + type}), m_Log);
    // The listeners are locals and the prop lives on until TearDown, so both are removed before
    // they go out of scope.
    source.RemoveListener(&enemy);
    source.RemoveListener(&meter);
}

TEST_F(InteractableBaseTest, DisabledPropLeavesItsPools)
{
    // Disabling clears the collidable flag and removes the hull from both pools; enabling puts it
    // back.
    m_pProp->Enable(false);
    EXPECT_FALSE(m_pProp->IsCollidable());
    EXPECT_EQ(0u, m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("InteractableBase"))->GetHullCount());
    EXPECT_EQ(0u, m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("InteractableCollidable"))->GetHullCount());
    m_pProp->Enable(true);
    EXPECT_TRUE(m_pProp->IsCollidable());
    EXPECT_EQ(1u, m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("InteractableBase"))->GetHullCount());
}

}  // namespace
