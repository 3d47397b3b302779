/*
 * Owns one GL buffer name from construction to destruction. Bind, UnBind and Update read the
 * buffer type on every call to choose the target, so a type set after construction redirects every
 * later bind and upload.
 */
#include "engine/graphics2d/GLBuffer.h"

#include <GLES/gl.h>

namespace ka {

GLBuffer::GLBuffer() : m_uBufferName(0), m_uBufferType(kVertexData)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    m_uBufferName = name;
}

GLBuffer::~GLBuffer()
{
    if (m_uBufferName != 0) {
        GLuint const name = m_uBufferName;
        glDeleteBuffers(1, &name);
    }
}

std::uint32_t GLBuffer::GetGLTarget() const
{
    return m_uBufferType == kIndices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
}

void GLBuffer::Bind() const
{
    glBindBuffer(GetGLTarget(), m_uBufferName);
}

void GLBuffer::UnBind() const
{
    glBindBuffer(GetGLTarget(), 0);
}

void GLBuffer::Update(std::uint32_t sizeInBytes, void const* data)
{
    Bind();
    glBufferData(GetGLTarget(), static_cast<GLsizeiptr>(sizeInBytes), data, GL_DYNAMIC_DRAW);
}

}  // namespace ka
