// The files a stealth level reads, written by test code into a device's
// title folder: one tile animation for every name the level objects and the
// stealth scene open, the light textures, and level files.
//
// Every bench animation has the same frame geometry, so tests can compute
// where things land: each sequence has kBenchFrames frames, the point
// "Origin" (the registration point of the level objects) at (0, 0), "Feet"
// at (0, 0), and the default collision rectangle "Collision" from (-8, -16)
// to (8, 0). An object registered at (x, y) thus has its hull centred at
// (x, y - 8). Two animations have more: "A1_Tentacle" carries the point
// "GrabPoint", and "A1_Ladder" has a sequence for every suffix combination
// of a sliding ladder, the "_B" places drawn kLadderReach units to the right.
#pragma once

#include "tests/support/AnimWriter.h"
#include "tests/support/LevelTextWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stealthbench {

constexpr int kBenchFrames = 3;
constexpr std::int16_t kHalfWidth = 8;
constexpr std::int16_t kHeight = 16;
constexpr std::int16_t kGrabRise = 30;     // "GrabPoint" this far above the tentacle's origin
constexpr std::int16_t kLadderReach = 40;  // from a ladder's "_A" place to its "_B" place

// The animation names a stealth level opens: the 21 level elements in all
// their looks, the overlays of props and pickups, the player, the HUD and the
// scene's pop-ups.
std::vector<std::string> const& BenchAnimationNames();
// The sequence names every bench animation carries (the first is "Idle").
std::vector<std::string> const& BenchSequenceNames();
// The bench geometry for these sequences.
testsupport::AnimDescription BenchAnimation(std::vector<std::string> const& sequences);
// One sequence of the bench geometry, every point and rectangle moved by (dx, dy).
testsupport::AnimSequence BenchSequence(std::string const& name, std::int16_t dx = 0, std::int16_t dy = 0);

// titlePath/AnimData/<name> for every bench name; false on a write failure.
bool WriteBenchAnimations(std::string const& titlePath);
// titlePath/Textures: "yellowGlow.tex", "yellowGlow_train.tex" and
// "parentAlarm.tex" (16 x 16, format 3, white), and "<level>_Light.tex" for
// each level name (240 x 136, format 3, black).
bool WriteLightTextures(std::string const& titlePath, std::vector<std::string> const& levels);

// A level of the bench: the global arena (spawn points, enemies, graph and
// pause points) and the automatic arena (everything else), each 480 x 272.
struct BenchLevel {
    std::vector<testsupport::LevelTextWriter::Entry> global;
    std::vector<testsupport::LevelTextWriter::Entry> automatic;
    std::vector<testsupport::LevelTextWriter::PathRecord> paths;
};
// A spawn point named "Player" (its "id" attribute) at (x, y).
testsupport::LevelTextWriter::Entry PlayerSpawn(std::int32_t x, std::int32_t y);
// The level as text: the arenas, then the paths.
testsupport::LevelTextWriter BenchLevelText(BenchLevel const& level);

}  // namespace stealthbench
