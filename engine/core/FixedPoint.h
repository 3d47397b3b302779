// Signed fixed-point numbers and the engine's elementary functions on them.
// Every engine quantity (position, angle, depth, scale, time, colour) is a
// ka::FixedPoint<long, 16u>: 16.16, raw 0x10000 = 1.0, range -32768.0 to just
// under +32768.0.
#pragma once

#include "engine/core/Assert.h"

#include <cstdint>
#include <type_traits>

namespace ka {

// A number held as a 32-bit raw value with FractionBits fraction bits. TStorage
// names the device's storage type (long, 32 bits there); on this host the raw
// value stays 32 bits whatever long is. Sums wrap in 32 bits; products and
// quotients use 64-bit intermediates and round toward minus infinity in their
// final arithmetic shift, exactly as on the device.
template <typename TStorage, unsigned int FractionBits>
class FixedPoint {
    static_assert(std::is_same<TStorage, long>::value || std::is_same<TStorage, int>::value,
                  "the raw value is the device's 32-bit signed word");
    static_assert(FractionBits > 0u && FractionBits < 31u, "fraction bits must leave a sign and an integer bit");

public:
    typedef std::int32_t RawType;
    static constexpr RawType kOne = RawType(1) << FractionBits;

    constexpr FixedPoint() : m_iRaw(0) {}

    // An integer n is n whole units (raw n << FractionBits, wrapping in 32 bits);
    // use FromRaw for raw values.
    template <typename TInt, typename std::enable_if<std::is_integral<TInt>::value, int>::type = 0>
    constexpr FixedPoint(TInt n)
        : m_iRaw(static_cast<RawType>(static_cast<std::uint32_t>(n) << FractionBits))
    {
    }

    // Floating point goes through single precision, is scaled and truncated
    // toward zero; values beyond the range saturate, NaN gives 0.
    template <typename TFloat, typename std::enable_if<std::is_floating_point<TFloat>::value, int>::type = 0>
    explicit constexpr FixedPoint(TFloat value)
        : m_iRaw(RawFromScaled(static_cast<float>(value) * static_cast<float>(kOne)))
    {
    }

    static constexpr FixedPoint FromRaw(RawType raw)
    {
        FixedPoint result;
        result.m_iRaw = raw;
        return result;
    }

    // A raw value computed in double precision (already scaled by 2^FractionBits),
    // truncated toward zero and saturated like the float constructor.
    static constexpr FixedPoint FromScaledDouble(double scaled) { return FromRaw(RawFromScaled(scaled)); }

    constexpr RawType GetRaw() const { return m_iRaw; }
    void SetRaw(RawType raw) { m_iRaw = raw; }

    // The integer part, rounded toward minus infinity (-0.5 gives -1).
    constexpr RawType ToInt() const { return m_iRaw >> FractionBits; }
    // The raw value as float times 2^-FractionBits.
    constexpr float ToFloat() const { return static_cast<float>(m_iRaw) * (1.0f / static_cast<float>(kOne)); }
    explicit constexpr operator float() const { return ToFloat(); }

    FixedPoint& operator+=(FixedPoint b)
    {
        m_iRaw = static_cast<RawType>(static_cast<std::uint32_t>(m_iRaw) + static_cast<std::uint32_t>(b.m_iRaw));
        return *this;
    }

    FixedPoint& operator-=(FixedPoint b)
    {
        m_iRaw = static_cast<RawType>(static_cast<std::uint32_t>(m_iRaw) - static_cast<std::uint32_t>(b.m_iRaw));
        return *this;
    }

    // The 64-bit product shifted right arithmetically, cut to 32 bits.
    FixedPoint& operator*=(FixedPoint b)
    {
        m_iRaw = static_cast<RawType>((static_cast<std::int64_t>(m_iRaw) * b.m_iRaw) >> FractionBits);
        return *this;
    }

    // The dividend times 2^32 divided by b (truncated toward zero), then shifted
    // right arithmetically and cut to 32 bits. b must not be 0: a zero divisor
    // is reported through KA_ASSERT and gives the largest value of a's sign.
    FixedPoint& operator/=(FixedPoint b)
    {
        m_iRaw = Divide(m_iRaw, b.m_iRaw);
        return *this;
    }

    constexpr FixedPoint operator-() const
    {
        return FromRaw(static_cast<RawType>(0u - static_cast<std::uint32_t>(m_iRaw)));
    }

    friend FixedPoint operator+(FixedPoint a, FixedPoint b) { return a += b; }
    friend FixedPoint operator-(FixedPoint a, FixedPoint b) { return a -= b; }
    friend FixedPoint operator*(FixedPoint a, FixedPoint b) { return a *= b; }
    friend FixedPoint operator/(FixedPoint a, FixedPoint b) { return a /= b; }

    friend constexpr bool operator==(FixedPoint a, FixedPoint b) { return a.m_iRaw == b.m_iRaw; }
    friend constexpr bool operator!=(FixedPoint a, FixedPoint b) { return a.m_iRaw != b.m_iRaw; }
    friend constexpr bool operator<(FixedPoint a, FixedPoint b) { return a.m_iRaw < b.m_iRaw; }
    friend constexpr bool operator<=(FixedPoint a, FixedPoint b) { return a.m_iRaw <= b.m_iRaw; }
    friend constexpr bool operator>(FixedPoint a, FixedPoint b) { return a.m_iRaw > b.m_iRaw; }
    friend constexpr bool operator>=(FixedPoint a, FixedPoint b) { return a.m_iRaw >= b.m_iRaw; }

private:
    template <typename TFloat>
    static constexpr RawType RawFromScaled(TFloat scaled)
    {
        if (!(scaled == scaled)) {
            return 0;
        }
        if (scaled >= TFloat(2147483648.0)) {
            return INT32_MAX;
        }
        if (scaled <= TFloat(-2147483648.0)) {
            return INT32_MIN;
        }
        return static_cast<RawType>(scaled);
    }

    static RawType Divide(RawType a, RawType b)
    {
        if (b == 0) {
            KA_ASSERT(b != 0);
            return a > 0 ? INT32_MAX : (a < 0 ? INT32_MIN : 0);
        }
        std::int64_t const dividend = static_cast<std::int64_t>(a) * (std::int64_t(1) << 32);
        // -2^63 / -1 does not fit: it wraps to itself, as the device's 64-bit
        // division does, instead of trapping as the host's divide instruction would.
        std::int64_t const quotient
            = b == -1 ? static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(dividend)) : dividend / b;
        return static_cast<RawType>(quotient >> (32u - FractionBits));
    }

    RawType m_iRaw;
};

// sin(i * 0.25 degrees) * 65536, rounded, for i = 0 to 359; 90 degrees (0x10000)
// does not fit and is implied after the last entry.
extern const std::uint16_t sin_table[360];

// The engine's 16.16 number, for code whose own names give it none.
typedef FixedPoint<long, 16u> Fixed;

// Trigonometry takes 16.16 degrees; division by a zero cosine or sine (tan at
// 90.0, sec, csc, cot) asserts as the division operator does.
FixedPoint<long, 16u> sin(FixedPoint<long, 16u> angle);
FixedPoint<long, 16u> cos(FixedPoint<long, 16u> angle);
FixedPoint<long, 16u> tan(FixedPoint<long, 16u> angle);
FixedPoint<long, 16u> sec(FixedPoint<long, 16u> angle);
FixedPoint<long, 16u> csc(FixedPoint<long, 16u> angle);
FixedPoint<long, 16u> cot(FixedPoint<long, 16u> angle);

// Square root rounded down; a negative argument is read as its unsigned bit
// pattern (sqrt(-1.0) is the root of 65535.0).
FixedPoint<long, 16u> sqrt(FixedPoint<long, 16u> value);

// Integer root of a 64-bit value by Newton's iteration: the root or one more.
std::uint32_t u64_sqrt(std::uint64_t value);

// A value from low toward high drawn from the C library's rand(); GameHost seeds it.
FixedPoint<long, 16u> rand_real(FixedPoint<long, 16u> low, FixedPoint<long, 16u> high);

// The angle of the point (x, y) in 16.16 radians, truncated toward zero.
FixedPoint<long, 16u> atan2(FixedPoint<long, 16u> y, FixedPoint<long, 16u> x);

}  // namespace ka
