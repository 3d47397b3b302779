// Enemies of a stealth level on the stealth bench: a level of the test's
// making (enemies and graph points in the main arena, walls as geometry,
// level paths), entered as scene 13 with a player. The enemies' animations
// carry the four walk sequences, their "_Lunge" forms and "Idle0", each with
// the point "Alert" 20 above the origin (ShiftEnemyFrames gives each frame an
// "Origin" of its own); "A1_EnemyAlerts" has "Confusion" and
// "PlayerSpotted". The enemies' voice lines and sounds are files, and what
// an enemy fires is recorded. Sounds played are counted as the prop bench counts them.
#pragma once

#include "engine/core/EventListener.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/Player.h"
#include "tests/game/stealth/PropFixture.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/StealthBenchFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace enemytest {

constexpr std::int16_t kAlertRise = 20;
// By frame, after ShiftEnemyFrames: how far the bench geometry of the
// enemies' sequences is moved (the frame's "Origin" is this).
constexpr testsupport::AnimPoint kFrameShift[stealthbench::kBenchFrames] = {{3, -2}, {7, -5}, {12, -9}};

// Every event type an enemy fires, in order.
class EnemyEvents : public ka::EventListener<game::Enemy> {
public:
    void OnEventOccurred(game::Enemy*, ka::EventData const* data) override { types.push_back(data->m_uType); }
    int Count(std::uint32_t type) const;
    std::vector<std::uint32_t> types;
};

// A rectangle in whole pixels.
struct Box {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

class EnemyFixture : public propbench::PropFixture {
protected:
    typedef std::vector<std::pair<std::uint32_t, std::uint32_t>> Attributes;

    void SetUp() override;
    void TearDown() override;

    // The level: a player spawn at (440, 250), the main arena's entries,
    // walls, paths and the automatic arena's entries; every enemy's events
    // recorded in m_Events.
    stealthbench::BenchScene& Enter(std::vector<Entry> const& global, std::vector<Box> const& walls = {},
                                    std::vector<PathRecord> const& paths = {},
                                    std::vector<Entry> const& automatic = {});
    // An enemy entry: Basic unless judge, facing the orientation value.
    static Entry EnemyAt(std::int32_t x, std::int32_t y, std::uint32_t orientation, bool judge = false,
                         Attributes extra = {});
    static Entry GraphPointAt(std::int32_t x, std::int32_t y);
    // A straight path through its middle, arc lengths in whole units
    // (horizontal or vertical).
    static PathRecord Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // A closed square path from (x, y) clockwise, sides of size units.
    static PathRecord Square(std::int32_t x, std::int32_t y, std::int32_t size);
    // For the next Enter: the enemies' animations again, every frame's points
    // and rectangle moved by its kFrameShift, so that an enemy placed by
    // another frame than the one shown is off its spot.
    void ShiftEnemyFrames();

    game::Enemy& TheEnemy(std::size_t index = 0) const;
    game::Player& ThePlayer() const;
    // The player at (x, y) standing, or moving by one unit a step.
    void PlacePlayer(std::int32_t x, std::int32_t y, bool moving = false) const;
    static std::uint32_t SequenceOf(game::Enemy& enemy);
    // A debug line holding text has been printed.
    static bool Printed(std::string const& text);

    EnemyEvents m_Events;
};

}  // namespace enemytest
