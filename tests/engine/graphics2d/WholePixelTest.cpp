/*
 * Pins WholePixel's results for positive and negative fixed-point values, integral ones included.
 */
#include "engine/graphics2d/WholePixel.h"

#include <gtest/gtest.h>

namespace {

using ka::Fixed;

TEST(WholePixel, DropsTheFractionOfPositivesAndRoundsNegativesBelowAsTheDrawingCodeExpects)
{
    // The fraction is dropped for values of zero and above. Negative inputs map lower: -0.25 gives
    // -2, -0.75 gives -1, and whole -2.0 gives -3.
    struct {
        double value;
        int expected;
    } const cases[] = {
        {0.0, 0},    {0.75, 0},   {10.25, 10}, {319.99, 319}, {-0.25, -2}, {-0.5, -2},
        {-0.75, -1}, {-1.25, -3}, {-1.75, -2}, {-2.0, -3},    {-80.0, -81},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        Fixed const result = ka::WholePixel(Fixed(c.value));
        EXPECT_EQ(Fixed(c.expected), result) << "got raw " << result.GetRaw();
    }
}

}  // namespace
