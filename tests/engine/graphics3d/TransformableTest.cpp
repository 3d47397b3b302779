/*
 * Checks that ka::Transformable keeps its position, its axes and its world and view matrices in
 * agreement through every kind of set, move and turn, with tolerances given in raw fixed-point
 * units. Most tests change the state and then pass it to ExpectConsistent, the shared check of
 * those relations. The GL fixture tests also check that ApplyTransformation hands the world matrix
 * to OpenGL unchanged, and that Draw renders the axes while leaving the modelview matrix and
 * client state as it found them.
 */
#include "engine/graphics3d/Transformable.h"

#include "engine/graphics3d/Quaternion.h"
#include "tests/engine/graphics3d/Near3D.h"
#include "tests/support/GLTest.h"

#include <GLES/gl.h>

#include <gtest/gtest.h>

namespace {

using g3test::Fixed;
using g3test::V;

// A quarter turn about +y, shared by most tests. Given to SetRotation it points forward at +x and
// right at -z; given to RotateWorld it carries a position on +x to +z.
ka::Quaternion QuarterTurnAboutY()
{
    return ka::Quaternion(V(0, 1, 0), Fixed(90));
}

// The view matrix undoes the world matrix, within fixed-point drift.
void ExpectConsistent(ka::Transformable const& t, std::int32_t rawUnits)
{
    // The view times the world must give the identity within rawUnits. The position must equal the
    // world translation exactly, while right and forward must be world columns 0 and 2 within
    // rawUnits. Up is not compared.
    EXPECT_TRUE(g3test::NearRaw(g3test::Identity(), t.GetViewMatrix() * t.GetWorldMatrix(), rawUnits));
    EXPECT_TRUE(g3test::NearRaw(t.GetPosition(), t.GetWorldMatrix().GetTranslationPortion(), 0));
    EXPECT_TRUE(g3test::NearRaw(t.GetRight(), t.GetWorldMatrix().GetColumn(0), rawUnits));
    EXPECT_TRUE(g3test::NearRaw(t.GetForward(), t.GetWorldMatrix().GetColumn(2), rawUnits));
}

TEST(Transformable, StartsAtTheOriginWithUnitAxesAndIdentityMatrices)
{
    ka::Transformable t;
    EXPECT_TRUE(g3test::NearRaw(g3test::Identity(), t.GetViewMatrix(), 0));
    EXPECT_TRUE(g3test::NearRaw(g3test::Identity(), t.GetWorldMatrix(), 0));
    EXPECT_EQ(ka::Vector3(), t.GetPosition());
    EXPECT_EQ(V(1, 0, 0), t.GetRight());
    EXPECT_EQ(V(0, 1, 0), t.GetUp());
    EXPECT_EQ(V(0, 0, 1), t.GetForward());
}

// With no rotation, the view's translation is just the negated position, and its homogeneous terms
// stay exact: m[15] is 1 and m[3] is 0.
TEST(Transformable, PositionIsTheWorldTranslationAndItsNegativeTheView)
{
    ka::Transformable t;
    t.SetPosition(V(1, 2, 3));
    EXPECT_EQ(V(1, 2, 3), t.GetWorldMatrix().GetTranslationPortion());
    EXPECT_EQ(V(-1, -2, -3), t.GetViewMatrix().GetTranslationPortion());
    EXPECT_EQ(Fixed(1), t.GetViewMatrix().m[15]);
    EXPECT_EQ(Fixed(), t.GetViewMatrix().m[3]);
    ExpectConsistent(t, 0);
}

TEST(Transformable, WorldMovesAddTheVectorAndLocalMovesFollowTheAxes)
{
    ka::Transformable t;
    // The rotation is set before the position, so forward is already +x (within 4 raw units) when
    // the moves below run.
    t.SetRotation(QuarterTurnAboutY());
    t.SetPosition(V(1, 2, 3));
    ka::Vector3 const forward = t.GetForward();
    EXPECT_TRUE(g3test::NearRaw(V(1, 0, 0), forward, 4));

    // MoveWorld adds the vector along the world axes, exactly, so a z step of 1 takes (1,2,3) to
    // (1,2,4).
    t.MoveWorld(V(0, 0, 1));
    EXPECT_EQ(V(1, 2, 4), t.GetPosition());
    // MoveLocal reads the same z step along the object's own forward, which is about +x here. It
    // therefore lands at the previous position plus forward, within 2 raw units.
    t.MoveLocal(V(0, 0, 1));
    EXPECT_TRUE(g3test::NearRaw(V(1, 2, 4) + forward, t.GetPosition(), 2));
    ExpectConsistent(t, 4);
}

TEST(Transformable, WorldTurnsMoveThePositionAndLocalTurnsNever)
{
    ka::Transformable world;
    world.SetPosition(V(1, 0, 0));
    // A world turn spins the position about the origin as well, so (1,0,0) ends near (0,0,1).
    world.RotateWorld(QuarterTurnAboutY());
    EXPECT_TRUE(g3test::NearRaw(V(0, 0, 1), world.GetPosition(), 4)) << "the matrix turns x to z";
    ExpectConsistent(world, 4);

    ka::Transformable local;
    local.SetPosition(V(1, 0, 0));
    // Local turns, even when chained, change only the axes, so the position stays exactly (1,0,0).
    local.RotateLocal(QuarterTurnAboutY());
    local.RotateLocal(ka::Quaternion(V(1, 0, 0), Fixed(30)));
    EXPECT_EQ(V(1, 0, 0), local.GetPosition());
    ExpectConsistent(local, 4);
}

TEST(Transformable, SetRotationAndLocalTurnFromRestTurnOppositeWays)
{
    ka::Quaternion const q = QuarterTurnAboutY();
    ka::Transformable set;
    // SetRotation(q) puts right at -z, while RotateLocal(q) from rest puts it at +z. The conjugate
    // block below shows that the local turn from rest matches SetRotation of q's conjugate on all
    // three axes, within 1 raw unit.
    set.SetRotation(q);
    EXPECT_TRUE(g3test::NearRaw(V(0, 0, -1), set.GetRight(), 4));
    ka::Transformable turned;
    turned.RotateLocal(q);
    EXPECT_TRUE(g3test::NearRaw(V(0, 0, 1), turned.GetRight(), 4));

    ka::Transformable conjugate;
    conjugate.SetRotation(q.Conjugate());
    EXPECT_TRUE(g3test::NearRaw(conjugate.GetRight(), turned.GetRight(), 1));
    EXPECT_TRUE(g3test::NearRaw(conjugate.GetUp(), turned.GetUp(), 1));
    EXPECT_TRUE(g3test::NearRaw(conjugate.GetForward(), turned.GetForward(), 1));
}

TEST(Transformable, ClearRotationRestoresTheAxesAndKeepsThePosition)
{
    ka::Transformable t;
    t.SetPosition(V(4, 5, 6));
    t.RotateLocal(QuarterTurnAboutY());
    // A local turn followed by a world turn, so the position has moved as well. ClearRotation must
    // keep that moved position and reset only the axes.
    t.RotateWorld(ka::Quaternion(V(1, 0, 0), Fixed(30)));
    ka::Vector3 const position = t.GetPosition();
    t.ClearRotation();
    EXPECT_EQ(position, t.GetPosition());
    EXPECT_EQ(V(1, 0, 0), t.GetRight());
    EXPECT_EQ(V(0, 1, 0), t.GetUp());
    EXPECT_EQ(V(0, 0, 1), t.GetForward());
    ExpectConsistent(t, 0);
}

TEST(Transformable, AxesSetDirectlyRebuildBothMatrices)
{
    ka::Transformable t;
    t.SetPosition(V(1, 2, 3));
    // The arguments go in as right, up and forward, which is the order ExpectConsistent compares
    // them in. Right comes out as row 0 of the view and forward as column 2 of the world, and the
    // position is untouched.
    t.SetAxes(V(0, 0, -1), V(0, 1, 0), V(1, 0, 0));
    EXPECT_EQ(V(0, 0, -1), t.GetViewMatrix().GetRow(0));
    EXPECT_EQ(V(1, 0, 0), t.GetWorldMatrix().GetColumn(2));
    EXPECT_EQ(V(1, 2, 3), t.GetPosition());
    ExpectConsistent(t, 0);
}

// Runs with a live GL context that gives the tests m_pGL for pixel reads.
class TransformableGLTest : public testsupport::GLTest {};

TEST_F(TransformableGLTest, AppliesTheWorldMatrix)
{
    ka::Transformable t;
    t.RotateLocal(QuarterTurnAboutY());
    t.SetPosition(V(1, 2, 3));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Starting from an identity modelview, the loaded matrix must equal the world matrix element
    // for element after float conversion. So the world matrix is stored in the element order
    // OpenGL expects.
    t.ApplyTransformation();
    float loaded[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, loaded);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(t.GetWorldMatrix().m[i].ToFloat(), loaded[i], 0.0001f) << "m" << i;
    }
}

// Axes drawn 20 pixels a unit: red along right, green along up, from the position.
TEST_F(TransformableGLTest, DrawsItsAxesWithoutChangingTheMatrices)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The top of the window is 0, so +y points down the screen. Together with the scale of 20, one
    // unit becomes 20 pixels.
    glOrthof(0, 320, 240, 0, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(20, 20, 20);

    ka::Transformable t;
    // 100.5 / 20 puts the position on the centre of pixel (100, 100) once the scale of 20 is
    // applied.
    t.SetPosition(V(100.5 / 20, 100.5 / 20, 0));
    t.Draw();

    testsupport::Rgba const red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};
    // Red is sampled at 20 and 38 pixels along +x, green at 20 pixels along +y (down the screen).
    // Black is sampled well away from the lines and past their end at 45 pixels.
    EXPECT_EQ(red, m_pGL->ReadPixel(120, 100));
    EXPECT_EQ(red, m_pGL->ReadPixel(138, 100));
    EXPECT_EQ(green, m_pGL->ReadPixel(100, 120));
    EXPECT_EQ(black, m_pGL->ReadPixel(60, 60));
    EXPECT_EQ(black, m_pGL->ReadPixel(145, 100)) << "lines are two units long";
    float loaded[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, loaded);
    // After Draw the modelview must still be the bare scale, with no translation left behind. The
    // vertex array must be off again, and no GL error may have been raised.
    EXPECT_FLOAT_EQ(20.0f, loaded[0]);
    EXPECT_FLOAT_EQ(0.0f, loaded[12]);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
