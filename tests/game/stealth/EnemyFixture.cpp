/*
 * Builds the files and the level an enemy test needs, enters that level as a fresh scene and
 * records the events its enemies fire. SetUp adds the enemy animations, voice lines and sounds to
 * what the prop bench writes. Enter writes a level text with a player spawn, the test's entries,
 * walls and paths, destroys any earlier scene, enters the new one and subscribes m_Events to each
 * of its enemies. TearDown unsubscribes them before the prop bench's own teardown. The static
 * helpers only build level data; the accessors reach the current scene's enemies and player, so
 * they need an Enter first.
 */
#include "tests/game/stealth/EnemyFixture.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/StealthBenchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace enemytest {

namespace {

using testsupport::LevelTextWriter;

// Copies the bench sequence of that name and adds an "Alert" series with one point per bench frame
// at (0, -kAlertRise), that is 20 above the origin. With shiftFrames, every point and rectangle of
// frame f is then moved by kFrameShift[f]; for frame 1 the Alert point (0, -20) becomes (7, -25).
testsupport::AnimSequence WithAlertPoint(std::string const& name, bool shiftFrames)
{
    testsupport::AnimSequence sequence = stealthbench::BenchSequence(name);
    // Added before the shift so that the Alert series moves with the frame's other points.
    sequence.points.push_back({ka::HashString("Alert"), std::vector<testsupport::AnimPoint>(
                                                            stealthbench::kBenchFrames, {0, -kAlertRise})});
    if (!shiftFrames) {
        return sequence;
    }
    // A frame's points and rectangle move together: only where the frame is
    // placed for a given spot tells the frames apart.
    for (int frame = 0; frame < stealthbench::kBenchFrames; ++frame) {
        testsupport::AnimPoint const shift = kFrameShift[frame];
        for (testsupport::AnimPointSeries& series : sequence.points) {
            // The sum is done in int and narrowed back to the 16-bit field.
            series.points[frame].x = static_cast<std::int16_t>(series.points[frame].x + shift.x);
            series.points[frame].y = static_cast<std::int16_t>(series.points[frame].y + shift.y);
        }
        for (testsupport::AnimRectSeries& series : sequence.rects) {
            testsupport::AnimRect& rect = series.rects[frame];
            rect = {static_cast<std::int16_t>(rect.x0 + shift.x), static_cast<std::int16_t>(rect.y0 + shift.y),
                    static_cast<std::int16_t>(rect.x1 + shift.x), static_cast<std::int16_t>(rect.y1 + shift.y)};
        }
    }
    return sequence;
}

// One description with ten sequences is built once: each direction, its "_Lunge" form, "Idle0" and
// "Idle". It is written under four names, so the rivals and the judge share identical animations.
// Returns false if any write failed.
bool WriteEnemyAnimations(std::string const& titlePath, bool shiftFrames = false)
{
    std::vector<testsupport::AnimSequence> walks;
    for (char const* direction : {"Right", "Left", "Up", "Down"}) {
        walks.push_back(WithAlertPoint(direction, shiftFrames));
        walks.push_back(WithAlertPoint(std::string(direction) + "_Lunge", shiftFrames));
    }
    walks.push_back(WithAlertPoint("Idle0", shiftFrames));
    walks.push_back(WithAlertPoint("Idle", shiftFrames));
    testsupport::AnimFiles const enemy = testsupport::BuildAnimFiles(animfolder::Description(walks));
    std::string const folder = titlePath + "/AnimData";
    bool written = true;
    for (char const* name : {"A1_Rival1", "A1_Rival2", "A1_Rival3", "A1_Judge"}) {
        // The write comes before "&& written" so every name is still written after an earlier
        // failure; the other order would skip the rest by short-circuit.
        written = testsupport::WriteAnimFiles(folder, name, enemy) && written;
    }
    testsupport::AnimFiles const alerts =
        testsupport::BuildAnimFiles(stealthbench::BenchAnimation({"Confusion", "PlayerSpotted"}));
    return testsupport::WriteAnimFiles(folder, "A1_EnemyAlerts", alerts) && written;
}

// The box's corners in the order top-left, top-right, bottom-right, bottom-left, as one closed
// outline for AddGeometry.
LevelTextWriter::Shape Corners(Box const& box)
{
    return {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

}  // namespace

// Zero when the type was never fired.
int EnemyEvents::Count(std::uint32_t type) const
{
    return static_cast<int>(std::count(types.begin(), types.end(), type));
}

// The base SetUp runs first because the files go under its device's title path. A failed ASSERT
// returns from SetUp, and gtest then skips the test body.
void EnemyFixture::SetUp()
{
    PropFixture::SetUp();
    ASSERT_TRUE(WriteEnemyAnimations(m_device.TitlePath()));
    for (char const* sound : {"GVCP001", "GVCP005", "GVCP006", "GVCP007", "GVCP008", "GVCP009", "GVRE001", "GVRE005",
                              "GVRE006", "GVRE007", "GVRE008", "GVRE009", "SFX_RefWhistle",
                              "SFX_TentacleScreenWipe"}) {
        WriteOgg(std::string(sound) + ".ogg", 200);
    }
    WriteWave("SFX_BellBelt.wav", 4000);
}

void EnemyFixture::TearDown()
{
    // Skipped when no level was entered, since there are then no enemies to detach.
    if (m_pScene != nullptr) {
        for (game::Enemy* const enemy : Objects<game::Enemy>()) {
            // The base class is named so that this is the RemoveListener of the enemy's Enemy
            // event source, matching the AddListener in Enter.
            enemy->ka::EventSource<game::Enemy>::RemoveListener(&m_Events);
        }
    }
    PropFixture::TearDown();
}

stealthbench::BenchScene& EnemyFixture::Enter(std::vector<Entry> const& global, std::vector<Box> const& walls,
                                              std::vector<PathRecord> const& paths,
                                              std::vector<Entry> const& automatic)
{
    stealthbench::BenchLevel level;
    // The spawn goes first and the test's own entries are appended after it.
    level.global = {stealthbench::PlayerSpawn(440, 250)};
    level.automatic = automatic;
    level.global.insert(level.global.end(), global.begin(), global.end());
    level.paths = paths;
    LevelTextWriter text = stealthbench::BenchLevelText(level);
    for (Box const& wall : walls) {
        text.AddGeometry(LevelTextWriter::kWall, 0, {Corners(wall)});
    }
    std::string const name = LevelName(kFirstLevelId);
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(stealthbench::WriteLightTextures(m_device.TitlePath(), {name}));
    EXPECT_TRUE(text.Save(m_device.TitlePath() + "/Levels", name));
    // The old scene is destroyed before the new one is built. The recorded events are cleared so
    // that counts start at zero for the new level.
    m_pScene.reset();
    m_Events.types.clear();
    m_pScene.reset(new Scene(kFirstLevelId, true));
    m_pScene->Enter();
    // Subscribing after Enter means that events fired while entering are not recorded.
    for (game::Enemy* const enemy : Objects<game::Enemy>()) {
        enemy->ka::EventSource<game::Enemy>::AddListener(&m_Events);
    }
    // Cleared last, so the audio log holds only what plays after the level is entered.
    PlatformControl::ClearAudioLog();
    return *m_pScene;
}

EnemyFixture::Entry EnemyFixture::EnemyAt(std::int32_t x, std::int32_t y, std::uint32_t orientation, bool judge,
                                          Attributes extra)
{
    // extra is a copy, so the caller's list is left unchanged; the orientation goes after the
    // caller's attributes.
    extra.push_back({game::kKeyOrientation, orientation});
    if (judge) {
        // Without this attribute the entry carries no kind at all.
        extra.push_back({game::Enemy::kKeyKind, game::Enemy::eJudge});
    }
    return Entry{game::EnemyFactory::kElementTypeId, x, y, extra};
}

EnemyFixture::Entry EnemyFixture::GraphPointAt(std::int32_t x, std::int32_t y)
{
    return Entry{game::GraphPointFactory::kElementTypeId, x, y, {}};
}

EnemyFixture::PathRecord EnemyFixture::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    // The larger of |dx| and |dy|, which is the true length only for horizontal or vertical lines.
    // Line(100, 100, 130, 100) gives length 30, a middle point (115, 100) at 15 and the end at 30.
    std::int32_t const length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    return {{{x0, y0, 1, 0, 0, 0}, {(x0 + x1) / 2, (y0 + y1) / 2, 1, 0, 0, length / 2}, {x1, y1, 1, 0, 0, length}},
            {}};
}

EnemyFixture::PathRecord EnemyFixture::Square(std::int32_t x, std::int32_t y, std::int32_t size)
{
    // The fifth point repeats the first at arc length 4 * size; Square(100, 100, 40) runs 0, 40,
    // 80, 120, 160.
    return {{{x, y, 1, 0, 0, 0},
             {x + size, y, 0, 1, 0, size},
             {x + size, y + size, -1, 0, 0, 2 * size},
             {x, y + size, 0, -1, 0, 3 * size},
             {x, y, 1, 0, 0, 4 * size}},
            {}};
}

void EnemyFixture::ShiftEnemyFrames()
{
    // A failure here returns only from this function; the test goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(WriteEnemyAnimations(m_device.TitlePath(), true));
}

game::Enemy& EnemyFixture::TheEnemy(std::size_t index) const
{
    game::Enemy* const enemy = Object<game::Enemy>(index);
    EXPECT_NE(nullptr, enemy);
    return *enemy;
}

game::Player& EnemyFixture::ThePlayer() const
{
    return *m_pScene->GetPlayer();
}

void EnemyFixture::PlacePlayer(std::int32_t x, std::int32_t y, bool moving) const
{
    game::Player& player = ThePlayer();
    // z is kept, so the player stays at its own depth.
    player.SetPosition(ka::Vector3(Fixed(x), Fixed(y), player.GetPosition().z));
    // Whether the player moves matters to the judge, which senses a player behind it only when
    // that player moves (see the sight cases).
    player.SetVelocity(ka::Vector2(moving ? Fixed(1) : Fixed(), Fixed()));
}

std::uint32_t EnemyFixture::SequenceOf(game::Enemy& enemy)
{
    // A hash of the sequence name, to be compared against ka::HashString of a name.
    return enemy.GetTileAnimation()->m_uCurrentSequenceHash;
}

}  // namespace enemytest

namespace enemytest {

bool EnemyFixture::Printed(std::string const& text)
{
    // Any line that contains text as a substring counts; the result is false when no debug line
    // does.
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace enemytest
