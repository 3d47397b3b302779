// Builds level files (".fun" text) for tests and the sample package: chunks of
// every kind the scroller scene reads, chunks of unknown ids, and hashes above
// 0x7FFFFFFF written in signed fields as their negative 32-bit values. The
// counts of a chunk follow its data unless a test sets lying ones.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class LevelTextWriter {
public:
    // Chunk ids (HashString of the chunk names).
    static constexpr std::uint32_t kGlobal = 0xb55e2bb6u;
    static constexpr std::uint32_t kArena = 0x0cd7784cu;
    static constexpr std::uint32_t kAutomaticArena = 0xc78206b3u;
    static constexpr std::uint32_t kStringTable = 0xcd9d4fa4u;
    static constexpr std::uint32_t kPath = 0x7c8a99d2u;
    static constexpr std::uint32_t kWall = 0x7c8e6f75u;
    static constexpr std::uint32_t kLadder = 0xc03aea31u;
    static constexpr std::uint32_t kPassThrough = 0xd2df05ddu;

    struct Entry {
        std::uint32_t type;  // element type id
        std::int32_t x;
        std::int32_t y;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> attributes;  // key, value (written signed)
        std::uint32_t style = 0u;
        std::string name = "Element";
    };
    struct Action {
        std::uint32_t agent;
        std::uint32_t key;
        std::uint32_t value;  // written signed
    };
    struct Arena {
        std::int32_t left = 0;
        std::int32_t right = 0;
        std::int32_t top = 0;
        std::int32_t bottom = 0;
        std::vector<Entry> entries;
        std::vector<std::vector<Action>> actionLists;
        std::string name = "Arena";
    };
    // Counts that replace the true ones of an arena body; -1 keeps the true one.
    struct Counts {
        std::int64_t entries = -1;
        std::int64_t attributes = -1;
        std::int64_t actionLists = -1;
        std::int64_t actions = -1;
    };
    struct PathPoint {
        std::int32_t x, y, dx, dy, value, distance;
    };
    struct PathRecord {
        std::vector<PathPoint> points;
        std::vector<std::pair<std::int32_t, std::uint32_t>> triggers;  // distance, event id
    };
    typedef std::vector<std::pair<std::int32_t, std::int32_t>> Shape;

    // An arena body under chunkId (kGlobal, kArena, kAutomaticArena).
    LevelTextWriter& AddArena(std::uint32_t chunkId, Arena const& arena);
    LevelTextWriter& AddArena(std::uint32_t chunkId, Arena const& arena, Counts const& counts);
    // The bounds only: no entries or actions.
    LevelTextWriter& AddArena(std::uint32_t chunkId, std::int32_t left, std::int32_t right, std::int32_t top,
                              std::int32_t bottom);
    // count < 0 writes the true line count.
    LevelTextWriter& AddStringTable(std::vector<std::string> const& lines, std::int64_t count = -1);
    LevelTextWriter& AddPaths(std::vector<PathRecord> const& paths);
    // type 1 writes the thickness after the type.
    LevelTextWriter& AddGeometry(std::uint32_t chunkId, std::int32_t type, std::vector<Shape> const& shapes,
                                 std::int32_t thickness = 0);
    // An id no reader knows and the one token it skips.
    LevelTextWriter& AddUnknown(std::uint32_t id, std::string const& token);
    // Text as it stands (a broken tail, a non-number).
    LevelTextWriter& AddRaw(std::string const& text);

    std::string const& Text() const { return m_text; }
    // Writes folder/name.fun, making the folder.
    bool Save(std::string const& folder, std::string const& name) const;

    // The decimal of a 32-bit word read as signed ("Player" -> -900379022).
    static std::string Signed(std::uint32_t word);

private:
    LevelTextWriter& Line(std::string const& line);
    std::string m_text;
};

}  // namespace testsupport
