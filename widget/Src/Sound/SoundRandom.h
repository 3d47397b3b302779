// The widget's one random sequence: a 32-bit seed, 0 at start and never
// reseeded by the widget, so every run makes the same choices. Random sound
// nodes and gRandom step the same seed.
#pragma once

#include <cstdint>

// seed = seed x 214013 + 2531011 (mod 2^32); returns the new seed.
std::uint32_t gStepRandomSeed();
// For tests: the seed as the program starts with it is 0.
void gSetRandomSeed(std::uint32_t seed);
std::uint32_t gGetRandomSeed();

// min + (seed >> 16) / 65536 x (max - min) after one step, in float,
// truncated toward zero.
template <typename T>
T gRandom(T min, T max)
{
    float const fraction = static_cast<float>(gStepRandomSeed() >> 16) / 65536.0f;
    return static_cast<T>(static_cast<float>(min) + fraction * static_cast<float>(max - min));
}
