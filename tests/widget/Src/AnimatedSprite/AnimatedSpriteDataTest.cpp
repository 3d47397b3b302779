// Loading a whole sprite: the cell file in its compact and full forms, the
// page textures it asks for, the cell rectangle, the table accessors, and
// missing, foreign and cut files.
#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"

#include "widget/Src/AnimatedSprite/AnimationSet.h"
#include "widget/Src/AnimatedSprite/SpriteInfo.h"
#include "widget/Src/Texture/GLTexture.h"

#include "tests/support/BinaryWriter.h"
#include "tests/widget/Src/AnimatedSprite/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::SpriteCellFixture;
using testsupport::SpriteFrameFixture;
using testsupport::SpriteTalFixture;
typedef std::vector<std::uint8_t> Bytes;

// Cell fixtures are written as {page, tileX, tileY, column, row}, the order the compact-cell test
// reads them back in.
SpriteFrameFixture Frame(std::uint32_t width, std::uint32_t height, std::vector<SpriteCellFixture> const& cells)
{
    SpriteFrameFixture frame;
    frame.width = width;
    frame.height = height;
    frame.cells = cells;
    return frame;
}

// Runs on the GL fixture, so the texture and sprite managers exist and the working directory is
// the device root while a sprite loads.
class AnimatedSpriteDataTest : public spritetest::SpriteGLTest {
protected:
    // "hero" with one animation and the given cells and pages.
    void WriteHero(SpriteTalFixture const& cells, int pages)
    {
        // Every page written is the same picture, so a loaded texture only shows whether a page
        // file was found.
        std::vector<Bytes> pictures(static_cast<std::size_t>(pages), testsupport::SpritePageBytes(1, 1, {{255, 0, 0, 255}}));
        ASSERT_TRUE(testsupport::WriteSprite(Root(), "hero", testsupport::SpriteAnimWithAnimations(1), cells, pictures));
    }
};

// Compact cell files carry each cell's column and row, so they are read back as written; the
// rectangle of the first frame spans columns 1 to 2 and rows 0 to 1, and the frame with no cells
// gets an all-zero rectangle.
TEST_F(AnimatedSpriteDataTest, CompactCellsAreReadAsStored)
{
    SpriteTalFixture cells;
    cells.sprites = {Frame(48, 32, {{0, 1, 2, 1, 0}, {0, 3, 4, 2, 1}}), Frame(16, 16, {})};
    WriteHero(cells, 1);
    AnimatedSpriteData sprite("hero");
    ASSERT_TRUE(sprite.Load("hero"));
    ASSERT_EQ(2, sprite.getSpriteCount(eImageLayer_0));
    SpriteInfo const* const info = sprite.GetSpriteInfo(eImageLayer_0, 0);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(48, info->width);
    EXPECT_EQ(32, info->height);
    ASSERT_EQ(2, info->cellCount);
    SpriteCell const& cell = info->cells[1];
    EXPECT_EQ((std::vector<int>{0, 3, 4, 2, 1}),
              (std::vector<int>{cell.page, cell.tileX, cell.tileY, cell.column, cell.row}));
    EXPECT_EQ((std::vector<int>{1, 0, 2, 1}),
              (std::vector<int>{info->minColumn, info->minRow, info->maxColumn, info->maxRow}));
    SpriteInfo const* const empty = sprite.GetSpriteInfo(eImageLayer_0, 1);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}),
              (std::vector<int>{empty->minColumn, empty->minRow, empty->maxColumn, empty->maxRow}));
}

TEST_F(AnimatedSpriteDataTest, FullCellsArePlacedByWidthColumnsAndHeightRows)
{
    SpriteTalFixture cells;
    cells.compact = false;
    std::vector<SpriteCellFixture> eight(8);
    // Each cell's tileX equals its index, so cell order after loading can be checked by reading
    // tileX.
    for (std::size_t i = 0; i < eight.size(); ++i) {
        eight[i].tileX = static_cast<std::uint8_t>(i);
    }
    // The frame narrower than a tile has no grid: it loads without cells.
    cells.sprites = {Frame(64, 32, eight), Frame(8, 32, {{0, 1, 1, 0, 0}}), Frame(16, 16, {{0, 9, 0, 0, 0}})};
    WriteHero(cells, 1);
    AnimatedSpriteData sprite("hero");
    ASSERT_TRUE(sprite.Load("hero"));
    ASSERT_EQ(3, sprite.getSpriteCount(eImageLayer_0));
    SpriteInfo const* const info = sprite.GetSpriteInfo(eImageLayer_0, 0);
    ASSERT_EQ(8, info->cellCount);
    EXPECT_EQ(5, info->cells[5].tileX);
    EXPECT_EQ(1, info->cells[5].column);  // 5 mod (64 / 16)
    EXPECT_EQ(2, info->cells[5].row);  // 5 div (32 / 16)
    EXPECT_EQ(0, sprite.GetSpriteInfo(eImageLayer_0, 1)->cellCount);
    EXPECT_EQ(8, sprite.GetSpriteInfo(eImageLayer_0, 1)->width);
    // The third frame keeps the tileX of 9 it was stored with, so full cells keep their tile index
    // even though their position is computed.
    EXPECT_EQ(9, sprite.GetSpriteInfo(eImageLayer_0, 2)->cells[0].tileX);
}

// The page count is one more than the highest page any cell uses, or 0 without cells; cells on
// pages 2 and 0 give 3 pages, and each page is asked for even when its file is absent.
TEST_F(AnimatedSpriteDataTest, LoadsOnePageMoreThanTheLargestCellPage)
{
    struct Case {
        char const* what;
        std::vector<std::uint8_t> pages;  // of the cells, one cell each
        int pagesWritten;
        int expected;
    } const cases[] = {
        {"all on page 0", {0, 0, 0}, 1, 1},
        {"no cells", {}, 1, 0},
        {"pages 0 and 2, page 1 missing", {2, 0}, 3, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteTalFixture cells;
        for (std::uint8_t page : c.pages) {
            cells.sprites.push_back(Frame(16, 16, {{page, 0, 0, 0, 0}}));
        }
        WriteHero(cells, c.pagesWritten);
        // Only the third case writes three pages, so only there is page 1 removed to show a
        // missing page leaves a gap.
        if (c.pagesWritten == 3) {
            testsupport::RemoveTree(testsupport::SpritePagePath(Root(), "hero", "body", 1));
        }
        AnimatedSpriteData sprite("hero");
        ASSERT_TRUE(sprite.Load("hero"));
        ASSERT_EQ(c.expected, sprite.getPageCount(eImageLayer_0));
        for (int page = 0; page < c.expected; ++page) {
            GLTexture const* const texture = sprite.GetLayerTexture(eImageLayer_0, page);
            // The removed page yields a null texture while pages 0 and 2 still load.
            if (page == 1 && c.pagesWritten == 3) {
                EXPECT_EQ(nullptr, texture);
            } else {
                ASSERT_NE(nullptr, texture);
                EXPECT_EQ(16u, texture->GetWidth());
            }
        }
    }
}

TEST_F(AnimatedSpriteDataTest, CellRectangleMinimaStartAt32)
{
    SpriteInfo info;
    info.cells = {{0, 0, 0, 40, 3}, {0, 0, 0, 45, 5}};
    // Worked: the minimum column is min(32, 40, 45) = 32 rather than 40, while the minimum row is
    // min(32, 3, 5) = 3; the maxima are simply 45 and 5.
    info.computeCellRect();
    EXPECT_EQ((std::vector<int>{32, 3, 45, 5}),
              (std::vector<int>{info.minColumn, info.minRow, info.maxColumn, info.maxRow}));
}

// Two sprites and one page were written, so sprite index 2 and page 1 are the first out of range;
// negative indices and layers, layer 9, and layer 1, which has nothing loaded, all give null.
TEST_F(AnimatedSpriteDataTest, AccessorsRefuseLayersAndIndicesOutOfRange)
{
    SpriteTalFixture cells;
    cells.sprites = {Frame(16, 16, {{0, 0, 0, 0, 0}}), Frame(16, 16, {})};
    WriteHero(cells, 1);
    AnimatedSpriteData sprite("hero");
    ASSERT_TRUE(sprite.Load("hero"));
    EXPECT_NE(nullptr, sprite.GetSpriteInfo(eImageLayer_0, 1));
    EXPECT_NE(nullptr, sprite.GetLayerTexture(eImageLayer_0, 0));
    EXPECT_EQ(nullptr, sprite.GetSpriteInfo(eImageLayer_9, 0));
    EXPECT_EQ(nullptr, sprite.GetSpriteInfo(static_cast<eImageLayerDefine>(-1), 0));
    EXPECT_EQ(nullptr, sprite.GetSpriteInfo(eImageLayer_0, -1));
    EXPECT_EQ(nullptr, sprite.GetSpriteInfo(eImageLayer_0, 2));
    EXPECT_EQ(nullptr, sprite.GetSpriteInfo(eImageLayer_1, 0));
    EXPECT_EQ(nullptr, sprite.GetLayerTexture(eImageLayer_9, 0));
    EXPECT_EQ(nullptr, sprite.GetLayerTexture(eImageLayer_0, 1));
    EXPECT_EQ(nullptr, sprite.GetLayerTexture(eImageLayer_0, -1));
}

TEST_F(AnimatedSpriteDataTest, MissingForeignOrCutCellFilesLeaveNothingToDraw)
{
    SpriteTalFixture cells;
    cells.sprites = {Frame(32, 16, {{0, 0, 0, 0, 0}, {1, 1, 0, 1, 0}})};
    WriteHero(cells, 2);
    Bytes const whole = testsupport::SpriteTalFileBytes(cells);
    std::string const path = testsupport::SpriteTalPath(Root(), "hero", "body");
    testsupport::BinaryWriter foreign;
    foreign.Bytes(whole);
    // Only the first word is changed, so every later field is still well formed and only the magic
    // check can refuse the file.
    foreign.PatchU32(0, 0x4C415453);  // the bytes in the other order
    testsupport::BinaryWriter oversized;
    oversized.Bytes(whole);
    // The word at offset 4 is set to a sprite count far larger than the bytes that follow.
    oversized.PatchU32(4, 0x7FFFFFFF);
    std::vector<std::pair<std::string, Bytes>> files = {{"foreign magic", foreign.Data()},
                                                        {"sprite count beyond the file", oversized.Data()}};
    // Every strict prefix is tried, from the empty file up to one byte short of the whole.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        files.push_back({"first " + std::to_string(size) + " bytes", Bytes(whole.begin(), whole.begin() + size)});
    }
    for (auto const& file : files) {
        SCOPED_TRACE(file.first);
        ASSERT_TRUE(testsupport::WriteFile(path, file.second));
        AnimatedSpriteData sprite("hero");
        // A bad cell file does not fail the sprite: Load still succeeds on the good animation
        // file, but no sprites, pages or count are kept, and the set keeps its one animation.
        EXPECT_TRUE(sprite.Load("hero"));
        EXPECT_EQ(0, sprite.getSpriteCount(eImageLayer_0));
        EXPECT_EQ(0, sprite.getPageCount(eImageLayer_0));
        EXPECT_EQ(0u, sprite.mSpriteCount);
        EXPECT_EQ(1u, sprite.getAnimationSet()->animationCount);
    }
    testsupport::RemoveTree(path);
    AnimatedSpriteData sprite("hero");
    EXPECT_TRUE(sprite.Load("hero"));
    EXPECT_EQ(0, sprite.getSpriteCount(eImageLayer_0));
}

// Unlike cell-file failures, a missing or unreadable animation file makes Load return false.
TEST_F(AnimatedSpriteDataTest, AnimationFileFailuresFailTheSprite)
{
    AnimatedSpriteData missing("nobody");
    EXPECT_FALSE(missing.Load("nobody"));
    EXPECT_NE(nullptr, missing.getAnimationSet());  // the empty set stays attached
    EXPECT_EQ(0, missing.getSpriteCount(eImageLayer_0));

    // The name appears twice in the path, so each extra character adds two: 20 + 115 + 1 + 115 + 5
    // gives 256, one above the 254 that loads below.
    std::string const longName(115, 'x');  // "res/AnimatedSprites/x.../x....anim": 256 characters
    ASSERT_TRUE(testsupport::WriteSprite(Root(), longName, testsupport::SpriteAnimWithAnimations(1), {}, {}));
    AnimatedSpriteData tooLong(longName.c_str());
    EXPECT_FALSE(tooLong.Load(longName.c_str()));

    std::string const fits(114, 'y');  // 254
    ASSERT_TRUE(testsupport::WriteSprite(Root(), fits, testsupport::SpriteAnimWithAnimations(1), {}, {}));
    AnimatedSpriteData justFits(fits.c_str());
    EXPECT_TRUE(justFits.Load(fits.c_str()));
}

}  // namespace
