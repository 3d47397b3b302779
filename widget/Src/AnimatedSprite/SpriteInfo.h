// One drawable sprite frame of a cell file: 16 x 16-pixel cells taken from
// page textures and placed on a grid inside a width x height frame whose
// centre is the sprite's anchor.
#pragma once

#include <cstdint>
#include <vector>

struct SpriteCell {
    std::uint8_t page;  // page texture number
    std::uint8_t tileX;  // source at (tileX * 16, tileY * 16) in the page
    std::uint8_t tileY;
    std::uint8_t column;  // drawn at (column * 16, row * 16) in the frame
    std::uint8_t row;
};
static_assert(sizeof(SpriteCell) == 5, "a cell takes 5 bytes");

struct SpriteInfo {
    SpriteInfo();

    // The cell rectangle from the cells: minima start at 32 (frames are at
    // most 32 cells wide and high), maxima at 0; no cells give all 0.
    void computeCellRect();

    std::vector<SpriteCell> cells;  // cellCount entries
    std::uint16_t width;  // pixels
    std::uint16_t height;
    std::uint16_t cellCount;
    std::uint8_t minColumn, minRow, maxColumn, maxRow;
};
