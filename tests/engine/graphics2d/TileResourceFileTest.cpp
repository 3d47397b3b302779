/*
 * Tests how TileResourceFile opens a tiled picture by name and unpacks its tiles. Each test writes
 * an index file and a data file into a folder that the PathRegistryFixture registers, using either
 * TiledBackgroundWriter or raw bytes. It then calls Initialize and reads the result through
 * GetColumns, LoadTile, GetTileKey and FindTileIndexData. Pattern tiles make each tile's bytes
 * depend on its position, so a tile read from the wrong entry fails the comparison. Failures are
 * checked by return value, by zeroed buffers and by the debug lines PlatformControl collects,
 * which are cleared before each counted read.
 */
#include "engine/graphics2d/TileResourceFile.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/PathRegistryFixture.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TiledBackgroundWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::uint8_t> Bytes;
using testsupport::TiledBackgroundWriter;

// Unpacked size of one tile; LoadTile refuses any destination shorter than this.
std::size_t const kTileBytes = TiledBackgroundWriter::kTileBytes;

// A tile whose texels tell its picture position apart from every other's.
Bytes PatternTile(int column, int row)
{
    return TiledBackgroundWriter::MakeTile([column, row](int x, int y) {
        // Worked example: column 2, row 1, texel (5, 3) gives 0x2000 | 0x100 | 0x18 | 5 = 0x211D.
        // The column and row sit in the high bits, so no two tiles of the small test pictures are
        // alike.
        return static_cast<std::uint16_t>((column << 12) | (row << 8) | (y << 3) | (x & 7));
    });
}

// Shows that a load cleared every byte of its 0xAA fill. An empty vector also counts as all zero.
bool AllZero(Bytes const& bytes)
{
    for (std::uint8_t b : bytes) {
        if (b != 0) {
            return false;
        }
    }
    return true;
}

class TileResourceFileTest : public testsupport::PathRegistryFixture {
protected:
    // Initialize searches this folder; the third test shows that a folder such as Data is not
    // searched.
    std::string Levels() const { return m_device.TitlePath() + "/Levels"; }

    // A 3 x 2 picture of pattern tiles in the Levels folder.
    TiledBackgroundWriter PatternPicture()
    {
        TiledBackgroundWriter writer(3, 2);
        for (std::uint16_t y = 0; y < 2; ++y) {
            for (std::uint16_t x = 0; x < 3; ++x) {
                // Tile (x, y) holds PatternTile(x, y), so a loaded tile can be compared with a
                // freshly built one.
                writer.SetTile(x, y, PatternTile(x, y));
            }
        }
        return writer;
    }

    // The tile's unpacked bytes, or nothing when LoadTile fails.
    static Bytes Load(ka::TileResourceFile& file, std::uint16_t x, std::uint16_t y)
    {
        // The 0xAA fill differs from both zeros and pattern bytes, so bytes that LoadTile leaves
        // untouched show up in a comparison.
        Bytes bytes(kTileBytes, 0xAA);
        // Callers test for failure with empty(), since a successful load is never empty.
        return file.LoadTile(x, y, bytes.data(), static_cast<std::uint32_t>(bytes.size())) ? bytes : Bytes();
    }
};

TEST_F(TileResourceFileTest, ReadsTheHeaderAndUnpacksEachTileFromItsEntry)
{
    TiledBackgroundWriter writer = PatternPicture();
    // Non-zero reserved header values must neither stop Initialize nor change what it reads.
    writer.SetReserved(0xDEADBEEF, 0xBEEF);
    ASSERT_TRUE(writer.Save(Levels(), "Hills"));

    ka::TileResourceFile file;
    ASSERT_TRUE(file.Initialize("Hills"));
    EXPECT_EQ(file.GetColumns(), 3);
    EXPECT_EQ(file.GetRows(), 2);
    EXPECT_EQ(file.GetPixelFormat(), ka::PixelFormat::eRGBA5551);
    for (std::uint16_t y = 0; y < 2; ++y) {
        for (std::uint16_t x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "tile (" << x << ", " << y << ")");
            EXPECT_EQ(Load(file, x, y), PatternTile(x, y));
        }
    }
    // Tile (0, 1) of a picture 3 tiles across is the fourth entry: it was stored fourth.
    ka::TileResourceFile::TileIndexData entry;
    // The entry's offset is exactly what GetTileKey returns for the same tile.
    ASSERT_TRUE(file.FindTileIndexData(0, 1, entry));
    EXPECT_EQ(entry.m_uDataOffset, file.GetTileKey(0, 1));
    // Entries are stored row by row: index = y * 3 + x, so (2, 0) is 2, (0, 1) is 3 and (1, 1) is
    // 4. Their data was written in that order, so the offsets increase with it.
    EXPECT_GT(entry.m_uDataOffset, file.GetTileKey(2, 0));
    EXPECT_LT(entry.m_uDataOffset, file.GetTileKey(1, 1));
}

TEST_F(TileResourceFileTest, SharedDataGivesOneKeyAndEmptyTilesGiveZerosWhateverTheirOffset)
{
    TiledBackgroundWriter writer = PatternPicture();
    // Tile (2, 1)'s entry is pointed at tile (0, 0)'s data, so both tiles give one key and the
    // same bytes.
    writer.ShareTile(2, 1, 0, 0);
    // A size of 0 marks an empty tile. Its offset 12345 is never read for data, yet it still
    // becomes the key.
    writer.SetEntry(1, 1, 12345, 0);
    ASSERT_TRUE(writer.Save(Levels(), "Hills"));
    ka::TileResourceFile file;
    ASSERT_TRUE(file.Initialize("Hills"));

    EXPECT_EQ(file.GetTileKey(2, 1), file.GetTileKey(0, 0));
    EXPECT_EQ(Load(file, 2, 1), PatternTile(0, 0));

    // The whole destination is cleared, not only the tile's 2048 bytes.
    Bytes destination(3 * kTileBytes, 0xAA);
    // The buffer is three tiles long, so the check covers bytes beyond the first tile.
    EXPECT_TRUE(file.LoadTile(1, 1, destination.data(), static_cast<std::uint32_t>(destination.size())));
    EXPECT_TRUE(AllZero(destination));
    EXPECT_EQ(file.GetTileKey(1, 1), 12345u);
}

TEST_F(TileResourceFileTest, LooksInTheLevelsFoldersOnlyTheLastAddedFirst)
{
    // The picture lies in Data, which is not a level folder, so Initialize fails and the column
    // count stays 0.
    ASSERT_TRUE(PatternPicture().Save(m_device.TitlePath() + "/Data", "Hills"));
    ka::TileResourceFile file;
    EXPECT_FALSE(file.Initialize("Hills"));
    EXPECT_EQ(file.GetColumns(), 0);

    TiledBackgroundWriter small(1, 1);
    small.SetTile(0, 0, PatternTile(7, 7));
    ASSERT_TRUE(small.Save(Levels(), "Hills"));
    std::string const package = m_device.Root() + "/Downloads/Package/Files";
    ASSERT_TRUE(PatternPicture().Save(package, "Hills"));
    // The level path added last is searched first, so its 3 x 2 picture wins over the 1 x 1 one in
    // Levels.
    m_pRegistry->m_LevelPaths.push_back(package);

    ASSERT_TRUE(file.Initialize("Hills"));
    EXPECT_EQ(file.GetColumns(), 3);
    EXPECT_EQ(Load(file, 0, 0), PatternTile(0, 0));
}

TEST_F(TileResourceFileTest, RefusesTilesThatCannotBeHadWithZerosAndALine)
{
    // Eight entries in one row. Entry 0 is good; each of the others fails in its own way.
    TiledBackgroundWriter writer(8, 1);
    Bytes const packed = testsupport::ZlibPack(PatternTile(0, 0));
    // AppendData returns the offset where the bytes were placed, and that offset is used for the
    // entry.
    std::uint32_t const good = writer.AppendData(packed);
    writer.SetEntry(0, 0, good, static_cast<std::uint32_t>(packed.size()));

    Bytes oversized = testsupport::ZlibPack(Bytes(kTileBytes, 0));
    // Padding to one byte past a tile makes the stored length alone exceed kTileBytes.
    oversized.resize(kTileBytes + 1, 0);
    writer.SetEntry(1, 0, writer.AppendData(oversized), static_cast<std::uint32_t>(oversized.size()));
    Bytes const notZlib(100, 0x5A);
    writer.SetEntry(2, 0, writer.AppendData(notZlib), 100);
    Bytes const half = testsupport::ZlibPack(Bytes(kTileBytes / 2, 0x11));
    writer.SetEntry(3, 0, writer.AppendData(half), static_cast<std::uint32_t>(half.size()));
    Bytes const twice = testsupport::ZlibPack(Bytes(kTileBytes * 2, 0x22));
    writer.SetEntry(4, 0, writer.AppendData(twice), static_cast<std::uint32_t>(twice.size()));
    // A stream cut short, and entries that point past the end of the file.
    writer.SetEntry(5, 0, good, static_cast<std::uint32_t>(packed.size() / 2));
    writer.SetEntry(6, 0, good + 100000, static_cast<std::uint32_t>(packed.size()));
    // An offset near the top of the 32-bit range, with a length that reaches its end.
    writer.SetEntry(7, 0, 0xFFFFFFF0u, 16);
    ASSERT_TRUE(writer.Save(Levels(), "Broken"));

    ka::TileResourceFile file;
    ASSERT_TRUE(file.Initialize("Broken"));
    EXPECT_EQ(Load(file, 0, 0), PatternTile(0, 0));
    char const* const names[] = {"", "above 2048 bytes", "not zlib", "unpacks short", "unpacks long",
                                 "cut short", "past the end", "beyond 2 GB"};
    // Entry 0 is the good tile, so the walk starts at 1.
    for (std::uint16_t x = 1; x < 8; ++x) {
        SCOPED_TRACE(names[x]);
        // Cleared before each read, so every refused tile must leave exactly one debug line.
        PlatformControl::ClearDebugLines();
        Bytes destination(kTileBytes, 0xAA);
        EXPECT_FALSE(file.LoadTile(x, 0, destination.data(), static_cast<std::uint32_t>(destination.size())));
        EXPECT_TRUE(AllZero(destination));
        EXPECT_EQ(PlatformControl::GetDebugLines().size(), 1u);
    }

    // One byte short of a tile: even the good entry is refused, and the short buffer is still
    // zeroed.
    Bytes small(kTileBytes - 1, 0xAA);
    EXPECT_FALSE(file.LoadTile(0, 0, small.data(), static_cast<std::uint32_t>(small.size())));
    EXPECT_TRUE(AllZero(small));
    // x = 8 is past the eight columns and y = 1 is past the single row. LoadTile refuses both, and
    // GetTileKey gives 0 there.
    EXPECT_TRUE(Load(file, 8, 0).empty()) << "outside the picture";
    EXPECT_TRUE(Load(file, 0, 1).empty()) << "outside the picture";
    EXPECT_EQ(file.GetTileKey(8, 0), 0u);
}

TEST_F(TileResourceFileTest, RefusesAPairThatCannotBeUsedAsAWhole)
{
    // The pattern picture's index bytes are built once; each case spoils its own copy.
    Bytes const index = PatternPicture().BuildIndex().Data();
    struct Case {
        char const* name;
        std::function<void(Bytes&)> spoil;  // on the index bytes
        bool dataFile;
        bool usable;
    };
    // "Usable" means Initialize succeeds, three columns are read, tile (1, 1) loads and no debug
    // line appears. The format in bytes 8 and 9 is accepted only as 0 or 1 here; 3, 4, 8, 9 and
    // 0xFFFF are refused.
    Case const cases[] = {
        {"whole", [](Bytes&) {}, true, true},
        {"no data file", [](Bytes&) {}, false, false},
        {"header cut", [](Bytes& b) { b.resize(11); }, true, false},
        {"last entry cut", [](Bytes& b) { b.pop_back(); }, true, false},
        {"empty", [](Bytes& b) { b.clear(); }, true, false},
        {"format 4-4-4-4", [](Bytes& b) { b[8] = 1; }, true, true},
        {"format 0", [](Bytes& b) { b[8] = 0; }, true, true},
        {"format 5-6-5", [](Bytes& b) { b[8] = 3; }, true, false},
        {"format of bytes", [](Bytes& b) { b[8] = 4; }, true, false},
        {"format 8", [](Bytes& b) { b[8] = 8; }, true, false},
        {"unknown format 9", [](Bytes& b) { b[8] = 9; }, true, false},
        {"unknown format 0xFFFF", [](Bytes& b) { b[8] = 0xFF; b[9] = 0xFF; }, true, false},
        {"more rows than entries", [](Bytes& b) { b[2] = 0xFF; }, true, false},
    };
    Bytes const data = PatternPicture().Data();
    // WriteFile is called directly rather than through Save, so the folder has to be made here.
    ASSERT_TRUE(testsupport::MakeFolders(Levels()));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const folder = Levels();
        Bytes spoilt = index;
        c.spoil(spoilt);
        ASSERT_TRUE(testsupport::WriteFile(folder + "/Pair.til", spoilt));
        // The data file from the previous case is removed, so the "no data file" case really has
        // none.
        std::remove((folder + "/Pair-tiled.tex").c_str());
        if (c.dataFile) {
            ASSERT_TRUE(testsupport::WriteFile(folder + "/Pair-tiled.tex", data));
        }
        PlatformControl::ClearDebugLines();
        ka::TileResourceFile file;
        EXPECT_EQ(file.Initialize("Pair"), c.usable);
        // A refused pair must leave the file with no columns.
        EXPECT_EQ(file.GetColumns(), c.usable ? 3 : 0);
        EXPECT_EQ(!Load(file, 1, 1).empty(), c.usable);
        EXPECT_EQ(PlatformControl::GetDebugLines().empty(), c.usable);
    }
}

}  // namespace
