/*
 * Checks the geometry of a TileAnimation built from the box data below: raw points and rectangles
 * per frame, their world mapping under anchor, flips, scale and rotation, the reverse mapping, hit
 * tests, overlaps and on-screen tests. Each fixture test writes and loads the "Box" data in SetUp,
 * then holds "Walk", so frames change here only through SetCurrentFrame. Tile hit tests read the
 * tiles the frame holder loaded last, so tests call LoadShownFrame after changing the frame, as a
 * draw would. The final GL test runs hit and on-screen checks through an AnimationEngine draw with
 * per-frame storage.
 */
#include "engine/graphics2d/TileAnimation.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimFrame.h"
#include "tests/engine/graphics2d/AnimFixture.h"
#include "tests/engine/graphics2d/AnimGLCalls.h"
#include "tests/engine/graphics2d/AnimPlacement.h"
#include "tests/engine/graphics2d/Printers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace animtest {
namespace {

using testsupport::AnimDescription;
using testsupport::AnimTile;
using testsupport::kNilPoint;
using testsupport::kNilRect;

// Fixed-point type of the animation; Raw builds one from its raw integer, where 0x10000 is one
// unit, as the scale cases below use it.
typedef ka::TileAnimation::Fixed Fixed;

const std::uint32_t kPointFeet = ka::HashString("Feet");
const std::uint32_t kRectTouch = ka::HashString("Touch");
// Sequence argument that selects the sequence now shown; paired with frame -1 it picks the current
// frame.
const std::uint32_t kCurrent = ka::AnimInfo::kCurrentSequence;
// Name of the bounds rectangle, the one GetCellBoundingRect and the default hit and overlap tests
// go by.
const std::uint32_t kBounds = ka::AnimInfo::kBoundsRect;

Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

ka::Vector3 V3(int x, int y)
{
    return ka::Vector3(Fixed(x), Fixed(y), Fixed());
}

ka::Rectangle Rect(int left, int top, int right, int bottom)
{
    return ka::Rectangle(Fixed(left), Fixed(top), Fixed(right), Fixed(bottom));
}

// 8 x 8 tiles, two layers, shared-texture storage without a texture (no GL).
// "Walk", three frames:
//   frame  tiles (Body | Hat)   bounds            Touch          Origin    Feet
//   0      (0,0) | (16,0)       (0,0)-(24,8)      (2,2)-(2,6)    (10,0)    (20,8)
//   1      -     | (0,0)        absent            (0,0)-(4,4)    (4,2)     (0x8000,5)
//   2      (-8,-8) | -          (-8,-8)-(0,0)     absent         absent    absent
// "Jump", one frame without tiles or bounds, Feet (1,1).
AnimDescription BoxDescription()
{
    AnimDescription description;
    // Storage mode 2 is the shared-texture mode named above; no texture is made, so no GL is
    // needed.
    description.storageMode = 2;
    description.layers = {{kLayerBody, 0}, {kLayerHat, 0}};
    // Builds one frame with Body tiles first and Hat tiles second, the order of
    // description.layers.
    auto frame = [](std::vector<AnimTile> body, std::vector<AnimTile> hat) {
        testsupport::AnimFrame f;
        f.layers = {{kLayerBody, body}, {kLayerHat, hat}};
        return f;
    };
    testsupport::AnimSequence walk;
    walk.nameHash = kSeqWalk;
    walk.frames = {frame({{0, 0, 0, 0}}, {{16, 0, 0, 0}}), frame({}, {{0, 0, 0, 0}}), frame({{-8, -8, 0, 0}}, {})};
    // Each series holds one value per Walk frame in frame order; kNilRect marks a frame without
    // the rectangle.
    walk.rects = {{kBounds, {{0, 0, 24, 8}, kNilRect, {-8, -8, 0, 0}}},
                  {kRectTouch, {{2, 2, 2, 6}, {0, 0, 4, 4}, kNilRect}}};
    // -32768 in one member alone still counts as a point; only kNilPoint, with both members at
    // that value, is absent, as the raw point cases check.
    walk.points = {{kPointOrigin, {{10, 0}, {4, 2}, kNilPoint}}, {kPointFeet, {{20, 8}, {-32768, 5}, kNilPoint}}};
    testsupport::AnimSequence jump;
    jump.nameHash = kSeqJump;
    // Jump has no tiles, no bounds and no Origin, only Feet.
    jump.frames.resize(1);
    jump.points = {{kPointFeet, {{1, 1}}}};
    description.sequences = {walk, jump};
    return description;
}

class TileAnimationGeometryTest : public AnimFixture {
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        // Write stores the description under a name and Load reads it back as TileAnimData; the
        // ASSERT ends the test before Make if the data has no texels.
        Write("Box", BoxDescription());
        m_pData = Load("Box");
        ASSERT_TRUE(m_pData->HasTexels());
        m_pAnim = Make();
    }
    void TearDown() override
    {
        // Releases the animation before the TileAnimData that created it, the reverse of creation.
        m_pAnim.reset();
        m_pData.reset();
        AnimFixture::TearDown();
    }

    std::unique_ptr<ka::TileAnimation> Make() const
    {
        // A fresh animation per call, so cases that change flips, scale or anchor do not leak into
        // the next.
        std::unique_ptr<ka::TileAnimation> anim(m_pData->CreateCellAnimation());
        // Hold with only a sequence shows frame 0 at speed zero, so geometry reads stay on the
        // frame set.
        anim->Hold(kSeqWalk);
        return anim;
    }
    // Shows the frame at (x, y); the world position follows.
    static void Place(ka::TileAnimation& anim, std::uint16_t frame, Fixed x, Fixed y)
    {
        anim.SetCurrentFrame(frame);
        anim.SetPosition(x, y);
    }
    // As a draw would: the frame holder loads the frame shown.
    static void LoadShownFrame(ka::TileAnimation& anim)
    {
        // LoadFrame takes the sequence index, not its hash; a failed ASSERT returns from this
        // helper only, so the calling test keeps running.
        ASSERT_TRUE(anim.GetFrameHolder()->LoadFrame(anim.GetCurrentSequenceIndex(), anim.GetCurrentFrame()));
    }

    std::unique_ptr<ka::TileAnimData> m_pData;
    std::unique_ptr<ka::TileAnimation> m_pAnim;
};

TEST_F(TileAnimationGeometryTest, RawPointsAnswerZeroWhenAbsentOrPastTheSequence)
{
    // Frame 1 is current for every case that passes frame -1.
    m_pAnim->SetCurrentFrame(1);
    struct Case {
        char const* what;
        std::uint32_t name;
        int frame;
        std::uint32_t sequence;
        bool present;
        ka::Vector3 raw;
    };
    // The -1 rows use current frame 1; Jump has a single frame, so frame 1 is past its end and
    // Feet reads as absent there.
    Case const cases[] = {
        {"given frame", kPointOrigin, 0, kSeqWalk, true, V3(10, 0)},
        {"current frame", kPointOrigin, -1, kCurrent, true, V3(4, 2)},
        {"both members 0x8000", kPointOrigin, 2, kSeqWalk, false, V3(0, 0)},
        {"one member 0x8000", kPointFeet, 1, kSeqWalk, true, V3(-32768, 5)},
        {"frame past the sequence", kPointOrigin, 3, kSeqWalk, false, V3(0, 0)},
        {"other sequence", kPointFeet, 0, kSeqJump, true, V3(1, 1)},
        {"current frame past a shorter sequence", kPointFeet, -1, kSeqJump, false, V3(0, 0)},
        {"no such point", ka::HashString("Nose"), 0, kSeqWalk, false, V3(0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.present, m_pAnim->HasPoint(c.name, c.frame, c.sequence));
        // GetPointSeries finds the series by name in the sequence and GetAnimationPoint reads the
        // frame from it, -1 meaning the current frame; absent points and missing series read as
        // zero.
        EXPECT_EQ(c.raw, m_pAnim->GetAnimationPoint(m_pAnim->GetPointSeries(c.name, c.sequence), c.frame));
    }
    // A series exists per sequence even where single frames lack the point: Jump has Feet but no
    // Origin.
    EXPECT_TRUE(m_pAnim->HasPointSeries(kPointFeet, kSeqJump));
    EXPECT_FALSE(m_pAnim->HasPointSeries(kPointOrigin, kSeqJump));
}

TEST_F(TileAnimationGeometryTest, RawRectanglesAnswerZeroWhenAbsentAndNeedAWidthToCount)
{
    // Frame 1 is current; Walk's bounds are kNilRect there.
    m_pAnim->SetCurrentFrame(1);
    struct Case {
        char const* what;
        std::uint32_t name;
        int frame;
        std::uint32_t sequence;
        bool has;
        ka::Rectangle raw;
    };
    // HasRect needs a nonzero width: Touch on frame 0 is (2, 2)-(2, 6), so it does not count, yet
    // GetLocalRect still returns its raw values.
    Case const cases[] = {
        {"bounds", kBounds, 0, kSeqWalk, true, Rect(0, 0, 24, 8)},
        {"all four 0x8000", kBounds, -1, kCurrent, false, Rect(0, 0, 0, 0)},
        {"zero width, some height", kRectTouch, 0, kSeqWalk, false, Rect(2, 2, 2, 6)},
        {"current frame", kRectTouch, -1, kCurrent, true, Rect(0, 0, 4, 4)},
        {"frame past the sequence", kRectTouch, 7, kSeqWalk, false, Rect(0, 0, 0, 0)},
        {"sequence without it", kBounds, 0, kSeqJump, false, Rect(0, 0, 0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.has, m_pAnim->HasRect(c.name, c.frame, c.sequence));
        EXPECT_EQ(c.raw, m_pAnim->GetLocalRect(c.name, c.frame, c.sequence));
    }
    // The series check ignores frames: Touch exists in Walk although frame 2 lacks it.
    EXPECT_TRUE(m_pAnim->HasRectSeries(kRectTouch, kCurrent));
    EXPECT_FALSE(m_pAnim->HasRectSeries(kRectTouch, kSeqJump));
    // A null series reads as zero for both points and rectangles.
    EXPECT_EQ(ka::Vector3(), m_pAnim->GetPoint(nullptr, 0));
    EXPECT_EQ(ka::Rectangle(), m_pAnim->GetRect(nullptr, 0));
}

TEST_F(TileAnimationGeometryTest, WorldValuesFollowAnchorFlipsScaleAndRotation)
{
    // The anchor "Origin" (10, 0) of frame 0 lands on (100, 50); "Feet" is
    // (20, 8) and the bounds (0, 0)-(24, 8).
    struct Case {
        char const* what;
        AnimPlacement placement;
        ka::Vector3 feet;
        ka::Rectangle bounds;
    };
    // Flips, hScale, vScale (raw), rotations X, Y, Z.
    Case const cases[] = {
        {"plain", {false, false, 0x10000, 0x10000, 0, 0, 0}, V3(110, 58), Rect(90, 50, 114, 58)},
        {"mirrored", {true, false, 0x10000, 0x10000, 0, 0, 0}, V3(90, 58), Rect(86, 50, 110, 58)},
        {"upside down", {false, true, 0x10000, 0x10000, 0, 0, 0}, V3(110, 42), Rect(90, 42, 114, 50)},
        {"twice the size", {false, false, 0x20000, 0x20000, 0, 0, 0}, V3(120, 66), Rect(80, 50, 128, 66)},
        // A quarter turn swaps width and height.
        {"quarter turn", {false, false, 0x10000, 0x10000, 0, 0, 90}, V3(108, 40), Rect(100, 36, 108, 60)},
    };
    // Worked plain case: the world position is (100, 50) less the anchor (10, 0), so Feet (20, 8)
    // lands at (110, 58). Mirrored, x becomes 100 - (x - 10): Feet 90, bounds 0 and 24 to 110 and
    // 86. Twice the size gives 100 + 2 (x - 10) and 50 + 2 y: Feet (120, 66). The quarter turn
    // takes an offset (dx, dy) from the anchor to (dy, -dx): Feet's (10, 8) gives (108, 40).
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ka::TileAnimation> anim = Make();
        // The two anchor checks below confirm that "Origin" lands on (100, 50) after
        // PlaceAnchored.
        PlaceAnchored(*anim, c.placement, Fixed(100), Fixed(50));
        ka::Vector3 const anchor = anim->GetPoint(kPointOrigin, -1, kCurrent);
        EXPECT_EQ(Fixed(100), anchor.x);
        EXPECT_EQ(Fixed(50), anchor.y);
        ka::Vector3 const feet = anim->GetPoint(kPointFeet, -1, kCurrent);
        EXPECT_EQ(c.feet.x, feet.x);
        EXPECT_EQ(c.feet.y, feet.y);
        EXPECT_EQ(c.bounds, anim->GetRect(kBounds, -1, kCurrent));
        // The cell bounding rectangle equals the world bounds rectangle in every case, the turned
        // one included.
        EXPECT_EQ(c.bounds, anim->GetCellBoundingRect());
    }
}

TEST_F(TileAnimationGeometryTest, PointsTakeTheCurrentFramesAnchorAndRectanglesTheirOwnFrames)
{
    // Twice the size about the anchor of frame 0, (10, 0), at (100, 50).
    ka::TileAnimation& anim = *m_pAnim;
    // Anchored on frame 0's Origin, the world position becomes (90, 50), the position less (10,
    // 0).
    anim.SetAnchor(kPointOrigin);
    anim.SetScale(Fixed(2));
    Place(anim, 0, Fixed(100), Fixed(50));
    // Frame 1's "Origin" (4, 2) scaled about (10, 0).
    ka::Vector3 const origin = anim.GetPoint(kPointOrigin, 1, kCurrent);
    // Worked: (90, 50) + (10, 0) + 2 × ((4, 2) - (10, 0)) = (88, 54).
    EXPECT_EQ(Fixed(88), origin.x);
    EXPECT_EQ(Fixed(54), origin.y);
    // Frame 1's "Touch" (0, 0)-(4, 4) scaled about frame 1's anchor (4, 2).
    EXPECT_EQ(Rect(86, 48, 94, 56), anim.GetRect(kRectTouch, 1, kCurrent));
    EXPECT_EQ(ka::Rectangle(), anim.GetRect(kRectTouch, 2, kCurrent)) << "absent on frame 2";

    // A series of another sequence is read with that sequence's frames.
    ka::PointSeries const* const jumpFeet = anim.GetPointSeries(kPointFeet, kSeqJump);
    Place(anim, 2, Fixed(100), Fixed(50));
    EXPECT_EQ(ka::Vector3(), anim.GetPoint(jumpFeet, -1)) << "frame 2 is past \"Jump\"";
    EXPECT_NE(ka::Vector3(), anim.GetPoint(jumpFeet, 0));
}

TEST_F(TileAnimationGeometryTest, ReverseMappingUndoesTheForwardMapping)
{
    struct Case {
        char const* what;
        AnimPlacement placement;
    };
    // Flips, hScale, vScale (raw), rotations X, Y, Z.
    Case const cases[] = {
        {"plain", {false, false, 0x10000, 0x10000, 0, 0, 0}},
        {"both flips", {true, true, 0x10000, 0x10000, 0, 0, 0}},
        {"unequal scales, no turn", {false, true, 0x30000, 0x8000, 0, 0, 0}},
        {"turned 30 degrees", {false, false, 0x10000, 0x10000, 0, 0, 30}},
        {"flipped, scaled and turned", {true, false, 0x20000, 0x20000, 0, 0, 90}},
        {"turned about all axes", {false, false, 0x10000, 0x10000, 45, 30, 60}},
    };
    // The origin, Feet of frame 0 and a point with negative x, each mapped forward then back with
    // the current frame.
    ka::Vector3 const points[] = {V3(0, 0), V3(20, 8), V3(-7, 13)};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ka::TileAnimation> anim = Make();
        PlaceAnchored(*anim, c.placement, Fixed(100), Fixed(50));
        for (ka::Vector3 const& p : points) {
            ka::Vector3 const world = anim->VectorAnimationSpaceToWorld(p, -1);
            ka::Vector3 const back = anim->VectorWorldSpaceToAnimation(world, -1);
            SCOPED_TRACE(::testing::PrintToString(p) + " -> " + ::testing::PrintToString(world));
            // Fixed-point sines and cosines leave a few raw units.
            EXPECT_LE(std::abs(back.x.GetRaw() - p.x.GetRaw()), 64);
            EXPECT_LE(std::abs(back.y.GetRaw() - p.y.GetRaw()), 64);
        }
    }
}

TEST_F(TileAnimationGeometryTest, ZeroScaleMapsEveryWorldPointOntoOneLine)
{
    // With vertical scale 0 the inverse cannot recover y, so every world point maps to local y 0,
    // while x keeps its offset from the position; no anchor is set, so the world position is (100,
    // 50).
    m_pAnim->SetVScale(Fixed());
    m_pAnim->SetPosition(Fixed(100), Fixed(50));
    for (ka::Vector3 const& world : {V3(100, 50), V3(130, -20), V3(-5, 400)}) {
        SCOPED_TRACE(::testing::PrintToString(world));
        ka::Vector3 const local = m_pAnim->VectorWorldSpaceToAnimation(world, -1);
        EXPECT_EQ(Fixed(), local.y);
        EXPECT_EQ(world.x - Fixed(100), local.x);
    }
}

TEST_F(TileAnimationGeometryTest, BoundsHitTestsIncludeTheEdges)
{
    Place(*m_pAnim, 0, Fixed(100), Fixed(50));  // bounds (100, 50)-(124, 58)
    struct Case {
        char const* what;
        ka::Vector2 point;
        bool hit;
    };
    // One raw unit, the smallest step, left of the left edge.
    Fixed const justLeft = Fixed(100) - Raw(1);
    // Both corners hit: the test is inclusive on all four edges, 100 ≤ x ≤ 124 and 50 ≤ y ≤ 58.
    Case const cases[] = {
        {"top left corner", {Fixed(100), Fixed(50)}, true},
        {"bottom right corner", {Fixed(124), Fixed(58)}, true},
        {"inside", {Fixed(110), Fixed(55)}, true},
        {"just left", {justLeft, Fixed(55)}, false},
        {"just below", {Fixed(110), Fixed(58) + Raw(1)}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.hit, m_pAnim->HitTestBounds(c.point));
    }

    // The named rectangle of the frame shown: "Touch" (0, 0)-(4, 4) on frame 1.
    Place(*m_pAnim, 1, Fixed(100), Fixed(50));
    // Touch on frame 1 is world (100, 50)-(104, 54): x 104 is its right edge, 105 lies past it.
    EXPECT_TRUE(m_pAnim->HitTestBounds(ka::Vector2(Fixed(104), Fixed(54)), kRectTouch));
    EXPECT_FALSE(m_pAnim->HitTestBounds(ka::Vector2(Fixed(105), Fixed(54)), kRectTouch));
    // Frame 1's bounds are absent: they read as all zero, which holds the origin only.
    EXPECT_FALSE(m_pAnim->HitTestBounds(ka::Vector2(Fixed(110), Fixed(55))));
    // The zero rectangle is not moved by the position: world (0, 0) hits, while (110, 55), inside
    // frame 0's bounds, does not.
    EXPECT_TRUE(m_pAnim->HitTestBounds(ka::Vector2()));
}

TEST_F(TileAnimationGeometryTest, TileHitTestUsesTheTilesOfTheFrameLoadedLastEdgesIncluded)
{
    ka::TileAnimation& anim = *m_pAnim;
    Place(anim, 0, Fixed(100), Fixed(50));
    EXPECT_FALSE(anim.HitTest(ka::Vector2(Fixed(104), Fixed(54)))) << "no frame loaded yet";
    LoadShownFrame(anim);

    // Body covers local x 0 to 8 and Hat 16 to 24, edges included, whole
    // pixels: local 8.9 is still 8.
    struct Case {
        char const* what;
        ka::Vector2 point;
        bool hit;
    };
    // Worked: Body spans world x 100 to 108 and Hat 116 to 124, both over y 50 to 58. 108 plus
    // 0xE000 raw, seven eighths, drops to 108 and hits; 109 lies in the gap.
    Case const cases[] = {
        {"tile corner", {Fixed(100), Fixed(50)}, true},
        {"right edge of a tile", {Fixed(108), Fixed(54)}, true},
        {"fraction past the edge", {Fixed(108) + Raw(0xE000), Fixed(54)}, true},
        {"between the tiles", {Fixed(109), Fixed(54)}, false},
        {"tile of the second layer", {Fixed(120), Fixed(58)}, true},
        {"outside the bounds", {Fixed(100) - Raw(1), Fixed(54)}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.hit, anim.HitTest(c.point));
        // IsPointInFrameTiles takes the point by address and must agree with HitTest case by case.
        EXPECT_EQ(c.hit, anim.IsPointInFrameTiles(&c.point));
    }
    // Hidden layers count.
    anim.SetLayerEnabled(kLayerHat, false);
    // (120, 54) lies on the disabled Hat tile and still hits.
    EXPECT_TRUE(anim.HitTest(ka::Vector2(Fixed(120), Fixed(54))));
    // Mirrored: world x 100 - local x.
    anim.SetHFlip(true);
    // Local x 3 lies in Body, 0 to 8, and hits; local 10 falls between the tiles and misses.
    EXPECT_TRUE(anim.HitTest(ka::Vector2(Fixed(97), Fixed(52))));
    EXPECT_FALSE(anim.HitTest(ka::Vector2(Fixed(90), Fixed(52))));
    anim.SetHFlip(false);

    // Frame 2's bounds (-8, -8)-(0, 0) hold its Body tile, but until frame 2
    // is loaded the tiles are frame 0's.
    Place(anim, 2, Fixed(100), Fixed(50));
    // Frame 2's bounds are world (92, 42)-(100, 50); (96, 46) lies inside them and on its Body
    // tile, but frame 0's tiles start at x 100.
    ka::Vector2 const onFrame2(Fixed(96), Fixed(46));
    EXPECT_FALSE(anim.HitTest(onFrame2));
    LoadShownFrame(anim);
    EXPECT_TRUE(anim.HitTest(onFrame2));

    // A frame without bounds is never hit.
    Place(anim, 1, Fixed(100), Fixed(50));
    LoadShownFrame(anim);
    // Frame 1's Hat tile at (0, 0) covers (100, 50), yet the absent bounds rule the hit out.
    EXPECT_FALSE(anim.HitTest(ka::Vector2(Fixed(100), Fixed(50))));
}

TEST_F(TileAnimationGeometryTest, TouchingBoundsOverlapWithZeroWidth)
{
    Place(*m_pAnim, 0, Fixed(100), Fixed(50));  // (100, 50)-(124, 58)
    // A second animation from the same data, holding Walk with no anchor, so its bounds are its
    // position plus (0, 0)-(24, 8).
    std::unique_ptr<ka::TileAnimation> other = Make();
    struct Case {
        char const* what;
        Fixed x, y;
        bool overlaps;
        ka::Rectangle overlap;
    };
    // Worked: at (124, 54) the other spans (124, 54)-(148, 62), and the shared part (124,
    // 54)-(124, 58) has zero width yet counts. At (110, 45) it spans to (134, 53), overlapping in
    // (110, 50)-(124, 53); at y 41 its bottom, 49, stays above 50.
    Case const cases[] = {
        {"touching on the right", Fixed(124), Fixed(54), true, Rect(124, 54, 124, 58)},
        {"a hair apart", Fixed(124) + Raw(1), Fixed(54), false, Rect(0, 0, 0, 0)},
        {"overlapping", Fixed(110), Fixed(45), true, Rect(110, 50, 124, 53)},
        {"above", Fixed(110), Fixed(41), false, Rect(0, 0, 0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Place(*other, 0, c.x, c.y);
        // Seeded with nonzero values so the check shows GetOverlap writes a zero rectangle when
        // nothing overlaps.
        ka::Rectangle overlap = Rect(1, 2, 3, 4);
        EXPECT_EQ(c.overlaps, m_pAnim->IntersectsTileAnim(*other));
        // Each case checks both directions, since the overlap test must be symmetric.
        EXPECT_EQ(c.overlaps, other->IntersectsTileAnim(*m_pAnim));
        EXPECT_EQ(c.overlaps, m_pAnim->GetOverlap(*other, overlap));
        EXPECT_EQ(c.overlap, overlap);
    }
    // By a named rectangle: "Touch" (0, 0)-(4, 4) on frame 1 of both.
    Place(*m_pAnim, 1, Fixed(100), Fixed(50));
    // The Touch rectangles are (100, 50)-(104, 54) and (104, 50)-(108, 54), meeting at x 104; at
    // 105 a gap opens.
    Place(*other, 1, Fixed(104), Fixed(50));
    EXPECT_TRUE(m_pAnim->IntersectsTileAnim(*other, kRectTouch));
    Place(*other, 1, Fixed(105), Fixed(50));
    EXPECT_FALSE(m_pAnim->IntersectsTileAnim(*other, kRectTouch));
}

TEST_F(TileAnimationGeometryTest, OnScreenWhenTheBoundsTouchTheScreen)
{
    ka::Rectangle const screen = Rect(0, 0, 320, 240);
    struct Case {
        char const* what;
        Fixed x, y;
        bool onScreen;
    };
    // Worked: the bounds reach 24 right and 8 down from the position, so x -24 puts the right edge
    // on 0 and y -8 the bottom edge on 0; edges count, and one raw unit further is off.
    Case const cases[] = {
        {"inside", Fixed(100), Fixed(50), true},
        {"right edge on the left side", Fixed(-24), Fixed(50), true},
        {"just off the left side", Fixed(-24) - Raw(1), Fixed(50), false},
        {"left edge on the right side", Fixed(320), Fixed(50), true},
        {"just off the right side", Fixed(320) + Raw(1), Fixed(50), false},
        {"bottom edge on the top", Fixed(100), Fixed(-8), true},
        {"just off the bottom", Fixed(100), Fixed(240) + Raw(1), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Place(*m_pAnim, 0, c.x, c.y);
        EXPECT_EQ(c.onScreen, m_pAnim->IsOnScreen(screen));
    }

    // Without bounds the animation counts as the point (0, 0), wherever it is.
    m_pAnim->Hold(kSeqJump);
    m_pAnim->SetPosition(Fixed(100), Fixed(50));
    EXPECT_TRUE(m_pAnim->IsOnScreen(screen));
    // The screen from (10, 10) excludes (0, 0), so this reads as off screen although the position
    // (100, 50) lies inside it.
    EXPECT_FALSE(m_pAnim->IsOnScreen(Rect(10, 10, 320, 240)));
    // The cell bounding rectangle differs: a one-unit square at the position.
    EXPECT_EQ(Rect(100, 50, 101, 51), m_pAnim->GetCellBoundingRect());
}

// Fixture whose GL calls are recorded and read back through GLCalls and Pixel.
class TileAnimationGeometryGLTest : public AnimGLFixture {};

TEST_F(TileAnimationGeometryGLTest, EngineDrawsOnlyOnScreenAnimationsAndFindsThemByTheirTiles)
{
    // Per-frame storage, a 16 x 8 picture with bounds to match.
    AnimDescription description = SolidDescription(1, 1, 2, 1, {255, 255, 255, 255});
    // A bounds series with a single entry, (0, 0)-(16, 8), matching the picture.
    description.sequences[0].rects = {{kBounds, {{0, 0, 16, 8}}}};
    Write("Strip", description);
    std::unique_ptr<ka::TileAnimData> data = Load("Strip");
    std::unique_ptr<ka::TileAnimation> anim(data->CreateCellAnimation());
    anim->Play(kSeqWalk, 0);
    ka::AnimationEngine engine;
    // The engine takes a raw pointer; it is removed again at the end of the test.
    engine.AddAnimation(anim.get());

    // Right edge at -1000.5: outside the engine's screen rectangle.
    anim->SetPosition(Fixed(-1017) + Raw(0x8000), Fixed(20));
    engine.Draw();
    EXPECT_TRUE(GLCalls().m_DrawArrayCounts.empty());
    EXPECT_EQ(0, GLCalls().m_iTexImageCalls);

    // At (40, 20) the picture covers (40, 20)-(56, 28); (47, 23) lies inside it, (47, 30) below
    // it.
    anim->SetPosition(Fixed(40), Fixed(20));
    engine.Draw();
    EXPECT_EQ(1u, GLCalls().m_DrawArrayCounts.size());
    EXPECT_EQ(255, Pixel(47, 23).r);
    EXPECT_EQ(anim.get(), engine.FindAnimation(ka::Vector2(Fixed(47), Fixed(23)), false));
    EXPECT_EQ(nullptr, engine.FindAnimation(ka::Vector2(Fixed(47), Fixed(30)), false));

    // Off screen again, its frame texture goes; back on, it is uploaded anew.
    anim->SetPosition(Fixed(-1100), Fixed(20));
    engine.Draw();
    // Clears the recorded calls so the count below covers only the draw after coming back on
    // screen.
    ResetGLCalls();
    anim->SetPosition(Fixed(40), Fixed(20));
    engine.Draw();
    EXPECT_EQ(1, GLCalls().m_iTexImageCalls);
    engine.RemoveAnimation(anim.get());
}

}  // namespace
}  // namespace animtest
