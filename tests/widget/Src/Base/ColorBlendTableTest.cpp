/*
 * Checks the global blend table once InitColorBlendTable has filled it. Each entry [a][b] holds
 * a*b/255 rounded down, and both index orders agree. For example, 128*128 = 16384, and 16384/255 =
 * 64.25 becomes 64; 1*254/255 becomes 0.
 */
#include "widget/Src/Base/ColorBlendTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorBlendTable, HoldsProductsOver255RoundedDown)
{
    InitColorBlendTable();
    struct Case {
        int a, b, product;
    };
    Case const cases[] = {
        {0, 0, 0}, {0, 200, 0}, {255, 0, 0}, {255, 77, 77}, {128, 128, 64}, {255, 254, 254}, {255, 255, 255},
        {1, 254, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        EXPECT_EQ(c.product, gColorBlendTable[c.a][c.b]);
        EXPECT_EQ(c.product, gColorBlendTable[c.b][c.a]);
    }
}

}  // namespace
