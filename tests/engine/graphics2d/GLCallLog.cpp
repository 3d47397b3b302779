/*
 * Defines glBindTexture, glCopyTexSubImage2D, glTexImage2D and eglSwapInterval in the test
 * executable. Each records its call in the process-wide GLCallLog, then forwards to the next
 * definition the dynamic linker finds. Each looks its real function up once, through Real, on its
 * first call, and aborts if none is found. eglSwapInterval also runs the log's m_OnSwapInterval
 * before the real call. Tests call ResetCallLog to start a fresh record.
 */
#include "tests/engine/graphics2d/GLCallLog.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace gltest {

// gtest calls PrintTo to show CopyCall values in failed expectations; only x, y, width and height
// are printed, not the offsets.
void PrintTo(CopyCall const& call, std::ostream* out)
{
    *out << "{" << call.x << ", " << call.y << ", " << call.width << ", " << call.height << "}";
}

GLCallLog& CallLog()
{
    static GLCallLog s_log;
    return s_log;
}

void ResetCallLog()
{
    // Assigning a fresh log empties the vectors, zeroes the bind count and drops the callback
    // together.
    CallLog() = GLCallLog();
}

}  // namespace gltest

namespace {

// The next definition of name after this executable's: the GL or EGL library's.
template <typename Function>
Function Real(char const* name)
{
    // RTLD_NEXT skips this executable's own definition, so forwarding reaches the library instead
    // of recursing into the wrapper.
    void* const found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "GLCallLog: %s not found in the GL libraries\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

}  // namespace

extern "C" {

GL_API void GL_APIENTRY glBindTexture(GLenum target, GLuint texture)
{
    // Static, so dlsym runs once per entry point rather than on every call.
    static auto const s_real = Real<void (*)(GLenum, GLuint)>("glBindTexture");
    ++gltest::CallLog().m_iBindTextureCalls;
    s_real(target, texture);
}

GL_API void GL_APIENTRY glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x,
                                           GLint y, GLsizei width, GLsizei height)
{
    static auto const s_real
        = Real<void (*)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei)>("glCopyTexSubImage2D");
    // Recorded before the real call, so calls that GL rejects are logged too.
    gltest::CallLog().m_Copies.push_back(gltest::CopyCall{xoffset, yoffset, x, y, width, height});
    s_real(target, level, xoffset, yoffset, x, y, width, height);
}

GL_API void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                                    GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels)
{
    static auto const s_real = Real<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                             const void*)>("glTexImage2D");
    // Only the pixels pointer is stored, not the data it points to.
    gltest::CallLog().m_TexImages.push_back(gltest::TexImageCall{internalformat, format, type, width, height, pixels});
    s_real(target, level, internalformat, width, height, border, format, type, pixels);
}

EGLAPI EGLBoolean EGLAPIENTRY eglSwapInterval(EGLDisplay display, EGLint interval)
{
    static auto const s_real = Real<EGLBoolean (*)(EGLDisplay, EGLint)>("eglSwapInterval");
    gltest::CallLog().m_SwapIntervals.push_back(interval);
    // The callback is optional; an empty function is skipped.
    if (gltest::CallLog().m_OnSwapInterval) {
        gltest::CallLog().m_OnSwapInterval();
    }
    return s_real(display, interval);
}

}  // extern "C"
