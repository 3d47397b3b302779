// IMA ADPCM as published by the Interactive Multimedia Association: the step
// and index tables and the decoding of one 4-bit code.
#pragma once

#include <cstdint>

namespace ka {
namespace imaadpcm {

inline constexpr std::int16_t ima_step_table[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

inline constexpr std::int8_t ima_index_table[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// The decoder state of one channel.
struct Channel {
    std::int32_t predictor;  // -32768 .. 32767
    std::int32_t index;      // 0 .. 88
};

inline std::int32_t ClampIndex(std::int32_t index)
{
    return index < 0 ? 0 : (index > 88 ? 88 : index);
}

// Decodes the low 4 bits of code and returns the new sample.
inline std::int16_t DecodeNibble(Channel& channel, std::uint8_t code)
{
    std::int32_t const step = ima_step_table[channel.index];
    std::int32_t diff = step >> 3;
    if (code & 4) {
        diff += step;
    }
    if (code & 2) {
        diff += step >> 1;
    }
    if (code & 1) {
        diff += step >> 2;
    }
    std::int32_t predictor = (code & 8) ? channel.predictor - diff : channel.predictor + diff;
    predictor = predictor < -32768 ? -32768 : (predictor > 32767 ? 32767 : predictor);
    channel.predictor = predictor;
    channel.index = ClampIndex(channel.index + ima_index_table[code & 0xF]);
    return static_cast<std::int16_t>(predictor);
}

}  // namespace imaadpcm
}  // namespace ka
