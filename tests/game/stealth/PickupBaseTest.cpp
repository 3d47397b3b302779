/*
 * Tests the rules that PickupBase itself gives every pickup, through TestPickup, a pickup with a
 * single idle state that counts its calls. The pickup is built by hand after a player-only level
 * is entered, so the scene does not update it. PickupFrames therefore advances the bench and then
 * updates the pickup itself, once per frame. The tests cover its place in the collision pool,
 * collection, the sparkle timer and how the end of an animation reaches the current state.
 */
#include "game/stealth/PickupBase.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PickupBaseState.h"
#include "tests/support/StealthBench.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records how often the state machine calls it and does nothing else, so the tests can count the
// calls.
class CountingState : public game::PickupBaseState {
public:
    CountingState(ka::Character& owner, std::uint32_t id) : game::PickupBaseState(owner, id) {}
    void OnAnimEnd() override { ++m_iAnimEnds; }
    void OnUpdate(std::uint32_t) override { ++m_iUpdates; }
    int m_iAnimEnds = 0;
    int m_iUpdates = 0;
};

// A pickup with one idle state and the base's collection rules.
class TestPickup : public game::PickupBase {
public:
    // m_Idle is bound to the pickup under construction; it gets no calls until the state machine
    // is set up in Init.
    TestPickup(ka::ContextPool& pool, ka::TileAnimData* data) : game::PickupBase(pool, data), m_Idle(*this, kIdle)
    {
        SetRegistration(game::kOriginPoint);
    }
    void InitStateMachine() override { m_StateMachine.InitStateMachine(kIdle); }
    void SetStateMachineStates() override { m_StateMachine.AddState(&m_Idle); }

    static constexpr std::uint32_t kIdle = 0x7c86cee3u;  // "Idle"
    CountingState m_Idle;
};

class PickupBaseTest : public stealthbench::StealthBench {
protected:
    void SetUp() override
    {
        StealthBench::SetUp();
        stealthbench::BenchLevel level;
        level.global = {stealthbench::PlayerSpawn(240, 136)};
        EnterLevel(level);
        // The test owns the pickup; TearDown destroys it before the bench tears the level down, so
        // it goes before the pool it was built with.
        m_pPickup.reset(new TestPickup(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_Spitball")));
        m_pPickup->SetPosition(ka::Vector3(Fixed(60), Fixed(80), Fixed(293)));
        m_pPickup->Init();
    }
    void TearDown() override
    {
        m_pPickup.reset();
        StealthBench::TearDown();
    }
    void PickupFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
            m_pPickup->Update(kFrameMs);
        }
    }
    // The pool id is HashString("PickupBase"), as the first test checks.
    std::uint32_t HullsInPool() { return m_pScene->GetCollisionPoolMap().GetPool(0xe30e718cu)->GetHullCount(); }

    std::unique_ptr<TestPickup> m_pPickup;
};

TEST_F(PickupBaseTest, InThePoolOnlyWhileEnabled)
{
    EXPECT_EQ(ka::HashString("PickupBase"), 0xe30e718cu);
    EXPECT_TRUE(m_pPickup->IsCollidable());
    EXPECT_EQ(1u, HullsInPool());
    EXPECT_EQ(&m_pPickup->m_Idle, m_pPickup->m_StateMachine.GetCurrentState());
    m_pPickup->Enable(false);
    EXPECT_FALSE(m_pPickup->IsCollidable());
    EXPECT_EQ(0u, HullsInPool());
    m_pPickup->Enable(true);
    EXPECT_TRUE(m_pPickup->IsCollidable());
    EXPECT_EQ(1u, HullsInPool());
}

TEST_F(PickupBaseTest, BaseCollectDisablesAndAnyCollectorMayCollect)
{
    // The base accepts any collector, including none at all.
    EXPECT_TRUE(m_pPickup->AllowCollect(nullptr));
    EXPECT_TRUE(m_pPickup->AllowCollect(m_pScene.get()));
    // Collecting disables the pickup and takes its hull out of the pool.
    m_pPickup->Collect(nullptr);
    EXPECT_FALSE(m_pPickup->IsEnabled());
    EXPECT_FALSE(m_pPickup->IsCollidable());
    EXPECT_EQ(0u, HullsInPool());
    EXPECT_EQ(m_pPickup->GetPosition(), m_pPickup->GetHighlightPosition());
}

TEST_F(PickupBaseTest, SparklesAtTheHullCountedOnlyWhileCollidable)
{
    ka::Timer& timer = m_pPickup->m_SparkleTimer;
    // The period is checked against a range: at least 0x50000 and below 0x90000 raw, that is 5 s
    // up to 9 s.
    std::int32_t const period = timer.m_rPeriod.GetRaw();
    EXPECT_GE(period, 0x50000);
    EXPECT_LT(period, 0x90000);
    EXPECT_TRUE(timer.m_bRepeat);

    m_pPickup->SetCollidable(false);
    PickupFrames(300);
    // While the pickup cannot be collided with, the timer does not advance, even over 300 frames.
    EXPECT_EQ(period, timer.m_rRemaining.GetRaw()) << "the clock stands still";
    EXPECT_FALSE(m_pPickup->m_Sparkle->IsVisible());

    m_pPickup->SetCollidable(true);
    // A ceiling division, so that the last of these frames is the one that takes the timer through
    // zero: a period of 10 with frames of 4 gives 3.
    int const frames = (period + kFrameRaw - 1) / kFrameRaw;
    PickupFrames(frames - 1);
    EXPECT_FALSE(m_pPickup->m_Sparkle->IsVisible());
    PickupFrames(1);
    ka::TileAnimation* const sparkle = m_pPickup->m_Sparkle.Get();
    EXPECT_TRUE(sparkle->IsVisible());
    // The sparkle is drawn 8 above the pickup's y of 80, at depth 10.0 instead of the pickup's
    // depth of 293.
    EXPECT_EQ(ka::Vector3(Fixed(60), Fixed(72), Fixed(10)), sparkle->GetPosition()) << "at the hull, depth 10.0";
    EXPECT_EQ(ka::HashString("Idle"), sparkle->m_uCurrentSequenceHash);
    // After each sparkle a new period is chosen in the same range, and the remaining time is reset
    // to that whole period.
    EXPECT_GE(timer.m_rPeriod.GetRaw(), 0x50000);
    EXPECT_LT(timer.m_rPeriod.GetRaw(), 0x90000);
    EXPECT_EQ(timer.m_rPeriod, timer.m_rRemaining) << "the next interval starts whole";
}

TEST_F(PickupBaseTest, AnimEndReachesTheStateInEveryUpdateWhileEnded)
{
    // A sequence played with 0 is one-shot here, so it ends within the first 10 frames.
    m_pPickup->GetTileAnimation()->Play(ka::HashString("Collected"), 0);
    PickupFrames(10);
    int const ends = m_pPickup->m_Idle.m_iAnimEnds;
    EXPECT_GT(ends, 1);
    PickupFrames(3);
    // Once ended, every update passes the end to the state again: 3 more frames give exactly 3
    // more calls.
    EXPECT_EQ(ends + 3, m_pPickup->m_Idle.m_iAnimEnds);
    m_pPickup->GetTileAnimation()->Play(ka::HashString("Idle"), 0);
    m_pPickup->Update(kFrameMs);
    EXPECT_EQ(ends + 3, m_pPickup->m_Idle.m_iAnimEnds) << "a new sequence ends the calls";
    // 14 updates: 10 + 3 from PickupFrames and 1 from the direct Update call.
    EXPECT_EQ(14, m_pPickup->m_Idle.m_iUpdates);
}

}  // namespace
