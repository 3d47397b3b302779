// One OpenGL ES buffer object holding vertex data or indices. It holds its GL
// name from construction to destruction, so it is made with the context current.
#pragma once

#include <cstdint>

namespace ka {

class GLBuffer {
public:
    // Buffer types: kIndices makes an index buffer, any other value (0 or 1)
    // a vertex-data buffer. Users set the type before the first Bind.
    enum { kVertexData = 0, kIndices = 2 };

    // Type 0 (vertex data); generates one GL buffer name.
    GLBuffer();
    virtual ~GLBuffer();
    GLBuffer(GLBuffer const&) = delete;
    GLBuffer& operator=(GLBuffer const&) = delete;

    std::uint32_t GetBufferName() const { return m_uBufferName; }
    std::uint32_t GetBufferType() const { return m_uBufferType; }
    void SetBufferType(std::uint32_t type) { m_uBufferType = type; }

    // GL_ELEMENT_ARRAY_BUFFER for type 2, else GL_ARRAY_BUFFER.
    std::uint32_t GetGLTarget() const;
    void Bind() const;
    // Binds buffer 0 to this buffer's target.
    void UnBind() const;
    // Binds and uploads sizeInBytes bytes (GL_DYNAMIC_DRAW); the buffer stays bound.
    void Update(std::uint32_t sizeInBytes, void const* data);

private:
    std::uint32_t m_uBufferName;
    std::uint32_t m_uBufferType;
};

}  // namespace ka
