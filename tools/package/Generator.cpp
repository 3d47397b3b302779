/*
 * Builds a placeholder game package from a Description, checks that description against what the
 * game opens, and writes the result to disk. BuildPackage turns each anim, font, texture, level
 * and sound into PackageFile entries with paths relative to the title folder. Every image is drawn
 * here from flat colour, borders and bitmap-font labels. Animations take the longest path:
 * DrawCell paints one cell per sequence (or per strip frame), PackCells places the cells on one
 * texture, and BuildAnim describes every frame as 32-pixel tiles on that texture. CheckDescription
 * is separate and collects every problem it finds: duplicates, malformed sequences, oversized
 * atlases, uncovered hotspots, bad paths, and items in kNeeded or the enemy looks that are
 * missing. WritePackage makes the title folders and writes the files, encoding each distinct ogg
 * tone length only once.
 */
#include "tools/package/Generator.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/FileTree.h"
#include "tests/support/FontWriter.h"
#include "tests/support/LevelTextWriter.h"
#include "tests/support/OggWriter.h"
#include "tests/support/TextureFileWriter.h"
#include "tests/support/TiledBackgroundWriter.h"
#include "tests/support/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

namespace package {

namespace {

// Tile edge in pixels. Animation cells are rounded up to it, CellTiles cuts them into squares of
// it, and level backgrounds use it both for their tiles and for their grid lines.
constexpr int kTile = 32;
// Written into every AnimDescription's format field; AnimTexels produces matching texels through
// Picture::Rgba4444.
constexpr std::uint8_t kAnimFormat = 21;  // raw RGBA 4-4-4-4
// Storage mode set on every AnimDescription: BuildAnim puts all of an animation's cells into the
// one texture that the description carries.
constexpr std::uint8_t kSharedTexture = 2;
// Ink for the level name repeated across level backgrounds.
constexpr Colour kInk{255, 255, 255, 255};
// Dark ink for texture names, button state lines and the second line of other cells.
constexpr Colour kDark{16, 16, 24, 255};
// The level attribute that gives an enemy, the pig or a train a level path.
constexpr std::uint32_t kPatrolPathKey = 0x143d743fu;

// Rounds value up to a multiple of step, leaving exact multiples unchanged. For example,
// RoundUp(70, 32) gives (70 + 31) / 32 * 32 = 3 * 32 = 96. Step must be positive.
int RoundUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

// Smallest power of two that is not below value. For example, 100 gives 128 and 256 stays 256;
// zero or a negative value gives 1.
int PowerOfTwo(int value)
{
    int power = 1;
    while (power < value) {
        power *= 2;
    }
    return power;
}

// A path segment's length in whole pixels, as the level file keeps distances.
std::int32_t SegmentLength(std::pair<int, int> const& from, std::pair<int, int> const& to)
{
    // Each segment is rounded on its own, so (0,0) to (3,4) counts 5 and (0,0) to (1,1) counts 1.
    // A path's total is therefore the sum of rounded pieces, which can differ from its true
    // length.
    return static_cast<std::int32_t>(std::lround(std::hypot(to.first - from.first, to.second - from.second)));
}

// Linear search that returns the first item whose name matches, so duplicates resolve to the
// earliest one. The pointer points into items and is only good while that vector is unchanged;
// nullptr means no match.
template <typename Item>
Item const* FindNamed(std::vector<Item> const& items, std::string const& name)
{
    for (Item const& item : items) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

// Cards and strips are drawn around their "Origin".
bool IsDrawnAroundOrigin(AnimDesc const& anim)
{
    // BuildAnim shifts these templates by minus originX/originY, so that point lands at (0,0)
    // instead of at the top-left of the box.
    return anim.templateName == "card" || anim.templateName == "strip";
}

// DrawCell passes this percent to Shade so that each button state looks different. A state name
// that is not in the table gets 100, the same as "Active".
int StatePercent(std::string const& state)
{
    static std::map<std::string, int> const percents = {{"Inactive", 55}, {"Active", 100}, {"Select", 140},
                                                         {"Trigger", 170}, {"Activate", 190}, {"Prompt", 125}};
    auto const found = percents.find(state);
    return found == percents.end() ? 100 : found->second;
}

// A line of text drawn whole inside a box: the first candidate that fits
// width x height pixels, at the largest scale up to maxScale; scale 0 when
// none fits at scale 1.
struct Label {
    // The chosen candidate, or empty when nothing fitted.
    std::string text;
    // The scale at which text fits; 0 tells Inside::Line to draw nothing.
    int scale = 0;
};

// The candidate loop is the outer one, so an earlier candidate at scale 1 beats a later candidate
// at any larger scale. Only the text width and the glyph height at each scale are compared against
// the box.
Label FitLabel(std::vector<std::string> const& candidates, int width, int height, int maxScale)
{
    for (std::string const& text : candidates) {
        for (int scale = maxScale; scale >= 1; --scale) {
            // Empty candidates never fit, so a list holding only "" gives scale 0.
            if (!text.empty() && TextWidth(text, scale) <= width && kGlyphHeight * scale <= height) {
                return {text, scale};
            }
        }
    }
    return {};
}

// An item's name, then without its screen prefix ("M8_LevelBtn_1" reads
// "LevelBtn_1" where the whole name does not fit).
std::vector<std::string> NameCandidates(std::string const& name)
{
    // The whole name always comes first. The shortened form is only a fallback for narrow boxes.
    std::vector<std::string> names = {name};
    std::string::size_type const prefix = name.find('_');
    // Only the text after the first underscore is offered, and only when something follows it.
    // "M8_LevelBtn_1" gives "LevelBtn_1", but "Name_" gives just the whole name.
    if (prefix != std::string::npos && prefix + 1 < name.size()) {
        names.push_back(name.substr(prefix + 1));
    }
    return names;
}

// The inside of a cell's box, within its border: labels stay there.
struct Inside {
    // Picture pixel coordinates, inset from the cell's edges by DrawCell's border width.
    int left, top, right, bottom;  // right and bottom exclusive

    int Width() const { return right - left; }
    // Draws label centred across the box with its top at y; the y below it,
    // or y itself when nothing fits.
    int Line(Picture& picture, int y, std::vector<std::string> const& candidates, int maxScale,
             Colour colour) const
    {
        // The height available runs from y down to the inner bottom, so a line that starts lower
        // can only fit at smaller scales.
        Label const label = FitLabel(candidates, Width(), bottom - y, maxScale);
        if (label.scale == 0) {
            return y;
        }
        // Centres by subtracting half the integer text width from the box's middle column.
        picture.Text((left + right) / 2 - TextWidth(label.text, label.scale) / 2, y, label.text, label.scale, colour);
        // DrawCell divides the difference between this result and y by kGlyphHeight to recover the
        // scale that Line actually chose.
        return y + kGlyphHeight * label.scale;
    }
};

// A right-pointing arrow over the middle of the box.
void DrawArrow(Picture& picture, int width, int height, Colour colour)
{
    // The arrow starts a quarter of the way across and runs for half the width. Its half-height
    // starts at a third of the height and shrinks linearly column by column.
    int const left = width / 4;
    int const length = width / 2;
    int const half = height / 3;
    for (int column = 0; column < length; ++column) {
        // Worked example for width 64 and height 48: half is 16 and length is 32. Column 0 gets
        // reach 16 and spans y 8..40; column 16 gets reach 16 - 16*16/32 = 8 and spans y 16..32.
        int const reach = half - half * column / std::max(1, length);
        picture.FillBox(left + column, height / 2 - reach, 1, 2 * reach + 1, colour);
    }
}

// A drawn cell picture and its top-left corner in the atlas, taken from PackCells' positions.
struct Cell {
    Picture picture;
    int x = 0;
    int y = 0;
};

// Cells of an animation: one per sequence, or one per frame of a strip.
int CellCount(AnimDesc const& anim, SequenceDesc const& sequence)
{
    // A strip gets its own cell for each frame, so its frames can differ. Every other template
    // draws one picture and reuses it for all frames of the sequence.
    return anim.templateName == "strip" ? sequence.frames : 1;
}

// PackCells' result: the texture size in pixels, and one corner per cell in the order the cells
// were counted.
struct Atlas {
    int width = 0;
    int height = 0;
    // Indexed by cell number. BuildAnim reads this with cells.size() while it draws, so its
    // drawing order must match AnimAtlas's counting order.
    std::vector<std::pair<int, int>> positions;  // of each cell
};

// Shelf-packs count cells of one size into a power-of-two texture, widening
// it up to 2048 before it grows taller than wide.
Atlas PackCells(int cellWidth, int cellHeight, std::size_t count)
{
    // Example with 96x64 cells and count 10: at width 256 there are 2 cells per row, giving 5
    // rows, 320 pixels, height 512. That is taller than wide, so width becomes 512: 5 per row, 2
    // rows, height 128, and the loop returns 512x128.
    Atlas atlas;
    // The width starts at 256 at least, or larger if one cell needs more.
    atlas.width = std::max(256, PowerOfTwo(cellWidth));
    for (;;) {
        // Positions are rebuilt from scratch each time the width doubles.
        atlas.positions.clear();
        int const perRow = std::max(1, atlas.width / cellWidth);
        for (std::size_t i = 0; i < count; ++i) {
            atlas.positions.push_back({static_cast<int>(i % perRow) * cellWidth, static_cast<int>(i / perRow) * cellHeight});
        }
        int const rows = static_cast<int>((count + perRow - 1) / perRow);
        // With no cells, rows is 0 and the height comes out as 1, so the result is a 256x1 texture
        // with no positions.
        atlas.height = PowerOfTwo(std::max(1, rows * cellHeight));
        // At width 2048 the loop stops even if the height is still larger, so the height can
        // exceed 2048. CheckDescription reports any atlas over 2048 in either direction.
        if (atlas.height <= atlas.width || atlas.width >= 2048) {
            return atlas;
        }
        atlas.width *= 2;
    }
}

// Counts cells exactly as BuildAnim draws them and uses the same tile-rounded cell size. That
// keeps positions index-for-index with BuildAnim's cells; CheckDescription also calls this to test
// the atlas size.
Atlas AnimAtlas(AnimDesc const& anim)
{
    std::size_t count = 0;
    for (SequenceDesc const& sequence : anim.sequences) {
        count += static_cast<std::size_t>(CellCount(anim, sequence));
    }
    return PackCells(RoundUp(anim.width, kTile), RoundUp(anim.height, kTile), count);
}

// Splits one cell into kTile squares. Each square gets a screen position offset from the origin,
// and a texture corner as a 16.16 fraction of the texture size.
std::vector<testsupport::AnimTile> CellTiles(Cell const& cell, int originX, int originY, int textureWidth,
                                             int textureHeight)
{
    std::vector<testsupport::AnimTile> tiles;
    // The cell picture's sides are whole multiples of kTile because DrawCell rounds them up, so
    // the integer division drops no pixels.
    for (int row = 0; row < cell.picture.Height() / kTile; ++row) {
        for (int column = 0; column < cell.picture.Width() / kTile; ++column) {
            int const u = cell.x + column * kTile;
            int const v = cell.y + row * kTile;
            tiles.push_back({static_cast<std::int16_t>(originX + column * kTile),
                             static_cast<std::int16_t>(originY + row * kTile),
                             static_cast<std::int32_t>((static_cast<std::int64_t>(u) << 16) / textureWidth),
                             static_cast<std::int32_t>((static_cast<std::int64_t>(v) << 16) / textureHeight)});
        }
    }
    return tiles;
}

// Pastes every cell at its packed corner into one atlas-sized picture and converts the result to
// 4-4-4-4 texels, matching kAnimFormat.
std::vector<std::uint8_t> AnimTexels(std::vector<Cell> const& cells, int width, int height)
{
    Picture atlas(width, height);
    for (Cell const& cell : cells) {
        atlas.Paste(cell.picture, cell.x, cell.y);
    }
    return atlas.Rgba4444();
}

// Makes a bitmap font of ASCII 33..126 from the built-in glyph rows. Glyphs are enlarged by a
// whole-number scale and written as a glyph file and a texel file under Fonts.
void AddFont(FontDesc const& font, std::vector<PackageFile>& files)
{
    // The scale is the largest whole multiple of the glyph height that fits in the font size, but
    // at least 1.
    int const scale = std::max(1, font.size / kGlyphHeight);
    int const glyphWidth = kGlyphWidth * scale;
    // Spare rows go above the glyph, so each glyph sits at the bottom of the font height.
    int const top = font.size - kGlyphHeight * scale;
    // Room for all 94 glyphs side by side in one row, rounded up to a power of two. The height is
    // the font size, also rounded up.
    int const textureWidth = PowerOfTwo(glyphWidth * (126 - 33 + 1));
    int const textureHeight = PowerOfTwo(font.size);
    testsupport::FontWriter writer(static_cast<std::uint16_t>(font.size), static_cast<std::uint16_t>(textureWidth),
                                   static_cast<std::uint16_t>(textureHeight));
    // A space advances as far as any other glyph: the glyph width plus one scaled pixel of gap.
    writer.AddSpace(static_cast<std::int16_t>(glyphWidth + scale));
    for (int code = 33; code <= 126; ++code) {
        std::uint8_t const* rows = GlyphRows(static_cast<char>(code));
        writer.AddPictureGlyph(static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(glyphWidth),
                               static_cast<std::int16_t>(glyphWidth + scale), 0, [=](int x, int y) {
                                   // Maps a texture pixel back to a glyph row and bit. Bits are
                                   // read most significant first across kGlyphWidth columns, and
                                   // pixels above top or below the last row stay clear.
                                   int const row = (y - top) / scale;
                                   int const column = x / scale;
                                   bool const on = y >= top && row < kGlyphHeight &&
                                                   ((rows[row] >> (kGlyphWidth - 1 - column)) & 1);
                                   return static_cast<std::uint8_t>(on ? 255 : 0);
                               });
    }
    std::string const base =
        "Fonts/" + testsupport::FontWriter::BaseName(font.name, static_cast<std::uint32_t>(font.size));
    // The glyph file is named from BaseName with the font's name and size, so two sizes of one
    // font land in different files.
    files.push_back({base + ".fdata", writer.BuildGlyphFile().Data()});
    files.push_back({base + ".ftex", writer.Texels()});
}

// Each path point with the way to the next as its direction (the last keeps
// the way it came) and its distance from the start, in whole pixels.
std::vector<testsupport::LevelTextWriter::PathRecord> PathRecords(LevelDesc const& level)
{
    // Produces one record per path, in the order of level.paths. The index of a path in this list
    // is what a patrol attribute refers to.
    std::vector<testsupport::LevelTextWriter::PathRecord> records;
    for (PathDesc const& path : level.paths) {
        testsupport::LevelTextWriter::PathRecord record;
        // A running total kept in 64 bits so that a long sum cannot wrap before it is clamped
        // below.
        std::int64_t distance = 0;
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            // Every point except the last takes the direction of the segment that leaves it; the
            // last repeats the segment that arrives at it. For points (0,0), (30,40), (30,100),
            // the directions are (30,40), (0,60), (0,60) and the distances are 0, 50, 110.
            std::size_t const from = i + 1 < path.points.size() ? i : i - 1;
            std::int32_t const dx = path.points[from + 1].first - path.points[from].first;
            std::int32_t const dy = path.points[from + 1].second - path.points[from].second;
            if (i > 0) {
                distance += SegmentLength(path.points[i - 1], path.points[i]);
            }
            // A checked description keeps within the file's whole units.
            std::int32_t const kept = static_cast<std::int32_t>(std::min<std::int64_t>(distance, INT32_MAX));
            // The fifth field is written as 0 for every point.
            record.points.push_back({path.points[i].first, path.points[i].second, dx, dy, 0, kept});
        }
        records.push_back(record);
    }
    return records;
}

// Writes four files for each level: the .fun text, the tiled background's index and texels, and a
// light-map texture named after the level.
void AddLevel(LevelDesc const& level, std::vector<PackageFile>& files)
{
    // The level's size in pixels, used both for the arena bounds and for the background picture.
    int const width = level.columns * kTile;
    int const height = level.rows * kTile;
    // The global arena spans the whole level.
    testsupport::LevelTextWriter::Arena global;
    global.right = width;
    global.bottom = height;
    // A stealth level scene places its player at the spawn point named "Player".
    global.entries.push_back({ka::HashString("SpawnPoint"), level.playerX, level.playerY,
                              {{ka::HashString("id"), ka::HashString("Player")}}});
    // The Automatic arena copies the global bounds, then drops the spawn point, so both arenas
    // have the same extent.
    testsupport::LevelTextWriter::Arena automatic = global;
    automatic.entries.clear();
    automatic.name = "Automatic";
    // Each element goes into exactly one arena: Automatic if it is flagged automatic, global
    // otherwise.
    for (ElementDesc const& element : level.elements) {
        testsupport::LevelTextWriter::Entry entry{ka::HashString(element.type.c_str()), element.x, element.y,
                                                  element.attributes};
        // An element with no style is written as 0, not as the hash of its style text.
        entry.style = element.style.empty() ? 0u : ka::HashString(element.style.c_str());
        entry.name = element.name;
        (element.automatic ? automatic : global).entries.push_back(entry);
    }
    testsupport::LevelTextWriter text;
    text.AddArena(testsupport::LevelTextWriter::kGlobal, global);
    // The Automatic arena, the paths and the walls are each written only when there is something
    // to put in them.
    if (!automatic.entries.empty()) {
        text.AddArena(testsupport::LevelTextWriter::kAutomaticArena, automatic);
    }
    if (!level.paths.empty()) {
        text.AddPaths(PathRecords(level));
    }
    if (!level.walls.empty()) {
        std::vector<testsupport::LevelTextWriter::Shape> shapes;
        for (RectDesc const& wall : level.walls) {
            // Corners in the order the reader takes for a rectangle.
            shapes.push_back({{wall.x0, wall.y0}, {wall.x1, wall.y0}, {wall.x1, wall.y1}, {wall.x0, wall.y1}});
        }
        text.AddGeometry(testsupport::LevelTextWriter::kWall, 0, shapes);
    }
    // The text is stored as raw bytes with no terminator added.
    std::string const& fun = text.Text();
    files.push_back({"Levels/" + level.name + ".fun", std::vector<std::uint8_t>(fun.begin(), fun.end())});

    // The placeholder background uses the level colour, one-pixel grid lines every tile shaded at
    // 70, and the level name.
    Picture picture(width, height, level.colour);
    for (int x = 0; x < width; x += kTile) {
        picture.FillBox(x, 0, 1, height, Shade(level.colour, 70));
    }
    for (int y = 0; y < height; y += kTile) {
        picture.FillBox(0, y, width, 1, Shade(level.colour, 70));
    }
    // The name is repeated at scale 3, starting at (16,40) and then every 240 pixels across and
    // 136 down. A copy is only drawn while at least 8 pixels remain to its right and 28 below.
    for (int y = 40; y + 28 < height; y += 136) {
        for (int x = 16; x + 8 < width; x += 240) {
            picture.Text(x, y, level.name, 3, kInk);
        }
    }
    testsupport::TiledBackgroundWriter background(static_cast<std::uint16_t>(level.columns),
                                                  static_cast<std::uint16_t>(level.rows), 2);
    for (int row = 0; row < level.rows; ++row) {
        for (int column = 0; column < level.columns; ++column) {
            // Each tile is cut by pasting the whole picture into a 32x32 picture at a negative
            // offset, so only that tile's pixels land in it; it is then stored as 5-5-5-1 texels.
            Picture tile(kTile, kTile);
            tile.Paste(picture, -column * kTile, -row * kTile);
            background.SetTile(static_cast<std::uint16_t>(column), static_cast<std::uint16_t>(row), tile.Rgba5551());
        }
    }
    files.push_back({"Levels/" + level.name + ".til", background.BuildIndex().Data()});
    files.push_back({"Levels/" + level.name + "-tiled.tex", background.Data()});

    // The light map covers the half-size light buffer.
    Picture light(240, 136, Colour{230, 230, 200, 255});
    // An 8-pixel darker frame around a flat light map. The file is written with the same format
    // value as AddTexture uses, with 5-6-5 pixels.
    light.FrameBox(0, 0, 240, 136, 8, Colour{120, 120, 100, 255});
    // The name "<level>_Light" shares the texture name space, so CheckDescription reports a
    // texture of that name as a duplicate.
    files.push_back({"Textures/" + level.name + "_Light.tex",
                     testsupport::TextureFileBytes({3, 240, 136, light.Rgb565(), false})});
}

void AddTexture(TextureDesc const& texture, std::vector<PackageFile>& files)
{
    // Placeholder art: flat colour, a one-pixel frame shaded at 50, and the name centred at scale
    // 1 in dark ink.
    Picture picture(texture.width, texture.height, texture.colour);
    picture.FrameBox(0, 0, texture.width, texture.height, 1, Shade(texture.colour, 50));
    picture.CentredText(texture.width / 2, texture.height / 2 - 3, texture.name, 1, kDark);
    files.push_back({"Textures/" + texture.name + ".tex",
                     testsupport::TextureFileBytes({3, static_cast<std::uint32_t>(texture.width),
                                                    static_cast<std::uint32_t>(texture.height), picture.Rgb565(),
                                                    false})});
}

void AddSound(SoundDesc const& sound, std::vector<PackageFile>& files)
{
    // A folder of "." puts the file directly under Audio.
    std::string const folder = sound.folder == "." ? "Audio/" : "Audio/" + sound.folder + "/";
    // A streamed sound gets no bytes, only its length. WritePackage encodes the tone when it
    // writes the file, because a non-negative oggMsecs marks the entry as a tone.
    if (sound.streamed) {
        PackageFile file;
        file.path = folder + sound.name + ".ogg";
        file.oggMsecs = sound.msecs;
        files.push_back(file);
        return;
    }
    // Other sounds are 16 kHz PCM, at 16 samples per millisecond. For example, 500 ms gives 8000
    // samples.
    std::size_t const samples = static_cast<std::size_t>(sound.msecs) * 16;
    // 16000 / hertz is the number of samples in one cycle at that rate. For example, 440 Hz gives
    // about 36.4.
    files.push_back({folder + sound.name + ".wav",
                     testsupport::PcmWave(testsupport::Sine(samples, 16000.0 / sound.hertz, 6000.0), 16000)});
}

}  // namespace

// Every label lies whole inside the box, or is left out.
Picture DrawCell(AnimDesc const& anim, SequenceDesc const& sequence, int frame)
{
    // Buttons are lightened or darkened per state through StatePercent. All other templates keep
    // the anim colour for every sequence.
    Colour const base = anim.templateName == "button" ? Shade(anim.colour, StatePercent(sequence.name)) : anim.colour;
    // The picture is rounded up to whole tiles, but only anim.width x anim.height is painted. The
    // unpainted padding still goes into the tiles that CellTiles emits.
    Picture picture(RoundUp(anim.width, kTile), RoundUp(anim.height, kTile));
    picture.FillBox(0, 0, anim.width, anim.height, base);
    // Boxes 200 pixels wide or wider get a 6-pixel border; smaller ones get 2.
    int const border = anim.width >= 200 ? 6 : 2;
    picture.FrameBox(0, 0, anim.width, anim.height, border, Shade(base, 50));
    // Every label is fitted to this inner box, so no text overlaps the border.
    Inside const inside{border, border, anim.width - border, anim.height - border};
    // An arrow cell draws only the arrow, with no labels, and so looks the same for every sequence
    // and frame.
    if (anim.arrow) {
        DrawArrow(picture, anim.width, anim.height, anim.ink);
        return picture;
    }
    if (anim.templateName == "button") {
        // The name in the middle, the state along the bottom when there is room.
        bool const state = anim.height >= 32;
        // When the state line is drawn, the name's area ends kGlyphHeight + 1 pixels above the
        // inner bottom, leaving one clear row between the two lines.
        int const nameBottom = state ? inside.bottom - kGlyphHeight - 1 : inside.bottom;
        Label const name = FitLabel(NameCandidates(anim.name), inside.Width(), nameBottom - inside.top, 2);
        // Centres the fitted name vertically in its area. If nothing fitted, scale 0 makes the
        // next Line call draw nothing.
        int const nameTop = inside.top + (nameBottom - inside.top - kGlyphHeight * name.scale) / 2;
        // The already chosen text and scale are passed back in, so Line draws exactly that label.
        inside.Line(picture, nameTop, {name.text}, name.scale, anim.ink);
        if (state) {
            // The state name goes at scale 1 on the inner bottom edge, and is left out when it is
            // wider than the box.
            inside.Line(picture, inside.bottom - kGlyphHeight, {sequence.name}, 1, kDark);
        }
        return picture;
    }
    if (anim.templateName == "hud") {
        // A small box: its look's name is enough.
        inside.Line(picture, anim.height / 2 - 3, {sequence.name}, 1, anim.ink);
        return picture;
    }
    if (anim.templateName == "panel") {
        // Its name along the top: the menu's buttons and caption fill the rest.
        inside.Line(picture, inside.top + 2, NameCandidates(anim.name), 2, anim.ink);
        return picture;
    }
    // Small print in a short box, so that both lines fit; the second line no
    // larger than the name.
    int const big = anim.width >= 400 ? 4 : anim.height < 48 ? 1 : 2;
    // The name line is centred on a third of the height at its largest scale, but never starts
    // above one pixel inside the border.
    int y = std::max(inside.top + 1, anim.height / 3 - kGlyphHeight * big / 2);
    int const below = inside.Line(picture, y, NameCandidates(anim.name), big, anim.ink);
    // 0 means no candidate fitted and the name was left out.
    int const nameScale = (below - y) / kGlyphHeight;
    // The second line goes below the name, after a 6-pixel gap behind a name larger than scale 1
    // or a 2-pixel gap otherwise. When no name was drawn, it takes the name's place.
    y = nameScale == 0 ? y : below + (nameScale > 1 ? 6 : 2);
    std::vector<std::string> labels = {sequence.name};
    if (anim.templateName == "strip") {
        std::string const count = std::to_string(frame + 1) + "/" + std::to_string(sequence.frames);
        // Strip labels are offered longest first, for example "Walk 2/5", then "2/5", then "2", so
        // even a narrow cell shows its frame number. The frame number is 1-based.
        labels = {sequence.name + " " + count, count, std::to_string(frame + 1)};
    }
    // The second line's scale is at most big/2 + 1 (1, 2 or 3 for big 1, 2 or 4) and never larger
    // than the name actually drawn.
    int const labelScale = nameScale == 0 ? big / 2 + 1 : std::min(big / 2 + 1, nameScale);
    if (anim.templateName == "background") {
        // A screen's look along its bottom edge, where its buttons leave room.
        y = inside.bottom - 2 - kGlyphHeight * labelScale;
    }
    // If no candidate fits, the second line is left out.
    inside.Line(picture, y, labels, labelScale, kDark);
    return picture;
}

// Draws all cells, packs them into one texture and describes every sequence. Each frame is
// described as tiles on the single Main layer, together with the anim's points and rects,
// per-frame marks and callbacks, and a bounds rect.
testsupport::AnimDescription BuildAnim(AnimDesc const& anim)
{
    // PackCells gives the positions, so cells must be drawn in the same sequence-then-frame order
    // that AnimAtlas counted them.
    Atlas const atlas = AnimAtlas(anim);
    int const width = atlas.width;
    int const height = atlas.height;
    std::vector<Cell> cells;
    for (SequenceDesc const& sequence : anim.sequences) {
        for (int frame = 0; frame < CellCount(anim, sequence); ++frame) {
            // cells.size() is the number of the cell about to be drawn, which makes it the index
            // of its packed position.
            std::pair<int, int> const& at = atlas.positions[cells.size()];
            cells.push_back(Cell{DrawCell(anim, sequence, frame), at.first, at.second});
        }
    }

    std::uint32_t const layer = ka::HashString("Main");
    // Popup frames are blanked at the start and end below, and popups and panels are centred on
    // the popup screen.
    bool const popup = anim.templateName == "popup";
    bool const onScreen = popup || anim.templateName == "panel";
    bool const hud = anim.templateName == "hud";
    // Cards and strips shift so that (originX, originY) lands at (0,0). Popups and panels are
    // centred on the popup screen, for example a 200-wide popup sits at (kPopupScreenWidth - 200)
    // / 2. All others keep their top-left at 0.
    int const originX = IsDrawnAroundOrigin(anim) ? -anim.originX : onScreen ? (kPopupScreenWidth - anim.width) / 2 : 0;
    int const originY = IsDrawnAroundOrigin(anim) ? -anim.originY : onScreen ? (kPopupScreenHeight - anim.height) / 2 : 0;
    testsupport::AnimDescription description;
    description.format = kAnimFormat;
    description.storageMode = kSharedTexture;
    description.tileWidth = kTile;
    description.tileHeight = kTile;
    description.layers = {{layer, 0}};
    description.textureWidth = static_cast<std::uint16_t>(width);
    description.textureHeight = static_cast<std::uint16_t>(height);
    // The atlas is built once here and shared by all sequences.
    description.textureTexels = AnimTexels(cells, width, height);

    // Index of the current sequence's first cell. It advances by the sequence's cell count rather
    // than its frame count, because non-strips have a single cell for all of their frames.
    std::size_t next = 0;
    for (SequenceDesc const& item : anim.sequences) {
        testsupport::AnimSequence sequence;
        sequence.nameHash = NameHash(item.name);
        std::size_t const first = next;
        // Where the sequence's pictures go: a hud's box where its "at" says.
        int tileX = originX;
        int tileY = originY;
        // A hud sequence is centred on the box point that has the same name as the sequence, or on
        // the screen centre when there is none. CheckDescription reports hud sequences with no
        // box.
        if (hud) {
            PointDesc const* const box = FindNamed(anim.boxes, item.name);
            tileX = (box != nullptr ? box->x : kPopupScreenWidth / 2) - anim.width / 2;
            tileY = (box != nullptr ? box->y : kPopupScreenHeight / 2) - anim.height / 2;
        }
        for (int frame = 0; frame < item.frames; ++frame) {
            // A strip takes its own cell for each frame; every other sequence reuses its one cell.
            Cell const& cell = cells[CellCount(anim, item) > 1 ? first + frame : first];
            testsupport::AnimFrame out;
            // A popup comes and goes: nothing on its first and last frames.
            bool const last = frame == item.frames - 1;
            // A frame is blank when the sequence is marked empty, when it is the last frame of an
            // emptyEnd sequence, or, for popups, on frame 0 and on the last frame of sequences
            // with 3 or more frames.
            bool const empty = item.empty || (item.emptyEnd && last) ||
                               (popup && (frame == 0 || (last && item.frames >= 3)));
            // A blank frame still carries the Main layer, just with no tiles.
            out.layers.push_back(
                {layer, empty ? std::vector<testsupport::AnimTile>() : CellTiles(cell, tileX, tileY, width, height)});
            sequence.frames.push_back(out);
        }
        // Move past this sequence's cells so the next sequence starts at its own first cell.
        next += static_cast<std::size_t>(CellCount(anim, item));
        std::size_t const frames = sequence.frames.size();
        // Every point and rect of the anim repeats unchanged on every frame of every sequence,
        // shifted by the same origin as the tiles.
        for (PointDesc const& point : anim.points) {
            testsupport::AnimPoint const value{static_cast<std::int16_t>(point.x + originX),
                                               static_cast<std::int16_t>(point.y + originY)};
            sequence.points.push_back({NameHash(point.name), std::vector<testsupport::AnimPoint>(frames, value)});
        }
        for (RectDesc const& rect : anim.rects) {
            testsupport::AnimRect const value{
                static_cast<std::int16_t>(rect.x0 + originX), static_cast<std::int16_t>(rect.y0 + originY),
                static_cast<std::int16_t>(rect.x1 + originX), static_cast<std::int16_t>(rect.y1 + originY)};
            sequence.rects.push_back({NameHash(rect.name), std::vector<testsupport::AnimRect>(frames, value)});
        }
        for (MarkDesc const& mark : anim.marks) {
            if (mark.sequence != item.name) {
                continue;
            }
            // A mark becomes a point at (0,0) on its listed frames and kNilPoint on all other
            // frames. Listed frames past the end are dropped, and only marks naming this sequence
            // are used.
            std::vector<testsupport::AnimPoint> values(frames, testsupport::kNilPoint);
            for (int frame : mark.frames) {
                if (static_cast<std::size_t>(frame) < frames) {
                    values[static_cast<std::size_t>(frame)] = testsupport::AnimPoint{0, 0};
                }
            }
            // Mark names are hashed with ka::HashString, while the points above use NameHash.
            sequence.points.push_back({ka::HashString(mark.name.c_str()), values});
        }
        for (CallDesc const& call : anim.calls) {
            // Calls on frames outside the sequence are skipped here; CheckDescription reports
            // them.
            if (call.sequence != item.name || static_cast<std::size_t>(call.frame) >= frames) {
                continue;
            }
            std::uint32_t const key = NameHash(call.key);
            // Calls that share a key share one series. The first call creates it with 0 on every
            // frame and later calls fill in their own frame, so a second call on the same frame
            // replaces the first.
            auto series = std::find_if(sequence.callbacks.begin(), sequence.callbacks.end(),
                                       [&](testsupport::AnimCallbackSeries const& s) { return s.nameHash == key; });
            if (series == sequence.callbacks.end()) {
                sequence.callbacks.push_back({key, std::vector<std::uint32_t>(frames, 0u)});
                series = sequence.callbacks.end() - 1;
            }
            series->values[static_cast<std::size_t>(call.frame)] = NameHash(call.value);
        }
        // The drawn box as the frame's bounds: menus find what lies under a
        // tap by bounds before they ask the buttons.
        testsupport::AnimRect const bounds{static_cast<std::int16_t>(tileX), static_cast<std::int16_t>(tileY),
                                           static_cast<std::int16_t>(tileX + anim.width),
                                           static_cast<std::int16_t>(tileY + anim.height)};
        // The bounds rect covers the drawn box from the sequence's tile origin, not the
        // tile-rounded cell.
        sequence.rects.push_back({ka::AnimInfo::kBoundsRect, std::vector<testsupport::AnimRect>(frames, bounds)});
        description.sequences.push_back(sequence);
    }
    return description;
}

namespace {

// Names the game's code opens at start-up and in the main menu: what each
// needs of its item. Later activities add theirs.
enum class Need { Anim, Button, Sequence, Waited, Point, Rect, Font, Sound, Level, Texture, Empty, EmptyEnd };
// One row of kNeeded: kind decides which check CheckDescription runs and how it reads item and
// name.
struct Needed {
    // Level, Texture, Font and Sound rows are checked against those lists; every other kind looks
    // up the anim named by item.
    Need kind;
    // The anim, level, texture or font name; empty for sounds.
    char const* item;
    char const* name;  // sequence, point, rect, or the sound's file below Audio
    int frames;        // at least this many frames (sequences)
};

// Checked row by row by CheckDescription. Sequence names written in hex here are compared as plain
// text against sequence names. Font rows give the size as decimal text, and Sound rows give the
// path below Audio with its extension.
Needed const kNeeded[] = {
    {Need::Font, "Debug", "7", 0},
    {Need::Point, "ExitPopUp", "YesButton", 0},
    {Need::Point, "ExitPopUp", "NoButton", 0},
    {Need::Point, "ExitPopUp", "Text", 0},
    {Need::Sequence, "ExitPopUpText", "Main", 1},
    {Need::Sequence, "ExitPopUpText", "Activity", 1},
    {Need::Sequence, "ExitPopUpText", "Exit", 1},
    {Need::Button, "YesButton", "", 0},
    {Need::Button, "NoButton", "", 0},
    {Need::Waited, "RewardPopUp", "Badge", 2},
    {Need::Point, "RewardPopUp", "BadgeText", 0},
    {Need::Sequence, "RewardPopUpText", "Achieved", 20},
    {Need::Sequence, "LevelUpText", "Achieved", 1},
    {Need::Sequence, "UlmaraLogo", "Idle", 1},
    {Need::Sequence, "TirrowLogo", "Idle", 1},
    {Need::Sequence, "GameTitleCard", "Idle", 1},
    {Need::Sequence, "GameIntro", "Idle", 1},
    {Need::Waited, "GameIntro", "Intro1", 2},
    {Need::Waited, "GameIntro", "Intro2", 2},
    {Need::Waited, "GameIntro", "Intro3", 2},
    {Need::Waited, "GameIntro", "Intro4", 2},
    {Need::Waited, "GameIntro", "Intro5", 2},
    {Need::Waited, "GameIntro", "Intro6", 2},
    {Need::Sequence, "M1_Background", "Idle", 1},
    {Need::Point, "M1_Background", "Story", 0},
    {Need::Point, "M1_Background", "MicroMod", 0},
    {Need::Point, "M1_Background", "Badge", 0},
    {Need::Button, "M1_StoryButton", "", 0},
    {Need::Button, "M1_MicroModButton", "", 0},
    {Need::Button, "M1_BadgeButton", "", 0},
    {Need::Sound, "", "Memory/SFX_SemiCorrect.wav", 0},
    {Need::Sound, "", "Memory/SFX_FanfareBadges.wav", 0},
    {Need::Sound, "", "Memory/SFX_Celebration.wav", 0},
    {Need::Sound, "", "Memory/SFX_PresentOpen.wav", 0},
    {Need::Sound, "", "Memory/SFX_NextCard.wav", 0},
    {Need::Sound, "", "Memory/SFX_BirdChirps.wav", 0},
    {Need::Sound, "", "Memory/SFX_MonsterAmb_01.wav", 0},
    {Need::Sound, "", "Memory/SFX_MonsterAmb_02.wav", 0},
    {Need::Sound, "", "Memory/SFX_KeyFanfare.wav", 0},
    {Need::Sound, "", "Memory/SFX_SplashFlip.wav", 0},
    {Need::Sound, "", "Memory/SFX_PigSqueal.wav", 0},
    {Need::Sound, "", "Memory/SFX_FlipCard.wav", 0},
    {Need::Sound, "", "Memory/SFX_NewQuestion.wav", 0},
    {Need::Sound, "", "Memory/SFX_UpdateDing.wav", 0},
    {Need::Sound, "", "Memory/SFX_DrumrollLoop.wav", 0},
    {Need::Sound, "", "Memory/SFX_FacialFeature.wav", 0},
    {Need::Sound, "", "Memory/SFX_ScareMeterUp.wav", 0},
    {Need::Sound, "", "Memory/SFX_TintChange.wav", 0},
    {Need::Sound, "", "Memory/SFX_ShakeSparkle.wav", 0},
    {Need::Sound, "", "h_OROM_DefaultClickSfx_6.ogg", 0},
    {Need::Sound, "", "h_OROM_HomeSfx_6.ogg", 0},
    {Need::Sound, "", "h_OROM_PromptSfx_6.ogg", 0},
    {Need::Sound, "", "h_OROM_MenuSelectSfx_6.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA001.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA002.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA003.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA004.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA005.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA006.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA007.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA008.ogg", 0},
    {Need::Sound, "", "Dialogue/GVNA009.ogg", 0},
    {Need::Sound, "", "Music/MUS_Gorvath_MenuMX.ogg", 0},    // Level select.
    {Need::Sequence, "M8_Background", "Idle", 1},
    {Need::Sequence, "M8_Background", "Idle_Tovi", 1},
    {Need::Sequence, "M8_Background", "Page2", 1},
    {Need::Sequence, "M8_Background", "Page2_Tovi", 1},
    {Need::Sequence, "M8_Background", "Page3", 1},
    {Need::Sequence, "M8_Background", "Page3_Tovi", 1},
    {Need::Point, "M8_Background", "Back", 0},
    {Need::Point, "M8_Background", "Hint", 0},
    {Need::Point, "M8_Background", "PrevPage", 0},
    {Need::Point, "M8_Background", "NextPage", 0},
    {Need::Point, "M8_Background", "Btn1", 0},
    {Need::Point, "M8_Background", "Btn2", 0},
    {Need::Point, "M8_Background", "Btn3", 0},
    {Need::Point, "M8_Background", "Btn4", 0},
    {Need::Point, "M8_Background", "Btn5", 0},
    {Need::Point, "M8_Background", "Btn6", 0},
    {Need::Point, "M8_Background", "Btn7", 0},
    {Need::Point, "M8_Background", "Btn8", 0},
    {Need::Button, "M8_LevelBtn_1", "", 0},
    {Need::Button, "M8_LevelBtn_2", "", 0},
    {Need::Button, "M8_LevelBtn_3", "", 0},
    {Need::Button, "M8_LevelBtn_4", "", 0},
    {Need::Button, "M8_LevelBtn_5", "", 0},
    {Need::Button, "M8_LevelBtn_6", "", 0},
    {Need::Button, "M8_LevelBtn_7", "", 0},
    {Need::Button, "M8_LevelBtn_8", "", 0},
    {Need::Button, "M8_LevelBtn_9", "", 0},
    {Need::Button, "M8_LevelBtn_10", "", 0},
    {Need::Button, "M8_LevelBtn_11", "", 0},
    {Need::Button, "M8_LevelBtn_12", "", 0},
    {Need::Button, "M8_LevelBtn_13", "", 0},
    {Need::Button, "M8_LevelBtn_14", "", 0},
    {Need::Button, "M8_LevelBtn_15", "", 0},
    {Need::Button, "M8_LevelBtn_16", "", 0},
    {Need::Button, "M8_LevelBtn_17", "", 0},
    {Need::Button, "M8_LevelBtn_18", "", 0},
    {Need::Button, "M8_LevelBtn_19", "", 0},
    {Need::Button, "M8_LevelBtn_20", "", 0},
    {Need::Button, "M8_LevelBtn_21", "", 0},
    {Need::Button, "M8_LevelBtn_22", "", 0},
    {Need::Button, "M8_LevelBtn_23", "", 0},
    {Need::Button, "M8_LevelBtn_24", "", 0},
    {Need::Point, "M8_LevelBtn_1", "Gift", 0},
    {Need::Point, "M8_LevelBtn_1", "Trophy", 0},
    {Need::Sequence, "M8_LevelIcons", "Gift", 1},
    {Need::Sequence, "M8_LevelIcons", "Trophy", 1},
    {Need::Button, "M8_PageTurn", "", 0},
    {Need::Button, "BackButton", "", 0},
    {Need::Button, "HintButton", "", 0},
    {Need::Button, "M8_DifficultyEasyBtn", "", 0},
    {Need::Button, "M8_DifficultyHardBtn", "", 0},
    {Need::Point, "M8_DifficultyBackground", "EasyButton", 0},
    {Need::Point, "M8_DifficultyBackground", "HardButton", 0},
    {Need::Point, "M8_DifficultyBackground", "Back", 0},
    {Need::Point, "M8_DifficultyBackground", "Hint", 0},
    // Tally screen.
    {Need::Font, "REVaviz", "12", 0},
    {Need::Sequence, "M9_TallyScreen", "Idle", 1},
    {Need::Sequence, "M9_TallyScreen", "OnlyTime", 1},
    {Need::Sequence, "M9_TallyScreen", "NoCollectable", 1},
    {Need::Point, "M9_TallyScreen", "ContinueButton", 0},
    {Need::Point, "M9_TallyScreen", "BackButton", 0},
    {Need::Point, "M9_TallyScreen", "HintButton", 0},
    {Need::Point, "M9_TallyScreen", "Time", 0},
    {Need::Point, "M9_TallyScreen", "Collectable", 0},
    {Need::Point, "M9_TallyScreen", "Token1", 0},
    {Need::Point, "M9_TallyScreen", "Token2", 0},
    {Need::Point, "M9_TallyScreen", "Token3", 0},
    {Need::Point, "M9_TallyScreen", "Token4", 0},
    {Need::Point, "M9_TallyScreen", "Token5", 0},
    {Need::Rect, "M9_TallyScreen", "TimeBox", 0},
    {Need::Rect, "M9_TallyScreen", "CoinBox", 0},
    {Need::Rect, "M9_TallyScreen", "CollectableBox", 0},
    {Need::Button, "M9_TallyContinueBtn", "", 0},
    {Need::Sequence, "A1_Collectibles", "ScareCardLocked", 1},
    {Need::Sequence, "A1_Collectibles", "SouvenirLocked", 1},
    {Need::Waited, "A1_Collectibles", "ScareCard", 2},
    {Need::Waited, "A1_Collectibles", "Souvenir", 2},
    {Need::Sequence, "M9_TallyFlourish", "Flourish", 1},
    {Need::Sequence, "M9_TallyToken", "Idle", 1},
    {Need::Sequence, "M9_TallyToken", "Flourish", 1},
    {Need::Sequence, "M9_Highlight", "Time", 1},
    {Need::Sequence, "M9_Highlight", "Token", 1},
    {Need::Sequence, "M9_Highlight", "Collectable", 1},
    // The road to level 1: the library intro, then the stealth scene of levels 1, 1b and 1c.
    {Need::Waited, "Library_Intro", "Intro1", 2},
    {Need::Sound, "", "Music/MUS_Grimbolt_LIB_A.ogg", 0},
    {Need::Level, "A1_Level1", "", 0},
    {Need::Level, "A1_Level1b", "", 0},
    {Need::Level, "A1_Level1c", "", 0},
    {Need::Texture, "yellowGlow", "", 0},
    {Need::Texture, "yellowGlow_train", "", 0},
    {Need::Texture, "parentAlarm", "", 0},
    {Need::Sequence, "A1_PopUp_Brumm", "Up", 1},
    {Need::Sequence, "A1_PopUp_Pello", "Up", 1},
    // The partner's closing comment: up, the sequence of the line drawn from the bank, down.
    {Need::Waited, "A1_PopUp_Brumm", "GVBR041", 2},
    {Need::Waited, "A1_PopUp_Brumm", "GVBR042", 2},
    {Need::Waited, "A1_PopUp_Brumm", "GVBR043", 2},
    {Need::Waited, "A1_PopUp_Brumm", "Down", 2},
    {Need::Waited, "A1_PopUp_Pello", "GVPL046", 2},
    {Need::Waited, "A1_PopUp_Pello", "GVPL047", 2},
    {Need::Waited, "A1_PopUp_Pello", "GVPL048", 2},
    {Need::Waited, "A1_PopUp_Pello", "GVPL049", 2},
    {Need::Waited, "A1_PopUp_Pello", "Down", 2},
    {Need::Sequence, "A1_Popup_Tools", "ShowPennant", 1},
    {Need::Waited, "A1_Popup_Tools", "HidePennant", 2},
    {Need::Sequence, "A1_Popup_Tools", "ShowSpitball", 1},
    {Need::Waited, "A1_Popup_Tools", "HideSpitball", 2},
    {Need::Sequence, "A1_Popup_Tools", "ShowBelt", 1},
    {Need::Waited, "A1_Popup_Tools", "HideBelt", 2},
    {Need::Sequence, "A1_Popup_Tools", "ShowSouvenir", 1},
    {Need::Waited, "A1_Popup_Tools", "HideSouvenir", 2},
    {Need::Sequence, "A1_Popup_Tools", "ShowCoin", 1},
    {Need::Waited, "A1_Popup_Tools", "HideCoin", 2},
    {Need::Sequence, "Stylus_Tov", "Show", 1},
    {Need::Sequence, "Stylus_Tov", "MoveLine", 1},
    {Need::Waited, "Stylus_Tov", "Tap", 2},
    {Need::Sequence, "A1_HUD_Tov", "Back", 1},
    {Need::Sequence, "A1_HUD_Tov", "BackPressed", 1},
    {Need::Sequence, "A1_HUD_Tov", "Pause", 1},
    {Need::Sequence, "A1_HUD_Tov", "PausePressed", 1},
    {Need::Sequence, "A1_HUD_Tov", "Hint", 1},
    {Need::Sequence, "A1_HUD_Tov", "HintPressed", 1},
    {Need::Sequence, "A1_HUD_Tov", "BellBelt", 1},
    {Need::Sequence, "A1_HUD_Tov", "Spitball", 1},
    {Need::Waited, "A1_DialogBox", "Congratulations", 2},
    {Need::Sequence, "A1_DialogBox", "Paused", 1},
    {Need::Sequence, "A1_UniversalHighlight", "MediumHighlight", 1},
    {Need::Sequence, "A1_UniversalHighlight", "SmallHighlight", 1},
    {Need::Sequence, "A1_UniversalHighlight", "ArrowLeft", 1},
    {Need::Sequence, "A1_UniversalHighlight", "ArrowRight", 1},
    {Need::Sequence, "A1_UniversalHighlight", "ArrowUp", 1},
    {Need::Sequence, "A1_UniversalHighlight", "ArrowDown", 1},
    // The sparkle is never hidden once it has played: it rests on its last frame.
    {Need::EmptyEnd, "A1_Sparkle", "Idle", 2},
    // The activity scenes' stylus pointer shows "Blank" when it points at nothing.
    {Need::Empty, "Stylus_TovTap", "Blank", 1},
    {Need::Sequence, "A1_ScareCards", "Card1", 1},
    {Need::Sequence, "A1_ScareCards", "Card2", 1},
    {Need::Sequence, "A1_ScareCards", "Card3", 1},
    {Need::Sequence, "A1_ScareCards", "Card4", 1},
    {Need::Sequence, "A1_ScareCards", "Card5", 1},
    {Need::Sequence, "A1_ScareCards", "Card6", 1},
    {Need::Sequence, "A1_ScareCards", "Card7", 1},
    {Need::Sequence, "A1_ScareCards", "Card8", 1},
    {Need::Sequence, "A1_ScareCards", "Card9", 1},
    {Need::Sequence, "A1_ScareCards", "Card10", 1},
    {Need::Sequence, "A1_ScareCards", "Card11", 1},
    {Need::Sequence, "A1_ScareCards", "Card12", 1},
    // The lead characters: four named walks and the four diagonal ones known by hash.
    {Need::Sequence, "A1_Pello", "Right", 1},
    {Need::Sequence, "A1_Pello", "Left", 1},
    {Need::Sequence, "A1_Pello", "Up", 1},
    {Need::Sequence, "A1_Pello", "Down", 1},
    {Need::Sequence, "A1_Pello", "0x22a6c07b", 1},
    {Need::Sequence, "A1_Pello", "0xbb37ffc8", 1},
    {Need::Sequence, "A1_Pello", "0xd63ba2b5", 1},
    {Need::Sequence, "A1_Pello", "0x9e1ec108", 1},
    {Need::Rect, "A1_Pello", "Collision", 0},
    {Need::Sequence, "A1_Brumm", "Right", 1},
    {Need::Sequence, "A1_Brumm", "Left", 1},
    {Need::Sequence, "A1_Brumm", "Up", 1},
    {Need::Sequence, "A1_Brumm", "Down", 1},
    {Need::Sequence, "A1_Brumm", "0x22a6c07b", 1},
    {Need::Sequence, "A1_Brumm", "0xbb37ffc8", 1},
    {Need::Sequence, "A1_Brumm", "0xd63ba2b5", 1},
    {Need::Sequence, "A1_Brumm", "0x9e1ec108", 1},
    {Need::Rect, "A1_Brumm", "Collision", 0},
    {Need::Sequence, "A1_Pello_Idles", "Idle1", 1},
    {Need::Sequence, "A1_Pello_Idles", "Idle2", 1},
    {Need::Sequence, "A1_Pello_Idles", "Idle3", 1},
    {Need::Sequence, "A1_Pello_Idles", "Roar1", 1},
    {Need::Sequence, "A1_Pello_Idles", "Roar2", 1},
    {Need::Sequence, "A1_Pello_Idles", "Roar3", 1},
    {Need::Sequence, "A1_Brumm_Idles", "Idle1", 1},
    {Need::Sequence, "A1_Brumm_Idles", "Idle2", 1},
    {Need::Sequence, "A1_Brumm_Idles", "Idle3", 1},
    {Need::Sequence, "A1_Brumm_Idles", "Idle4", 1},
    {Need::Sequence, "A1_Brumm_Idles", "Roar1", 1},
    {Need::Sequence, "A1_Brumm_Idles", "Roar2", 1},
    {Need::Sequence, "A1_Brumm_Idles", "Roar3", 1},
    {Need::Waited, "A1_Tentacle", "Idle", 2},
    {Need::Point, "A1_Tentacle", "GrabPoint", 0},
    {Need::Waited, "A1_EnemyAlerts", "Confusion", 2},
    {Need::Waited, "A1_EnemyAlerts", "PlayerSpotted", 2},
    {Need::Waited, "A1_EnemyAlerts", "SmallScream", 2},
    {Need::Sequence, "A1_FearMeter", "Idle", 1},
    {Need::Sequence, "A1_FearMeter", "Fill0", 1},
    {Need::Sequence, "A1_FearMeter", "Fill1", 1},
    {Need::Sequence, "A1_FearMeter", "Fill2", 1},
    {Need::Sequence, "A1_FearMeter", "Fill3", 1},
    {Need::Sequence, "A1_FearMeter", "Fill4", 1},
    {Need::Sequence, "A1_FearMeter", "Fill5", 1},
    {Need::Sequence, "A1_FearMeter", "Fill6", 1},
    {Need::Sequence, "A1_FearMeter", "Fill7", 1},
    {Need::Sequence, "A1_FearMeter", "Fill8", 1},
    {Need::Sequence, "A1_FearMeter", "Fill9", 1},
    {Need::Waited, "A1_FearMeter", "Fill10", 2},
    {Need::Sequence, "A1_FearMeter", "Highlight", 1},
    {Need::Sequence, "A4_ScreamCanister", "Idle", 20},
    // The stealth effects, loaded with the level and the tally screen.
    {Need::Sound, "", "Memory/SFX_TentacleScreenWipe.wav", 0},
    {Need::Sound, "", "Memory/SFX_Spitball.wav", 0},
    {Need::Sound, "", "Memory/SFX_SpitballCandleOut.wav", 0},
    {Need::Sound, "", "Memory/SFX_SouvenirCollect.wav", 0},
    {Need::Sound, "", "Memory/SFX_SparklyFlourish.wav", 0},
    {Need::Sound, "", "Memory/SFX_TriumphantFanfare.wav", 0},
    {Need::Sound, "", "Memory/SFX_SteamWhistle.wav", 0},
    {Need::Sound, "", "Memory/SFX_ToyTrainLoop.wav", 0},
    {Need::Sound, "", "Memory/SFX_ToyTrainWhistle_01.wav", 0},
    {Need::Sound, "", "Memory/SFX_ToyTrainWhistle_02.wav", 0},
    {Need::Sound, "", "Memory/SFX_ToyTrainWhistle_03.wav", 0},
    {Need::Sound, "", "Memory/SFX_ScareMeterUp.wav", 0},
    {Need::Sound, "", "Memory/SFX_PigSqueal.wav", 0},
    {Need::Sound, "", "Memory/SFX_PigOink.wav", 0},
    {Need::Sound, "", "Memory/SFX_BellBelt.wav", 0},
    {Need::Sound, "", "Memory/SFX_InactiveObject.wav", 0},
    {Need::Sound, "", "Memory/SFX_ActiveObject.wav", 0},
    {Need::Sound, "", "Memory/SFX_ExitAttention.wav", 0},
    {Need::Sound, "", "Memory/SFX_TVJibberish.wav", 0},
    {Need::Sound, "", "Memory/SFX_SqueakyGlobe.wav", 0},
    {Need::Sound, "", "Memory/SFX_RubberDucky.wav", 0},
    {Need::Sound, "", "Memory/SFX_TinnyMonster.wav", 0},
    {Need::Sound, "", "Memory/SFX_ToyRobot.wav", 0},
    {Need::Sound, "", "Memory/SFX_SpookyRadio.wav", 0},
    {Need::Sound, "", "Memory/SFX_EerieRiff.wav", 0},
    {Need::Sound, "", "Memory/SFX_GongShow.wav", 0},
    {Need::Sound, "", "Memory/SFX_RugShuffle.wav", 0},
    {Need::Sound, "", "Memory/SFX_CymbalCrash.wav", 0},
    {Need::Sound, "", "Memory/SFX_DoorOpen.wav", 0},
    {Need::Sound, "", "Memory/SFX_DoorClose.wav", 0},
    {Need::Sound, "", "Memory/SFX_LadderRollLoop.wav", 0},
    {Need::Sound, "", "Memory/SFX_LadderClang.wav", 0},
    {Need::Sound, "", "Memory/SFX_PelloFoot.wav", 0},
    {Need::Sound, "", "Memory/SFX_PelloCap.wav", 0},
    {Need::Sound, "", "Memory/SFX_BrummoScratchTop.wav", 0},
    {Need::Sound, "", "Memory/SFX_BrummoScratchSide.wav", 0},
    {Need::Sound, "", "Memory/SFX_RefWhistle.wav", 0},
    {Need::Sound, "", "Memory/SFX_Grimbolt_LIB_T.wav", 0},
    {Need::Sound, "", "Memory/SFX_Grimbolt_ZAV_T.wav", 0},
    {Need::Sound, "", "Memory/SFX_Grimbolt_01T.wav", 0},
    {Need::Sound, "", "Memory/SFX_ScareCanisterUp.wav", 0},
    {Need::Sound, "", "Memory/SFX_ScareCanisterFail.wav", 0},
    {Need::Sound, "", "Memory/SFX_ScareCanisterPass.wav", 0},
    {Need::Sound, "", "Memory/SFX_ScareCanisterTopPass.wav", 0},
    {Need::Sound, "", "Memory/SFX_TallyUpLoop.wav", 0},
    {Need::Sound, "", "Memory/SFX_TallyComplete.wav", 0},
    {Need::Sound, "", "Memory/SFX_CoinNumber.wav", 0},
    {Need::Sound, "", "Memory/SFX_CollectibleAppears.wav", 0},
    {Need::Sound, "", "Memory/SFX_XBuzzer.wav", 0},
    // Play-again prompt.
    {Need::Sequence, "M5_Background", "Idle", 1},
    {Need::Point, "M5_Background", "YesButton", 0},
    {Need::Point, "M5_Background", "NoButton", 0},
};

// Every Button row needs all six of these sequences; they are also the states StatePercent shades.
char const* const kButtonStates[] = {"Inactive", "Active", "Select", "Trigger", "Activate", "Prompt"};

// True when FindNamed finds an item with that name.
template <typename Item>
bool HasNamed(std::vector<Item> const& items, std::string const& name)
{
    return FindNamed(items, name) != nullptr;
}

// The sound's path below Audio in the form kNeeded uses. For example, folder "Memory", name
// "SFX_X" and not streamed gives "Memory/SFX_X.wav"; folder "." gives just "SFX_X.wav".
std::string SoundPath(SoundDesc const& sound)
{
    std::string const folder = sound.folder == "." ? "" : sound.folder + "/";
    return folder + sound.name + (sound.streamed ? ".ogg" : ".wav");
}

// Reports at most one problem per sequence, checked in this order: missing, too few frames, then a
// missing wait mark.
void CheckSequence(AnimDesc const& anim, std::string const& name, int frames, bool waited,
                   std::vector<std::string>& errors)
{
    SequenceDesc const* sequence = FindNamed(anim.sequences, name);
    if (sequence == nullptr) {
        errors.push_back(anim.name + ": no sequence \"" + name + "\"");
    } else if (sequence->frames < frames) {
        errors.push_back(anim.name + ": sequence \"" + name + "\" needs " + std::to_string(frames) + " frames");
    } else if (waited && !sequence->waited) {
        errors.push_back(anim.name + ": sequence \"" + name + "\" is waited on: mark it \"wait\"");
    }
}

// The looks the enemy factory hands out (basic guards take the rivals in
// turn across levels, so a replayed level shows the next), and the walks and
// lunges an enemy plays.
char const* const kEnemyLooks[] = {"A1_Rival1", "A1_Rival2", "A1_Rival3", "A1_Judge"};
// Every enemy look must have all eight of these walks, with at least one frame each.
char const* const kEnemyWalks[] = {"Right",       "Left",       "Up",       "Down",
                                   "Right_Lunge", "Left_Lunge", "Up_Lunge", "Down_Lunge"};

// A missing look is reported once and its other checks are skipped. A look that exists also needs
// a waited Idle0 of two frames or more, point "Alert" and rect "Collision".
void CheckEnemyLooks(Description const& description, std::vector<std::string>& errors)
{
    for (char const* name : kEnemyLooks) {
        AnimDesc const* const anim = description.FindAnim(name);
        if (anim == nullptr) {
            errors.push_back(std::string(name) + ": the enemy factory hands it out, but it is not described");
            continue;
        }
        for (char const* walk : kEnemyWalks) {
            CheckSequence(*anim, walk, 1, false, errors);
        }
        CheckSequence(*anim, "Idle0", 2, true, errors);
        if (!HasNamed(anim->points, "Alert") || !HasNamed(anim->rects, "Collision")) {
            errors.push_back(anim->name + ": an enemy needs point \"Alert\" and rect \"Collision\"");
        }
    }
}

// Each frame of a sequence with "Hotspot0" has tiles under every pixel of it.
void CheckHotspots(AnimDesc const& anim, std::vector<std::string>& errors)
{
    // Builds the anim exactly as BuildAnim does, so the hotspot rect and the tiles are compared in
    // the same origin-shifted coordinates.
    testsupport::AnimDescription const description = BuildAnim(anim);
    std::uint32_t const hotspot = ka::HashString("Hotspot0");
    for (std::size_t s = 0; s < description.sequences.size(); ++s) {
        testsupport::AnimSequence const& sequence = description.sequences[s];
        for (testsupport::AnimRectSeries const& series : sequence.rects) {
            if (series.nameHash != hotspot) {
                continue;
            }
            for (std::size_t f = 0; f < sequence.frames.size() && f < series.rects.size(); ++f) {
                testsupport::AnimRect const& rect = series.rects[f];
                // An inverted or zero-size rect has no pixels to cover and never fails.
                int const width = std::max(0, rect.x1 - rect.x0);
                int const height = std::max(0, rect.y1 - rect.y0);
                // One flag per hotspot pixel, in rows of width, set when some tile lies over it.
                std::vector<bool> under(static_cast<std::size_t>(width) * height, false);
                for (testsupport::AnimLayerBlock const& block : sequence.frames[f].layers) {
                    for (testsupport::AnimTile const& tile : block.tiles) {
                        // Each tile is clipped to the rect. A tile that misses the rect gives an
                        // empty range and marks nothing.
                        int const x0 = std::max<int>(tile.x, rect.x0);
                        int const y0 = std::max<int>(tile.y, rect.y0);
                        int const x1 = std::min<int>(tile.x + description.tileWidth, rect.x1);
                        int const y1 = std::min<int>(tile.y + description.tileHeight, rect.y1);
                        for (int y = y0; y < y1; ++y) {
                            for (int x = x0; x < x1; ++x) {
                                under[static_cast<std::size_t>(y - rect.y0) * width + (x - rect.x0)] = true;
                            }
                        }
                    }
                }
                // A single uncovered pixel fails the frame, so blank frames such as empty or popup
                // ends fail whenever the rect has area.
                bool const covered = std::find(under.begin(), under.end(), false) == under.end();
                if (!covered) {
                    errors.push_back(anim.name + ": frame " + std::to_string(f) + " of \"" +
                                     anim.sequences[s].name + "\" has no tile under all of \"Hotspot0\"");
                }
            }
        }
    }
}

// A level's paths have a length a follower can divide by, within the level
// file's whole units, and every patrol names one of them.
void CheckPaths(LevelDesc const& level, std::vector<std::string>& errors)
{
    // 32767 is the largest signed 16-bit value. Each coordinate and each path's total rounded
    // length must stay at or under it.
    constexpr std::int32_t kMostUnits = 32767;
    for (std::size_t p = 0; p < level.paths.size(); ++p) {
        std::string const name = level.name + ": path " + std::to_string(p);
        std::vector<std::pair<int, int>> const& points = level.paths[p].points;
        std::int64_t length = 0;
        bool inRange = true;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Only the upper bound is tested; negative coordinates are not rejected here.
            inRange = inRange && points[i].first <= kMostUnits && points[i].second <= kMostUnits;
            // Lengths are summed from rounded segments, exactly as PathRecords does, so this check
            // matches the distances that are written.
            length += i > 0 ? SegmentLength(points[i - 1], points[i]) : 0;
        }
        // Paths with zero or one point, and paths whose segments all round to 0, count as having
        // no length.
        if (length < 1) {
            errors.push_back(name + " has no length");
        } else if (!inRange || length > kMostUnits) {
            errors.push_back(name + " does not fit the level file's whole units (at most " +
                             std::to_string(kMostUnits) + ")");
        }
    }
    for (ElementDesc const& element : level.elements) {
        for (auto const& attribute : element.attributes) {
            // A patrol attribute's value is an index into level.paths. With 2 paths, a value of 2
            // or more is reported; the value is printed as a signed 32-bit number.
            if (attribute.first == kPatrolPathKey && attribute.second >= level.paths.size()) {
                errors.push_back(level.name + ": the " + element.type + " at " + std::to_string(element.x) + "," +
                                 std::to_string(element.y) + " follows path " +
                                 std::to_string(static_cast<std::int32_t>(attribute.second)) + ", but the level has " +
                                 std::to_string(level.paths.size()));
            }
        }
    }
}

}  // namespace

// Collects every problem instead of stopping at the first; an empty list means every check passed.
std::vector<std::string> CheckDescription(Description const& description)
{
    std::vector<std::string> errors;
    // Keys carry their kind as a prefix, so "anim X" and "texture X" never collide, but two
    // sequences with the same name in one anim do.
    std::set<std::string> seen;
    auto once = [&](std::string const& key) {
        if (!seen.insert(key).second) {
            errors.push_back(key + ": given twice");
        }
    };
    for (AnimDesc const& anim : description.anims) {
        once("anim " + anim.name);
        for (SequenceDesc const& sequence : anim.sequences) {
            once("anim " + anim.name + " sequence " + sequence.name);
            // A waited sequence has to end, so it needs at least 2 frames and no loop.
            if (sequence.waited && (sequence.frames < 2 || sequence.loop)) {
                errors.push_back(anim.name + ": \"" + sequence.name +
                                 "\" is waited on, so it needs 2 frames or more and no loop");
            }
        }
        for (CallDesc const& call : anim.calls) {
            SequenceDesc const* const sequence = FindNamed(anim.sequences, call.sequence);
            // Frames are 0-based, so a frame equal to the frame count is already past the end. A
            // call naming no existing sequence is reported here too.
            if (sequence == nullptr || call.frame >= sequence->frames) {
                errors.push_back(anim.name + ": call " + call.key + " on frame " + std::to_string(call.frame) +
                                 " of \"" + call.sequence + "\", which has no such frame");
            }
        }
        // BuildAnim places each hud sequence by the box that shares its name, so every sequence
        // needs one.
        if (anim.templateName == "hud") {
            for (SequenceDesc const& sequence : anim.sequences) {
                if (FindNamed(anim.boxes, sequence.name) == nullptr) {
                    errors.push_back(anim.name + ": hud sequence \"" + sequence.name + "\" has no at=");
                }
            }
        }
        // Uses the same packing as BuildAnim, so the sizes tested here are the sizes that would be
        // built.
        Atlas const atlas = AnimAtlas(anim);
        if (atlas.height > 2048 || atlas.width > 2048) {
            errors.push_back(anim.name + ": its pictures do not fit one 2048 x 2048 texture");
        } else {
            // Hotspots are only checked when the atlas fits, which also avoids building an
            // oversized texture just for this check.
            CheckHotspots(anim, errors);
        }
    }
    for (FontDesc const& font : description.fonts) {
        // The key includes the size, so one font name may appear at several sizes.
        once("font " + font.name + "_" + std::to_string(font.size));
    }
    for (TextureDesc const& texture : description.textures) {
        once("texture " + texture.name);
    }
    for (LevelDesc const& level : description.levels) {
        once("level " + level.name);
        // Each level's light map also takes a texture name.
        once("texture " + level.name + "_Light");
        CheckPaths(level, errors);
    }
    for (SoundDesc const& sound : description.sounds) {
        once("sound " + SoundPath(sound));
    }

    // Enemy looks are checked before the kNeeded rows, so their errors come first.
    CheckEnemyLooks(description, errors);
    for (Needed const& need : kNeeded) {
        // Level and Texture rows only check that an item with that name exists.
        if (need.kind == Need::Level || need.kind == Need::Texture) {
            bool const found =
                need.kind == Need::Level
                    ? HasNamed(description.levels, need.item)
                    : HasNamed(description.textures, need.item);
            if (!found) {
                errors.push_back(std::string(need.kind == Need::Level ? "level " : "texture ") + need.item +
                                 " is opened by the stealth scene");
            }
            continue;
        }
        if (need.kind == Need::Font) {
            // The size is compared as decimal text, so "7" matches size 7 but "07" would not.
            bool const found = std::any_of(description.fonts.begin(), description.fonts.end(), [&](FontDesc const& f) {
                return f.name == need.item && std::to_string(f.size) == need.name;
            });
            if (!found) {
                errors.push_back(std::string("font ") + need.item + " " + need.name + " is opened at start-up");
            }
            continue;
        }
        if (need.kind == Need::Sound) {
            // Matches on the full path below Audio, extension included, so a streamed .ogg does
            // not satisfy a row that asks for .wav.
            bool const found = std::any_of(description.sounds.begin(), description.sounds.end(),
                                           [&](SoundDesc const& s) { return SoundPath(s) == need.name; });
            if (!found) {
                errors.push_back(std::string("sound Audio/") + need.name + " is played at start-up");
            }
            continue;
        }
        // Every remaining kind needs the anim itself. A missing anim gives one error and its row's
        // other checks are skipped.
        AnimDesc const* anim = description.FindAnim(need.item);
        if (anim == nullptr) {
            errors.push_back(std::string(need.item) + ": the game opens it, but it is not described");
            continue;
        }
        switch (need.kind) {
        case Need::Button:
            for (char const* state : kButtonStates) {
                CheckSequence(*anim, state, 1, false, errors);
            }
            // A button also needs rect "Hotspot0" and point "Origin"; the same row checks both.
            if (!HasNamed(anim->rects, "Hotspot0") || !HasNamed(anim->points, "Origin")) {
                errors.push_back(anim->name + ": a button needs rect \"Hotspot0\" and point \"Origin\"");
            }
            break;
        case Need::Sequence:
        case Need::Waited:
            // Waited rows also need the sequence marked waited. Plain Sequence rows only need it
            // to exist with enough frames.
            CheckSequence(*anim, need.name, need.frames, need.kind == Need::Waited, errors);
            break;
        case Need::Empty:
        case Need::EmptyEnd: {
            // CheckSequence first reports a missing or short sequence; the empty mark is only
            // judged when the sequence exists.
            CheckSequence(*anim, need.name, need.frames, false, errors);
            SequenceDesc const* const sequence = FindNamed(anim->sequences, need.name);
            // For EmptyEnd, a sequence marked fully empty also passes.
            bool const empty =
                sequence != nullptr && (sequence->empty || (need.kind == Need::EmptyEnd && sequence->emptyEnd));
            if (sequence != nullptr && !empty) {
                errors.push_back(anim->name + ": \"" + need.name + "\" must draw nothing" +
                                 (need.kind == Need::EmptyEnd ? " on its last frame: mark it \"emptyend\""
                                                              : ": mark it \"empty\""));
            }
            break;
        }
        case Need::Point:
            if (!HasNamed(anim->points, need.name)) {
                errors.push_back(anim->name + ": no point \"" + need.name + "\"");
            }
            break;
        case Need::Rect:
            if (!HasNamed(anim->rects, need.name)) {
                errors.push_back(anim->name + ": no rect \"" + need.name + "\"");
            }
            break;
        default:
            break;
        }
    }
    return errors;
}

// Files are listed as all anims (each as .anim then .tex), then fonts, textures, levels and
// sounds. No checks are run here.
std::vector<PackageFile> BuildPackage(Description const& description)
{
    std::vector<PackageFile> files;
    for (AnimDesc const& anim : description.anims) {
        // Each anim is built from scratch here; CheckHotspots builds it again separately.
        testsupport::AnimFiles const built = testsupport::BuildAnimFiles(BuildAnim(anim));
        files.push_back({"AnimData/" + anim.name + ".anim", built.anim});
        files.push_back({"AnimData/" + anim.name + ".tex", built.tex});
    }
    for (FontDesc const& font : description.fonts) {
        AddFont(font, files);
    }
    for (TextureDesc const& texture : description.textures) {
        AddTexture(texture, files);
    }
    for (LevelDesc const& level : description.levels) {
        AddLevel(level, files);
    }
    for (SoundDesc const& sound : description.sounds) {
        AddSound(sound, files);
    }
    return files;
}

// The folders WritePackage creates under the title path, including any that no file goes into.
std::vector<std::string> const& TitleFolders()
{
    static std::vector<std::string> const folders = {
        "Worlds", "Models", "AnimData", "Video", "Audio", "Audio/Music", "Audio/SFX", "Audio/Dialogue",
        "Audio/Memory", "Textures", "Scripts", "Fonts", "Levels", "Data"};
    return folders;
}

// Stops at the first folder or file that cannot be made, puts its path in error and returns false;
// files already written stay on disk.
bool WritePackage(std::string const& titlePath, std::vector<PackageFile> const& files, std::string& error)
{
    for (std::string const& folder : TitleFolders()) {
        if (!testsupport::MakeFolders(titlePath + "/" + folder)) {
            error = "cannot make " + titlePath + "/" + folder;
            return false;
        }
    }
    // The encoder gives a tone of one length the same bytes each time: each
    // length is encoded once and copied.
    std::map<int, std::vector<std::uint8_t>> tones;
    // Each path is joined under titlePath with "/" and written in list order, so a later entry
    // with the same path replaces an earlier one.
    for (PackageFile const& file : files) {
        std::string const path = titlePath + "/" + file.path;
        // Looked up before the branch below, although it is only used for tone entries.
        auto const tone = tones.find(file.oggMsecs);
        bool written = false;
        // A negative length marks a plain byte file.
        if (file.oggMsecs < 0) {
            written = testsupport::WriteFile(path, file.bytes);
        } else if (tone != tones.end()) {
            written = testsupport::WriteFile(path, tone->second);
        } else {
            // The first tone of each length is encoded at a 16000 Hz rate, then read back from
            // disk to fill the cache.
            written = testsupport::WriteOggTone(path, static_cast<std::uint32_t>(file.oggMsecs), 16000);
            if (written) {
                // Cached only after a successful write, so a failed encode is never copied.
                tones[file.oggMsecs] = testsupport::ReadFile(path);
            }
        }
        if (!written) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace package
