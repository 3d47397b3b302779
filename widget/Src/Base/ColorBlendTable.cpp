/*
 * Fills the 256 x 256 blend table, for example [255][128] = 128 and [128][128] = 64.
 */
#include "widget/Src/Base/ColorBlendTable.h"

std::uint8_t gColorBlendTable[256][256];

void InitColorBlendTable()
{
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned b = 0; b < 256; ++b) {
            gColorBlendTable[a][b] = static_cast<std::uint8_t>(a * b / 255u);
        }
    }
}
