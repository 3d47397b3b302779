/*
 * Implements the 16.16 elementary functions. Sine folds the angle into 0 to 90 degrees and
 * interpolates a quarter-degree table, and the other trigonometric functions are derived from
 * sine. Square roots use integer digit-by-digit and Newton iterations, rand_real scales a rand()
 * draw, and atan2 goes through the C library in double precision.
 */
#include "engine/core/FixedPoint.h"

#include <cmath>
#include <cstdlib>

namespace ka {

namespace {

const Fixed::RawType kRaw90 = 0x5a0000;
const Fixed::RawType kRaw180 = 0xb40000;
const Fixed::RawType kRaw360 = 0x1680000;
const int kRootSteps = 24;
const int kMaxNewtonDivisions = 26;

std::uint32_t ClampTo32Bits(std::uint64_t value)
{
    return value > 0xffffffffu ? 0xffffffffu : static_cast<std::uint32_t>(value);
}

}  // namespace

static_assert(sizeof(Fixed) == 4, "16.16 values are the device's 32-bit word");

const std::uint16_t sin_table[360] = {
    0, 286, 572, 858, 1144, 1430, 1716, 2001, 2287, 2573, 2859, 3144,
    3430, 3715, 4001, 4286, 4572, 4857, 5142, 5427, 5712, 5997, 6281, 6566,
    6850, 7135, 7419, 7703, 7987, 8271, 8554, 8838, 9121, 9404, 9687, 9970,
    10252, 10534, 10817, 11098, 11380, 11662, 11943, 12224, 12505, 12785, 13066, 13346,
    13626, 13905, 14185, 14464, 14742, 15021, 15299, 15577, 15855, 16132, 16409, 16686,
    16962, 17238, 17514, 17789, 18064, 18339, 18613, 18887, 19161, 19434, 19707, 19980,
    20252, 20524, 20795, 21066, 21336, 21607, 21876, 22146, 22415, 22683, 22951, 23219,
    23486, 23753, 24019, 24285, 24550, 24815, 25080, 25343, 25607, 25870, 26132, 26394,
    26656, 26917, 27177, 27437, 27697, 27956, 28214, 28472, 28729, 28986, 29242, 29498,
    29753, 30007, 30261, 30515, 30767, 31019, 31271, 31522, 31772, 32022, 32271, 32520,
    32768, 33015, 33262, 33508, 33754, 33998, 34242, 34486, 34729, 34971, 35212, 35453,
    35693, 35933, 36172, 36410, 36647, 36884, 37120, 37355, 37590, 37824, 38057, 38289,
    38521, 38752, 38982, 39212, 39441, 39669, 39896, 40122, 40348, 40573, 40797, 41021,
    41243, 41465, 41686, 41906, 42126, 42344, 42562, 42779, 42995, 43211, 43425, 43639,
    43852, 44064, 44275, 44486, 44695, 44904, 45112, 45319, 45525, 45730, 45935, 46138,
    46341, 46543, 46744, 46944, 47143, 47341, 47538, 47735, 47930, 48125, 48318, 48511,
    48703, 48894, 49084, 49273, 49461, 49648, 49834, 50019, 50203, 50387, 50569, 50751,
    50931, 51111, 51289, 51467, 51643, 51819, 51993, 52167, 52339, 52511, 52682, 52851,
    53020, 53187, 53354, 53519, 53684, 53847, 54010, 54171, 54332, 54491, 54650, 54807,
    54963, 55118, 55273, 55426, 55578, 55729, 55879, 56028, 56175, 56322, 56468, 56612,
    56756, 56898, 57040, 57180, 57319, 57457, 57594, 57730, 57865, 57999, 58131, 58263,
    58393, 58522, 58650, 58777, 58903, 59028, 59152, 59274, 59396, 59516, 59635, 59753,
    59870, 59986, 60100, 60214, 60326, 60437, 60547, 60656, 60764, 60870, 60976, 61080,
    61183, 61285, 61386, 61485, 61584, 61681, 61777, 61872, 61966, 62058, 62149, 62239,
    62328, 62416, 62503, 62588, 62672, 62755, 62837, 62918, 62997, 63075, 63152, 63228,
    63303, 63376, 63449, 63520, 63589, 63658, 63725, 63791, 63856, 63920, 63983, 64044,
    64104, 64163, 64220, 64277, 64332, 64386, 64439, 64490, 64540, 64589, 64637, 64684,
    64729, 64773, 64816, 64858, 64898, 64937, 64975, 65012, 65048, 65082, 65115, 65146,
    65177, 65206, 65234, 65261, 65287, 65311, 65334, 65356, 65376, 65396, 65414, 65431,
    65446, 65461, 65474, 65485, 65496, 65505, 65514, 65520, 65526, 65530, 65534, 65535,
};

Fixed sin(Fixed angle)
{
    Fixed::RawType const a = angle.GetRaw();
    if (a == 0) {
        return Fixed();
    }
    // Exactly 90.0 would index one past the table, so 1.0 is returned directly.
    if (a == kRaw90) {
        return Fixed::FromRaw(Fixed::kOne);
    }
    if (a < 0) {
        // -32768.0 has no positive counterpart: take the same angle one turn up.
        if (a == INT32_MIN) {
            // -32768.0 plus 360.0 is still negative, but the next call can negate it without
            // overflow.
            return sin(Fixed::FromRaw(a + kRaw360));
        }
        // sin(-a) = -sin(a).
        return -sin(Fixed::FromRaw(-a));
    }
    if (a >= kRaw360) {
        // Whole turns are dropped: 450.0 becomes 90.0.
        return sin(Fixed::FromRaw(a % kRaw360));
    }
    if (a >= kRaw180) {
        // sin(a) = -sin(a - 180), so 200.0 gives -sin(20.0).
        return -sin(Fixed::FromRaw(a - kRaw180));
    }
    if (a > kRaw90) {
        // sin(a) = sin(180 - a), so 100.0 gives sin(80.0).
        return sin(Fixed::FromRaw(kRaw180 - a));
    }

    // 0 < a < 90.0: quarter-degree table with linear interpolation.
    std::uint32_t const index = static_cast<std::uint32_t>(a) >> 14;
    std::uint32_t const fraction = static_cast<std::uint32_t>(a) & 0x3fffu;
    std::uint32_t const t0 = sin_table[index];
    // Below 90.0 the index is at most 359, whose successor is the implied 1.0.
    std::uint32_t const t1 = index == 359u ? 0x10000u : sin_table[index + 1u];
    return Fixed::FromRaw(static_cast<Fixed::RawType>(t0 + ((fraction * (t1 - t0)) >> 14)));
}

Fixed cos(Fixed angle)
{
    return sin(angle + Fixed(90));
}

Fixed tan(Fixed angle)
{
    return sin(angle) / cos(angle);
}

Fixed sec(Fixed angle)
{
    return Fixed(1) / cos(angle);
}

Fixed csc(Fixed angle)
{
    return Fixed(1) / sin(angle);
}

Fixed cot(Fixed angle)
{
    return Fixed(1) / tan(angle);
}

Fixed sqrt(Fixed value)
{
    // Bit-by-bit integer root of x * 65536: two bits of x per step, zeros after 16 steps.
    std::uint32_t x = static_cast<std::uint32_t>(value.GetRaw());
    std::uint32_t remainder = 0;
    std::uint32_t root = 0;
    // 24 steps consume 48 input bits, the raw value's 32 followed by 16 zeros, which gives the
    // root of raw * 65536. For 4.0, raw 0x40000 times 65536 is 2^34, and its root 2^17 is raw 2.0.
    for (int step = 0; step < kRootSteps; ++step) {
        root <<= 1;
        remainder = (remainder << 2) | (x >> 30);
        x <<= 2;
        // Each step tries to append a 1 bit to the doubled root. The trial subtrahend is 2 * root
        // + 1, and the bit stays when the remainder covers it.
        std::uint32_t const trial = (root << 1) + 1u;
        if (remainder >= trial) {
            remainder -= trial;
            root += 1u;
        }
    }
    return Fixed::FromRaw(static_cast<Fixed::RawType>(root));
}

std::uint32_t u64_sqrt(std::uint64_t value)
{
    // Callers stay below 2^33, where every guess fits 32 bits. Above that the
    // guesses are held at the largest 32-bit value instead of being cut, so the
    // iteration still ends near the root and never divides by zero.
    std::uint32_t guess = ClampTo32Bits(value / 2u);
    // value / 2 is zero only for 0 and 1, which are their own roots. This also keeps the first
    // division by guess from dividing by zero.
    if (guess == 0u) {
        return static_cast<std::uint32_t>(value);
    }
    for (int division = 0; division < kMaxNewtonDivisions; ++division) {
        std::uint64_t const quotient = value / guess;
        std::uint32_t const next = ClampTo32Bits((quotient + guess) / 2u);
        std::int64_t const change = static_cast<std::int64_t>(guess) - static_cast<std::int64_t>(next);
        guess = next;
        // The loop stops once a step moves the guess by at most one; for 100 the guesses run 50,
        // 26, 14, 10, 10.
        if (change >= -1 && change <= 1) {
            break;
        }
    }
    return guess;
}

Fixed rand_real(Fixed low, Fixed high)
{
    // 4.656613e-10f is exactly 2^-31, so r runs from 0 to 65536 inclusive (the
    // float conversion rounds rand() values near 2^31 up).
    float scaled = static_cast<float>(std::rand());
    scaled *= 4.656613e-10f;
    scaled *= 65536.0f;
    std::int64_t const r = static_cast<std::int32_t>(scaled);
    Fixed const range = high - low;
    // The 64-bit product of r and the range's raw value is shifted back by 16, taking the fraction
    // r / 65536 of the range. For example, r 32768 from low 1.0 to high 3.0 gives 2.0, and r 65536
    // gives high exactly.
    return low + Fixed::FromRaw(static_cast<Fixed::RawType>((r * range.GetRaw()) >> 16));
}

Fixed atan2(Fixed y, Fixed x)
{
    double const radians
        = std::atan2(static_cast<double>(y.ToFloat()), static_cast<double>(x.ToFloat()));
    // Unlike the degree-based functions above, the result is in radians, scaled to raw 16.16 and
    // saturated by FromScaledDouble.
    return Fixed::FromScaledDouble(radians * 65536.0);
}

}  // namespace ka
