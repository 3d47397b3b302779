/*
 * Checks ka::GLBuffer against live GL state. It covers which target each buffer type maps to, how
 * Bind and UnBind change the matching binding query, and how Update allocates dynamic-draw storage
 * of the given size. It also checks that destruction deletes the name.
 */
#include "engine/graphics2d/GLBuffer.h"

#include "tests/support/GLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using GLBufferTest = testsupport::GLTest;

// Starts at -1 so a query that writes nothing can't pass for the 0 that UnBind should leave.
GLint Binding(GLenum query)
{
    GLint bound = -1;
    glGetIntegerv(query, &bound);
    return bound;
}

TEST_F(GLBufferTest, TypeTwoIsAnIndexBufferEveryOtherTypeHoldsVertexData)
{
    struct {
        std::uint32_t type;
        GLenum target;
        GLenum bindingQuery;
    } const cases[] = {{0, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
                       {1, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
                       {2, GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING},
                       {3, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING}};
    // Each case builds a fresh buffer, so a type set in one case can't carry into the next;
    // SCOPED_TRACE tags failures with the type.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.type);
        ka::GLBuffer buffer;
        ASSERT_NE(0u, buffer.GetBufferName());
        buffer.SetBufferType(c.type);
        EXPECT_EQ(c.target, buffer.GetGLTarget());
        buffer.Bind();
        EXPECT_EQ(static_cast<GLint>(buffer.GetBufferName()), Binding(c.bindingQuery));
        buffer.UnBind();
        EXPECT_EQ(0, Binding(c.bindingQuery));
    }
}

TEST_F(GLBufferTest, UpdateUploadsAndLeavesTheBufferBoundAndDestructionDeletesIt)
{
    GLuint name = 0;
    {
        ka::GLBuffer buffer;
        EXPECT_EQ(0u, buffer.GetBufferType());
        name = buffer.GetBufferName();
        unsigned char const data[24] = {};
        buffer.Update(sizeof(data), data);
        // Update leaves the buffer bound, so the size and usage queries below read this buffer.
        EXPECT_EQ(static_cast<GLint>(name), Binding(GL_ARRAY_BUFFER_BINDING));
        GLint size = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(24, size);
        GLint usage = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
        EXPECT_EQ(GL_DYNAMIC_DRAW, usage);
    }
    // The destructor ran at the end of the scope, so the old name no longer refers to a buffer.
    EXPECT_FALSE(glIsBuffer(name));
}

}  // namespace
