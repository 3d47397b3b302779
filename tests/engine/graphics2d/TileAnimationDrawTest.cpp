/*
 * Draws generated tile animations and checks the results: frame-buffer pixels, the vertices
 * written to a RenderBuffer2D, the draw-call sizes logged by the GL fixture, and the GL state left
 * behind. The tests use three paths. The buffered path goes through an AnimationEngine that
 * batches vertices, Draw issues calls at once, and DrawBillboarded draws at once as well. The
 * fixture keeps each loaded data object in m_Data while the returned animation plays sequence Walk
 * from frame 0. Flips, anchor, rotation and scale are checked against the animation's own
 * space-to-world mapping, with x and y snapped down to whole units.
 */
#include "engine/graphics2d/TileAnimation.h"

#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/RenderBuffer2D.h"
#include "engine/graphics2d/TileAnimData.h"
#include "tests/engine/graphics2d/AnimFixture.h"
#include "tests/engine/graphics2d/AnimGLCalls.h"
#include "tests/engine/graphics2d/AnimPlacement.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace animtest {
namespace {

using testsupport::AnimDescription;
using testsupport::Rgba;

typedef ka::TileAnimation::Fixed Fixed;

Fixed Raw(std::int32_t raw)
{
    // Builds a 16.16 value from its raw bits, so 0x8000 is one half.
    return Fixed::FromRaw(raw);
}

// Colour channels within tolerance (rounding of blends); blending also
// changes the frame buffer's alpha, which the RGB comparison leaves out.
::testing::AssertionResult Near(Rgba expected, Rgba actual, int tolerance, bool withAlpha = true)
{
    // When alpha is excluded, the expected alpha stands in for the actual one, so that channel
    // always passes.
    int const channels[4][2] = {{expected.r, actual.r}, {expected.g, actual.g}, {expected.b, actual.b},
                                {expected.a, withAlpha ? actual.a : expected.a}};
    for (auto const& channel : channels) {
        if (std::abs(channel[0] - channel[1]) > tolerance) {
            return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                                 << ::testing::PrintToString(actual);
        }
    }
    return ::testing::AssertionSuccess();
}

const Rgba kBlack = {0, 0, 0, 255};
const Rgba kMagenta = {255, 0, 255, 255};

// The same picture, a 16 x 16 square of 2 x 2 tiles, in one storage mode
// and format.
AnimDescription SquareDescription(std::uint8_t format, std::uint8_t mode, Rgba colour)
{
    // One frame of a 2 x 2 grid of 8 x 8 tiles filled with a single colour.
    AnimDescription description = SolidDescription(format, 1, 2, 2, colour);
    description.storageMode = mode;
    // Mode 2 moves the frame's texels into the animation-wide shared texture, so every storage
    // mode draws the same picture.
    if (mode == 2) {
        testsupport::AnimFrame& frame = description.sequences[0].frames[0];
        description.textureWidth = frame.width;
        description.textureHeight = frame.height;
        description.textureTexels = frame.texels;
        frame.texels.clear();
    }
    return description;
}

class TileAnimationDrawTest : public AnimGLFixture {
protected:
    std::unique_ptr<ka::TileAnimation> Make(std::string const& name, AnimDescription const& description)
    {
        Write(name, description);
        m_Data.push_back(Load(name));
        // The data lives in m_Data until TearDown. The test body's own animations are destroyed
        // before that, so no animation outlives its data.
        std::unique_ptr<ka::TileAnimation> anim(m_Data.back()->CreateCellAnimation());
        anim->Play(kSeqWalk, 0);
        return anim;
    }
    void TearDown() override
    {
        // Released before the GL fixture tears down, while the data can still free its textures.
        m_Data.clear();
        AnimGLFixture::TearDown();
    }

    enum Path { eBuffered, eImmediate, eBillboarded };
    // Draws the animation alone through an engine (buffered) or at once.
    static void DrawThrough(ka::TileAnimation& anim, Path path, bool alphaTest = true)
    {
        if (path == eImmediate) {
            anim.Draw();
        } else if (path == eBillboarded) {
            anim.DrawBillboarded();
        } else {
            // A short-lived engine draws only this animation, which is removed again before the
            // engine is destroyed.
            ka::AnimationEngine engine;
            // The alpha-test setting of the buffered path; the tint tests turn it off so faint
            // pixels still draw.
            engine.m_bAlphaTest = alphaTest;
            engine.AddAnimation(&anim);
            engine.Draw();
            engine.RemoveAnimation(&anim);
        }
    }

    std::vector<std::unique_ptr<ka::TileAnimData>> m_Data;
};

TEST_F(TileAnimationDrawTest, DrawsAGeneratedAnimationIntoTheFrameBuffer)
{
    struct Case {
        char const* what;
        std::uint8_t format;
        std::uint8_t mode;
        Rgba drawn;
    };
    Case const cases[] = {
        {"per frame, bytes", 1, 0, kMagenta},
        {"per frame, packed 5-5-5-1", 40, 0, kMagenta},
        {"per frame, packed luminance-alpha", 42, 0, {255, 255, 255, 255}},
        {"shared, 4-4-4-4", 21, 2, kMagenta},
        {"shared, packed 4-4-4-4", 41, 2, kMagenta},
        {"shared, bytes", 22, 2, kMagenta},
    };
    for (Case const& c : cases) {
        for (bool immediate : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(immediate ? "immediate" : "buffered");
            Clear();
            std::unique_ptr<ka::TileAnimation> anim = Make("Square", SquareDescription(c.format, c.mode, kMagenta));
            // The 16 x 16 square covers x 40 to 55 and y 30 to 45, so the probes at 39, 56 and 46
            // fall just outside it.
            anim->SetPosition(Fixed(40), Fixed(30));
            DrawThrough(*anim, immediate ? eImmediate : eBuffered);
            EXPECT_TRUE(Near(c.drawn, Pixel(40, 30), 0));
            EXPECT_TRUE(Near(c.drawn, Pixel(55, 45), 0));
            EXPECT_TRUE(Near(kBlack, Pixel(39, 30), 0));
            EXPECT_TRUE(Near(kBlack, Pixel(56, 30), 0));
            EXPECT_TRUE(Near(kBlack, Pixel(40, 46), 0));
        }
    }
}

// A 16 x 8 picture of two tiles: red on the left, green on the right.
AnimDescription TwoColourDescription()
{
    AnimDescription description = SolidDescription(1, 1, 2, 1, {0, 0, 0, 255});
    std::vector<std::uint8_t>& texels = description.sequences[0].frames[0].texels;
    // Row-major RGBA bytes: left half red, right half green. Blue stays zero and alpha stays 255
    // from the solid fill.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* texel = &texels[static_cast<std::size_t>(y * 16 + x) * 4u];
            texel[0] = x < 8 ? 255 : 0;
            texel[1] = x < 8 ? 0 : 255;
        }
    }
    // The origin point in the middle of the 16 x 8 picture, used as the anchor.
    description.sequences[0].points = {{kPointOrigin, {{8, 4}}}};
    return description;
}

TEST_F(TileAnimationDrawTest, FlipsAndTheAnchorPlaceThePicture)
{
    Rgba const red = {255, 0, 0, 255};
    Rgba const green = {0, 255, 0, 255};
    struct Case {
        char const* what;
        bool anchor;
        bool hFlip;
        bool vFlip;
        int redX, greenX, rowY;  // a pixel inside each half
    };
    // Position (100, 50); the anchor (8, 4) is the picture's centre.
    Case const cases[] = {
        {"plain", false, false, false, 103, 111, 53},
        {"flipped", false, true, false, 96, 88, 53},
        {"anchored", true, false, false, 95, 103, 49},
        {"anchored, flipped", true, true, false, 103, 95, 49},
        {"anchored, upside down", true, false, true, 95, 103, 51},
    };
    for (Case const& c : cases) {
        for (bool immediate : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(immediate ? "immediate" : "buffered");
            Clear();
            std::unique_ptr<ka::TileAnimation> anim = Make("Pair", TwoColourDescription());
            if (c.anchor) {
                anim->SetAnchor(kPointOrigin);
            }
            anim->SetHFlip(c.hFlip);
            anim->SetVFlip(c.vFlip);
            anim->SetPosition(Fixed(100), Fixed(50));
            DrawThrough(*anim, immediate ? eImmediate : eBuffered);
            EXPECT_TRUE(Near(red, Pixel(c.redX, c.rowY), 0));
            EXPECT_TRUE(Near(green, Pixel(c.greenX, c.rowY), 0));
        }
    }
}

TEST_F(TileAnimationDrawTest, HalfTurnAboutTheAnchorSwapsTheHalvesExceptBillboarded)
{
    Rgba const red = {255, 0, 0, 255};
    Rgba const green = {0, 255, 0, 255};
    for (Path path : {eBuffered, eImmediate, eBillboarded}) {
        SCOPED_TRACE(path);
        Clear();
        std::unique_ptr<ka::TileAnimation> anim = Make("Pair", TwoColourDescription());
        anim->SetAnchor(kPointOrigin);
        anim->SetPosition(Fixed(100), Fixed(50));
        // 180 degrees about the centre swaps the red and green halves in place.
        anim->SetZRotation(Fixed(180));
        DrawThrough(*anim, path);
        // The billboarded path is expected to leave the halves where they were.
        bool const turned = path != eBillboarded;
        EXPECT_TRUE(Near(turned ? green : red, Pixel(95, 49), 0));
        EXPECT_TRUE(Near(turned ? red : green, Pixel(103, 49), 0));
    }
}

TEST_F(TileAnimationDrawTest, AlphaModulationAndLayersTintThePicture)
{
    Rgba const white = {255, 255, 255, 255};
    struct Case {
        char const* what;
        std::int32_t alpha;
        std::int32_t layerAlpha;
        bool layerEnabled;
        ka::Vector3 colour;
        Rgba drawn;
    };
    Fixed const one(1);
    Case const cases[] = {
        {"unchanged", 0x10000, 0x10000, true, {one, one, one}, white},
        {"cyan", 0x10000, 0x10000, true, {Fixed(), one, one}, {0, 255, 255, 255}},
        {"clamped colour", 0x10000, 0x10000, true, {Raw(-0x3333), Raw(0x14CCC), one}, {0, 255, 255, 255}},
        {"half alpha", 0x8000, 0x10000, true, {one, one, one}, {127, 127, 127, 255}},
        {"alpha above one draws opaque", 0x18000, 0x10000, true, {one, one, one}, white},
        {"layer alpha times alpha", 0x8000, 0x8000, true, {one, one, one}, {63, 63, 63, 255}},
        {"layer off", 0x10000, 0x10000, false, {one, one, one}, kBlack},
        {"layer alpha 0", 0x10000, 0, true, {one, one, one}, kBlack},
        {"alpha 0", 0, 0x10000, true, {one, one, one}, kBlack},
    };
    for (Case const& c : cases) {
        for (bool immediate : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(immediate ? "immediate" : "buffered");
            Clear();
            std::unique_ptr<ka::TileAnimation> anim = Make("White", SquareDescription(1, 0, white));
            anim->SetAlpha(Raw(c.alpha));
            anim->SetLayerAlpha(kLayerBody, Raw(c.layerAlpha));
            anim->SetLayerEnabled(kLayerBody, c.layerEnabled);
            anim->SetModulationColor(c.colour);
            ResetGLCalls();
            // Alpha test off, so partly transparent pixels reach the frame buffer and blend.
            DrawThrough(*anim, immediate ? eImmediate : eBuffered, false);
            // Tolerance 1 absorbs blend rounding; alpha is left out because blending changes it.
            EXPECT_TRUE(Near(c.drawn, Pixel(8, 8), 1, false));
            // The frame is loaded (and uploaded) even when nothing draws.
            EXPECT_EQ(1, GLCalls().m_iTexImageCalls);
        }
    }
}

// A subclass's layer alpha is the one both drawing paths use.
TEST_F(TileAnimationDrawTest, DrawingAsksForTheLayerAlphaThroughTheVirtualSlot)
{
    class HalfLayers : public ka::TileAnimation {
    public:
        using ka::TileAnimation::TileAnimation;
        // Always reports half, whatever was stored through SetLayerAlpha.
        Fixed GetLayerAlpha(std::uint32_t) const override { return Raw(0x8000); }
    };
    Rgba const white = {255, 255, 255, 255};
    Write("White", SquareDescription(1, 0, white));
    m_Data.push_back(Load("White"));
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "buffered");
        Clear();
        HalfLayers anim(m_Data.back().get());
        anim.Play(kSeqWalk, 0);
        ka::TileAnimation& base = anim;
        // The stored full alpha is hidden by the override, so drawing must go through the virtual
        // getter to come out at half.
        base.SetLayerAlpha(kLayerBody, Fixed(1));
        EXPECT_EQ(Raw(0x8000), base.GetLayerAlpha(kLayerBody));
        DrawThrough(anim, immediate ? eImmediate : eBuffered, false);
        EXPECT_TRUE(Near({127, 127, 127, 255}, Pixel(8, 8), 1, false));
    }
}

TEST_F(TileAnimationDrawTest, BufferedVerticesCarryTransformedCornersTexelsAndColour)
{
    // Shared texture 16 x 16: quarter texel 1/64 = 0x400; tile extent
    // (8 - 0.25) / 16 = 0x7C00.
    std::unique_ptr<ka::TileAnimation> anim = Make("Square", SquareDescription(1, 2, kMagenta));
    // Layer depth 2 is added to the position's z of 5 while relative layering is on.
    anim->SetLayerDepth(kLayerBody, Fixed(2));
    anim->SetPosition(ka::Vector3(Raw(0xC0000 + 0xC000), Fixed(20), Fixed(5)));  // x 12.75
    anim->SetModulationColor(ka::Vector3(Raw(0x8000), Fixed(1), Fixed()));
    struct Vertex {
        // Each buffered vertex has x, y, z, u, v as 32-bit fixed values, then four colour bytes,
        // in a 24-byte stride.
        std::int32_t x, y, z, u, v;
        std::uint8_t colour[4];
    };
    // Copies the 20 bytes of fixed values and the 4 colour bytes of vertex index out of the raw
    // storage.
    auto read = [](ka::RenderBuffer2D const& buffer, int index) {
        Vertex vertex;
        std::memcpy(&vertex, buffer.GetStorage() + index * 24, 20);
        std::memcpy(vertex.colour, buffer.GetStorage() + index * 24 + 20, 4);
        return vertex;
    };
    {
        ka::RenderBuffer2D buffer;
        anim->DrawBuffered(buffer);
        ASSERT_EQ(24u, buffer.GetVertexCount());  // 4 tiles, 6 vertices each
        Vertex const first = read(buffer, 0);
        EXPECT_EQ(12 << 16, first.x) << "12.75 snaps to 12";
        EXPECT_EQ(20 << 16, first.y);
        EXPECT_EQ(7 << 16, first.z) << "depth plus layer depth";
        EXPECT_EQ(0x800, first.u);
        EXPECT_EQ(0x800, first.v);
        // Vertex 5 is the first tile's bottom-right corner: 12 + 8 across and 20 + 8 down.
        Vertex const last = read(buffer, 5);
        EXPECT_EQ(20 << 16, last.x);
        EXPECT_EQ(28 << 16, last.y);
        EXPECT_EQ(0x7C00, last.u);
        // Modulation (0.5, 1, 0) turns magenta into 127, 255, 0 with full alpha.
        EXPECT_EQ((std::vector<std::uint8_t>{127, 255, 0, 255}),
                  std::vector<std::uint8_t>(last.colour, last.colour + 4));
    }
    // With the inset off, the first u drops from 0x800 to 0x400 and the far u reaches 0x8000.
    anim->m_bTexelInset = false;
    // Without relative layering, z is the layer depth of 2 alone.
    anim->SetRelativeLayering(false);
    {
        ka::RenderBuffer2D buffer;
        anim->DrawBuffered(buffer);
        Vertex const first = read(buffer, 0);
        EXPECT_EQ(2 << 16, first.z);
        EXPECT_EQ(0x400, first.u);
        EXPECT_EQ(0x8000, read(buffer, 5).u) << "u + tile width / texture width";
    }
}

// One layer of count tiles, all on the same 8 x 8 image.
AnimDescription ManyTilesDescription(std::uint8_t mode, int count)
{
    AnimDescription description = SquareDescription(1, mode, kMagenta);
    testsupport::AnimFrame& frame = description.sequences[0].frames[0];
    // All tiles sit at (0, 0) with texture coordinate (0, 0), so only the count varies.
    frame.layers[0].tiles.assign(static_cast<std::size_t>(count), testsupport::AnimTile{0, 0, 0, 0});
    return description;
}

TEST_F(TileAnimationDrawTest, ImmediatePathDrawsInBatchesOf2048Tiles)
{
    std::unique_ptr<ka::TileAnimation> anim = Make("Many", ManyTilesDescription(0, 5000));
    anim->Draw();
    // 5000 tiles split as 2048 + 2048 + 904, at 6 vertices per tile.
    EXPECT_EQ((std::vector<int>{2048 * 6, 2048 * 6, 904 * 6}), GLCalls().m_DrawArrayCounts);
}

TEST_F(TileAnimationDrawTest, BufferedPathSharesDrawCallsWhileTheTextureStays)
{
    // 60 tiles are 360 vertices: one flush after 339, 21 left for the end.
    std::unique_ptr<ka::TileAnimation> sixty = Make("Sixty", ManyTilesDescription(2, 60));
    ka::AnimationEngine engine;
    engine.AddAnimation(sixty.get());
    engine.Draw();
    EXPECT_EQ((std::vector<int>{339, 21}), GLCalls().m_DrawArrayCounts);

    // A second instance of the shared-texture data appends to the same call.
    std::unique_ptr<ka::TileAnimation> more(m_Data.back()->CreateCellAnimation());
    more->Play(kSeqWalk, 0);
    engine.AddAnimation(more.get());
    ResetGLCalls();
    engine.Draw();
    // 720 vertices: two flushes of 339 and 42 left for the end.
    EXPECT_EQ((std::vector<int>{339, 339, 42}), GLCalls().m_DrawArrayCounts);

    // Per-frame textures differ: each animation flushes the one before.
    std::unique_ptr<ka::TileAnimation> own = Make("Own", ManyTilesDescription(0, 2));
    std::unique_ptr<ka::TileAnimation> other = Make("Other", ManyTilesDescription(0, 3));
    ka::AnimationEngine pair;
    pair.AddAnimation(own.get());
    pair.AddAnimation(other.get());
    ResetGLCalls();
    pair.Draw();
    // Each animation has its own texture, so 2 tiles (12 vertices) and 3 tiles (18 vertices) are
    // drawn as separate calls.
    EXPECT_EQ((std::vector<int>{12, 18}), GLCalls().m_DrawArrayCounts);
    // Detaches the animations from the engine before they are destroyed.
    engine.RemoveAnimation(sixty.get());
    engine.RemoveAnimation(more.get());
}

// x, y, z of a buffered vertex.
ka::Vector3 VertexPosition(ka::RenderBuffer2D const& buffer, std::uint32_t index)
{
    std::int32_t xyz[3];
    // Reads the first three 32-bit fields at the buffer's vertex stride.
    std::memcpy(xyz, buffer.GetStorage() + index * ka::RenderBuffer2D::kVertexSize, sizeof xyz);
    return ka::Vector3(Raw(xyz[0]), Raw(xyz[1]), Raw(xyz[2]));
}

// The whole unit at or below value.
Fixed Floor(Fixed value)
{
    // Clears the fraction bits of the two's-complement raw value, which rounds toward minus
    // infinity: -1.25 becomes -2, not -1.
    return Raw(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.GetRaw()) & 0xFFFF0000u));
}

TEST_F(TileAnimationDrawTest, BufferedCornersLandWhereTheWorldMappingPutsThem)
{
    // The buffered path turns each corner about the anchor after flip and
    // scale, as the point and rectangle queries do, then snaps x and y down
    // to whole units.
    struct Case {
        char const* what;
        AnimPlacement placement;  // flips, hScale, vScale (raw), rotations X, Y, Z
        std::int32_t x, y;        // position, raw
    };
    Case const cases[] = {
        {"plain", {false, false, 0x10000, 0x10000, 0, 0, 0}, 100 << 16, 50 << 16},
        {"mirrored, twice the size", {true, false, 0x20000, 0x20000, 0, 0, 0}, 100 << 16, 50 << 16},
        {"upside down, squeezed", {false, true, 0x18000, 0x8000, 0, 0, 0}, 100 << 16, 50 << 16},
        {"quarter turn", {false, false, 0x10000, 0x10000, 0, 0, 90}, 100 << 16, 50 << 16},
        {"turned and scaled", {true, false, 0x18000, 0x18000, 0, 0, 30}, 100 << 16, 50 << 16},
        {"tipped about x and y", {false, false, 0x10000, 0x10000, 40, 20, 0}, 100 << 16, 50 << 16},
        {"across the origin", {false, false, 0x10000, 0x10000, 0, 0, 10}, -(3 << 16) - 0x4000, -(2 << 16) - 0xC000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ka::TileAnimation> anim = Make("Pair", TwoColourDescription());
        // Layer depth 3 matches the local z given to the mapping below.
        anim->SetLayerDepth(kLayerBody, Fixed(3));
        PlaceAnchored(*anim, c.placement, Raw(c.x), Raw(c.y));
        ka::RenderBuffer2D buffer;
        anim->DrawBuffered(buffer);
        ASSERT_EQ(12u, buffer.GetVertexCount());
        // Tiles at (0, 0) and (8, 0); each quad's corners in the order
        // top left, top right, bottom left, bottom left, top right, bottom right.
        int const cornerX[6] = {0, 8, 0, 0, 8, 8};
        int const cornerY[6] = {0, 0, 8, 8, 0, 8};
        for (std::uint32_t i = 0; i < 12; ++i) {
            // Vertices 0 to 5 belong to the tile at x 0 and vertices 6 to 11 to the tile at x 8,
            // so i / 6 selects the 8-unit offset.
            ka::Vector3 const local(Fixed(cornerX[i % 6] + 8 * static_cast<int>(i / 6)), Fixed(cornerY[i % 6]),
                                    Fixed(3));
            // The animation's own mapping of the local corner is the reference the snapped vertex
            // must match.
            ka::Vector3 const world = anim->VectorAnimationSpaceToWorld(local, -1);
            ka::Vector3 const drawn = VertexPosition(buffer, i);
            SCOPED_TRACE(i);
            EXPECT_EQ(Floor(world.x), drawn.x);
            EXPECT_EQ(Floor(world.y), drawn.y);
        }
    }
}

TEST_F(TileAnimationDrawTest, BufferedCornersSnapDownOnBothSidesOfZero)
{
    struct Case {
        std::int32_t x;  // raw position of the picture's left edge
        int drawnLeft;
    };
    Case const cases[] = {
        {(12 << 16) + 0xC000, 12},   // 12.75
        {-(1 << 16) - 0x4000, -2},   // -1.25
        {-(1 << 16) - 0xC000, -2},   // -1.75
        {-(8 << 16), -8},            // -8.0
        {-0x8000, -1},               // -0.5
    };
    std::unique_ptr<ka::TileAnimation> anim = Make("Pair", TwoColourDescription());
    for (Case const& c : cases) {
        SCOPED_TRACE(Raw(c.x).ToFloat());
        anim->SetPosition(Raw(c.x), Fixed(20));
        ka::RenderBuffer2D buffer;
        anim->DrawBuffered(buffer);
        ASSERT_EQ(12u, buffer.GetVertexCount());
        EXPECT_EQ(Fixed(c.drawnLeft), VertexPosition(buffer, 0).x);
        // Both tiles keep their 8 pixels wherever the picture stands.
        EXPECT_EQ(Fixed(c.drawnLeft + 8), VertexPosition(buffer, 1).x);
        EXPECT_EQ(Fixed(c.drawnLeft + 16), VertexPosition(buffer, 11).x);
    }
}

TEST_F(TileAnimationDrawTest, ImmediateDrawsLeaveTheGLStateAsTheyFoundIt)
{
    std::unique_ptr<ka::TileAnimation> anim = Make("Pair", TwoColourDescription());
    anim->SetPosition(ka::Vector3(Fixed(100), Fixed(50), Fixed(2)));
    anim->SetLayerDepth(kLayerBody, Fixed(5));
    anim->SetScale(Fixed(2));
    anim->SetZRotation(Fixed(30));
    anim->SetAlpha(Raw(0x8000));
    anim->SetModulationColor(ka::Vector3(Raw(0x4000), Fixed(1), Fixed()));
    // A translation set before drawing lets the test catch a draw that resets the matrix instead
    // of restoring it.
    glTranslatex(3 << 16, 4 << 16, 0);
    GLfixed before[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, before);
    for (Path path : {eImmediate, eBillboarded}) {
        SCOPED_TRACE(path);
        ResetGLCalls();
        DrawThrough(*anim, path);
        ASSERT_FALSE(GLCalls().m_DrawArrayCounts.empty()) << "something was drawn";
        GLfixed after[16];
        glGetFixedv(GL_MODELVIEW_MATRIX, after);
        EXPECT_EQ(0, std::memcmp(before, after, sizeof before)) << "matrix popped";
        for (GLenum const capability : {GL_TEXTURE_2D, GL_BLEND, GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY}) {
            EXPECT_FALSE(glIsEnabled(capability)) << std::hex << capability;
        }
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(0, bound);
        GLfixed colour[4];
        glGetFixedv(GL_CURRENT_COLOR, colour);
        for (GLfixed channel : colour) {
            EXPECT_EQ(0x10000, channel);
        }
        // Starts non-null so that a null result proves the query wrote the pointer.
        void* pointer = &bound;
        glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
        EXPECT_EQ(nullptr, pointer);
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
        EXPECT_EQ(nullptr, pointer);
    }
    // Undoes the test's own translation for later tests.
    glLoadIdentity();
}

}  // namespace
}  // namespace animtest
