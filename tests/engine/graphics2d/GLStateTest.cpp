/*
 * Tests ka::GLState, which mirrors GL's three matrix stacks and a set of enable flags.
 * Construction reads GL's current modelview matrix. SetIdentity, PushMatrix, PopMatrix and Update
 * act on the stack of the selected mode, and UpdateFlagString turns the flags into text. Matrix
 * entries are compared as ka::Fixed values.
 */
#include "engine/graphics2d/GLState.h"

#include "tests/support/GLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using GLStateTest = testsupport::GLTest;

using ka::Fixed;

TEST_F(GLStateTest, ConstructionMirrorsTheModelViewMatrixOfAFreshStack)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The translation lands in elements 12 and 13 of GL's column-major matrix, which the checks
    // below read.
    glTranslatex(Fixed(5).GetRaw(), Fixed(7).GetRaw(), 0);
    ka::GLState state;

    EXPECT_EQ(static_cast<std::uint32_t>(GL_MODELVIEW), state.GetMatrixMode());
    ASSERT_EQ(1u, state.GetStack(GL_MODELVIEW).size());
    EXPECT_EQ(Fixed(5), state.GetStack(GL_MODELVIEW)[0].m[12]);
    EXPECT_EQ(Fixed(7), state.GetStack(GL_MODELVIEW)[0].m[13]);
    // Only the modelview stack is read at construction; the other two start empty.
    EXPECT_TRUE(state.GetStack(GL_PROJECTION).empty());
    EXPECT_TRUE(state.GetStack(GL_TEXTURE).empty());
    EXPECT_STREQ("", state.GetFlagText());
    // Puts GL's modelview matrix back so the translation does not outlive the test.
    glLoadIdentity();
}

TEST_F(GLStateTest, StacksFollowPushPopIdentityAndUpdate)
{
    ka::GLState state;
    // Here glGetMatrixMode selects the mode that SetIdentity, Update and GetMatrixModeName work
    // on.
    state.glGetMatrixMode(GL_PROJECTION);
    EXPECT_STREQ("GL_PROJECTION", state.GetMatrixModeName());

    state.PopMatrix(GL_PROJECTION);
    EXPECT_TRUE(state.GetStack(GL_PROJECTION).empty()) << "popping an empty stack leaves it empty";
    state.SetIdentity();
    ASSERT_EQ(1u, state.GetStack(GL_PROJECTION).size());
    EXPECT_EQ(Fixed(1), state.GetStack(GL_PROJECTION)[0].m[0]);
    EXPECT_EQ(Fixed(0), state.GetStack(GL_PROJECTION)[0].m[1]);
    EXPECT_EQ(Fixed(1), state.GetStack(GL_PROJECTION)[0].m[15]);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalex(Fixed(2).GetRaw(), Fixed(3).GetRaw(), Fixed(1).GetRaw());
    // Update copies GL's current projection matrix over the top entry: the scale of 2 and 3 shows
    // at m[0] and m[5].
    state.Update();
    ASSERT_EQ(1u, state.GetStack(GL_PROJECTION).size()) << "Update replaces the top";
    EXPECT_EQ(Fixed(2), state.GetStack(GL_PROJECTION)[0].m[0]);
    EXPECT_EQ(Fixed(3), state.GetStack(GL_PROJECTION)[0].m[5]);
    state.PushMatrix(GL_PROJECTION);
    EXPECT_EQ(2u, state.GetStack(GL_PROJECTION).size());
    // Restores GL's projection matrix and matrix mode for later code.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    // Unknown modes touch no stack.
    state.glGetMatrixMode(0x1234);
    EXPECT_STREQ("(Unknown matrix mode)", state.GetMatrixModeName());
    // With an unknown mode selected, these calls leave the stack sizes as before: projection 2,
    // modelview 1.
    state.SetIdentity();
    state.PushMatrix(0x1234);
    state.PopMatrix(0x1234);
    EXPECT_EQ(2u, state.GetStack(GL_PROJECTION).size());
    EXPECT_EQ(1u, state.GetStack(GL_MODELVIEW).size());
}

TEST_F(GLStateTest, FlagTextNamesTheSetFlagsInOrder)
{
    ka::GLState state;
    // The flags are set in a different order from the text below; every name in the text ends in a
    // comma and space, the last one too.
    state.m_bFlags[ka::GLState::eTexture2D] = true;
    state.m_bFlags[ka::GLState::eAlphaTest] = true;
    state.m_bFlags[ka::GLState::eMultisample] = true;
    state.m_bFlags[ka::GLState::eWeightArray] = true;
    state.UpdateFlagString();
    EXPECT_STREQ("GL_ALPHA_TEST, GL_MULTISAMPLE, GL_TEXTURE_2D, GL_WEIGHT_ARRAY_OES, ", state.GetFlagText());

    for (bool& flag : state.m_bFlags) {
        flag = true;
    }
    state.UpdateFlagString();
    std::string const all = state.GetFlagText();
    EXPECT_EQ(0u, all.find("GL_ALPHA_TEST, GL_BLEND, GL_COLOR_LOGIC_OP, GL_CLIP_PLANEi, "));
    EXPECT_NE(std::string::npos, all.find("GL_LIGHT7, GL_LIGHTING, "));
    // The text of all flags together is longer than GLState keeps, so it stops at 511 characters.
    EXPECT_EQ(511u, all.size()) << "the text of every flag is cut to fit";
}

}  // namespace
