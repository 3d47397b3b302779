// Writers of the widget's sprite fixtures: sprite animation files (".anim",
// unaligned after one spare byte), sprite cell files (".tal", compact or
// full records), page pictures of coloured 16 x 16 tiles, the sprite list
// file, and a sprite folder under "res/AnimatedSprites/". Not the engine's
// animation files: another format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct SpriteKeyFixture {
    std::uint32_t sprite = 0xFFFF;
    std::int16_t x = 0;
    std::int16_t y = 0;
    float time = 0.0f;
    std::uint16_t boxes[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::uint32_t flag = 0;
    std::uint32_t eventValue = 0;
};

struct SpriteAnimationFixture {
    std::string name;
    std::uint32_t playMode = 0;
    float length = 1.0f;
    float spare = 1.0f;
    std::vector<SpriteKeyFixture> keys;
};

struct SpriteBoxFixture {
    std::int32_t left, top, right, bottom;  // as written; the reader keeps the low 16 bits
};

struct SpriteAnimFixture {
    std::uint32_t magic = 0x414E494D;  // M, I, N, A
    std::string setName = "set";
    std::vector<SpriteAnimationFixture> animations;
    std::string layers[10] = {"body"};
    std::vector<SpriteBoxFixture> boxes;
};
std::vector<std::uint8_t> SpriteAnimFileBytes(SpriteAnimFixture const& fixture);
// n animations named "a0", "a1", ... of one key each.
SpriteAnimFixture SpriteAnimWithAnimations(int count);

struct SpriteCellFixture {
    std::uint8_t page = 0;
    std::uint8_t tileX = 0;
    std::uint8_t tileY = 0;
    std::uint8_t column = 0;  // compact records only: full records derive it
    std::uint8_t row = 0;
};

struct SpriteFrameFixture {
    std::uint32_t width = 16;
    std::uint32_t height = 16;
    std::vector<SpriteCellFixture> cells;
};

struct SpriteTalFixture {
    std::uint32_t magic = 0x5354414C;  // L, A, T, S
    bool compact = true;
    std::vector<SpriteFrameFixture> sprites;
};
std::vector<std::uint8_t> SpriteTalFileBytes(SpriteTalFixture const& fixture);

struct TileColour {
    std::uint8_t r, g, b, a;
};
// A 32-bit TGA of columns x rows tiles of 16 x 16 pixels, tile i (row by
// row) filled with colours[i] (transparent black past the list).
std::vector<std::uint8_t> SpritePageBytes(int columns, int rows, std::vector<TileColour> const& colours);

// Names, one a line, each ended by lineEnd except the last when endLast is false.
std::string SpriteListText(std::vector<std::string> const& names, std::string const& lineEnd, bool endLast);

// "res/AnimatedSprites/<name>/" below root, and the files in it.
std::string SpriteFolder(std::string const& root, std::string const& name);
std::string SpriteAnimPath(std::string const& root, std::string const& name);
std::string SpriteTalPath(std::string const& root, std::string const& name, std::string const& layer);
std::string SpritePagePath(std::string const& root, std::string const& name, std::string const& layer, int page);
std::string SpriteListPath(std::string const& root);

// Writes the animation file, the cell file (named by the first layer) and
// the pages (".tga") of a sprite below root; false on a write failure.
bool WriteSprite(std::string const& root, std::string const& name, SpriteAnimFixture const& anim,
                 SpriteTalFixture const& cells, std::vector<std::vector<std::uint8_t>> const& pages);

}  // namespace testsupport
