/*
 * Tests TextSurface with a font that FontFixture generates and saves. The tests cover room
 * accounting in DrawText, alignment of a text inside a rectangle, hit testing, the plain setters,
 * and real drawing checked pixel by pixel through m_pGL->ReadPixel. Each test builds its own
 * surface and calls Initialise before DrawText. Drawing tests also call Draw before reading
 * pixels. Expected coordinates are derived from kGlyphA, kGlyphB, kGlyphC and kFontHeight, so they
 * follow the generated font's sizes.
 */
#include "engine/graphics2d/TextSurface.h"

#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/Font.h"
#include "tests/engine/graphics2d/FontFixture.h"
#include "tests/engine/graphics2d/Printers.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace texttest;
using testsupport::Rgba;
// Fixed(n) is the whole number n. Fixed::FromRaw takes the 16.16 raw bits, so raw 0x8000 is one
// half and 0x10000 is one.
typedef ka::TextSurface::Fixed Fixed;

// Colours as read back from the screen: black is the cleared background and red is the shadow
// colour (1, 0, 0) used below.
Rgba const kBlack{0, 0, 0, 255};
Rgba const kWhite{255, 255, 255, 255};
Rgba const kRed{255, 0, 0, 255};

// Builds a fully opaque style of the given colour. All other TextProperties fields keep their
// defaults, so shadow and alignment stay at whatever a default style holds.
ka::TextProperties Style(ka::Vector3 const& colour)
{
    ka::TextProperties style;
    style.m_Color = colour;
    style.m_Alpha = Fixed(1);
    return style;
}

ka::TextProperties White()
{
    return Style(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)));
}

class TextSurfaceTest : public FontFixture {
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        // Save writes the generated font under the name "Test" and size 8, which the ka::Font
        // constructor then loads. The assertion stops the test if loading failed.
        Save(MakeTestFont(), "Test", 8);
        m_pFont.reset(new ka::Font("Test", 8));
        ASSERT_TRUE(m_pFont->IsLoaded());
    }
    void TearDown() override
    {
        // The font is reset first, so it is destroyed before the fixture tears down what its own
        // SetUp built.
        m_pFont.reset();
        FontFixture::TearDown();
    }

    // Whether every pixel of the rectangle [x0, x1) x [y0, y1) is colour.
    ::testing::AssertionResult AllPixels(int x0, int y0, int x1, int y1, Rgba const& colour) const
    {
        // Scans row by row and fails at the first mismatching pixel, naming it in the message. An
        // empty rectangle (x1 <= x0 or y1 <= y0) always succeeds.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Rgba const pixel = m_pGL->ReadPixel(x, y);
                if (pixel != colour) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << ::testing::PrintToString(pixel);
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Owned here. Tests pass the raw pointer to DrawText and compare it with TextItem::m_pFont.
    std::unique_ptr<ka::Font> m_pFont;
};

// "AB" is 11 pixels wide (the advances) and 8 high.
int const kWidthAB = kGlyphA.advance + kGlyphB.advance;

TEST_F(TextSurfaceTest, RoomCountsVisibleCharactersAndATextThatDoesNotFitIsDroppedWhole)
{
    ka::TextSurface surface;
    // Room is counted in visible characters, and each one takes two triangles. A capacity of 5
    // therefore allows 10 triangles.
    surface.Initialise(320, 240, 5);
    EXPECT_EQ(surface.GetCapacity(), 5u);

    struct Step {
        std::string text;
        bool added;
        std::uint32_t usedAfter;
    } const steps[] = {
        {"AB", true, 4},
        {"ABCA", false, 4},        // 4 more would make 6 characters
        {"A B C", true, 10},       // spaces take no room: exactly full
        {"A", false, 10},
        {"          ", true, 10},  // nothing visible still fits a full surface
    };
    // Counts only the steps expected to be accepted. A rejected text must leave both the text list
    // and the triangle count exactly as they were.
    std::size_t texts = 0;
    for (Step const& step : steps) {
        SCOPED_TRACE(testing::Message() << "text \"" << step.text << "\"");
        surface.DrawText(step.text, m_pFont.get(), Fixed(0), Fixed(0), White());
        texts += step.added ? 1 : 0;
        EXPECT_EQ(surface.GetTexts().size(), texts);
        EXPECT_EQ(surface.GetUsedTriangles(), step.usedAfter);
    }
    // Each text starts three vertices per triangle held before it.
    EXPECT_EQ(surface.GetTexts()[1].m_uFirstVertex, 12u);
    EXPECT_EQ(surface.GetTexts()[1].m_uTriangleCount, 6u);
    EXPECT_EQ(surface.GetTexts()[2].m_uTriangleCount, 0u);

    surface.Clear();
    EXPECT_TRUE(surface.GetTexts().empty());
    EXPECT_EQ(surface.GetUsedTriangles(), 0u);
    // After Clear the whole capacity is free again: "ABCAB" has 5 visible characters and takes all
    // 10 triangles.
    surface.DrawText("ABCAB", m_pFont.get(), Fixed(0), Fixed(0), White());
    EXPECT_EQ(surface.GetUsedTriangles(), 10u);
}

TEST_F(TextSurfaceTest, SpacesFitASmallerSurfaceAndNoFontOrNoRoomAddsNothing)
{
    ka::TextSurface surface;
    surface.Initialise(320, 240, 200);
    // 250 spaces are more than the 200-character capacity, yet the text is accepted because spaces
    // take no room. Its width is still the sum of their advances.
    surface.DrawText(std::string(250, ' '), m_pFont.get(), Fixed(0), Fixed(0), White());
    ASSERT_EQ(surface.GetTexts().size(), 1u);
    EXPECT_EQ(surface.GetTexts()[0].m_Size.x, Fixed(250 * kSpaceAdvance));

    // A null font adds no text, and the existing text is kept.
    surface.DrawText("AB", nullptr, Fixed(0), Fixed(0), White());
    EXPECT_EQ(surface.GetTexts().size(), 1u);

    ka::TextSurface uninitialised;
    // A surface never initialised has no room, so even one visible character is refused.
    uninitialised.DrawText("A", m_pFont.get(), Fixed(0), Fixed(0), White());
    EXPECT_TRUE(uninitialised.GetTexts().empty());
}

TEST_F(TextSurfaceTest, InitialisingAgainReplacesTheRoomAndDropsTheTexts)
{
    ka::TextSurface surface;
    surface.Initialise(100, 20, 2);
    surface.DrawText("AB", m_pFont.get(), Fixed(0), Fixed(0), White());
    // A second Initialise takes the new size and capacity and drops the earlier text. Six
    // characters then fill 12 triangles, which the old capacity of 2 could not hold.
    surface.Initialise(50, 10, 6);
    EXPECT_EQ(surface.GetWidth(), 50u);
    EXPECT_EQ(surface.GetHeight(), 10u);
    EXPECT_TRUE(surface.GetTexts().empty());
    surface.DrawText("ABCABC", m_pFont.get(), Fixed(0), Fixed(0), White());
    EXPECT_EQ(surface.GetUsedTriangles(), 12u);
}

TEST_F(TextSurfaceTest, AlignsTheTextInItsRectangleAtWholePixels)
{
    typedef ka::TextProperties P;
    struct Case {
        char const* what;
        // The third and fourth values act as the far edges, as the right and bottom cases show:
        // "right" aligns to x 200 and "bottom" to y 240. In "fractions dropped", raw 0xA8000 is
        // 10.5 and 0x14FFFF is just under 21, giving 10 and 20.
        ka::Rectangle area;
        std::uint32_t horizontal;
        std::uint32_t vertical;
        // The top-left corner in whole pixels. For the box from (10, 20) to (41, 40), "AB" (11 ×
        // 8) is centred at (10 + 41) / 2 − 11 / 2 = 20 and (20 + 40) / 2 − 8 / 2 = 26.
        ka::Vector2 expected;
    } const cases[] = {
        {"left top", {Fixed(100), Fixed(50), Fixed(100), Fixed(50)}, P::eAlignLeft, P::eAlignTop,
         {Fixed(100), Fixed(50)}},
        // Centred on x 100: left edge at 100 - 11/2, rounded down.
        {"centred on a point", {Fixed(100), Fixed(50), Fixed(100), Fixed(50)}, P::eAlignHCentre, P::eAlignTop,
         {Fixed(94), Fixed(50)}},
        {"right", {Fixed(0), Fixed(0), Fixed(200), Fixed(0)}, P::eAlignRight, P::eAlignTop,
         {Fixed(200 - kWidthAB), Fixed(0)}},
        {"bottom on 240", {Fixed(0), Fixed(0), Fixed(0), Fixed(240)}, P::eAlignLeft, P::eAlignBottom,
         {Fixed(0), Fixed(240 - kFontHeight)}},
        {"centred in a box", {Fixed(10), Fixed(20), Fixed(41), Fixed(40)}, P::eAlignHCentre, P::eAlignVCentre,
         {Fixed(20), Fixed(26)}},
        {"unknown alignments act as left and top", {Fixed(7), Fixed(9), Fixed(300), Fixed(200)}, 3, 0xFFFFFFFFu,
         {Fixed(7), Fixed(9)}},
        {"fractions dropped", {Fixed::FromRaw(0xA8000), Fixed::FromRaw(0x14FFFF), Fixed(0), Fixed(0)},
         P::eAlignLeft, P::eAlignTop, {Fixed(10), Fixed(20)}},
        {"negative half", {Fixed::FromRaw(-0x8000), Fixed::FromRaw(-0x40000), Fixed(0), Fixed(0)}, P::eAlignLeft,
         P::eAlignTop, {Fixed(-2), Fixed(-5)}},
    };
    // Each case uses a fresh surface, so the one text is always item 0. Size, area and font are
    // expected to be stored unchanged whatever the alignment.
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        ka::TextSurface surface;
        surface.Initialise(320, 240, 10);
        ka::TextProperties style = White();
        style.m_uHorizontalAlignment = test.horizontal;
        style.m_uVerticalAlignment = test.vertical;
        surface.DrawText("AB", m_pFont.get(), test.area, style);
        ASSERT_EQ(surface.GetTexts().size(), 1u);
        ka::TextSurface::TextItem const& item = surface.GetTexts()[0];
        EXPECT_EQ(item.m_Position, test.expected);
        EXPECT_EQ(item.m_Size, ka::Vector2(Fixed(kWidthAB), Fixed(kFontHeight)));
        EXPECT_EQ(item.m_Area, test.area);
        EXPECT_EQ(item.m_pFont, m_pFont.get());
    }
}

TEST_F(TextSurfaceTest, HitTestCoversTheSizeAtThePositionEdgesIncluded)
{
    ka::TextSurface surface;
    surface.Initialise(100, 20, 1);
    surface.SetPosition(Fixed(10), Fixed(10));
    // The 100 × 20 surface at (10, 10) covers x 10..110 and y 10..30 with both ends included.
    // Points a hair outside each edge must miss: raw 0x1E0001 is just above 30 and raw 0x9FFFF
    // just below 10.
    struct Case {
        ka::Vector2 point;
        bool hit;
    } const cases[] = {
        {{Fixed(10), Fixed(10)}, true},
        {{Fixed(110), Fixed(30)}, true},
        {{Fixed(60), Fixed(20)}, true},
        {{Fixed::FromRaw(0x6E8000), Fixed(30)}, false},  // 110.5
        {{Fixed(60), Fixed::FromRaw(0x1E0001)}, false},
        {{Fixed::FromRaw(0x9FFFF), Fixed(10)}, false},
        {{Fixed(60), Fixed(9)}, false},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(testing::Message() << "point " << testing::PrintToString(test.point));
        EXPECT_EQ(surface.HitTest(test.point), test.hit);
        // For this surface the plain test and the bounds test are expected to agree on every
        // point.
        EXPECT_EQ(surface.HitTestBounds(test.point), test.hit);
    }

    // The far edge of a surface wider than the 16.16 range is still found.
    ka::TextSurface wide;
    // A width of 0xFFFFFFFF puts the far edge beyond the largest 16.16 value, which is just under
    // 32768. The test expects x 32767 still to hit, while −1, left of the position, misses.
    wide.Initialise(0xFFFFFFFFu, 1, 0);
    wide.SetPosition(Fixed(30000), Fixed(0));
    EXPECT_TRUE(wide.HitTest(ka::Vector2(Fixed(32767), Fixed(0))));
    EXPECT_FALSE(wide.HitTest(ka::Vector2(Fixed(-1), Fixed(0))));
}

TEST_F(TextSurfaceTest, KeepsTheClearColourForTheOwnerAndPositionSettersKeepTheDepth)
{
    ka::TextSurface surface;
    // A new surface starts with a clear alpha of zero.
    EXPECT_EQ(surface.GetClearAlpha(), Fixed(0));
    surface.SetClearColor(ka::Vector3(Fixed(1), Fixed(0), Fixed(2)));
    // Values outside 0..1 (blue 2, alpha 255) are stored and returned as given.
    surface.SetClearAlpha(Fixed(255));
    EXPECT_EQ(surface.GetClearColor().z, Fixed(2));
    EXPECT_EQ(surface.GetClearAlpha(), Fixed(255));

    surface.SetPosition(ka::Vector3(Fixed(1), Fixed(2), Fixed(5)));
    // The two-argument overload changes only x and y. The depth 5 set through the Vector3 overload
    // stays.
    surface.SetPosition(Fixed(7), Fixed(8));
    EXPECT_EQ(surface.GetPosition().x, Fixed(7));
    EXPECT_EQ(surface.GetPosition().y, Fixed(8));
    EXPECT_EQ(surface.GetDepth(), Fixed(5));
    EXPECT_TRUE(surface.IsVisible());
}

TEST_F(TextSurfaceTest, DrawsTheGlyphsOfAGeneratedFontAtThePosition)
{
    ka::TextSurface surface;
    surface.Initialise(320, 240, 20);
    surface.SetPosition(Fixed(20), Fixed(30));
    surface.DrawText("AB", m_pFont.get(), Fixed(0), Fixed(0), White());
    // Text positions are relative to the surface, so y 20 lands at screen row 30 + 20 = 50.
    surface.DrawText("C", m_pFont.get(), Fixed(0), Fixed(20), White());
    surface.Draw();

    // B starts after A's full advance plus B's spacing. A's columns past its width up to that
    // point must stay black.
    int const bX = 20 + kGlyphA.advance + kGlyphB.spacing;
    EXPECT_TRUE(AllPixels(20, 30, 20 + kGlyphA.width, 38, kWhite));
    EXPECT_TRUE(AllPixels(20 + kGlyphA.width, 30, bX, 38, kBlack));
    EXPECT_TRUE(AllPixels(bX, 30, bX + kGlyphB.width, 38, kWhite));
    EXPECT_TRUE(AllPixels(bX + kGlyphB.width, 30, bX + 10, 38, kBlack));
    // The rows just above and just below the 8-pixel line must stay black.
    EXPECT_TRUE(AllPixels(15, 29, 40, 30, kBlack));
    EXPECT_TRUE(AllPixels(15, 38, 40, 50, kBlack));
    // The second text, 20 pixels further down.
    EXPECT_TRUE(AllPixels(20, 50, 20 + kGlyphC.width, 58, kWhite));
    EXPECT_TRUE(AllPixels(20 + kGlyphC.width, 50, 30, 58, kBlack));
}

TEST_F(TextSurfaceTest, GlyphPicturesKeepTheirRowsWhateverTheTextureWidth)
{
    // A texture 2 texels wide: rows of 2 bytes in the file, where GL would
    // read rows padded to 4. 'T' is opaque in its top rows, 'L' in its left
    // column's bottom rows.
    testsupport::FontWriter writer(4, 2, 4);
    writer.AddSpace(1)
        .AddPictureGlyph('T', 1, 2, 0, [](int, int y) { return y < 2 ? 255 : 0; })
        .AddPictureGlyph('L', 1, 2, 0, [](int, int y) { return y >= 2 ? 255 : 0; });
    Save(writer, "Narrow", 4);
    ka::Font narrow("Narrow", 4);
    ASSERT_TRUE(narrow.IsLoaded());

    ka::TextSurface surface;
    surface.Initialise(320, 240, 4);
    surface.SetPosition(Fixed(4), Fixed(4));
    surface.DrawText("TL", &narrow, Fixed(0), Fixed(0), White());
    surface.Draw();
    // If the 2-byte rows were read with the usual 4-byte row alignment, each glyph's rows would
    // come from the wrong bytes. The checks pin T as opaque only in rows 4–5 and L only in rows
    // 6–7.
    EXPECT_TRUE(AllPixels(4, 4, 5, 6, kWhite));
    EXPECT_TRUE(AllPixels(4, 6, 5, 8, kBlack));
    EXPECT_TRUE(AllPixels(6, 4, 7, 6, kBlack));
    EXPECT_TRUE(AllPixels(6, 6, 7, 8, kWhite));
}

TEST_F(TextSurfaceTest, DrawsTheShadowFirstAtItsOffsetThenTheTextOverIt)
{
    ka::TextSurface surface;
    surface.Initialise(320, 240, 4);
    surface.SetPosition(Fixed(40), Fixed(40));
    ka::TextProperties style = White();
    style.m_bShadow = true;
    style.m_ShadowColor = ka::Vector3(Fixed(1), Fixed(0), Fixed(0));
    style.m_ShadowAlpha = Fixed(1);
    style.m_iShadowOffsetX = 2;
    style.m_iShadowOffsetY = 2;
    surface.DrawText("A", m_pFont.get(), Fixed(0), Fixed(0), style);
    surface.Draw();

    int const w = kGlyphA.width;
    int const h = kFontHeight;
    // The text covers the shadow where they overlap. Only the shadow's 2-pixel right and bottom
    // strips show red, while the top-right and bottom-left corners outside both stay black.
    EXPECT_TRUE(AllPixels(40, 40, 40 + w, 40 + h, kWhite));
    EXPECT_TRUE(AllPixels(40 + w, 42, 42 + w, 42 + h, kRed));
    EXPECT_TRUE(AllPixels(42, 40 + h, 42 + w, 42 + h, kRed));
    EXPECT_TRUE(AllPixels(40 + w, 40, 42 + w, 42, kBlack));
    EXPECT_TRUE(AllPixels(40, 40 + h, 42, 42 + h, kBlack));

    // Negative offsets and the shadow off.
    ClearScreen();
    surface.Clear();
    style.m_iShadowOffsetX = -3;
    style.m_iShadowOffsetY = -1;
    surface.DrawText("A", m_pFont.get(), Fixed(0), Fixed(0), style);
    // Turning the shadow off after the first DrawText leaves that text's shadow drawn, as the
    // checks below expect. The style is therefore taken when DrawText is called.
    style.m_bShadow = false;
    surface.DrawText("A", m_pFont.get(), Fixed(0), Fixed(20), style);
    surface.Draw();
    // With offsets (−3, −1) the shadow shows as a 3-pixel strip left of the text, from row 39. The
    // shadowless second text at row 60 has black on its left.
    EXPECT_TRUE(AllPixels(37, 39, 40, 39 + h, kRed));
    EXPECT_TRUE(AllPixels(40, 40, 40 + w, 40 + h, kWhite));
    EXPECT_TRUE(AllPixels(37, 59, 40, 68, kBlack));
    EXPECT_TRUE(AllPixels(40, 60, 40 + w, 60 + h, kWhite));
}

TEST_F(TextSurfaceTest, RoundsThePositionToWholePixelsAndBlendsByAlpha)
{
    ka::TextSurface surface;
    surface.Initialise(320, 240, 4);
    // (-0.5, 10.25) draws at (-2, 10).
    surface.SetPosition(Fixed::FromRaw(-0x8000), Fixed::FromRaw(0xA4000));
    ka::TextProperties green = Style(ka::Vector3(Fixed(0), Fixed(1), Fixed(0)));
    // An alpha of one half blends green over the black screen to about 255 × 0.5. The check below
    // therefore accepts 127 to 129.
    green.m_Alpha = Fixed::FromRaw(0x8000);
    surface.DrawText("A", m_pFont.get(), Fixed(0), Fixed(0), green);
    surface.Draw();

    // The glyph starts at x −2, so only columns 0 to right − 1 are on screen. The two columns
    // after it, the row above and the row below must stay black.
    int const right = -2 + kGlyphA.width;
    EXPECT_TRUE(AllPixels(right, 10, right + 2, 18, kBlack));
    EXPECT_TRUE(AllPixels(0, 9, right, 10, kBlack));
    EXPECT_TRUE(AllPixels(0, 18, right, 19, kBlack));
    for (int x = 0; x < right; ++x) {
        for (int y = 10; y < 18; ++y) {
            Rgba const pixel = m_pGL->ReadPixel(x, y);
            EXPECT_EQ(pixel.r, 0);
            EXPECT_NEAR(pixel.g, 128, 1) << "at (" << x << ", " << y << ")";
            EXPECT_EQ(pixel.b, 0);
        }
    }
}

TEST_F(TextSurfaceTest, DrawsNothingHiddenOrEmptyAndLeavesNoArrayEnabled)
{
    ka::TextSurface surface;
    surface.Initialise(320, 240, 4);
    surface.SetPosition(Fixed(10), Fixed(10));
    // Draw on a surface with no texts, and then on a hidden surface, must leave the screen black.
    surface.Draw();
    surface.DrawText("AB", m_pFont.get(), Fixed(0), Fixed(0), White());
    surface.SetVisible(false);
    surface.Draw();
    EXPECT_TRUE(AllPixels(0, 0, 40, 30, kBlack));

    surface.SetVisible(true);
    surface.Draw();
    EXPECT_EQ(m_pGL->ReadPixel(10, 10), kWhite);
    // After Draw, texturing and both client arrays are expected to be off and blending on. The
    // font's texture should be the one recorded as bound, and the modelview stack should be back
    // at depth 1, with every push matched by a pop.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(ka::GLTexture::m_iBoundTexture, m_pFont->GetTexture().GetTextureId());
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

TEST_F(TextSurfaceTest, DrawsThroughAnAnimationEngineAtItsDepth)
{
    ka::TextSurface surface;
    surface.Initialise(100, 20, 4);
    // The z of the Vector3 position is the depth the engine draws the surface at.
    surface.SetPosition(ka::Vector3(Fixed(50), Fixed(60), Fixed(3)));
    surface.DrawText("B", m_pFont.get(), Fixed(0), Fixed(0), White());
    ka::AnimationEngine engine;
    engine.AddAnimation(&surface);
    engine.Update(16);
    engine.Draw();
    EXPECT_TRUE(AllPixels(50, 60, 50 + kGlyphB.width, 68, kWhite));
    // The 100 × 20 surface at (50, 60) ends at (150, 80) with that corner included, so (151, 80)
    // finds nothing.
    EXPECT_EQ(engine.FindAnimation(ka::Vector2(Fixed(150), Fixed(80)), true), &surface);
    EXPECT_EQ(engine.FindAnimation(ka::Vector2(Fixed(151), Fixed(80)), false), nullptr);
    engine.RemoveAnimation(&surface);
}

}  // namespace
