// What ends a stealth level: level doors, end-level volumes and the bed.
#include "game/stealth/Bed.h"
#include "game/stealth/EndLevelVolume.h"
#include "game/stealth/LevelDoor.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Player.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/PickupFixture.h"

#include <gtest/gtest.h>

namespace {

using game::Bed;
using game::EndLevelVolume;
using game::LevelDoor;
// 32-bit key and value pairs handed to an element when it is entered, for example {kKeyExit,
// kValueTrue}.
typedef std::vector<std::pair<std::uint32_t, std::uint32_t>> Attributes;

// Element type ids that the fixture matches to the game's factories; each entry names one of these
// to build a door, an end-level volume or a bed.
constexpr std::uint32_t kDoorType = game::LevelDoorFactory::kElementTypeId;
constexpr std::uint32_t kVolumeType = game::EndLevelVolumeFactory::kElementTypeId;
constexpr std::uint32_t kBedType = game::BedFactory::kElementTypeId;
// The hash of "False": a real word that is not kValueTrue, so the first test can show that only
// kValueTrue makes a door an exit.
constexpr std::uint32_t kValueFalse = ka::HashString("False");

// Adds helpers that enter a level with chosen elements, read back the built objects and set the
// scene's flags.
class LevelEndTest : public pickupbench::PickupFixture {
protected:
    // Enters a fresh level holding just one element of the given type at (x, y) and returns the
    // object of type T that the fixture finds. The expectation records a failure if none was
    // built. Each call enters anew, so counts such as HullsIn and Played begin at that entry,
    // which the looped cases rely on.
    template <class T>
    T& EnterOne(std::uint32_t type, std::int32_t x, std::int32_t y, Attributes const& attributes)
    {
        EnterAs(13, {{type, x, y, attributes}});
        T* const object = Object<T>();
        EXPECT_NE(nullptr, object);
        return *object;
    }
    LevelDoor& EnterDoor(std::int32_t x, std::int32_t y, Attributes const& attributes)
    {
        return EnterOne<LevelDoor>(kDoorType, x, y, attributes);
    }
    // Sets the scene's pennant flag directly, so exits see the condition they wait for without any
    // pennant being picked up.
    void AllPennantsTaken() { m_pScene->m_bPennantCollected = true; }
    // The hash of the sequence the animation is playing, compared below against ka::HashString of
    // a sequence name.
    static std::uint32_t SequenceOf(ka::TileAnimation const* animation) { return animation->m_uCurrentSequenceHash; }
    // Drops z so that positions can be compared without the depth an animation is drawn at.
    static ka::Vector2 Flat(ka::Vector3 const& v) { return ka::Vector2(v.x, v.y); }
};

// One row per cardinal facing: the suffix the element's sequences get, the arrow sequence its
// highlight shows, and the unit direction from the element to that arrow.
struct Facing {
    std::uint32_t orientation;
    char const* suffix;
    char const* arrow;
    int dx;  // where the arrow stands, in units of its distance
    int dy;
};

// The arrow stands on the facing side and points back at the element. A left-facing element gets
// ArrowRight at dx = -1, one arrow distance to its left.
Facing const kFacings[] = {
    {game::kOrientationLeft, "_L", "ArrowRight", -1, 0},
    {game::kOrientationRight, "_R", "ArrowLeft", 1, 0},
    {game::kOrientationUp, "_U", "ArrowDown", 0, -1},
    {game::kOrientationDown, "_D", "ArrowUp", 0, 1},
};

TEST_F(LevelEndTest, ADoorIsClosedFromInitAndAnExitOnlyWithTrue)
{
    // Only kValueTrue under kKeyExit sets m_bExit; the hashed word False and 0 leave it false. A
    // cardinal facing adds its suffix to the closed sequence (Close_L), while
    // kOrientationDownLeft, which has no row in kFacings, keeps plain Close.
    struct Case {
        char const* name;
        Attributes attributes;
        bool exit;
        std::uint32_t sequence;
    } const cases[] = {
        {"exit True, no direction", {{LevelDoor::kKeyExit, LevelDoor::kValueTrue}}, true, ka::HashString("Close")},
        {"exit False", {{LevelDoor::kKeyExit, kValueFalse}}, false, ka::HashString("Close")},
        {"exit 0", {{LevelDoor::kKeyExit, 0u}}, false, ka::HashString("Close")},
        {"no exit, facing left", {{game::kKeyOrientation, game::kOrientationLeft}}, false, ka::HashString("Close_L")},
        {"unknown facing", {{game::kKeyOrientation, game::kOrientationDownLeft}}, false, ka::HashString("Close")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass enters a new level, so the one hull and the one close sound checked below
        // belong to this door only.
        LevelDoor& door = EnterDoor(100, 100, c.attributes);
        EXPECT_EQ(c.exit, door.m_bExit);
        EXPECT_EQ(c.sequence, SequenceOf(door.GetTileAnimation()));
        EXPECT_TRUE(door.GetTileAnimation()->IsVisible());
        // The door is collidable from entry, and its hull sits in the level-door pool.
        EXPECT_TRUE(door.IsCollidable());
        EXPECT_EQ(1u, HullsIn(LevelDoor::kPoolLevelDoor));
        // Entering plays the closing sound once, even though the door starts closed.
        EXPECT_EQ(1, Played("SFX_DoorClose"));
        // The highlight arrow and the opening flourish stay hidden until Highlight(true) or
        // opening shows them.
        EXPECT_FALSE(door.m_pHighlight->IsVisible());
        EXPECT_FALSE(door.m_pFlourish->IsVisible());
    }
}

// The bench's screen is 320 pixels wide: the middle column is 160.0 for
// doors facing down, 240.0 for those facing up.
TEST_F(LevelEndTest, ADoorTurnsAwayFromTheScreensMiddle)
{
    // The flip thresholds in the cases depend on this width, so the test stops if the bench screen
    // differs.
    ASSERT_EQ(320u, ka::ScreenManager::Get()->GetDeviceWidth());
    // Pinned thresholds: left-facing doors flip vertically at y greater than 140 (141 flips, 140
    // does not), and right-facing ones at y less than 140 (139 flips). Up-facing doors flip
    // horizontally left of x 240 (200 flips, 240 does not), and down-facing ones right of 160 (200
    // flips, 160 does not).
    struct Case {
        std::uint32_t orientation;
        std::int32_t x;
        std::int32_t y;
        bool hFlip;
        bool vFlip;
    } const cases[] = {
        {game::kOrientationLeft, 100, 141, false, true},   {game::kOrientationLeft, 100, 140, false, false},
        {game::kOrientationLeft, 100, 100, false, false},  {game::kOrientationRight, 100, 139, false, true},
        {game::kOrientationRight, 100, 140, false, false}, {game::kOrientationRight, 100, 200, false, false},
        {game::kOrientationUp, 150, 100, true, false},     {game::kOrientationUp, 200, 100, true, false},
        {game::kOrientationUp, 240, 100, false, false},    {game::kOrientationDown, 160, 100, false, false},
        {game::kOrientationDown, 200, 100, true, false},   {game::kOrientationDown, 300, 100, true, false},
    };
    for (Case const& c : cases) {
        // Orientations are hashes, so they are printed in hex.
        SCOPED_TRACE(::testing::Message() << std::hex << c.orientation << std::dec << " at " << c.x << ", " << c.y);
        LevelDoor& door = EnterDoor(c.x, c.y, {{game::kKeyOrientation, c.orientation}});
        EXPECT_EQ(c.hFlip, door.GetTileAnimation()->GetHFlip());
        EXPECT_EQ(c.vFlip, door.GetTileAnimation()->GetVFlip());
    }
}

// On a wider screen the middle column is 240.0 either way.
class LevelEndWideTest : public LevelEndTest {
protected:
    // The base SetUp already built the screen manager at 320 wide. It is destroyed, the size is
    // changed, and a new one is created, so the device width reads 480 as the test asserts.
    void SetUp() override
    {
        LevelEndTest::SetUp();
        ka::ScreenManager::Destroy();
        PlatformControl::SetScreenSize(480, 272);
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized());
        ka::ScreenManager::Get()->SetActiveScreen(0);
    }
};

TEST_F(LevelEndWideTest, ADoorTurnsAwayFromTheWideScreensMiddle)
{
    ASSERT_EQ(480u, ka::ScreenManager::Get()->GetDeviceWidth());
    // Down-facing doors flip right of 240 (241 flips, 240 and 200 do not) and up-facing ones left
    // of it (200 flips), so both use the same middle here, unlike 160 and 240 on the narrow
    // screen.
    struct Case {
        std::uint32_t orientation;
        std::int32_t x;
        bool hFlip;
    } const cases[] = {
        {game::kOrientationDown, 200, false}, {game::kOrientationDown, 240, false},
        {game::kOrientationDown, 241, true},  {game::kOrientationUp, 200, true},
        {game::kOrientationUp, 240, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.orientation << std::dec << " at " << c.x);
        LevelDoor& door = EnterDoor(c.x, 100, {{game::kKeyOrientation, c.orientation}});
        EXPECT_EQ(c.hFlip, door.GetTileAnimation()->GetHFlip());
    }
}

TEST_F(LevelEndTest, AStaircaseKeepsItsDepthOverTheDepthRule)
{
    // Only kValueStaircase under kKeyStaircase fixes the depth at 297. A value of 0 under that key
    // gives the same depth as no attribute at all, which is the depth rule's and differs from 297.
    Fixed const staircase = EnterDoor(100, 100, {{LevelDoor::kKeyStaircase, LevelDoor::kValueStaircase}})
                                .GetTileAnimation()
                                ->GetDepth();
    EXPECT_EQ(Fixed(297), staircase);
    Fixed const ruled = EnterDoor(100, 100, {{LevelDoor::kKeyStaircase, 0u}}).GetTileAnimation()->GetDepth();
    EXPECT_NE(Fixed(297), ruled) << "another value leaves the depth rule's";
    EXPECT_EQ(ruled, EnterDoor(100, 100, {}).GetTileAnimation()->GetDepth());
}

TEST_F(LevelEndTest, TheDoorsArrowStandsOutsideItsHullPointingIn)
{
    // For each facing the arrow sits 7 units from the hull's position at depth 297. For example, a
    // left-facing door with its hull at (hx, hy) shows ArrowRight at (hx - 7, hy).
    Fixed const distance = Fixed(7);
    for (Facing const& f : kFacings) {
        SCOPED_TRACE(f.suffix);
        LevelDoor& door = EnterDoor(100, 100, {{game::kKeyOrientation, f.orientation}});
        // The arrow is measured from the collision hull, not from the door's own position.
        ka::Vector2 const hull = Flat(door.GetCollisionHull()->getPosition());
        door.Highlight(true);
        ka::TileAnimation const* const arrow = door.m_pHighlight.Get();
        EXPECT_TRUE(arrow->IsVisible());
        EXPECT_EQ(ka::HashString(f.arrow), SequenceOf(arrow));
        EXPECT_EQ(ka::Vector3(hull.x + distance * Fixed(f.dx), hull.y + distance * Fixed(f.dy), Fixed(297)),
                  arrow->GetPosition());
        // Turning the highlight off hides the arrow and leaves it at speed zero, so it does not
        // animate while hidden.
        door.Highlight(false);
        EXPECT_FALSE(arrow->IsVisible());
        EXPECT_EQ(Fixed(), arrow->GetCurrentSpeed()) << "held";
    }
    // With no orientation the highlight is the plain SmallHighlight sequence, drawn on the hull
    // itself with no offset.
    LevelDoor& plain = EnterDoor(100, 100, {});
    plain.Highlight(true);
    EXPECT_TRUE(plain.m_pHighlight->IsVisible());
    EXPECT_EQ(ka::HashString("SmallHighlight"), SequenceOf(plain.m_pHighlight.Get()));
    ka::Vector3 const hull = plain.GetCollisionHull()->getPosition();
    EXPECT_EQ(ka::Vector3(hull.x, hull.y, Fixed(297)), plain.m_pHighlight->GetPosition());
}

TEST_F(LevelEndTest, AnExitDoorOpensOnceAfterTheLastPennant)
{
    // An exit door ignores contacts until the pennant flag is set. It then opens on the first
    // contact and never again.
    LevelDoor& door =
        EnterDoor(100, 100, {{LevelDoor::kKeyExit, LevelDoor::kValueTrue}, {game::kKeyOrientation, game::kOrientationLeft}});
    // Cleared so the test can see a contact start the scene's door reminder again.
    m_pScene->m_DoorVOTimer.m_bActive = false;  // the scene's reminder is due
    // Three early contacts: none may open the door or end the level; they may only start the
    // reminder.
    for (int i = 0; i < 3; ++i) {
        door.OnCollision(PlayerContact(*door.GetCollisionHull()));
    }
    EXPECT_FALSE(door.m_bOpened) << "too early";
    EXPECT_TRUE(m_pScene->m_DoorVOTimer.m_bActive) << "the scene reminds of the pennant";
    EXPECT_FALSE(m_pScene->m_bGameplayHeld);
    EXPECT_EQ(ka::HashString("Close_L"), SequenceOf(door.GetTileAnimation()));
    EXPECT_EQ(0, Played("SFX_DoorOpen"));

    AllPennantsTaken();
    // Shown before the contact so that the next checks can see opening hide it.
    door.Highlight(true);
    door.OnCollision(PlayerContact(*door.GetCollisionHull()));
    EXPECT_TRUE(door.m_bOpened);
    EXPECT_EQ(ka::HashString("Open_L"), SequenceOf(door.GetTileAnimation()));
    EXPECT_FALSE(door.m_pHighlight->IsVisible());
    // The flourish appears at the door's x and y, playing Idle.
    ka::TileAnimation const* const flourish = door.m_pFlourish.Get();
    EXPECT_TRUE(flourish->IsVisible());
    EXPECT_EQ(ka::HashString("Idle"), SequenceOf(flourish));
    EXPECT_EQ(Flat(door.GetPosition()), Flat(flourish->GetPosition()));
    EXPECT_EQ(1, Played("SFX_DoorOpen"));

    // Opening holds gameplay, which is how these tests see the level end.
    EXPECT_TRUE(m_pScene->m_bGameplayHeld) << "the level ends";
    // A further contact must not replay the opening sound.
    door.OnCollision(PlayerContact(*door.GetCollisionHull()));
    EXPECT_EQ(1, Played("SFX_DoorOpen")) << "open for good";

    // A new entry, with the pennant flag set again for it; a door without the exit attribute stays
    // closed even so.
    LevelDoor& scenery = EnterDoor(100, 100, {});
    AllPennantsTaken();
    scenery.OnCollision(PlayerContact(*scenery.GetCollisionHull()));
    EXPECT_FALSE(scenery.m_bOpened) << "a door that is no exit never opens";
    EXPECT_EQ(ka::HashString("Close"), SequenceOf(scenery.GetTileAnimation()));
}

TEST_F(LevelEndTest, ADoorIsInItsPoolOnlyWhileEnabled)
{
    // Enable moves the door's hull in and out of the level-door pool together with its
    // collidability.
    LevelDoor& door = EnterDoor(100, 100, {});
    door.Enable(false);
    EXPECT_EQ(0u, HullsIn(LevelDoor::kPoolLevelDoor));
    EXPECT_FALSE(door.IsCollidable());
    door.Enable(true);
    EXPECT_EQ(1u, HullsIn(LevelDoor::kPoolLevelDoor));
    EXPECT_TRUE(door.IsCollidable());
}

TEST_F(LevelEndTest, TheVolumesArrowStandsOutsideItPointingIn)
{
    // The volume uses the same layout as the door's arrow, but 30 units from the volume's own
    // position rather than a hull, and at depth 296. For example, a right-facing volume at (200,
    // 100) shows ArrowLeft at (230, 100).
    Fixed const distance = Fixed(30);
    for (Facing const& f : kFacings) {
        SCOPED_TRACE(f.suffix);
        EndLevelVolume& volume = EnterOne<EndLevelVolume>(kVolumeType, 200, 100, {{game::kKeyOrientation, f.orientation}});
        // The facing's suffix is stored on entry and picks the arrow sequence when Highlight runs.
        EXPECT_EQ(f.suffix, volume.m_ArrowSuffix);
        ka::TileAnimation const* const arrow = volume.m_pHighlightAnim.Get();
        // The arrow is built hidden on the SmallHighlight sequence; Highlight swaps in the arrow.
        EXPECT_FALSE(arrow->IsVisible());
        EXPECT_EQ(ka::HashString("SmallHighlight"), SequenceOf(arrow));
        volume.Highlight();
        EXPECT_TRUE(arrow->IsVisible());
        EXPECT_EQ(ka::HashString(f.arrow), SequenceOf(arrow));
        EXPECT_EQ(ka::Vector3(Fixed(200) + distance * Fixed(f.dx), Fixed(100) + distance * Fixed(f.dy), Fixed(296)),
                  arrow->GetPosition());
    }
    // A value that matches no facing leaves the suffix empty, and Highlight then shows the
    // animation as built, still SmallHighlight.
    EndLevelVolume& plain = EnterOne<EndLevelVolume>(kVolumeType, 200, 100, {{game::kKeyOrientation, 0x1234u}});
    EXPECT_TRUE(plain.m_ArrowSuffix.empty());
    plain.Highlight();
    EXPECT_TRUE(plain.m_pHighlightAnim->IsVisible());
    EXPECT_EQ(ka::HashString("SmallHighlight"), SequenceOf(plain.m_pHighlightAnim.Get())) << "as built";
}

TEST_F(LevelEndTest, TheVolumesStaircaseIsDrawnWhereItStands)
{
    // A staircase volume owns an extra visible animation at its own position and depth 297. Any
    // other staircase value builds none and leaves the pointer null.
    EndLevelVolume& stairs =
        EnterOne<EndLevelVolume>(kVolumeType, 200, 100, {{EndLevelVolume::kKeyStaircase, EndLevelVolume::kValueStaircase}});
    ASSERT_NE(nullptr, stairs.m_pStaircaseAnim);
    ka::TileAnimation const* const drawing = stairs.m_pStaircaseAnim->Get();
    EXPECT_TRUE(drawing->IsVisible());
    EXPECT_EQ(ka::Vector3(Fixed(200), Fixed(100), Fixed(297)), drawing->GetPosition());
    EXPECT_EQ(nullptr,
              EnterOne<EndLevelVolume>(kVolumeType, 200, 100, {{EndLevelVolume::kKeyStaircase, 0u}}).m_pStaircaseAnim);
}

TEST_F(LevelEndTest, TheVolumeEndsTheLevelAtTheFirstContactAfterTheLastPennant)
{
    // Unlike the door, a volume's early contacts start no reminder and use nothing up; the first
    // contact after the pennant flag ends the level.
    EndLevelVolume& volume = EnterOne<EndLevelVolume>(kVolumeType, 200, 100, {});
    // Its hull goes into the trigger pool, not the level-door pool.
    EXPECT_EQ(1u, HullsIn(game::kPoolTrigger));
    // Cleared so the check below can show that contacts leave it off.
    m_pScene->m_DoorVOTimer.m_bActive = false;
    for (int i = 0; i < 3; ++i) {
        volume.OnCollision(PlayerContact(volume.GetHull()));
    }
    EXPECT_FALSE(volume.m_bTriggered) << "earlier contacts do nothing and use nothing up";
    EXPECT_FALSE(m_pScene->m_bGameplayHeld);
    EXPECT_FALSE(m_pScene->m_DoorVOTimer.m_bActive) << "no reminder either";
    AllPennantsTaken();
    volume.OnCollision(PlayerContact(volume.GetHull()));
    EXPECT_TRUE(volume.m_bTriggered);
    EXPECT_TRUE(m_pScene->m_bGameplayHeld) << "the level ends";
}

// The road to the exits: the player takes the pennants one by one; after the
// last the scene shows the exits' arrows, and walking into one ends the level.
TEST_F(LevelEndTest, TheLastPennantOpensTheWayOut)
{
    // All within the part of the level the camera keeps running.
    EnterAs(14, {{game::PennantFactory::kElementTypeId, 120, 100, {}},
                 {game::PennantFactory::kElementTypeId, 160, 100, {}},
                 {kDoorType, 200, 100, {{LevelDoor::kKeyExit, LevelDoor::kValueTrue}, {game::kKeyOrientation, game::kOrientationUp}}},
                 {kVolumeType, 150, 150, {{game::kKeyOrientation, game::kOrientationLeft}}}});
    std::vector<game::Pennant*> const pennants = Objects<game::Pennant>();
    ASSERT_EQ(2u, pennants.size());
    LevelDoor& door = *Object<LevelDoor>();
    EndLevelVolume& volume = *Object<EndLevelVolume>();
    game::Player& player = *m_pScene->GetPlayer();
    // Delivers a pennant pickup the way a collision would: a notify contact built from the
    // pennant's hull, with m_pSelf set to the player's hull, handed to the player's OnCollision.
    auto take = [&player](game::Pennant& pennant) {
        ka::CollisionInfo info(*pennant.GetCollisionHull(), true, ka::InteractionType::Notify);
        info.m_pSelf = player.GetCollisionHull();
        player.OnCollision(info);
    };
    take(*pennants[0]);
    // With one of the two taken, the flag stays clear and no exit arrow shows.
    EXPECT_FALSE(m_pScene->m_bPennantCollected);
    EXPECT_FALSE(door.m_pHighlight->IsVisible());
    EXPECT_FALSE(volume.m_pHighlightAnim->IsVisible());
    // The last pennant sets the flag, and the scene highlights both exits at once with the
    // kFacings arrows: the up-facing door gets ArrowDown and the left-facing volume gets
    // ArrowRight.
    take(*pennants[1]);
    EXPECT_TRUE(m_pScene->m_bPennantCollected);
    EXPECT_TRUE(door.m_pHighlight->IsVisible());
    EXPECT_EQ(ka::HashString("ArrowDown"), SequenceOf(door.m_pHighlight.Get()));
    EXPECT_TRUE(volume.m_pHighlightAnim->IsVisible());
    EXPECT_EQ(ka::HashString("ArrowRight"), SequenceOf(volume.m_pHighlightAnim.Get()));

    // No further step is needed: a single contact with the volume ends the level.
    volume.OnCollision(PlayerContact(volume.GetHull()));
    EXPECT_TRUE(m_pScene->m_bGameplayHeld) << "the level ends";
}

TEST_F(LevelEndTest, ABedIsTurnedByItsOrientationAndStandsStill)
{
    // Z rotation in degrees by facing: Left is the unturned 0, Down 90, Up -90 and Right -180; no
    // orientation counts as 0.
    struct Case {
        char const* name;
        Attributes attributes;
        int degrees;
    } const cases[] = {
        {"Right", {{game::kKeyOrientation, game::kOrientationRight}}, -180},
        {"Down", {{game::kKeyOrientation, game::kOrientationDown}}, 90},
        {"Up", {{game::kKeyOrientation, game::kOrientationUp}}, -90},
        {"Left", {{game::kKeyOrientation, game::kOrientationLeft}}, 0},
        {"none", {}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Bed& bed = EnterOne<Bed>(kBedType, 200, 100, c.attributes);
        EXPECT_EQ(Fixed(c.degrees), bed.GetTileAnimation()->GetZRotation());
        EXPECT_TRUE(bed.GetTileAnimation()->IsVisible());
        EXPECT_EQ(ka::HashString("Idle"), SequenceOf(bed.GetTileAnimation()));
        // Speed zero holds the Idle sequence on its first frame.
        EXPECT_EQ(Fixed(), bed.GetTileAnimation()->GetCurrentSpeed()) << "held on its first frame";
        // The bed's particle is marked fixed, and its hull joins the bed pool.
        EXPECT_TRUE(bed.GetCollisionHull()->GetParticle()->m_bFixed);
        EXPECT_TRUE(bed.IsCollidable());
        EXPECT_EQ(1u, HullsIn(Bed::kPoolBed));
        // The alert bubble starts hidden, placed above the bed.
        ka::TileAnimation const* const alert = bed.m_AlertAnim.Get();
        EXPECT_FALSE(alert->IsVisible());
        ka::Vector3 const at = bed.GetPosition();
        EXPECT_EQ(ka::Vector3(at.x, at.y - Fixed(15), Fixed(12)), alert->GetPosition()) << "15.0 above, depth 12.0";
    }
}

TEST_F(LevelEndTest, ABedFlashesAndScares)
{
    Bed& bed = EnterOne<Bed>(kBedType, 200, 100, {});
    ka::TileAnimation* const main = bed.GetTileAnimation();
    ka::TileAnimation const* const alert = bed.m_AlertAnim.Get();
    // Highlight plays the Flash sequence on a loop.
    bed.Highlight();
    EXPECT_TRUE(main->m_bLooping);
    EXPECT_EQ(ka::HashString("Flash"), SequenceOf(main));

    // The scare replaces Flash and plays once. It also shows the alert bubble on PlayerSpotted at
    // speed zero.
    bed.PlayScare();
    EXPECT_FALSE(main->m_bLooping) << "the scare plays once";
    EXPECT_EQ(ka::HashString("Scare"), SequenceOf(main));
    EXPECT_TRUE(alert->IsVisible());
    EXPECT_EQ(ka::HashString("PlayerSpotted"), SequenceOf(alert));
    EXPECT_EQ(Fixed(), alert->GetCurrentSpeed());

    // Three frames move the scare off frame 0, so the restart below can be seen.
    Frame(3);
    EXPECT_NE(0u, main->GetCurrentFrame());
    // A weak scare swaps the bubble to SmallScream and restarts Scare from frame 0 rather than
    // continuing it.
    bed.PlayWeakScare();
    EXPECT_EQ(ka::HashString("SmallScream"), SequenceOf(alert)) << "the bubble replaced";
    EXPECT_EQ(ka::HashString("Scare"), SequenceOf(main));
    EXPECT_EQ(0u, main->GetCurrentFrame()) << "the scare restarted";
    EXPECT_TRUE(alert->IsVisible());

    // Disabling takes the bed out of its pool and stops its collisions.
    bed.Enable(false);
    EXPECT_EQ(0u, HullsIn(Bed::kPoolBed));
    EXPECT_FALSE(bed.IsCollidable());
}

}  // namespace
