/*
 * Holds a sprite frame's cells and derives from them the bounding grid rectangle that
 * SpriteFrameRect uses.
 */
#include "widget/Src/AnimatedSprite/SpriteInfo.h"

#include <algorithm>

SpriteInfo::SpriteInfo() : cells(), width(0), height(0), cellCount(0), minColumn(0), minRow(0), maxColumn(0), maxRow(0) {}

void SpriteInfo::computeCellRect()
{
    minColumn = 32;
    minRow = 32;
    maxColumn = 0;
    maxRow = 0;
    // Without this reset, the minima of 32 would stay above the maxima of 0.
    if (cells.empty()) {
        minColumn = 0;
        minRow = 0;
        return;
    }
    for (SpriteCell const& cell : cells) {
        minColumn = std::min(minColumn, cell.column);
        minRow = std::min(minRow, cell.row);
        maxColumn = std::max(maxColumn, cell.column);
        maxRow = std::max(maxRow, cell.row);
    }
}
