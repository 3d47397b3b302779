// Chunk readers and level markers that every level scene shares: arena bodies,
// the level's paths, and the wall, ladder and pass-through marker singletons.
#pragma once

#include "framework/level/Arena.h"

#include <cstdint>
#include <istream>
#include <memory>

namespace ka {
class Path;
class Scene;
}  // namespace ka

namespace kafw {

class WallAgent;

namespace LevelChunks {

// Chunk ids (HashString of the chunk names) that every level scene reads.
constexpr std::uint32_t kGlobal = 0xb55e2bb6u;
constexpr std::uint32_t kArena = 0x0cd7784cu;
constexpr std::uint32_t kStringTable = 0xcd9d4fa4u;
constexpr std::uint32_t kPath = 0x7c8a99d2u;

// An arena of scene read from an arena body and initialised; null (with a
// debug line naming kind) when the body was refused, which has failed the
// stream and so ends the loading.
std::unique_ptr<Arena> ReadArena(ka::Scene& scene, std::istream& in, char const* kind);
// A "Path" body: a name and a number (unused), the path count, the paths.
// The paths replace those held. A head cut short, a count the text cannot
// hold or a cut path is reported and fails the stream (paths read until then
// are kept).
void ReadPaths(std::istream& in, std::unique_ptr<ka::Path[]>& paths, std::uint32_t& count);
// The wall marker, made when there is none.
WallAgent* WallMarker();
// Deletes the three marker singletons and clears them.
void DeleteMarkers();

}  // namespace LevelChunks
}  // namespace kafw
