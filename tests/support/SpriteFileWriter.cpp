/*
 * Builds the byte images and folder layout of sprite fixtures. Each writer appends fields in order
 * through BinaryWriter: an animation file, a cell file in compact or full records, and TGA pages
 * of solid 16 x 16 tiles. Path helpers place all of them under root/res/AnimatedSprites/<name>/,
 * and WriteSprite writes one sprite's files there.
 */
#include "tests/support/SpriteFileWriter.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/support/FileTree.h"

#include <cstring>

namespace testsupport {

namespace {

// Copies the float's bit pattern into an integer so it is written unchanged as a 32-bit value.
void F32(BinaryWriter& out, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    out.U32(bits);
}

}  // namespace

std::vector<std::uint8_t> SpriteAnimFileBytes(SpriteAnimFixture const& fixture)
{
    BinaryWriter out;
    // The zero byte after the magic shifts every later field off 4-byte alignment.
    out.U32(fixture.magic).U8(0).U32(static_cast<std::uint32_t>(fixture.animations.size()));
    out.FixedText(fixture.setName, 32);
    for (SpriteAnimationFixture const& animation : fixture.animations) {
        // Each animation opens with its key count, play mode, two floats and a 16-byte name, then
        // its keys.
        out.U32(static_cast<std::uint32_t>(animation.keys.size())).U32(animation.playMode);
        F32(out, animation.length);
        F32(out, animation.spare);
        out.FixedText(animation.name, 16);
        for (SpriteKeyFixture const& key : animation.keys) {
            // x and y are written as 32-bit values, so with four 16-bit boxes each key takes 32
            // bytes.
            out.U32(key.sprite).S32(key.x).S32(key.y);
            F32(out, key.time);
            for (std::uint16_t box : key.boxes) {
                out.U16(box);
            }
            out.U32(key.flag).U32(key.eventValue);
        }
    }
    // All ten layer slots are written, unused ones included, so this block is always 160 bytes.
    for (std::string const& layer : fixture.layers) {
        out.FixedText(layer, 16);
    }
    // A box count, then 16 bytes per box.
    out.U32(static_cast<std::uint32_t>(fixture.boxes.size()));
    for (SpriteBoxFixture const& box : fixture.boxes) {
        out.S32(box.left).S32(box.top).S32(box.right).S32(box.bottom);
    }
    return out.Data();
}

SpriteAnimFixture SpriteAnimWithAnimations(int count)
{
    SpriteAnimFixture fixture;
    for (int i = 0; i < count; ++i) {
        SpriteAnimationFixture animation;
        animation.name = "a" + std::to_string(i);
        animation.keys.resize(1);
        // Sprite 0 instead of the default 0xFFFF, so each key refers to a real sprite.
        animation.keys[0].sprite = 0;
        fixture.animations.push_back(animation);
    }
    return fixture;
}

std::vector<std::uint8_t> SpriteTalFileBytes(SpriteTalFixture const& fixture)
{
    BinaryWriter out;
    // Header: magic, sprite count, 1 for compact records or 0 for full, then a zero word.
    out.U32(fixture.magic).U32(static_cast<std::uint32_t>(fixture.sprites.size())).U32(fixture.compact ? 1 : 0).U32(0);
    for (SpriteFrameFixture const& sprite : fixture.sprites) {
        std::uint16_t const count = static_cast<std::uint16_t>(sprite.cells.size());
        // Compact: a 6-byte sprite header and 5 bytes per cell. Full: a 16-byte header and 12
        // bytes per cell, with no column or row.
        if (fixture.compact) {
            out.U16(static_cast<std::uint16_t>(sprite.width)).U16(static_cast<std::uint16_t>(sprite.height)).U16(count);
            for (SpriteCellFixture const& cell : sprite.cells) {
                out.U8(cell.page).U8(cell.tileX).U8(cell.tileY).U8(cell.column).U8(cell.row);
            }
        } else {
            out.U32(sprite.width).U32(sprite.height).U32(0).U32(count);
            for (SpriteCellFixture const& cell : sprite.cells) {
                out.U32(cell.page).U32(cell.tileX).U32(cell.tileY);
            }
        }
    }
    return out.Data();
}

std::vector<std::uint8_t> SpritePageBytes(int columns, int rows, std::vector<TileColour> const& colours)
{
    TgaFixture page;
    // 3 columns and 2 rows of tiles give a 48 x 32 page.
    page.width = static_cast<std::uint16_t>(columns * 16);
    page.height = static_cast<std::uint16_t>(rows * 16);
    page.bits = 32;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            // The row-major tile index: pixel (20, 17) with 3 columns lies in tile 1 * 3 + 1 = 4.
            std::size_t const tile = static_cast<std::size_t>((y / 16) * columns + x / 16);
            TileColour const c = tile < colours.size() ? colours[tile] : TileColour{0, 0, 0, 0};
            // Pixels are stored blue, green, red, alpha, the order of a 32-bit TGA.
            page.data.insert(page.data.end(), {c.b, c.g, c.r, c.a});
        }
    }
    return TgaFileBytes(page);
}

std::string SpriteListText(std::vector<std::string> const& names, std::string const& lineEnd, bool endLast)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += names[i];
        // Names {"a", "b"} with "\n" give "a\nb" when endLast is false and "a\nb\n" when it is
        // true.
        if (endLast || i + 1 < names.size()) {
            text += lineEnd;
        }
    }
    return text;
}

std::string SpriteFolder(std::string const& root, std::string const& name)
{
    return root + "/res/AnimatedSprites/" + name + "/";
}

std::string SpriteAnimPath(std::string const& root, std::string const& name)
{
    return SpriteFolder(root, name) + name + ".anim";
}

std::string SpriteTalPath(std::string const& root, std::string const& name, std::string const& layer)
{
    return SpriteFolder(root, name) + name + "_" + layer + ".tal";
}

std::string SpritePagePath(std::string const& root, std::string const& name, std::string const& layer, int page)
{
    return SpriteFolder(root, name) + name + "_" + layer + "_page" + std::to_string(page) + ".tga";
}

std::string SpriteListPath(std::string const& root)
{
    return root + "/res/AnimatedSprites/AnimatedSpritesList.txt";
}

bool WriteSprite(std::string const& root, std::string const& name, SpriteAnimFixture const& anim,
                 SpriteTalFixture const& cells, std::vector<std::vector<std::uint8_t>> const& pages)
{
    // The folder must exist before any file can be written into it.
    if (!MakeFolders(SpriteFolder(root, name))) {
        return false;
    }
    bool ok = WriteFile(SpriteAnimPath(root, name), SpriteAnimFileBytes(anim)) &&
              WriteFile(SpriteTalPath(root, name, anim.layers[0]), SpriteTalFileBytes(cells));
    // Pages are numbered from 0, and writing stops at the first failure.
    for (std::size_t page = 0; ok && page < pages.size(); ++page) {
        ok = WriteFile(SpritePagePath(root, name, anim.layers[0], static_cast<int>(page)), pages[page]);
    }
    return ok;
}

}  // namespace testsupport
