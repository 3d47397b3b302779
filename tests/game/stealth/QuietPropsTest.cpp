// The props enemies do not hear: activity door, bear rug and lamp.
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameBadge.h"
#include "game/shell/GameSaveGameData.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/LightInteractable.h"
#include "game/stealth/LightSourceBase.h"
#include "tests/game/stealth/PropFixture.h"

#include <gtest/gtest.h>

namespace {

using game::GameSaveGameData;
using game::InteractableBase;

// The element type ids are used in entries, and the state ids are compared with StateOf.
constexpr std::uint32_t kDoor = game::ActivityDoorFactory::kElementTypeId;
constexpr std::uint32_t kRug = game::BearRugFactory::kElementTypeId;
constexpr std::uint32_t kLamp = game::LightInteractableFactory::kElementTypeId;
constexpr std::uint32_t kActivated = InteractableBase::kStateActivated;
constexpr std::uint32_t kIdle = InteractableBase::kStateIdle;

class QuietPropsTest : public propbench::PropFixture {
protected:
    // Writes the popup result that the scene manager holds. The tests below use 0 for no result
    // yet, 1 for a failure that starts the retry timer, and 2 for a pass that opens the door.
    static void SetResult(std::uint32_t result) { game::GameSceneManager::Get()->m_PopupResult = result; }
};

// Activate leaves the door idle but waiting for a popup result. A failure keeps it busy for two
// seconds, and a pass opens it for good.
TEST_F(QuietPropsTest, DoorOpensForGoodOnAPassAndWaitsTwoSecondsAfterAFailure)
{
    Enter({{kDoor, 100, 200, {{game::kKeyOrientation, game::kOrientationLeft}}}});
    game::ActivityDoor& door = *Object<game::ActivityDoor>();
    EXPECT_EQ(0, door.m_iFearValue);
    EXPECT_FALSE(door.m_bAlertsEnemies);
    EXPECT_EQ(ka::HashString("IdleLeft"), SequenceOf(door));
    propbench::EventLog events;
    door.ka::EventSource<InteractableBase>::AddListener(&events);

    // A pass is set before any activation, so the next frame shows that the door ignores results
    // it is not waiting for.
    SetResult(2u);
    Frame();
    EXPECT_EQ(kIdle, StateOf(door)) << "a result is read only while the door awaits one";
    EXPECT_TRUE(door.AllowActivation(nullptr));
    // Activate neither changes the state nor starts the cool-down timer; the door only becomes
    // busy.
    door.Activate(nullptr);
    EXPECT_FALSE(door.AllowActivation(nullptr)) << "busy";
    EXPECT_EQ(kIdle, StateOf(door));
    EXPECT_FALSE(door.m_InactiveTimer.m_bActive);

    // Result 0 is read as nothing yet, so the door keeps waiting through these frames.
    SetResult(0u);
    Frame(3);
    EXPECT_TRUE(door.m_bAwaitingResult) << "nothing yet: still waiting";
    // The failure result is set while the door is paused. It is picked up only on the frame after
    // Resume.
    door.Pause();
    SetResult(1u);
    Frame(3);
    EXPECT_TRUE(door.m_bAwaitingResult) << "a paused door reads nothing";
    door.Resume();
    Frame();
    EXPECT_FALSE(door.m_bAwaitingResult);
    EXPECT_TRUE(door.m_bBusy);
    EXPECT_TRUE(door.m_RetryTimer.m_bActive);
    // 2.0 s is 40 frames and a little.
    Frame(40);
    // After 40 frames the retry timer has not quite run out. One more frame ends it and the door
    // can be activated again.
    EXPECT_FALSE(door.AllowActivation(nullptr));
    Frame();
    EXPECT_TRUE(door.AllowActivation(nullptr));
    EXPECT_EQ(kIdle, StateOf(door)) << "it never left";

    // The pass is set after Activate, so the very next frame reads it and switches the door to
    // activated.
    door.Activate(nullptr);
    SetResult(2u);
    Frame();
    EXPECT_EQ(kActivated, StateOf(door));
    EXPECT_EQ(ka::HashString("ActivatedLeft"), SequenceOf(door));
    EXPECT_FALSE(door.IsCollidable());
    EXPECT_EQ(Fixed(295), door.GetTileAnimation()->GetPosition().z);
    Frame(60);
    EXPECT_FALSE(door.AllowActivation(nullptr)) << "open for good";
    // The listener was attached before the first activation, so neither the failed attempt nor the
    // opening fired any event.
    EXPECT_TRUE(events.types.empty()) << "the door makes no noise";
    // The listener is removed before the local log goes out of scope.
    door.ka::EventSource<InteractableBase>::RemoveListener(&events);
}

// Each orientation word sets a direction suffix for the Idle sequence. With no word the suffix is
// empty, giving "Idle". In the last case the later UpLeft does not replace "UpDown".
TEST_F(QuietPropsTest, DoorWordsNameItsSequences)
{
    Enter({});
    struct Case {
        std::vector<std::uint32_t> values;
        char const* direction;
    };
    Case const cases[] = {
        {{}, ""},
        {{game::kOrientationUp}, "Up"},
        {{game::kOrientationDown}, "Down"},
        {{game::kOrientationRight}, "Right"},
        {{ka::HashString("LeftRight")}, "LeftRight"},
        {{ka::HashString("UpDown"), game::kOrientationUpLeft}, "UpDown"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.direction);
        // Each door is built outside the level from the pool's A1_SecretDoor animation data, so
        // every case starts fresh.
        game::ActivityDoor door(Pool(), Pool().GetAnimDataMap()->GetAnimData("A1_SecretDoor"));
        for (std::uint32_t value : c.values) {
            EXPECT_TRUE(door.HandleAction(game::kKeyOrientation, value));
        }
        // HandleAction runs before Init, because Init is what turns the stored orientation into
        // m_Direction and the Idle sequence.
        door.Init();
        EXPECT_EQ(c.direction, door.m_Direction);
        EXPECT_EQ(ka::HashString((std::string("Idle") + c.direction).c_str()), SequenceOf(door));
    }
}

// Hiding goes through EnterRug and LeaveRug; Activate is not used. Each round trip leaves a
// cool-down that blocks the next use.
TEST_F(QuietPropsTest, RugTakesThePlayerOnlyOnIdleWithoutCoolDown)
{
    Enter({{kRug, 100, 200, {}}});
    game::BearRug& rug = *Object<game::BearRug>();
    EXPECT_EQ(0x30000, rug.m_InactiveTimer.m_rPeriod.GetRaw());
    EXPECT_TRUE(rug.AllowActivation(nullptr));
    // Activate leaves the cool-down timer off.
    rug.Activate(nullptr);
    EXPECT_FALSE(rug.m_InactiveTimer.m_bActive) << "Activate does nothing";
    EXPECT_EQ(kIdle, SequenceOf(rug));

    struct Case {
        bool pello;
        char const* sequence;
    };
    // EnterRug(true) shows the "Pello" sequence and EnterRug(false) shows "Brumm".
    for (Case const& c : {Case{true, "Pello"}, Case{false, "Brumm"}}) {
        SCOPED_TRACE(c.sequence);
        // The log is cleared in each case so that the shuffle counts start from zero every time.
        PlatformControl::ClearAudioLog();
        std::uint32_t const before = Saved(GameSaveGameData::kRugHides);
        rug.EnterRug(c.pello);
        EXPECT_EQ(ka::HashString(c.sequence), SequenceOf(rug));
        EXPECT_EQ(1, Played("SFX_RugShuffle"));
        // Each EnterRug adds one to the saved hide count.
        EXPECT_EQ(before + 1u, Saved(GameSaveGameData::kRugHides));
        EXPECT_FALSE(rug.AllowActivation(nullptr)) << "hidden: not on \"Idle\"";
        rug.LeaveRug();
        EXPECT_EQ(kIdle, SequenceOf(rug));
        // Both entering and leaving play the shuffle, which makes two plays per round trip.
        EXPECT_EQ(2, Played("SFX_RugShuffle"));
        EXPECT_TRUE(rug.m_InactiveTimer.m_bActive);
        // LeaveRug starts the cool-down with its full period still to run.
        EXPECT_EQ(rug.m_InactiveTimer.m_rPeriod, rug.m_InactiveTimer.m_rRemaining);
        EXPECT_FALSE(rug.AllowActivation(nullptr)) << "cooling down";
        // 61 frames are enough for that period to run out.
        Frame(61);
        EXPECT_TRUE(rug.AllowActivation(nullptr));
        EXPECT_EQ(kIdle, StateOf(rug));
    }
}

TEST_F(QuietPropsTest, TheRugBadgeComesAtTheFifthHidingOnly)
{
    Enter({{kRug, 100, 200, {}}});
    game::BearRug& rug = *Object<game::BearRug>();
    struct Case {
        std::uint32_t before;
        bool badge;
    };
    // Each case adds one to its starting count, so only 4 reaches the fifth hiding; 7 and 3 give
    // the sixth and eighth… rather, 3 gives the fourth and 7 gives the eighth. The awarding case
    // comes last, so no earlier case can see a badge it gave.
    Case const cases[] = {{7u, false}, {3u, false}, {4u, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.before);
        // Overwriting the counter makes each case independent of the hide that the previous case
        // added.
        Save(GameSaveGameData::kRugHides, c.before);
        rug.EnterRug(true);
        EXPECT_EQ(c.badge, HasBadge(game::GameBadge::eGameBadge3));
        rug.LeaveRug();
    }
}

// There are three lamp kinds. All start lit even though the light key is 0, and only turning one
// off fires an event.
TEST_F(QuietPropsTest, LampsStartLitAndOnlyGoingDarkScares)
{
    constexpr std::uint32_t kLight = game::LightSourceBase::kKeyLight;
    struct Case {
        std::uint32_t kind;
        bool switches;
    };
    Case const cases[] = {{0x7c88676fu, true}, {0xa046ccb7u, true}, {0x0d40ea0eu, false}};
    std::vector<Entry> entries;
    for (Case const& c : cases) {
        // The lamps sit at x = 60, 160 and 260.
        entries.push_back({kLamp, 60 + 100 * static_cast<std::int32_t>(entries.size()), 200,
                           {{game::kKeyType, c.kind}, {kLight, 0u}}});
    }
    Enter(entries);
    std::vector<game::LightInteractable*> const lamps = Objects<game::LightInteractable>();
    // The assert stops the test before the loop indexes lamps. The loop pairs lamps[i] with
    // cases[i], so Objects must return the lamps in entry order.
    ASSERT_EQ(3u, lamps.size());
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        Case const& c = cases[i];
        SCOPED_TRACE(c.kind);
        game::LightInteractable& lamp = *lamps[i];
        EXPECT_FALSE(lamp.m_bAlertsEnemies);
        EXPECT_EQ(2, lamp.m_iFearValue);
        EXPECT_EQ(0x50000, lamp.m_InactiveTimer.m_rPeriod.GetRaw());
        EXPECT_TRUE(lamp.IsOn());
        std::uint32_t const look = SequenceOf(lamp);
        // The third kind does not switch sequences, so its starting look is kept as the value it
        // must stay at.
        if (c.switches) {
            EXPECT_EQ(ka::HashString("LampOn"), look);
        }
        propbench::EventLog events;
        lamp.ka::EventSource<InteractableBase>::AddListener(&events);

        lamp.Activate(nullptr);
        EXPECT_FALSE(lamp.IsOn());
        EXPECT_EQ(c.switches ? ka::HashString("LampOff") : look, SequenceOf(lamp));
        EXPECT_EQ(std::vector<std::uint32_t>{kActivated}, events.types);
        // The cool-down is ended by hand, with no frames run, so the second Activate is allowed
        // straight away.
        lamp.m_InactiveTimer.m_bActive = false;
        lamp.OnInactiveTimer(0u);
        EXPECT_FALSE(lamp.IsOn()) << "the end of the cool-down leaves the light";
        lamp.Activate(nullptr);
        EXPECT_TRUE(lamp.IsOn());
        EXPECT_EQ(c.switches ? ka::HashString("LampOn") : look, SequenceOf(lamp));
        EXPECT_EQ(std::vector<std::uint32_t>{kActivated}, events.types) << "lighting up is silent";
        // Enter cleared the log, so an empty log means neither toggle played anything.
        EXPECT_TRUE(PlatformControl::GetAudioLog().empty()) << "lamps play no sound of their own";
        lamp.ka::EventSource<InteractableBase>::RemoveListener(&events);
    }
}

}  // namespace
