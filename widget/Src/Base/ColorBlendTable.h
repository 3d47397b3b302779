// gColorBlendTable[a][b] = a * b / 255 (remainder dropped): every software
// alpha blend looks its products up here instead of multiplying and dividing.
#pragma once

#include <cstdint>

extern std::uint8_t gColorBlendTable[256][256];

void InitColorBlendTable();
