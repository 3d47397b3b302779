/*
 * Records GL calls by defining glDrawArrays, glTexImage2D and glTexSubImage2D in the test
 * executable itself, so calls to these names reach these wrappers first. Each wrapper appends to
 * or counts in the process-wide log, then forwards the call to the library's definition, found
 * with dlsym.
 */
#include "tests/engine/graphics2d/AnimGLCalls.h"

#include <GLES/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace animtest {

AnimGLCalls& GLCalls()
{
    // A function-local static is built on its first use and lives for the whole process.
    static AnimGLCalls s_calls;
    return s_calls;
}

void ResetGLCalls()
{
    // Assigning a default-constructed log empties the draw list and zeroes both counters.
    GLCalls() = AnimGLCalls();
}

}  // namespace animtest

namespace {

// The GL library's definition of name, found after this executable's.
template <typename Function>
Function Real(char const* name)
{
    // RTLD_NEXT skips this executable's own wrapper and finds the next definition in load order.
    // Without it, the wrapper would call itself.
    void* const found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "AnimGLCalls: %s not found in the GL library\n", name);
        // This aborts instead of returning null, because every wrapper calls the pointer without
        // checking it.
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

}  // namespace

extern "C" {

GL_API void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    // The lookup happens once, on the first call, and the pointer is reused afterwards.
    static auto const s_real = Real<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    // Only the vertex count is logged; mode and first are not.
    animtest::GLCalls().m_DrawArrayCounts.push_back(count);
    s_real(mode, first, count);
}

GL_API void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                                    GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels)
{
    static auto const s_real = Real<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                             const void*)>("glTexImage2D");
    ++animtest::GLCalls().m_iTexImageCalls;
    s_real(target, level, internalformat, width, height, border, format, type, pixels);
}

GL_API void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                       GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    static auto const s_real = Real<void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                                             const void*)>("glTexSubImage2D");
    ++animtest::GLCalls().m_iTexSubImageCalls;
    s_real(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

}  // extern "C"
