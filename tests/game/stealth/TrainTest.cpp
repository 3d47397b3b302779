// The toy train: its laps along a level path, its light, its idle start.
#include "engine/core/HashString.h"
#include "engine/core/Path.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Light.h"
#include "game/stealth/LightSourceBase.h"
#include "game/stealth/Train.h"
#include "tests/game/stealth/PropFixture.h"

#include <gtest/gtest.h>

namespace {

using game::InteractableBase;
using game::Train;

// Short names for the train's element type, its two interactable states and the light attribute
// key.
constexpr std::uint32_t kTrain = game::TrainFactory::kElementTypeId;
constexpr std::uint32_t kActivated = InteractableBase::kStateActivated;
constexpr std::uint32_t kIdle = InteractableBase::kStateIdle;
constexpr std::uint32_t kLight = game::LightSourceBase::kKeyLight;

class TrainTest : public propbench::PropFixture {
protected:
    typedef std::vector<std::pair<std::uint32_t, std::uint32_t>> Attributes;

    // A train on path 0, which runs from (100, 200) 90 units right.
    Train& EnterTrain(Attributes attributes = {})
    {
        // These are appended after the caller's attributes, so every train gets path 0 and its
        // light on.
        attributes.push_back({game::kKeyPatrolPath, 0u});
        attributes.push_back({kLight, 1u});
        // The level places the train at (300, 100); the only path is the straight one that starts
        // at (100, 200).
        Enter({{kTrain, 300, 100, attributes}}, {Straight(100, 190, 200)});
        return *Object<Train>();
    }
    // The lap as the train reckons it: arc / 0x1CCCC x 50, whole ms.
    static std::uint32_t Lap() { return static_cast<std::uint32_t>((Fixed(90) / Fixed::FromRaw(0x1CCCC) * Fixed(50)).GetRaw() >> 16); }
    // Where the train stands after e ms of its lap.
    ka::Vector2 PlaceAt(Train& train, std::uint32_t e) const
    {
        // The distance run is the speed times the number of 50 ms steps in e, and Interpolate
        // takes it as a fraction of the arc length.
        Fixed const distance = train.m_Speed * (Fixed(static_cast<std::int32_t>(e)) / Fixed(50));
        return train.m_pPath->Interpolate(distance / train.m_pPath->GetArcLength());
    }
    static ka::Vector2 At(Train& train) { return ka::Vector2(train.GetPosition().x, train.GetPosition().y); }
};

TEST_F(TrainTest, RunsItsLapFromTheStartWithItsLight)
{
    // Orientation Down is given on purpose, to show that the path's heading wins.
    Train& train = EnterTrain({{game::kKeyOrientation, game::kOrientationDown}});
    ASSERT_NE(nullptr, train.m_pPath);
    EXPECT_EQ(2500u, Lap());
    EXPECT_EQ(Lap(), train.LapMs());
    EXPECT_TRUE(train.IsRunning());
    EXPECT_FALSE(train.AllowActivation(nullptr));
    EXPECT_TRUE(train.IsOn());
    EXPECT_FALSE(train.m_Highlight->IsVisible());
    EXPECT_FALSE(train.m_bAlertsEnemies);
    EXPECT_EQ(0u, train.m_uElapsedMs);
    EXPECT_EQ(PlaceAt(train, 0), At(train)) << "at the start of its path, not where the level put it";
    EXPECT_EQ(Fixed(), train.m_Heading) << "the path's tangent replaces the orientation";

    propbench::EventLog events;
    train.ka::EventSource<InteractableBase>::AddListener(&events);
    // Each Frame is 50 ms, so 10 frames put the lap at 500 ms.
    Frame(10);
    EXPECT_EQ(500u, train.m_uElapsedMs);
    EXPECT_EQ(PlaceAt(train, 500), At(train));
    // The 11th frame brings the lap to 550 ms, but the light is checked against the 500 ms place,
    // within 0x20000 raw, which is 2 units.
    Frame();
    // The light follows the particle where physics left it the frame before.
    ka::Vector3 const light = train.GetLightPosition();
    EXPECT_NEAR(PlaceAt(train, 500).x.GetRaw(), light.x.GetRaw(), 0x20000);
    EXPECT_EQ(train.m_pPath->GetPoints().front().m_Position.y - Fixed(8), light.y) << "the hull's centre";

    // A long frame wraps the lap.
    train.Update(3000u);
    EXPECT_EQ((550u + 3000u) % Lap(), train.m_uElapsedMs);
    EXPECT_EQ(PlaceAt(train, (550u + 3000u) % Lap()), At(train));
    // Paused, the lap time stands.
    train.Pause();
    std::uint32_t const elapsed = train.m_uElapsedMs;
    Frame(5);
    train.Update(1000u);
    EXPECT_EQ(elapsed, train.m_uElapsedMs);
    train.Resume();
    Frame();
    // One frame after Resume adds exactly 50 ms.
    EXPECT_EQ(elapsed + 50u, train.m_uElapsedMs);
    EXPECT_TRUE(events.types.empty()) << "a train that runs from the start never fires";
    train.ka::EventSource<InteractableBase>::RemoveListener(&events);
}

TEST_F(TrainTest, StartsWhereItsStartPercentSays)
{
    struct Case {
        std::uint32_t percent;
        std::uint32_t elapsed;
    };
    // The scene's first update (0 ms) when it enters wraps 100 to the start.
    Case const cases[] = {{0u, 0u}, {50u, 1250u}, {100u, 0u}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.percent);
        Train& train = EnterTrain({{Train::kKeyStart, c.percent}});
        EXPECT_EQ(c.elapsed, train.m_uElapsedMs);
        EXPECT_EQ(PlaceAt(train, c.elapsed), At(train));
    }
    // This is the train from the last case, entered at 100 percent; one frame moves it from 0 to
    // 50 ms.
    Train& train = *Object<Train>();
    Frame();
    EXPECT_EQ(50u, train.m_uElapsedMs);
}

TEST_F(TrainTest, AnIdleStartTrainWaitsDarkUntilStartedThenNeverStops)
{
    // An idle-start train begins idle, dark and highlighted, and holds its place over the frames
    // until it is activated.
    Train& train = EnterTrain({{Train::kKeyIdleStart, 0u}});
    EXPECT_EQ(kIdle, StateOf(train));
    EXPECT_FALSE(train.IsOn());
    EXPECT_TRUE(train.m_bUseActiveHighlight);
    EXPECT_TRUE(train.m_Highlight->IsVisible());
    ka::Vector2 const start = At(train);
    Frame(5);
    EXPECT_EQ(start, At(train)) << "waiting";
    EXPECT_TRUE(train.AllowActivation(nullptr));

    propbench::EventLog events;
    train.ka::EventSource<InteractableBase>::AddListener(&events);
    // Activation fires exactly one kActivated event, sets the fear value to 2, turns the light on
    // and starts no inactive timer.
    train.Activate(nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>{kActivated}, events.types);
    EXPECT_EQ(2, train.m_iFearValue);
    EXPECT_EQ(kActivated, StateOf(train));
    EXPECT_FALSE(train.m_Highlight->IsVisible());
    EXPECT_TRUE(train.IsOn());
    EXPECT_FALSE(train.m_InactiveTimer.m_bActive) << "no cool-down";
    // After 400 frames it is still activated, refuses a second activation and has fired nothing
    // more.
    Frame(400);
    EXPECT_EQ(kActivated, StateOf(train)) << "running for good";
    EXPECT_FALSE(train.AllowActivation(nullptr));
    EXPECT_EQ(std::vector<std::uint32_t>{kActivated}, events.types);
    train.ka::EventSource<InteractableBase>::RemoveListener(&events);
}

TEST_F(TrainTest, OrientationTurnsATrainWithoutAPath)
{
    // The empty level only supplies a pool; each train is built directly, on no path, so
    // HandleAction alone sets its heading.
    Enter({});
    struct Case {
        std::vector<std::uint32_t> values;
        int heading;
    };
    // Headings are in degrees with down at 90, and left comes out as -180, not 180.
    Case const cases[] = {
        {{game::kOrientationRight}, 0},      {{game::kOrientationDownRight}, 45}, {{game::kOrientationDown}, 90},
        {{game::kOrientationDownLeft}, 135}, {{game::kOrientationLeft}, -180},    {{game::kOrientationUpLeft}, -135},
        {{game::kOrientationUp}, -90},       {{game::kOrientationUpRight}, -45},
        {{game::kOrientationDown, 0x12345678u}, 90},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.heading);
        Train train(Pool(), nullptr);
        for (std::uint32_t value : c.values) {
            EXPECT_TRUE(train.HandleAction(game::kKeyOrientation, value));
        }
        EXPECT_EQ(Fixed(c.heading), train.m_Heading);
    }
}

// Mended: a train whose path index named no level path read past the
// level's paths, and one whose lap came to 0 ms divided by zero each frame.
// Such a train now stays where the level put it and never runs.
TEST_F(TrainTest, ATrainWithoutARunnablePathStaysPut)
{
    struct Case {
        char const* name;
        Attributes attributes;
        std::vector<PathRecord> paths;
    };
    // A path of a single point has no length.
    PathRecord const point = {{{100, 200, 1, 0, 0, 0}}, {}};
    Case const cases[] = {
        {"no path attribute", {}, {Straight(100, 190, 200)}},
        {"index past the paths", {{game::kKeyPatrolPath, 2u}}, {Straight(100, 190, 200)}},
        {"level without paths", {{game::kKeyPatrolPath, 0u}}, {}},
        {"path of no length", {{game::kKeyPatrolPath, 0u}}, {point}},
        {"idle start on no path", {{game::kKeyPatrolPath, 0u}, {Train::kKeyIdleStart, 0u}}, {point}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Enter({{kTrain, 300, 100, c.attributes}}, c.paths);
        Train& train = *Object<Train>();
        EXPECT_EQ(nullptr, train.m_pPath);
        EXPECT_FALSE(train.IsRunning());
        EXPECT_FALSE(train.AllowActivation(nullptr));
        Frame(3);
        // Even after frames and a 5000 ms update, the train stays at the level's (300, 100).
        train.Update(5000u);
        EXPECT_EQ(ka::Vector2(Fixed(300), Fixed(100)), At(train));
    }
}

}  // namespace
