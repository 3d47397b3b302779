/*
 * Tests ScrollableQuad, which shows a tiled background file through a grid of cells covering the
 * screen, with each cell pointing at a texture slot. Each test saves a generated picture under the
 * Levels folder with TiledBackgroundWriter and opens the screen manager at a chosen size and
 * orientation. It then sets the quad's position and calls Update, and reads the upload log to see
 * which tiles were unpacked. After every move, ExpectConsistent checks that the grid matches the
 * resident region, that off-picture or unreadable tiles show the blank slot, and that empty tiles
 * share one slot. It also checks that reference counts equal the cells shown and that free,
 * resident and blank slots add up to the slot count. The pixel test draws frames and compares
 * sampled screen pixels with the picture's texels.
 */
#include "engine/graphics2d/ScrollableQuad.h"

#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/PathRegistryFixture.h"
#include "tests/engine/graphics2d/TexUploadLog.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TiledBackgroundWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

typedef ka::ScrollableQuad::Fixed Fixed;
typedef std::vector<std::uint8_t> Bytes;
typedef std::set<std::pair<int, int>> TileSet;
using testsupport::TiledBackgroundWriter;

// Side of a tile in pixels, also passed as the quad's first constructor argument.
int const kTile = 32;

// Texel (x, y) of picture tile (column, row) in RGBA 5-5-5-1: red and green
// name the tile, blue the quarter of the tile.
std::uint16_t PictureTexel(int column, int row, int x, int y)
{
    // Red grows with the column and green with the row; blue is 0, 10, 20 or 30 by quarter, and
    // the alpha bit is 1. For example, column 1, row 0, texel (20, 5) gives (3 << 11) | (1 << 6) |
    // (10 << 1) | 1 = 6229.
    int const r = column * 2 + 1;
    int const g = row * 3 + 1;
    int const b = (x < kTile / 2 ? 0 : 10) + (y < kTile / 2 ? 0 : 20);
    return static_cast<std::uint16_t>((r << 11) | (g << 6) | (b << 1) | 1);
}

Bytes PictureTile(int column, int row)
{
    // MakeTile asks the lambda for each texel of one tile.
    return TiledBackgroundWriter::MakeTile([column, row](int x, int y) { return PictureTexel(column, row, x, y); });
}

class ScrollableQuadTest : public testsupport::PathRegistryFixture {
protected:
    // Starts every test with an empty upload log.
    void SetUp() override
    {
        PathRegistryFixture::SetUp();
        gltest::ResetUploads();
    }

    void TearDown() override
    {
        // The quad goes before the manager whose GL context it draws with.
        m_pQuad.reset();
        ka::ScreenManager::Destroy();
        PathRegistryFixture::TearDown();
    }

    // Screen 0 at width x height device pixels, held in orientation.
    void OpenScreen(std::uint16_t width, std::uint16_t height, std::uint32_t orientation = 0)
    {
        // The same order as in TearDown. The screen size must be set before Create, and the
        // orientation before a quad is built, since the quad sizes its grid when constructed.
        m_pQuad.reset();
        ka::ScreenManager::Destroy();
        PlatformControl::SetScreenSize(width, height);
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
        ka::ScreenManager::Get()->SetOrientation(orientation);
        ka::ScreenManager::Get()->SetActiveScreen(0);
    }

    // A picture of columns x rows different tiles, saved in the Levels folder.
    void SavePicture(std::string const& name, std::uint16_t columns, std::uint16_t rows,
                     TiledBackgroundWriter* writer = nullptr)
    {
        // With no writer given, the picture is written to its own writer and saved here; a given
        // writer is only filled, so the caller can change entries before saving.
        TiledBackgroundWriter own(columns, rows);
        TiledBackgroundWriter& w = writer != nullptr ? *writer : own;
        for (std::uint16_t y = 0; y < rows; ++y) {
            for (std::uint16_t x = 0; x < columns; ++x) {
                w.SetTile(x, y, PictureTile(x, y));
            }
        }
        if (writer == nullptr) {
            // An ASSERT in this void helper returns only from the helper, not from the test.
            ASSERT_TRUE(own.Save(Levels(), name));
        }
    }

    std::string Levels() const { return m_device.TitlePath() + "/Levels"; }

    ka::ScrollableQuad& OpenQuad(std::string const& name)
    {
        // Initialize's own upload, the blank slot, is cleared, so counts start at the first move.
        m_pQuad.reset(new ka::ScrollableQuad(kTile, 0));
        m_pQuad->Initialize(name);
        gltest::ResetUploads();
        return *m_pQuad;
    }

    void MoveTo(Fixed x, Fixed y)
    {
        // The position is set directly; only Update moves the resident region and the cells.
        m_pQuad->m_Position = ka::Vector2(x, y);
        m_pQuad->Update();
    }

    // The bookkeeping every update must leave behind. Tiles in broken cannot
    // be read and show the blank slot.
    void ExpectConsistent(TileSet const& broken = TileSet())
    {
        ka::ScrollableQuad const& quad = *m_pQuad;
        ka::TileResourceFile const& file = quad.GetTileFile();
        ka::PRect const& region = quad.GetResidentRegion();
        // The grid always has the size of the resident region.
        ASSERT_EQ(region.right - region.left, quad.GetGridColumns());
        ASSERT_EQ(region.bottom - region.top, quad.GetGridRows());

        std::map<ka::TileCacheEntry const*, std::uint32_t> shown;
        std::set<ka::TileCacheEntry const*> emptySlots;
        for (int r = 0; r < quad.GetGridRows(); ++r) {
            for (int c = 0; c < quad.GetGridColumns(); ++c) {
                ka::TileCacheEntry const* const slot = quad.GetCell(c, r);
                ++shown[slot];
                int const x = region.left + c;
                int const y = region.top + r;
                SCOPED_TRACE(testing::Message() << "tile (" << x << ", " << y << ")");
                // Tiles outside the picture's columns and rows have no index entry and must show
                // the blank slot.
                bool const outside = x < 0 || y < 0 || x >= file.GetColumns() || y >= file.GetRows();
                ka::TileResourceFile::TileIndexData entry = {0, 0};
                if (!outside) {
                    file.FindTileIndexData(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), entry);
                }
                if (outside || broken.count(std::make_pair(x, y)) != 0) {
                    EXPECT_EQ(slot, quad.GetBlankSlot());
                } else if (entry.m_uStoredSize == 0) {
                    emptySlots.insert(slot);
                    EXPECT_NE(slot, quad.GetBlankSlot());
                } else {
                    // Resident tiles are keyed by their data offset, so tiles stored once share
                    // one entry.
                    auto const found = quad.GetResidentTiles().find(entry.m_uDataOffset);
                    ASSERT_NE(found, quad.GetResidentTiles().end());
                    EXPECT_EQ(slot, found->second);
                }
            }
        }
        EXPECT_LE(emptySlots.size(), 1u) << "every empty tile shares one slot";
        // The blank slot holds one reference beyond the cells that show it: after Initialize with
        // a 12 x 10 grid, that is 120 + 1 = 121.
        EXPECT_EQ(quad.GetBlankSlot()->m_uRefCount, shown[quad.GetBlankSlot()] + 1);
        for (auto const& resident : quad.GetResidentTiles()) {
            EXPECT_GE(resident.second->m_uRefCount, 1u);
            // A resident slot's count must equal the cells that show it, so no slot is kept alive
            // without a cell.
            EXPECT_EQ(resident.second->m_uRefCount, shown[resident.second]) << "key " << resident.first;
        }
        std::set<ka::TileCacheEntry const*> free;
        for (ka::TileCacheEntry const* slot : quad.GetFreeSlots()) {
            EXPECT_TRUE(free.insert(slot).second) << "a slot queued twice";
            EXPECT_EQ(shown.count(slot), 0u);
        }
        // For example, after Initialize 127 free, 0 resident and 1 blank make the 128 slots.
        EXPECT_EQ(free.size() + quad.GetResidentTiles().size() + 1u, quad.GetSlotCount());
    }

    std::unique_ptr<ka::ScrollableQuad> m_pQuad;
};

TEST_F(ScrollableQuadTest, SizesTheGridAndTextureForTheScreenAndItsOrientation)
{
    struct Case {
        std::uint16_t width, height;
        std::uint32_t orientation;
        int columns, rows, textureWidth, textureHeight, slots;
    };
    // The cases fit columns = width / 32 rounded up, plus 2: 480 gives 15 + 2 = 17, and 272 gives
    // 9 + 2 = 11. Orientations 1 and 2 swap the sides. The slot count is (texture width / 32) x
    // (texture height / 32): 512 x 512 gives 256 and 512 x 256 gives 128.
    Case const cases[] = {
        {480, 272, 0, 17, 11, 512, 512, 256},
        {272, 480, 1, 17, 11, 512, 512, 256},
        {272, 480, 2, 17, 11, 512, 512, 256},
        {272, 480, 3, 11, 17, 512, 512, 256},
        {480, 272, 1, 11, 17, 512, 512, 256},
        {320, 240, 0, 12, 10, 512, 256, 128},
        {240, 320, 2, 12, 10, 512, 256, 128},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " in orientation " << c.orientation);
        OpenScreen(c.width, c.height, c.orientation);
        ka::ScrollableQuad quad(kTile, 0);
        EXPECT_EQ(quad.GetGridColumns(), c.columns);
        EXPECT_EQ(quad.GetGridRows(), c.rows);
        EXPECT_EQ(quad.GetCellCount(), c.columns * c.rows);
        EXPECT_EQ(quad.GetTextureWidth(), c.textureWidth);
        EXPECT_EQ(quad.GetTextureHeight(), c.textureHeight);
        EXPECT_EQ(quad.GetSlotCount(), c.slots);
        EXPECT_GT(quad.GetSlotCount(), quad.GetCellCount()) << "a slot for every cell besides the blank one";
        // The first region lies wholly above and left of the picture, ending at (0, 0).
        EXPECT_EQ(quad.GetResidentRegion(), (ka::PRect{-c.columns, -c.rows, 0, 0}));
        EXPECT_EQ(quad.m_ScrollFactor, Fixed(1));
    }
}

TEST_F(ScrollableQuadTest, InitializeShowsTheBlankSlotInEveryCellAndQueuesTheRest)
{
    OpenScreen(320, 240);
    SavePicture("Hills", 4, 3);
    m_pQuad.reset(new ka::ScrollableQuad(kTile, 0));
    m_pQuad->Initialize("Hills");
    ka::ScrollableQuad const& quad = *m_pQuad;

    ka::TileCacheEntry const* const blank = quad.GetBlankSlot();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->m_uX, 0);
    EXPECT_EQ(blank->m_uY, 0);
    // 12 x 10 cells plus the quad's own reference.
    EXPECT_EQ(blank->m_uRefCount, 121u);
    ASSERT_EQ(gltest::Uploads().size(), 1u);
    // The only upload so far is the blank slot's texels.
    EXPECT_EQ(gltest::Uploads()[0].width, kTile) << "the blank slot's texels";

    // All 128 slots but the blank one are queued.
    ASSERT_EQ(quad.GetFreeSlots().size(), 127u);
    ka::TileCacheEntry const* const first = quad.GetFreeSlots().front();
    // Slots run row by row across the texture from (0, 0), so the first free one sits at x 32 and
    // the last at (480, 224) in the 512 x 256 texture.
    EXPECT_EQ(first->m_uX, 32);
    EXPECT_EQ(first->m_uY, 0);
    EXPECT_EQ(first->m_U.GetRaw(), 4128) << "(32 + 0.25) / 512";
    EXPECT_EQ(first->m_V.GetRaw(), 64) << "0.25 / 256";
    ka::TileCacheEntry const* const last = quad.GetFreeSlots().back();
    EXPECT_EQ(last->m_uX, 480);
    EXPECT_EQ(last->m_uY, 224);
    EXPECT_TRUE(quad.GetResidentTiles().empty());
    ExpectConsistent();
}

TEST_F(ScrollableQuadTest, PlacesThePositionsPixelAtTheScreenCornerFromEitherSideOfZero)
{
    OpenScreen(320, 240);
    SavePicture("Hills", 20, 15);
    OpenQuad("Hills");
    struct Case {
        Fixed position;
        int regionStart, offset;
    };
    // Each case gives region.left and top, and the draw offset, which is the pixel start of the
    // tile one past region.left minus the position's pixel. For 40, tile 1 starts at 32, so the
    // offset is 32 - 40 = -8 and the region starts at 0. At -32 the cases expect region -3 and
    // offset -32, where 64 gives region 1 and offset 0.
    Case const cases[] = {
        {Fixed(0), -1, 0},
        {Fixed(-10), -2, -22},
        {Fixed(-32), -3, -32},
        {Fixed(-33), -3, -31},
        {Fixed::FromRaw(-0x8000), -2, -31},  // -0.5 is pixel -1
        {Fixed(31) + Fixed::FromRaw(0xC000), -1, -31},
        {Fixed(40), 0, -8},
        {Fixed(64), 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.position.ToFloat());
        MoveTo(c.position, c.position);
        EXPECT_EQ(m_pQuad->GetResidentRegion().left, c.regionStart);
        EXPECT_EQ(m_pQuad->GetResidentRegion().top, c.regionStart);
        EXPECT_EQ(m_pQuad->GetDrawOffset(), ka::Vector2(Fixed(c.offset), Fixed(c.offset)));
        ExpectConsistent();
    }
}

TEST_F(ScrollableQuadTest, UnpacksOnlyTheTilesThatEnterTheGrid)
{
    OpenScreen(320, 240);  // a grid of 12 x 10
    SavePicture("Hills", 40, 30);
    OpenQuad("Hills");
    MoveTo(Fixed(320), Fixed(320));
    // All 12 x 10 cells lie on the 40 x 30 picture, so each one is unpacked.
    EXPECT_EQ(gltest::Uploads().size(), 120u);
    ExpectConsistent();

    struct Case {
        char const* name;
        int dx, dy;
        std::size_t uploads;
    };
    // A step right brings in one column of 10 tiles, and a step down one row of 12. A diagonal
    // step brings in 10 + 12 - 1 = 21. A move within a tile leaves the region unchanged and
    // uploads nothing.
    Case const steps[] = {
        {"right", kTile, 0, 10},
        {"down", 0, kTile, 12},
        {"diagonal", kTile, kTile, 21},
        {"left", -kTile, 0, 10},
        {"up", 0, -kTile, 12},
        {"back diagonal", -kTile, -kTile, 21},
        {"within the tile", 5, 7, 0},
        {"two right", 2 * kTile, 0, 20},
    };
    Fixed x(320);
    Fixed y(320);
    for (Case const& step : steps) {
        SCOPED_TRACE(step.name);
        gltest::ResetUploads();
        ka::PRect const before = m_pQuad->GetResidentRegion();
        x += Fixed(step.dx);
        y += Fixed(step.dy);
        MoveTo(x, y);
        EXPECT_EQ(gltest::Uploads().size(), step.uploads);
        // The region moves by whole tiles only: 5 / 32 is 0.
        EXPECT_EQ(m_pQuad->GetResidentRegion().left - before.left, step.dx / kTile);
        EXPECT_EQ(m_pQuad->GetResidentRegion().top - before.top, step.dy / kTile);
        ExpectConsistent();
    }
}

TEST_F(ScrollableQuadTest, AJumpWithoutOverlapReleasesEveryCellAndLoadsTheWholeGrid)
{
    OpenScreen(320, 240);
    SavePicture("Hills", 40, 30);
    OpenQuad("Hills");
    MoveTo(Fixed(320), Fixed(320));
    gltest::ResetUploads();
    // At 900 the pixel's tile is 28, so left is 27 and right 27 + 12 = 39; at 600 the tile is 18,
    // so top is 17 and bottom 27. Nothing overlaps the old region, so 120 tiles load and 127 - 120
    // = 7 slots stay free.
    MoveTo(Fixed(900), Fixed(600));
    EXPECT_EQ(m_pQuad->GetResidentRegion(), (ka::PRect{27, 17, 39, 27}));
    EXPECT_EQ(gltest::Uploads().size(), 120u);
    EXPECT_EQ(m_pQuad->GetResidentTiles().size(), 120u);
    EXPECT_EQ(m_pQuad->GetFreeSlots().size(), 7u);
    ExpectConsistent();

    // Back off the picture: every cell blank, every slot queued again.
    gltest::ResetUploads();
    // Far off the picture every cell shows the blank slot, so all 127 slots return to the queue
    // with no upload.
    MoveTo(Fixed(-2000), Fixed(-2000));
    EXPECT_TRUE(gltest::Uploads().empty());
    EXPECT_TRUE(m_pQuad->GetResidentTiles().empty());
    EXPECT_EQ(m_pQuad->GetFreeSlots().size(), 127u);
    ExpectConsistent();
}

TEST_F(ScrollableQuadTest, TilesStoredOnceShareASlotThatGoesToTheBackOfTheQueueWhenTheLastCellLeaves)
{
    OpenScreen(320, 240);
    TiledBackgroundWriter writer(20, 4);
    SavePicture("Shared", 20, 4, &writer);
    // As the checks below show, tiles (2, 0) and (15, 0) reuse the stored data of tile (0, 0).
    writer.ShareTile(2, 0, 0, 0);
    writer.ShareTile(15, 0, 0, 0);
    ASSERT_TRUE(writer.Save(Levels(), "Shared"));
    OpenQuad("Shared");

    // The region spans columns -1 to 10, so 11 columns by 4 picture rows lie on the picture, and
    // the shared data loads once: 43 uploads. Cell (1, 1) is tile (0, 0) and cell (3, 1) is tile
    // (2, 0).
    MoveTo(Fixed(0), Fixed(0));  // tiles 0 to 10 across
    EXPECT_EQ(gltest::Uploads().size(), 11u * 4u - 1u) << "the shared tile is unpacked once";
    ka::TileCacheEntry const* const shared = m_pQuad->GetCell(1, 1);
    EXPECT_EQ(m_pQuad->GetCell(3, 1), shared);
    EXPECT_EQ(shared->m_uRefCount, 2u);
    ExpectConsistent();

    // Region left is now 1: tile 0 has gone, tile 2 sits in cell column 1, and one reference is
    // left.
    MoveTo(Fixed(64), Fixed(0));  // tile 0 leaves, tile 2 stays
    EXPECT_EQ(m_pQuad->GetCell(1, 1), shared);
    EXPECT_EQ(shared->m_uRefCount, 1u);
    ExpectConsistent();

    // Columns 1 and 2 leave, row by row: their slots join the back of the
    // queue in that order, the shared one with them.
    std::vector<ka::TileCacheEntry const*> leaving;
    // Cell columns 0 and 1 now hold picture columns 1 and 2, and cell rows 1 to 4 hold picture
    // rows 0 to 3. The queue's tail must match this row-by-row order.
    for (int row = 1; row <= 4; ++row) {
        leaving.push_back(m_pQuad->GetCell(0, row));
        leaving.push_back(m_pQuad->GetCell(1, row));
    }
    MoveTo(Fixed(128), Fixed(0));
    EXPECT_EQ(shared->m_uRefCount, 0u);
    std::vector<ka::TileCacheEntry const*> const tail(std::prev(m_pQuad->GetFreeSlots().end(), 8),
                                                      m_pQuad->GetFreeSlots().end());
    EXPECT_EQ(tail, leaving);
    ExpectConsistent();

    gltest::ResetUploads();
    // 13 x 32 = 416 puts region.left at 12. Columns 15 to 19 were outside the region at 128, which
    // ended at column 14, so 5 x 4 = 20 tiles load, among them (15, 0), whose shared data left
    // with columns 1 and 2.
    MoveTo(Fixed(13 * kTile), Fixed(0));  // columns 15 to 19 come in, the shared key unpacked again
    ExpectConsistent();
    EXPECT_EQ(gltest::Uploads().size(), 5u * 4u);
}

TEST_F(ScrollableQuadTest, EmptyTilesShareOneSlotApartFromAStoredTileAtTheSameOffset)
{
    OpenScreen(320, 240);
    TiledBackgroundWriter writer(4, 1);
    // The first stored tile lands at offset 0.
    ASSERT_EQ(writer.SetTile(0, 0, PictureTile(0, 0)), 0u);
    // Tile 3 becomes empty at another offset, while tiles 1 and 2 are empty at the same offset as
    // stored tile 0.
    writer.SetEntry(3, 0, 12345, 0);  // tiles 1 and 2 keep offset 0, size 0
    ASSERT_TRUE(writer.Save(Levels(), "Sparse"));
    OpenQuad("Sparse");

    MoveTo(Fixed(0), Fixed(0));
    ka::TileCacheEntry const* const stored = m_pQuad->GetCell(1, 1);
    ka::TileCacheEntry const* const empty = m_pQuad->GetCell(2, 1);
    // Same offset, different slots: the stored tile is not shared with the empty ones.
    EXPECT_NE(stored, empty);
    EXPECT_EQ(m_pQuad->GetCell(3, 1), empty);
    EXPECT_EQ(m_pQuad->GetCell(4, 1), empty);
    EXPECT_EQ(empty->m_uRefCount, 3u);
    // Four tiles need only two uploads.
    EXPECT_EQ(gltest::Uploads().size(), 2u);
    ExpectConsistent();
}

TEST_F(ScrollableQuadTest, TilesThatCannotBeReadShowTheBlankSlotAndTakeNoSlot)
{
    OpenScreen(320, 240);
    TiledBackgroundWriter writer(4, 2);
    SavePicture("Broken", 4, 2, &writer);
    // These two entries point at data the quad cannot unpack, as the broken set below lists.
    writer.SetEntry(1, 0, writer.AppendData(Bytes(3000, 0)), 3000);
    writer.SetEntry(2, 1, writer.AppendData(Bytes(64, 0x5A)), 64);
    ASSERT_TRUE(writer.Save(Levels(), "Broken"));
    OpenQuad("Broken");
    TileSet const broken = {{1, 0}, {2, 1}};

    // The sweep runs across the 4 x 2 picture, far past its right edge at 500, and back to 0.
    for (int x : {0, 32, 64, 500, 0}) {
        SCOPED_TRACE(x);
        MoveTo(Fixed(x), Fixed(0));
        ExpectConsistent(broken);
    }
    // Back at 0, the 8 tiles minus the 2 broken ones are resident.
    EXPECT_EQ(m_pQuad->GetResidentTiles().size(), 6u);
    // Cell (3, 2) is tile (2, 1), one of the broken tiles.
    EXPECT_EQ(m_pQuad->GetCell(3, 2), m_pQuad->GetBlankSlot());
}

TEST_F(ScrollableQuadTest, ABackgroundThatCannotBeOpenedStaysBlank)
{
    OpenScreen(320, 240);
    // The file does not exist: Initialize logs a debug line and every cell stays blank.
    OpenQuad("Nowhere");
    EXPECT_FALSE(PlatformControl::GetDebugLines().empty());
    for (int x : {0, 100, -50}) {
        MoveTo(Fixed(x), Fixed(x));
        ExpectConsistent();
    }
    EXPECT_TRUE(gltest::Uploads().empty());
    // Every cell shows the blank slot, plus the quad's own reference.
    EXPECT_EQ(m_pQuad->GetBlankSlot()->m_uRefCount, m_pQuad->GetCellCount() + 1u);
    m_pQuad->Draw();
}

TEST_F(ScrollableQuadTest, AnUpdateOrDrawBeforeInitializeDoesNothing)
{
    OpenScreen(320, 240);
    ka::ScrollableQuad quad(kTile, 0);
    quad.m_Position = ka::Vector2(Fixed(100), Fixed(100));
    quad.Update();
    quad.Draw();
    // Without Initialize, Update leaves the region at its constructed value.
    EXPECT_EQ(quad.GetResidentRegion(), (ka::PRect{-12, -10, 0, 0}));
}

// Scrolls a generated picture and reads back what the screen shows.
class ScrollableQuadPixelTest : public ScrollableQuadTest {
protected:
    struct Colour {
        int r, g, b;
    };

    // The colour of picture pixel (x, y): its tile's texel, or opaque red off the picture.
    static Colour Expected(int x, int y, int columns, int rows)
    {
        // Off the picture the test expects opaque red, the colour the blank slot draws.
        if (x < 0 || y < 0 || x >= columns * kTile || y >= rows * kTile) {
            return Colour{255, 0, 0};
        }
        std::uint16_t const texel = PictureTexel(x / kTile, y / kTile, x % kTile, y % kTile);
        // Widens a 5-bit channel to 8 bits with rounding: 31 gives 255 and 3 gives (765 + 15) / 31
        // = 25.
        auto eight = [](int five) { return (five * 255 + 15) / 31; };
        return Colour{eight(texel >> 11), eight((texel >> 6) & 31), eight((texel >> 1) & 31)};
    }
};

TEST_F(ScrollableQuadPixelTest, ShowsThePictureFromThePositionOnwardsAndRedOffIt)
{
    int const columns = 12;
    int const rows = 9;
    OpenScreen(320, 240);
    SavePicture("Hills", columns, rows);
    OpenQuad("Hills");

    struct Case {
        int x, y;
    };
    // The positions include negative ones and (33, 250), whose lower screen rows fall below the
    // picture's 9 x 32 = 288 rows, so red must show too.
    Case const positions[] = {{0, 0}, {45, 17}, {-10, -20}, {100, 60}, {33, 250}, {-31, 7}};
    int const width = 320;
    int const height = 240;
    for (Case const& p : positions) {
        SCOPED_TRACE(testing::Message() << "position (" << p.x << ", " << p.y << ")");
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ka::ApplyOrthographicProjection(static_cast<ka::Screen const*>(ka::ScreenManager::Get()), Fixed(0),
                                        Fixed(-1000));
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        MoveTo(Fixed(p.x), Fixed(p.y));
        m_pQuad->Draw();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        int mismatches = 0;
        // Samples every 5th column of every 7th row.
        for (int sy = 0; sy < height; sy += 7) {
            for (int sx = 0; sx < width; sx += 5) {
                // glReadPixels fills rows bottom up, so screen row sy is buffer row height - 1 -
                // sy.
                std::uint8_t const* const got = &bottomUp[(static_cast<std::size_t>(height - 1 - sy) * width + sx) * 4];
                Colour const want = Expected(p.x + sx, p.y + sy, columns, rows);
                // Each channel may differ by 4, to allow for rounding in the 5-bit to 8-bit
                // conversion.
                bool const same = std::abs(got[0] - want.r) <= 4 && std::abs(got[1] - want.g) <= 4 &&
                                  std::abs(got[2] - want.b) <= 4;
                // Only the first five mismatches at each position are reported, though all are
                // counted.
                if (!same && ++mismatches <= 5) {
                    ADD_FAILURE() << "screen pixel (" << sx << ", " << sy << ") shows {" << int(got[0]) << ", "
                                  << int(got[1]) << ", " << int(got[2]) << "}, picture pixel wants {" << want.r
                                  << ", " << want.g << ", " << want.b << "}";
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

}  // namespace
