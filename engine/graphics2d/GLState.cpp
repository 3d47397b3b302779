/*
 * Keeps a software copy of GL's matrix stacks and of a set of capability flags for inspection.
 * Matrices enter only by reading GL's current matrix in fixed point (PushMatrix, Update) or
 * through SetIdentity, and nothing here writes back to GL. The mode recorded by glGetMatrixMode
 * decides which stack SetIdentity and Update touch, while PushMatrix and PopMatrix take the mode
 * as an argument. The owner fills the flag array, and UpdateFlagString turns it into text.
 */
#include "engine/graphics2d/GLState.h"

#include <GLES/gl.h>

#include <cstdio>
#include <string>

namespace ka {

namespace {

// Flag names in eFlag order, as the OpenGL ES headers spell them.
char const* const kFlagNames[GLState::kFlagCount] = {
    "GL_ALPHA_TEST", "GL_BLEND", "GL_COLOR_LOGIC_OP", "GL_CLIP_PLANEi", "GL_COLOR_MATERIAL", "GL_CULL_FACE",
    "GL_DEPTH_TEST", "GL_DITHER", "GL_FOG", "GL_LIGHT0", "GL_LIGHT1", "GL_LIGHT2", "GL_LIGHT3", "GL_LIGHT4",
    "GL_LIGHT5", "GL_LIGHT6", "GL_LIGHT7", "GL_LIGHTING", "GL_LINE_SMOOTH", "GL_MULTISAMPLE", "GL_NORMALIZE",
    "GL_POINT_SMOOTH", "GL_POINT_SPRITE_OES", "GL_POLYGON_OFFSET_FILL", "GL_RESCALE_NORMAL",
    "GL_SAMPLE_ALPHA_TO_COVERAGE", "GL_SAMPLE_ALPHA_TO_ONE", "GL_SAMPLE_COVERAGE", "GL_SCISSOR_TEST",
    "GL_STENCIL_TEST", "GL_TEXTURE_2D", "GL_COLOR_ARRAY", "GL_MATRIX_INDEX_ARRAY_OES", "GL_NORMAL_ARRAY",
    "GL_POINT_SIZE_ARRAY_OES", "GL_TEXTURE_COORD_ARRAY", "GL_VERTEX_ARRAY", "GL_WEIGHT_ARRAY_OES"};

// The GL query that reads the current matrix of a mode; 0 for an unknown mode.
GLenum MatrixQueryOf(std::uint32_t mode)
{
    switch (mode) {
    case GL_MODELVIEW:
        return GL_MODELVIEW_MATRIX;
    case GL_PROJECTION:
        return GL_PROJECTION_MATRIX;
    case GL_TEXTURE:
        return GL_TEXTURE_MATRIX;
    default:
        return 0;
    }
}

// 1.0 on the diagonal, 0 elsewhere.
StateMatrix4x4 Identity()
{
    StateMatrix4x4 identity;
    for (int i = 0; i < 4; ++i) {
        // i * 5 walks the diagonal of the 16 entries: indices 0, 5, 10 and 15.
        identity.m[i * 5] = FixedPoint<long, 16u>(1);
    }
    return identity;
}

}  // namespace

GLState::GLState() : m_bFlags(), m_szMatrixModeName(), m_szFlagText(), m_uMatrixMode(GL_MODELVIEW)
{
    InitStacks();
}

void GLState::InitStacks()
{
    // Read as an integer: a fixed-point read gives 1.0, not 1.
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // The depth read is always the model-view stack's, but PushMatrix copies the current mode's
    // matrix, which is GL_MODELVIEW when the constructor calls this. At any other depth every
    // stack starts empty.
    if (depth == 1) {
        PushMatrix(m_uMatrixMode);
    }
}

void GLState::glGetMatrixMode(std::uint32_t mode)
{
    // Only records the mode; GL's own matrix mode is left as it is.
    m_uMatrixMode = mode;
    char const* name = "(Unknown matrix mode)";
    if (mode == GL_MODELVIEW) {
        name = "GL_MODELVIEW";
    } else if (mode == GL_PROJECTION) {
        name = "GL_PROJECTION";
    } else if (mode == GL_TEXTURE) {
        name = "GL_TEXTURE";
    }
    std::snprintf(m_szMatrixModeName, sizeof(m_szMatrixModeName), "%s", name);
}

void GLState::PushMatrix(std::uint32_t mode)
{
    std::vector<StateMatrix4x4>* const stack = FindStack(mode);
    if (stack == nullptr) {
        return;
    }
    // Zeroed so the matrix is defined even if the query writes nothing. GL returns 16.16 values
    // column by column, and FromRaw takes those bits unchanged.
    GLfixed values[16] = {};
    glGetFixedv(MatrixQueryOf(mode), values);
    StateMatrix4x4 matrix;
    for (int i = 0; i < 16; ++i) {
        matrix.m[i] = FixedPoint<long, 16u>::FromRaw(values[i]);
    }
    stack->push_back(matrix);
}

void GLState::PopMatrix(std::uint32_t mode)
{
    std::vector<StateMatrix4x4>* const stack = FindStack(mode);
    if (stack != nullptr && !stack->empty()) {
        stack->pop_back();
    }
}

void GLState::SetIdentity()
{
    std::vector<StateMatrix4x4>* const stack = FindStack(m_uMatrixMode);
    if (stack == nullptr) {
        return;
    }
    if (!stack->empty()) {
        stack->pop_back();
    }
    stack->push_back(Identity());
}

void GLState::Update()
{
    // For an unknown current mode both calls return at once. On an empty stack the pop does
    // nothing and the push adds one entry.
    PopMatrix(m_uMatrixMode);
    PushMatrix(m_uMatrixMode);
}

void GLState::UpdateFlagString()
{
    std::string text;
    for (int i = 0; i < kFlagCount; ++i) {
        if (m_bFlags[i]) {
            text += kFlagNames[i];
            // Each name, the last one included, is followed by ", ", so no set flag gives an empty
            // text.
            text += ", ";
        }
    }
    // The full list of names runs past 511 characters; snprintf cuts the text there and still
    // terminates it.
    std::snprintf(m_szFlagText, sizeof(m_szFlagText), "%s", text.c_str());
}

void GLState::SetMatrix(std::vector<StateMatrix4x4>&, StateMatrix4x4) {}

std::vector<StateMatrix4x4> const& GLState::GetStack(std::uint32_t mode) const
{
    // Never null, unlike FindStack: an unknown mode falls back to the model-view stack.
    if (mode == GL_PROJECTION) {
        return m_ProjectionStack;
    }
    if (mode == GL_TEXTURE) {
        return m_TextureStack;
    }
    return m_ModelViewStack;
}

std::vector<StateMatrix4x4>* GLState::FindStack(std::uint32_t mode)
{
    switch (mode) {
    case GL_MODELVIEW:
        return &m_ModelViewStack;
    case GL_PROJECTION:
        return &m_ProjectionStack;
    case GL_TEXTURE:
        return &m_TextureStack;
    default:
        return nullptr;
    }
}

}  // namespace ka
