/*
 * Keeps the file-scope seed. Each step wraps mod 2^32, so from 0 the first step returns 2531011.
 */
#include "widget/Src/Sound/SoundRandom.h"

namespace {

std::uint32_t gRandomSeed = 0;

}  // namespace

std::uint32_t gStepRandomSeed()
{
    gRandomSeed = gRandomSeed * 214013u + 2531011u;
    return gRandomSeed;
}

void gSetRandomSeed(std::uint32_t seed)
{
    gRandomSeed = seed;
}

std::uint32_t gGetRandomSeed()
{
    return gRandomSeed;
}
