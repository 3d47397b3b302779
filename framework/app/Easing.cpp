/*
 * Defines one global object for each easing family and the curves they use. Each curve maps
 * elapsed time t in [0, d] to a value that starts at b and changes by c, reaching b + c at t = d
 * up to float rounding. In, out and in-out differ in where the change is slow. Trigonometric,
 * power and root calls go through float wrappers around the double library functions. Every curve
 * divides by d.
 */
#include "framework/app/Easing.h"

#include <cmath>

namespace kafw {

Linear fLinear;
Sine fSine;
Quint fQuint;
Quart fQuart;
Quad fQuad;
Expo fExpo;
Elastic fElastic;
Cubic fCubic;
Circ fCirc;
Bounce fBounce;
Back fBack;

namespace {

const float kPi = 3.14159265358979f;

// The trigonometric and power curves evaluate the library call in double and
// narrow its result.
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

}  // namespace

// ---- Linear ----------------------------------------------------------------

float Linear::easeNone(float t, float b, float c, float d) { return c * t / d + b; }
// All four Linear variants are the same line; t = d/2 gives b + c/2.
float Linear::easeIn(float t, float b, float c, float d) { return c * t / d + b; }
float Linear::easeOut(float t, float b, float c, float d) { return c * t / d + b; }
float Linear::easeInOut(float t, float b, float c, float d) { return c * t / d + b; }

// ---- Sine ------------------------------------------------------------------

float Sine::easeIn(float t, float b, float c, float d) { return -c * Cos(t / d * (kPi / 2)) + c + b; }
// t = d/2 gives b + c * sin(pi/4), about b + 0.707c.
float Sine::easeOut(float t, float b, float c, float d) { return c * Sin(t / d * (kPi / 2)) + b; }
// Half a cosine wave; t = d/2 gives b + c/2.
float Sine::easeInOut(float t, float b, float c, float d) { return -c / 2 * (Cos(kPi * t / d) - 1) + b; }

// ---- Power curves ----------------------------------------------------------

float Quad::easeIn(float t, float b, float c, float d)
{
    t /= d;
    // t is normalized to 0..1; t = d/2 gives b + c/4.
    return c * t * t + b;
}
float Quad::easeOut(float t, float b, float c, float d)
{
    t /= d;
    // -t(t - 2) equals 2t - t*t, so t = 0.5 gives b + 0.75c.
    return -c * t * (t - 2) + b;
}
float Quad::easeInOut(float t, float b, float c, float d)
{
    // t is measured in half durations, 0..2. The first half eases in to b + c/2 at t = 1. The
    // second half uses -(c/2)((t-1)(t-3) - 1), which at t = 2 is -(c/2)(-2), giving b + c.
    t /= d / 2;
    if (t < 1) {
        return c / 2 * (t * t) + b;
    }
    return -c / 2 * ((t - 1) * (t - 3) - 1) + b;
}

float Cubic::easeIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t * t + b;
}
float Cubic::easeOut(float t, float b, float c, float d)
{
    // The out variants shift t to run from -1 to 0: t = -1 gives c(-1 + 1) + b = b, and t = 0
    // gives b + c.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
float Cubic::easeInOut(float t, float b, float c, float d)
{
    t /= d / 2;
    if (t < 1) {
        return c / 2 * t * t * t + b;
    }
    // The second half is shifted by 2 to run from -1 to 0, and ends at c/2 * 2 + b.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

float Quart::easeIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t * t * t + b;
}
float Quart::easeOut(float t, float b, float c, float d)
{
    t = t / d - 1;
    // The power is even, so the sign is flipped: t = -1 gives -c(1 - 1) = 0, and t = 0 gives c.
    return -c * (t * t * t * t - 1) + b;
}
float Quart::easeInOut(float t, float b, float c, float d)
{
    t /= d / 2;
    if (t < 1) {
        return c / 2 * t * t * t * t + b;
    }
    t -= 2;
    // With the even power the second half subtracts 2 and is negated, so t = 0 ends at b + c.
    return -c / 2 * (t * t * t * t - 2) + b;
}

float Quint::easeIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t * t * t * t + b;
}
float Quint::easeOut(float t, float b, float c, float d)
{
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
float Quint::easeInOut(float t, float b, float c, float d)
{
    t /= d / 2;
    if (t < 1) {
        return c / 2 * t * t * t * t * t + b;
    }
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

// ---- Expo ------------------------------------------------------------------

float Expo::easeIn(float t, float b, float c, float d)
{
    // Returns b exactly at t = 0, where the formula would leave b + c/1024.
    return (t == 0) ? b : c * Pow2(10 * (t / d - 1)) + b;
}
float Expo::easeOut(float t, float b, float c, float d)
{
    // Returns b + c exactly at t = d, where 1 - 2^-10 would fall short by c/1024.
    return (t == d) ? b + c : c * (-Pow2(-10 * t / d) + 1) + b;
}
float Expo::easeInOut(float t, float b, float c, float d)
{
    if (t == 0) {
        return b;
    }
    if (t == d) {
        return b + c;
    }
    // The first half, c/2 * 2^(10(t-1)), reaches b + c/2 at t = 1. The second half, c/2(2 -
    // 2^(-10t)) with t shifted to 0..1, rises from b + c/2 toward b + c.
    t /= d / 2;
    if (t < 1) {
        return c / 2 * Pow2(10 * (t - 1)) + b;
    }
    t -= 1;
    return c / 2 * (-Pow2(-10 * t) + 2) + b;
}

// ---- Circ ------------------------------------------------------------------

float Circ::easeIn(float t, float b, float c, float d)
{
    t /= d;
    // A quarter circle: t = 0.5 gives c(1 - sqrt(0.75)), about b + 0.134c.
    return -c * (Sqrt(1 - t * t) - 1) + b;
}
float Circ::easeOut(float t, float b, float c, float d)
{
    t = t / d - 1;
    return c * Sqrt(1 - t * t) + b;
}
float Circ::easeInOut(float t, float b, float c, float d)
{
    t /= d / 2;
    if (t < 1) {
        return -c / 2 * (Sqrt(1 - t * t) - 1) + b;
    }
    t -= 2;
    // Shifted by 2 so the second half rises from b + c/2 to b + c.
    return c / 2 * (Sqrt(1 - t * t) + 1) + b;
}

// ---- Elastic ---------------------------------------------------------------

namespace {

// The ends of the one-sided elastic curves, exact; false inside. t becomes t/d.
bool ElasticEnd(float& t, float b, float c, float d, float& value)
{
    // t == 0 is tested before the division and t == 1 after it.
    if (t == 0) {
        value = b;
        return true;
    }
    t /= d;
    if (t == 1) {
        value = b + c;
        return true;
    }
    return false;
}

}  // namespace

// Amplitude c, period 0.3 d, phase a quarter period.
float Elastic::easeIn(float t, float b, float c, float d)
{
    float value = 0;
    if (ElasticEnd(t, b, c, d, value)) {
        return value;
    }
    float const p = d * 0.3f;
    // The quarter-period phase makes the sine -1 at the end: at t = 1, sin(-s * 2pi / p) =
    // sin(-pi/2), so the result is -(c * -1) + b = b + c.
    float const s = p / 4;
    // t now runs from -1 to 0, so 2^(10t) grows from 1/1024 to 1, and the swing grows toward the
    // end.
    t -= 1;
    float const postFix = c * Pow2(10 * t);
    return -(postFix * Sin((t * d - s) * (2 * kPi) / p)) + b;
}
float Elastic::easeOut(float t, float b, float c, float d)
{
    float value = 0;
    if (ElasticEnd(t, b, c, d, value)) {
        return value;
    }
    float const p = d * 0.3f;
    float const s = p / 4;
    // At t = 0 this gives c * 1 * sin(-pi/2) + c + b = b; the swing then decays by 2^(-10t).
    return c * Pow2(-10 * t) * Sin((t * d - s) * (2 * kPi) / p) + c + b;
}
float Elastic::easeInOut(float t, float b, float c, float d)
{
    if (t == 0) {
        return b;
    }
    t /= d / 2;
    if (t == 2) {
        return b + c;
    }
    // The in-out variant uses a period of 0.45 d, and t runs over 0..2 after halving.
    float const p = d * (0.3f * 1.5f);
    float const s = p / 4;
    if (t < 1) {
        t -= 1;
        float const postFix = c * Pow2(10 * t);
        // Scaled by -0.5, so at t = 1 the first half gives -0.5(c * -1) + b = b + c/2.
        return -0.5f * (postFix * Sin((t * d - s) * (2 * kPi) / p)) + b;
    }
    t -= 1;
    float const postFix = c * Pow2(-10 * t);
    // At the shifted t = 0 this gives c * -1 * 0.5 + c + b = b + c/2, which joins the first half.
    return postFix * Sin((t * d - s) * (2 * kPi) / p) * 0.5f + c + b;
}

// ---- Bounce ----------------------------------------------------------------

float Bounce::easeOut(float t, float b, float c, float d)
{
    // Four parabolas with the same curvature 7.5625. The first reaches b + c at t = 1/2.75, about
    // 0.364. Each later one dips to 0.75, 0.9375 and then 0.984375 of c, and comes back to c at
    // its segment's end.
    t /= d;
    if (t < 1 / 2.75f) {
        return c * (7.5625f * t * t) + b;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
// Mirrors easeOut in both time and value: t = 0 gives c - c + b = b.
float Bounce::easeIn(float t, float b, float c, float d) { return c - easeOut(d - t, 0, c, d) + b; }
float Bounce::easeInOut(float t, float b, float c, float d)
{
    // The first half runs easeIn at double speed and half height, approaching b + c/2. The second
    // half runs easeOut from b + c/2 up to b + c.
    if (t < d / 2) {
        return easeIn(t * 2, 0, c, d) * 0.5f + b;
    }
    return easeOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

// ---- Back ------------------------------------------------------------------

namespace {
const float kOvershoot = 1.70158f;
// The in-out variant uses the larger constant, 1.70158 * 1.525, about 2.595.
const float kInOutOvershoot = kOvershoot * 1.525f;
}  // namespace

float Back::easeIn(float t, float b, float c, float d)
{
    t /= d;
    // Dips below b before rising: t = 0.5 gives c * 0.25 * (2.70158 * 0.5 - 1.70158), about b -
    // 0.088c.
    return c * t * t * ((kOvershoot + 1) * t - kOvershoot) + b;
}
float Back::easeOut(float t, float b, float c, float d)
{
    t = t / d - 1;
    // Passes b + c before settling: t/d = 0.5 gives c(0.25 * 0.35079 + 1), about b + 1.088c.
    return c * (t * t * ((kOvershoot + 1) * t + kOvershoot) + 1) + b;
}
float Back::easeInOut(float t, float b, float c, float d)
{
    t /= d / 2;
    if (t < 1) {
        return c / 2 * (t * t * ((kInOutOvershoot + 1) * t - kInOutOvershoot)) + b;
    }
    t -= 2;
    // The second half is shifted by 2 and ends at c/2 * 2 + b = b + c.
    return c / 2 * (t * t * ((kInOutOvershoot + 1) * t + kInOutOvershoot) + 2) + b;
}

}  // namespace kafw
