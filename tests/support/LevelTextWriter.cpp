/*
 * Accumulates level text in m_text through chained calls, and Save writes it out unchanged. Each
 * chunk writer puts the chunk id on its own line, then a header line naming the chunk followed by
 * 0, then the body; only AddRaw skips the newline that Line adds. Counts come from the data unless
 * a caller passes a non-negative override, which yields chunks whose counts disagree with their
 * bodies.
 */
#include "tests/support/LevelTextWriter.h"

#include "tests/support/FileTree.h"

#include <cstdio>

namespace testsupport {

namespace {

std::string Join(std::vector<std::string> const& parts)
{
    std::string line;
    for (std::string const& part : parts) {
        // Parts are separated by single spaces with none at the start; an empty list yields an
        // empty string.
        line += (line.empty() ? "" : " ") + part;
    }
    return line;
}

std::string Count(std::int64_t given, std::size_t actual)
{
    // A negative given value selects the actual size, so -1 with three entries writes 3, while 0
    // writes 0.
    return std::to_string(given >= 0 ? given : static_cast<std::int64_t>(actual));
}

}  // namespace

std::string LevelTextWriter::Signed(std::uint32_t word)
{
    // Reinterprets the word as two's complement, so 0xFFFFFFFF writes -1 and words up to
    // 0x7FFFFFFF keep their value.
    return std::to_string(static_cast<std::int32_t>(word));
}

LevelTextWriter& LevelTextWriter::Line(std::string const& line)
{
    m_text += line + "\n";
    return *this;
}

LevelTextWriter& LevelTextWriter::AddArena(std::uint32_t chunkId, Arena const& arena)
{
    return AddArena(chunkId, arena, Counts());
}

LevelTextWriter& LevelTextWriter::AddArena(std::uint32_t chunkId, Arena const& arena, Counts const& counts)
{
    // The attribute and action totals span every entry and every list; they are what the counts
    // line reports unless overridden.
    std::size_t attributes = 0;
    for (Entry const& entry : arena.entries) {
        attributes += entry.attributes.size();
    }
    std::size_t actions = 0;
    for (std::vector<Action> const& list : arena.actionLists) {
        actions += list.size();
    }
    Line(std::to_string(chunkId));
    Line(arena.name + " 0");
    Line(Join({std::to_string(arena.left), std::to_string(arena.right), std::to_string(arena.top),
               std::to_string(arena.bottom)}));
    Line(Join({Count(counts.entries, arena.entries.size()), Count(counts.attributes, attributes),
               Count(counts.actionLists, arena.actionLists.size()), Count(counts.actions, actions)}));
    for (Entry const& entry : arena.entries) {
        // Each entry's own attribute count is always the true size, even when Counts overrides the
        // totals.
        std::vector<std::string> parts = {std::to_string(entry.type), entry.name, std::to_string(entry.style),
                                          std::to_string(entry.attributes.size()), std::to_string(entry.x),
                                          std::to_string(entry.y)};
        for (auto const& pair : entry.attributes) {
            parts.push_back(std::to_string(pair.first));
            parts.push_back(Signed(pair.second));
        }
        Line(Join(parts));
    }
    std::vector<std::string> sizes;
    for (std::vector<Action> const& list : arena.actionLists) {
        sizes.push_back(std::to_string(list.size()));
    }
    // The line of list sizes is left out entirely when the arena has no action lists.
    if (!sizes.empty()) {
        Line(Join(sizes));
    }
    for (std::vector<Action> const& list : arena.actionLists) {
        for (Action const& action : list) {
            Line(Join({std::to_string(action.agent), std::to_string(action.key), Signed(action.value)}));
        }
    }
    return *this;
}

LevelTextWriter& LevelTextWriter::AddArena(std::uint32_t chunkId, std::int32_t left, std::int32_t right,
                                           std::int32_t top, std::int32_t bottom)
{
    Arena arena;
    arena.left = left;
    arena.right = right;
    arena.top = top;
    arena.bottom = bottom;
    return AddArena(chunkId, arena);
}

LevelTextWriter& LevelTextWriter::AddStringTable(std::vector<std::string> const& lines, std::int64_t count)
{
    Line(std::to_string(kStringTable));
    Line("Strings 0 " + Count(count, lines.size()));
    for (std::string const& line : lines) {
        Line(line);
    }
    return *this;
}

LevelTextWriter& LevelTextWriter::AddPaths(std::vector<PathRecord> const& paths)
{
    Line(std::to_string(kPath));
    // Unlike the string table, the path count cannot be overridden.
    Line("Paths 0 " + std::to_string(paths.size()));
    for (PathRecord const& path : paths) {
        Line(std::to_string(path.points.size()));
        for (PathPoint const& p : path.points) {
            Line(Join({std::to_string(p.x), std::to_string(p.y), std::to_string(p.dx), std::to_string(p.dy),
                       std::to_string(p.value), std::to_string(p.distance)}));
        }
        Line(std::to_string(path.triggers.size()));
        for (auto const& trigger : path.triggers) {
            // Event ids are written unsigned here, not through Signed.
            Line(std::to_string(trigger.first) + " " + std::to_string(trigger.second));
        }
    }
    return *this;
}

LevelTextWriter& LevelTextWriter::AddGeometry(std::uint32_t chunkId, std::int32_t type,
                                              std::vector<Shape> const& shapes, std::int32_t thickness)
{
    Line(std::to_string(chunkId));
    // Only type 1 appends the thickness, so type 1 with thickness 2 gives "Geometry 0 1 2".
    Line("Geometry 0 " + std::to_string(type) + (type == 1 ? " " + std::to_string(thickness) : std::string()));
    Line(std::to_string(shapes.size()));
    for (Shape const& shape : shapes) {
        // A shape line is its point count followed by x y pairs, so a triangle reads "3 0 0 10 0 0
        // 10".
        std::vector<std::string> parts = {std::to_string(shape.size())};
        for (auto const& point : shape) {
            parts.push_back(std::to_string(point.first));
            parts.push_back(std::to_string(point.second));
        }
        Line(Join(parts));
    }
    return *this;
}

LevelTextWriter& LevelTextWriter::AddUnknown(std::uint32_t id, std::string const& token)
{
    return Line(std::to_string(id) + " " + token);
}

LevelTextWriter& LevelTextWriter::AddRaw(std::string const& text)
{
    m_text += text;
    return *this;
}

bool LevelTextWriter::Save(std::string const& folder, std::string const& name) const
{
    if (!MakeFolders(folder)) {
        return false;
    }
    // Binary mode keeps the newlines exactly as written.
    std::FILE* const file = std::fopen((folder + "/" + name + ".fun").c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool const written = std::fwrite(m_text.data(), 1, m_text.size(), file) == m_text.size();
    // The file is closed even after a short write, and a failure of either step returns false.
    return std::fclose(file) == 0 && written;
}

}  // namespace testsupport
