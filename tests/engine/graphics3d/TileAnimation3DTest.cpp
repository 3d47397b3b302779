/*
 * Tests ka::TileAnimation3D, which plays a 2D tile animation as a billboard in 3D space. From
 * where a Camera3D stands relative to the billboard, it picks a yaw and a pitch angle from tables.
 * It then plays the variant named by base, yaw, "x" and pitch, with a minus written as an
 * underscore (yaw -45 and pitch 30 give "Walk_45x30"), and it turns the sprite toward the viewer.
 * The fixture builds a "Walker" animation from the kVariants sequences, binds it to the billboard
 * at kSpot, and moves the viewer around it. The last two tests cover the free functions
 * DetermineSequenceAngle and NormalizeProject.
 */
#include "engine/graphics3d/TileAnimation3D.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics3d/AngleTable.h"
#include "engine/graphics3d/Camera3D.h"
#include "tests/engine/graphics3d/Near3D.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using g3test::NearRaw;
using g3test::V;
using ka::Fixed;

// Used only to turn degrees into radians for the table thresholds and viewer offsets built below.
constexpr double kPi = 3.14159265358979;

double Cos(double degrees)
{
    return std::cos(degrees * kPi / 180.0);
}

double Tan(double degrees)
{
    return std::tan(degrees * kPi / 180.0);
}

// A threshold paired with an angle. As the AngleTable test shows, entries are scanned in order and
// the first one whose threshold the view cosine reaches wins. In kYawTable that gives 0 down to
// cos 22.5, 45 down to cos 67.5, and so on, with -2.0 catching everything left because a cosine
// never drops below -1.
ka::AngleTableEntry Entry(double threshold, int degrees)
{
    return {Fixed(threshold), Fixed(degrees)};
}

// Eight views around the vertical axis, each serving 45 degrees.
std::vector<ka::AngleTableEntry> const kYawTable = {Entry(Cos(22.5), 0), Entry(Cos(67.5), 45),
                                                    Entry(Cos(112.5), 90), Entry(Cos(157.5), 135),
                                                    Entry(-2.0, 180)};
// All thresholds are zero. As PitchTakesTheNearestEntryOfWholeDegrees shows, the pitch is the
// entry nearest the viewer's elevation.
std::vector<ka::AngleTableEntry> const kPitchTable = {Entry(0, -15), Entry(0, 0), Entry(0, 30)};

// The variants the data holds, each of four frames with an "Origin" point.
std::vector<std::string> const kVariants = {"Walk0x0",    "Walk_45x30", "Walk90x_15", "Walk180x0",
                                            "Walk_90x0",  "Walk90x0",   "Walk0x30",   "Idle0x0"};

// The billboard stands at kSpot; viewers are placed relative to it.
ka::Vector3 const kSpot = V(3, 1, -2);

// Each variant gets four frames, and every frame has an "Origin" point at (2, 3). Initialize is
// expected to anchor the animation on that point.
class TileAnimation3DTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        std::vector<testsupport::AnimSequence> sequences;
        for (std::string const& name : kVariants) {
            testsupport::AnimSequence sequence = animfolder::Sequence(name.c_str(), 4);
            sequence.points.push_back({ka::HashString("Origin"), std::vector<testsupport::AnimPoint>(4, {2, 3})});
            sequences.push_back(sequence);
        }
        m_pAnimation.reset(Add("Walker", animfolder::Description(sequences))->CreateCellAnimation());
        ASSERT_NE(nullptr, m_pAnimation);
        m_Billboard.Initialize(m_pAnimation.get());
        m_Billboard.SetPosition(kSpot);
    }

    // SetUp sets no tables; without this call, yaw and pitch stay at 0 and only "Walk0x0" is ever
    // played.
    void UseTables()
    {
        m_Billboard.SetYawTable(kYawTable.data(), static_cast<std::uint32_t>(kYawTable.size()));
        m_Billboard.SetPitchTable(kPitchTable.data(), static_cast<std::uint32_t>(kPitchTable.size()));
    }

    // Moves the camera relative to kSpot and attaches it. Each test follows this with SetSequence,
    // CalculateYawAndPitch or Update to act on the new position.
    void View(ka::Vector3 const& offset)
    {
        m_Viewer.SetPosition(kSpot + offset);
        m_Billboard.SetViewer(&m_Viewer);
    }

    // The name of the variant the animation plays, checked against its index.
    std::string Playing() const
    {
        // Finds the variant by its hash. Variants were added in kVariants order, so the sequence
        // index must name the same variant. Returning "?" makes a mismatch fail with a readable
        // value.
        for (std::string const& name : kVariants) {
            if (m_pAnimation->m_uCurrentSequenceHash == ka::HashString(name.c_str())) {
                EXPECT_EQ(name, kVariants[m_pAnimation->GetCurrentSequenceIndex()]);
                return name;
            }
        }
        return "?";
    }

    std::unique_ptr<ka::TileAnimation> m_pAnimation;
    ka::Camera3D m_Viewer;
    ka::TileAnimation3D m_Billboard;
};

// A fresh billboard has its bounding minimum above its maximum, a zero radius, and no animation.
// Update must then return without doing anything.
TEST_F(TileAnimation3DTest, InitializeAnchorsOnOriginAndFlips)
{
    EXPECT_EQ(ka::HashString("Origin"), m_pAnimation->GetAnchorHash());
    EXPECT_TRUE(m_pAnimation->IsAnchorEnabled());
    EXPECT_TRUE(m_pAnimation->GetVFlip());

    ka::TileAnimation3D fresh;
    EXPECT_EQ(nullptr, fresh.GetAnimation());
    EXPECT_EQ(V(9999, 9999, 9999), fresh.GetBoundingVolume().m_Min);
    EXPECT_EQ(V(-9999, -9999, -9999), fresh.GetBoundingVolume().m_Max);
    EXPECT_EQ(0, fresh.GetBoundingRadius().GetRaw());
    EXPECT_FALSE(fresh.GetCulled());
    fresh.Update(10);  // no animation, no viewer: nothing to do
}

// Worked case "right, below": the offset (10, -10 tan 15.5, 0) is square to +z, so its cosine of 0
// misses cos 67.5 but reaches cos 112.5, giving yaw 90, positive on the +x side. The elevation of
// 15.5 degrees below counts as -15, which matches the -15 entry. The sequence name stays the base
// "Walk" while the hash names the variant.
TEST_F(TileAnimation3DTest, ViewAnglesPickTheVariant)
{
    struct Case {
        char const* label;
        ka::Vector3 offset;  // viewer from the billboard
        int yaw;
        int pitch;
        char const* variant;
    };
    Case const cases[] = {
        {"in front", V(0, 0, 10), 0, 0, "Walk0x0"},
        {"front left, above", V(-10, 10 * Tan(30.5), 10), -45, 30, "Walk_45x30"},
        {"right, below", V(10, -10 * Tan(15.5), 0), 90, -15, "Walk90x_15"},
        {"left", V(-10, 0, 0), -90, 0, "Walk_90x0"},
        {"behind", V(0, 0, -10), 180, 0, "Walk180x0"},
        // Standing on the billboard counts as looking along +z from behind it.
        {"on the spot", V(0, 0, 0), 180, 0, "Walk180x0"},
    };
    UseTables();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        View(c.offset);
        m_Billboard.SetSequence("Walk");
        EXPECT_EQ(c.yaw, m_Billboard.GetYawAngle());
        EXPECT_EQ(c.pitch, m_Billboard.GetPitchAngle());
        EXPECT_EQ(c.variant, Playing());
        EXPECT_EQ(ka::HashString(c.variant), m_Billboard.GetSequenceHash());
        EXPECT_EQ("Walk", m_Billboard.GetSequenceName());
    }
}

// Only a pitch table is set. As in the other cases, -40 is 40 from 0 but 70 from 30, so it picks
// 0; 16.2 counts as 16, which is nearer 30; 80 picks 30.
TEST_F(TileAnimation3DTest, PitchTakesTheNearestEntryOfWholeDegrees)
{
    ka::AngleTableEntry const pitches[] = {Entry(0, 0), Entry(0, 30)};
    m_Billboard.SetPitchTable(pitches, 2);
    struct Case {
        double elevation;
        int pitch;
    };
    // 15.8 counts as 15, equally near both: the first entry wins.
    Case const cases[] = {{15.8, 0}, {16.2, 30}, {-40.0, 0}, {80.0, 30}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.elevation);
        View(V(0, 10 * Tan(c.elevation), 10));
        m_Billboard.CalculateYawAndPitch();
        EXPECT_EQ(c.pitch, m_Billboard.GetPitchAngle());
        EXPECT_EQ(0, m_Billboard.GetYawAngle());  // no yaw table
    }
}

// The step to (1, 0, 10) is about 5.7 degrees off +z, and its cosine stays above cos 22.5. The
// angles are therefore unchanged, CalculateYawAndPitch returns false, and frame 2 is kept.
TEST_F(TileAnimation3DTest, UpdateSwitchesOnlyWhenAnAngleChanges)
{
    UseTables();
    View(V(0, 0, 10));
    m_Billboard.SetSequence("Walk");
    m_pAnimation->SetCurrentFrame(2);

    // A small step inside the same view keeps the variant and its frame.
    View(V(1, 0, 10));
    EXPECT_FALSE(m_Billboard.CalculateYawAndPitch());
    m_Billboard.Update(0);
    EXPECT_EQ("Walk0x0", Playing());
    EXPECT_EQ(2, m_pAnimation->GetCurrentFrame());

    // Crossing into another view continues the new variant at the same frame.
    View(V(10, 0, 0));
    m_Billboard.Update(0);
    EXPECT_EQ("Walk90x0", Playing());
    EXPECT_EQ(2, m_pAnimation->GetCurrentFrame());
    EXPECT_EQ("Walk", m_Billboard.GetSequenceName());

    // Play restarts the variant.
    m_Billboard.Play();
    EXPECT_EQ("Walk90x0", Playing());
    EXPECT_EQ(0, m_pAnimation->GetCurrentFrame());
}

// With no viewer, the Y rotation set by hand must survive both calls, and no variant switch
// happens.
TEST_F(TileAnimation3DTest, WithoutViewerNothingTurnsOrSwitches)
{
    UseTables();
    m_pAnimation->SetYRotation(Fixed(17));
    m_Billboard.SetSequence("Walk");
    EXPECT_EQ("Walk0x0", Playing());
    EXPECT_FALSE(m_Billboard.CalculateYawAndPitch());
    m_Billboard.Update(0);
    EXPECT_EQ("Walk0x0", Playing());
    EXPECT_EQ(Fixed(17), m_pAnimation->GetYRotation());
}

// Without tables, any viewer position leaves the variant at yaw 0 and pitch 0.
TEST_F(TileAnimation3DTest, WithoutTablesTheVariantStaysAtZero)
{
    View(V(-10, 5, -3));
    m_Billboard.SetSequence("Walk");
    EXPECT_EQ("Walk0x0", Playing());
    View(V(10, -5, 3));
    m_Billboard.Update(0);
    EXPECT_EQ("Walk0x0", Playing());
}

// The Y rotation follows the viewer around the vertical axis. A viewer 45 degrees above tilts X to
// -45 unless the billboard is upright, and upright also clears the Z rotation of 30 set here. The
// tolerance is 64 raw Fixed units.
TEST_F(TileAnimation3DTest, TheSpriteTurnsTowardTheViewer)
{
    struct Case {
        char const* label;
        ka::Vector3 offset;
        bool upright;
        double yRotation;
        double xRotation;
    };
    Case const cases[] = {
        {"right", V(10, 0, 0), false, 90, 0},
        {"behind", V(0, 0, -10), false, 180, 0},
        {"above", V(0, 10, 10), false, 0, -45},
        {"above, upright", V(0, 10, 10), true, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        m_pAnimation->SetZRotation(Fixed(30));
        m_Billboard.SetUpright(c.upright);
        View(c.offset);
        m_Billboard.CalculateYawAndPitch();
        EXPECT_TRUE(NearRaw(Fixed(c.yRotation), m_pAnimation->GetYRotation(), 64));
        EXPECT_TRUE(NearRaw(Fixed(c.xRotation), m_pAnimation->GetXRotation(), 64));
        EXPECT_EQ(c.upright ? 0 : 30, m_pAnimation->GetZRotation().ToInt());
    }
}

// Setting nullptr after &facing does not clear the placement: the billboard still reports facing's
// forward and position. A viewer on the +x side then counts as in front.
TEST_F(TileAnimation3DTest, FacingFollowsThePlacement)
{
    // Facing +x: a viewer on the +x side sees the front.
    ka::Transformable facing;
    facing.SetAxes(V(0, 0, -1), V(0, 1, 0), V(1, 0, 0));
    facing.SetPosition(V(7, 0, 0));
    m_Billboard.SetTransformable(&facing);
    m_Billboard.SetTransformable(nullptr);
    EXPECT_EQ(V(1, 0, 0), m_Billboard.GetTransformable().GetForward());
    EXPECT_EQ(V(7, 0, 0), m_Billboard.GetTransformable().GetPosition());

    UseTables();
    View(V(10, 0, 0));
    m_Billboard.SetSequence("Walk");
    EXPECT_EQ("Walk0x0", Playing());

    // Moving the sprite leaves the facing alone.
    m_Billboard.SetPosition(V(1, 2, 3));
    EXPECT_EQ(V(1, 2, 3), m_pAnimation->GetPosition());
    EXPECT_EQ(V(7, 0, 0), m_Billboard.GetTransformable().GetPosition());
    EXPECT_EQ(V(1, 0, 0), m_Billboard.GetTransformable().GetForward());
}

// Visibility is passed on to the animation, but the culled flag is kept apart and leaves the
// animation visible.
TEST_F(TileAnimation3DTest, VisibilityAndCullingFlags)
{
    m_Billboard.SetVisible(false);
    EXPECT_FALSE(m_pAnimation->IsVisible());
    EXPECT_FALSE(m_Billboard.GetVisible());
    m_Billboard.SetVisible(true);
    EXPECT_TRUE(m_Billboard.GetVisible());
    m_Billboard.SetCulled(true);
    EXPECT_TRUE(m_Billboard.GetCulled());
    EXPECT_TRUE(m_pAnimation->IsVisible());
}

// The view cosine between a and b picks the angle. It is 1 in the first case (giving 10) and about
// 0.3 in the second (giving 50). With axis 1, a negative x in a negates the result, while axis -1
// never negates. No match, a count cut to the first entry, or a null table all give 0.
TEST(AngleTable, DetermineSequenceAngle)
{
    ka::AngleTableEntry const table[] = {Entry(0.5, 10), Entry(0.0, 50)};
    struct Case {
        char const* label;
        ka::Vector3 a;
        ka::Vector3 b;
        int axis;
        ka::AngleTableEntry const* table;
        std::uint32_t count;
        int angle;
    };
    Case const cases[] = {
        {"first match", V(0, 0, 1), V(0, 0, 1), 1, table, 2, 10},
        {"later match", V(0.9, 0, 0.3), V(0, 0, 1), 1, table, 2, 50},
        {"other side negated", V(-0.9, 0, 0.3), V(0, 0, 1), 1, table, 2, -50},
        {"no axis, no sign", V(-0.9, 0, 0.3), V(0, 0, 1), -1, table, 2, 50},
        {"nothing matches", V(0, 0, -1), V(0, 0, 1), 1, table, 2, 0},
        {"count limits", V(0.9, 0, 0.3), V(0, 0, 1), 1, table, 1, 0},
        {"no table", V(0, 0, 1), V(0, 0, 1), 1, nullptr, 2, 0},
        {"simple table", V(0, 0, -1), V(0, 0, 1), 1, ka::SimpleAngleTableEntry, 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.angle, ka::DetermineSequenceAngle(c.a, c.b, c.axis, c.table, c.count));
    }
}

// The given axis is dropped and the rest is normalised. For example, (3, 5, 4) without y becomes
// (3, 0, 4) divided by 5, giving (0.6, 0, 0.8).
TEST(AngleTable, NormalizeProject)
{
    EXPECT_TRUE(NearRaw(V(0.6, 0, 0.8), ka::NormalizeProject(V(3, 5, 4), 1), 2));
    EXPECT_TRUE(NearRaw(V(0, 0.6, 0.8), ka::NormalizeProject(V(9, 3, 4), 0), 2));
    EXPECT_TRUE(NearRaw(V(0.6, 0.8, 0), ka::NormalizeProject(V(3, 4, 9), 2), 2));
    // Nothing left after the projection: returned undivided.
    EXPECT_EQ(V(0, 0, 0), ka::NormalizeProject(V(0, 5, 0), 1));
}

}  // namespace
