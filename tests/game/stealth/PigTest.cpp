// The pig decoy: its jump, its run along a level path, its end on the tentacle.
#include "engine/core/HashString.h"
#include "engine/core/Path.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Pig.h"
#include "tests/game/stealth/PropFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::InteractableBase;
using game::Pig;

// Aliases used throughout: the pig's element type, the interactable state ids and the hash of the
// "Jump" sequence.
constexpr std::uint32_t kPig = game::PigFactory::kElementTypeId;
constexpr std::uint32_t kActivated = InteractableBase::kStateActivated;
constexpr std::uint32_t kIdle = InteractableBase::kStateIdle;
constexpr std::uint32_t kJump = ka::HashString("Jump");

class PigTest : public propbench::PropFixture {
protected:
    // A pig at (100, 200) on path 0, which runs from there 140 units right.
    Pig& EnterRunner(std::vector<std::pair<std::uint32_t, std::uint32_t>> extra = {})
    {
        extra.push_back({game::kKeyPatrolPath, 0u});
        Enter({{kPig, 100, 200, extra}}, {Straight(100, 240, 200)});
        return *Object<Pig>();
    }
    // Frames until the jump is over and the run has begun.
    void Jump(Pig& pig)
    {
        // Activate starts the jump, and the loop gives it at most ten frames to leave Idle;
        // callers assert the state that follows.
        pig.Activate(nullptr);
        for (int i = 0; i < 10 && StateOf(pig) == kIdle; ++i) {
            Frame();
        }
    }
    static int Squeals(propbench::EventLog const& events)
    {
        // Counts the squeal events fired on the pig's interactable event source.
        return static_cast<int>(std::count(events.types.begin(), events.types.end(), Pig::kEventPig));
    }
};

TEST_F(PigTest, JumpsThenRunsItsPathSquealingAndLeavesOnTheTentacle)
{
    // The pig starts facing up, so the later Right sequence shows the run turns it to face along
    // the path.
    Pig& pig = EnterRunner({{game::kKeyOrientation, game::kOrientationUp}});
    EXPECT_EQ(0, pig.m_iFearValue);
    EXPECT_TRUE(pig.m_bAlertsEnemies);
    EXPECT_EQ(140u, pig.m_uPathLength);
    EXPECT_FALSE(pig.GetCollisionHull()->GetParticle()->m_bFixed) << "a free particle";
    // Pools are looked up by name hash; the pig's one hull here drops to zero once the pig is
    // disabled at the end.
    ka::CollisionPool* const pool = m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("InteractableBase"));
    EXPECT_EQ(1u, pool->GetHullCount());
    EXPECT_EQ(0u, m_pScene->GetCollisionPoolMap().GetPool(ka::HashString("InteractableCollidable"))->GetHullCount())
        << "it blocks nothing";
    EXPECT_EQ(&pig.m_CollisionCircle, pig.GetCollisionHull());
    // The bench's collision rectangle: centre 8 above the origin, radius to its corner.
    EXPECT_EQ(Fixed(192), pig.m_CollisionCircle.getPosition().y);
    // The radius reaches the corner of the 8 by 8 offset: sqrt(8 * 8 + 8 * 8), about 11.31.
    EXPECT_EQ(ka::Vector2(Fixed(8), Fixed(8)).magnitude(), pig.m_CollisionCircle.GetRadius());

    propbench::EventLog events;
    pig.ka::EventSource<InteractableBase>::AddListener(&events);
    game::A1Dialogue::Bank const& bank = game::A1Dialogue::Get()->m_PigReleaseLines;
    // The line is read at the bank's position before activation; activation plays it and moves the
    // bank on.
    std::string const line = bank[bank.GetPosition()];

    ASSERT_TRUE(pig.AllowActivation(nullptr));
    pig.Activate(nullptr);
    EXPECT_EQ(kJump, SequenceOf(pig));
    EXPECT_FALSE(pig.GetTileAnimation()->m_bLooping);
    EXPECT_FALSE(pig.AllowActivation(nullptr)) << "jumping";
    Jump(pig);
    ASSERT_EQ(kActivated, StateOf(pig));
    EXPECT_FALSE(pig.AllowActivation(nullptr)) << "running";
    EXPECT_TRUE(pig.GetTileAnimation()->m_bLooping);
    EXPECT_EQ(1, Played("SFX_PigSqueal"));
    EXPECT_EQ(1, Played(line)) << "the bank's next line";
    // Going one step back from the new position must give the line played; adding Size before
    // subtracting keeps position 0 from wrapping (size 4, position 0: (0 + 4 - 1) % 4 = 3).
    EXPECT_EQ(bank[(bank.GetPosition() + bank.Size() - 1) % bank.Size()], line);
    EXPECT_FALSE(pig.m_InactiveTimer.m_bActive) << "the pig never cools down";

    // It runs right along the path; "Pig" every 0.5 s (ten frames and a little).
    Frame(11);
    EXPECT_EQ(1, Squeals(events));
    EXPECT_EQ(game::kOrientationRight, SequenceOf(pig));
    EXPECT_GT(pig.GetPosition().x, Fixed(110));
    EXPECT_GT(pig.m_uTravelled, 0u);
    int frames = 0;
    // The loop stops after 200 frames, so a pig that never reaches the path's end fails the assert
    // below instead of hanging.
    while (StateOf(pig) == kActivated && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(game::PigEjectedState::kId, StateOf(pig));
    EXPECT_EQ(140u, pig.m_uTravelled);
    // The pig is ejected within 8 units of the path's end at x 240.
    EXPECT_EQ(Fixed(240) - pig.GetPosition().x < Fixed(8), true) << "ejected near the path's end";
    EXPECT_GE(Squeals(events), 3);
    EXPECT_EQ(1, Played("SFX_TentacleScreenWipe"));
    EXPECT_EQ(1, Played("SFX_PigOink"));
    ka::TileAnimation* const tentacle = pig.m_EjectedState.m_pTentacle;
    ASSERT_NE(nullptr, tentacle);
    EXPECT_TRUE(tentacle->IsVisible());
    EXPECT_EQ(kIdle, SequenceOf(pig));
    Frame();
    // One frame after the ejection the pig sits kGrabRise above the tentacle's position.
    EXPECT_EQ(tentacle->GetPosition().y - Fixed(stealthbench::kGrabRise), pig.GetPosition().y) << "on the grab point";

    int const squeals = Squeals(events);
    // The tentacle's sequence gets at most ten frames to end and disable the pig.
    for (int i = 0; i < 10 && pig.IsEnabled(); ++i) {
        Frame();
    }
    EXPECT_FALSE(pig.IsEnabled()) << "gone when the tentacle's sequence ends";
    EXPECT_EQ(0u, pool->GetHullCount());
    EXPECT_EQ(squeals, Squeals(events)) << "no squeals after the run";
    // The listener is removed before the log goes out of scope.
    pig.ka::EventSource<InteractableBase>::RemoveListener(&events);
}

TEST_F(PigTest, PausedThePigStandsAndFallsSilentThenGoesOn)
{
    Pig& pig = EnterRunner();
    propbench::EventLog events;
    pig.ka::EventSource<InteractableBase>::AddListener(&events);
    Jump(pig);
    Frame(3);
    ka::Vector3 const velocity = pig.GetVelocity();
    ASSERT_NE(Fixed(), velocity.x);
    // The squeal timer's remaining time is captured before the pause, so it can be shown to be
    // frozen, not reset.
    Fixed const remaining = pig.m_SquealTimer.m_rRemaining;
    pig.Pause();
    // Pause zeroes the velocity; Resume must restore exactly the velocity the pig had.
    EXPECT_EQ(ka::Vector3(), pig.GetVelocity());
    Fixed const x = pig.GetPosition().x;
    Frame(20);
    EXPECT_EQ(x, pig.GetPosition().x);
    EXPECT_EQ(0, Squeals(events));
    EXPECT_EQ(remaining, pig.m_SquealTimer.m_rRemaining);
    pig.Resume();
    EXPECT_EQ(velocity, pig.GetVelocity());
    // About three frames of the half second are gone before the pause, so a squeal within eight
    // frames of resuming shows the timer picks up where it stopped; a restarted timer would need
    // about eleven.
    Frame(8);
    EXPECT_EQ(1, Squeals(events)) << "with the time that was left";
    pig.ka::EventSource<InteractableBase>::RemoveListener(&events);
}

TEST_F(PigTest, HeadingsChooseTheEightDirections)
{
    Pig& pig = EnterRunner();
    struct Case {
        std::int32_t raw;
        std::uint32_t sequence;
    };
    // k is 1.0 in 16.16 raw units, so each raw value is a heading in degrees; positive headings
    // point down (90 is Down) and the sectors are 45 degrees wide, split at 22.5, 67.5, 112.5 and
    // 157.5.
    constexpr std::int32_t k = 65536;
    Case const cases[] = {
        {0, game::kOrientationRight},
        {22 * k + k / 2, game::kOrientationRight},
        {22 * k + k / 2 + 1, game::kOrientationDownRight},
        {-(22 * k + k / 2), game::kOrientationRight},
        {-(22 * k + k / 2) - 1, game::kOrientationUpRight},
        {90 * k, game::kOrientationDown},
        {112 * k + k / 2, game::kOrientationDown},
        {157 * k + k / 2, game::kOrientationDownLeft},
        {157 * k + k / 2 + 1, game::kOrientationLeft},
        {180 * k, game::kOrientationLeft},
        {-(157 * k + k / 2), game::kOrientationUpLeft},
        {-(157 * k + k / 2) - 1, game::kOrientationLeft},
        {-(112 * k + k / 2), game::kOrientationUp},
        {-90 * k, game::kOrientationUp},
        {-(67 * k + k / 2), game::kOrientationUpRight},
    };
    // Each pair of cases tests a sector edge: a heading exactly on the edge goes to the sector
    // nearer 0 degrees (22.5 stays Right, 157.5 stays DownLeft), and one raw unit further goes to
    // the next sector.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.raw);
        pig.SetDirection(Fixed::FromRaw(c.raw));
        EXPECT_EQ(c.sequence, pig.m_uDirectionSequence);
        EXPECT_EQ(c.sequence, SequenceOf(pig));
    }
    // The same direction again while it plays does not restart it.
    pig.SetDirection(Fixed(-90));
    Frame();
    std::uint16_t const frame = pig.GetTileAnimation()->GetCurrentFrame();
    pig.SetDirection(Fixed(-80));
    EXPECT_EQ(frame, pig.GetTileAnimation()->GetCurrentFrame());
}

// Mended: a pig whose path index named no level path read past the level's
// paths, and one on a path of no length divided by zero for its targets. Such
// a pig now refuses activation and stays where it stands.
TEST_F(PigTest, APigWithoutARunnablePathRefusesActivation)
{
    struct Case {
        char const* name;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> attributes;
        std::vector<PathRecord> paths;
    };
    // A path record with a single point at the pig's own position, so its length is zero.
    PathRecord const point = {{{100, 200, 1, 0, 0, 0}}, {}};
    Case const cases[] = {
        {"no path attribute", {}, {Straight(100, 160, 200)}},
        {"index past the paths", {{game::kKeyPatrolPath, 1u}}, {Straight(100, 160, 200)}},
        {"negative index", {{game::kKeyPatrolPath, 0xFFFFFFF0u}}, {Straight(100, 160, 200)}},
        {"level without paths", {{game::kKeyPatrolPath, 0u}}, {}},
        {"path of no length", {{game::kKeyPatrolPath, 0u}}, {point}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case enters a fresh level, replacing the pig of the previous case.
        Enter({{kPig, 100, 200, c.attributes}}, c.paths);
        Pig& pig = *Object<Pig>();
        EXPECT_EQ(nullptr, pig.m_pPath);
        EXPECT_FALSE(pig.AllowActivation(nullptr));
        Frame(5);
        EXPECT_EQ(kIdle, StateOf(pig));
        // The pig stays at its spawn x of 100 through five frames.
        EXPECT_EQ(Fixed(100), pig.GetPosition().x);
    }
}

}  // namespace
