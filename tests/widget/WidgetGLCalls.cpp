/*
 * Intercepts a chosen set of OpenGL ES entry points by defining them with C linkage in this
 * executable. Each definition records into one static Log reached through Calls(), counts itself
 * through Count(), and then calls the next definition that dlsym(RTLD_NEXT) finds, which is the GL
 * library's. glBufferSubData uploads collect in pendingUploads until glDrawElements takes a
 * snapshot of them together with the bound texture and the texture environment mode. The snapshot
 * then clears the list, so each Draw holds only the uploads made since the previous draw.
 */
#include "tests/widget/WidgetGLCalls.h"

#include <GLES/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace widgetgl {

// Created on first use and shared by every interceptor and by the tests that read it.
Log& Calls()
{
    static Log s_log;
    return s_log;
}

// The bound texture is carried over because GL still has that texture bound. If it were cleared, a
// later draw with no new glBindTexture would log texture 0.
void ResetCalls()
{
    unsigned const bound = Calls().boundTexture;
    Calls() = Log();
    Calls().boundTexture = bound;
}

void ClearToPixelSpace(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrthox takes 16.16 fixed point: width << 16 is width as a GLfixed (480 gives 0x1E00000),
    // and 0x10000 is 1.0. Passing bottom = height and top = 0 makes y grow downward.
    glOrthox(0, width << 16, height << 16, 0, -0x10000, 0x10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // This call resolves to the intercepting glColor4x below, so it adds one entry to colours and
    // one to calls.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
}

}  // namespace widgetgl

namespace {

// The GL library's definition of name, behind this executable's.
template <typename Function>
Function Real(char const* name)
{
    // RTLD_NEXT skips this executable's own definition. Nothing could be forwarded without the
    // real function, so a missing name aborts.
    void* const found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "WidgetGLCalls: %s not found in the GL libraries\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

widgetgl::Log& Count()
{
    // Every intercepted call passes through here, so calls counts each one, including those that
    // record nothing else.
    ++widgetgl::Calls().calls;
    return widgetgl::Calls();
}

GLint UnpackAlignment()
{
    GLint alignment = 0;
    // glGetIntegerv is not intercepted, so this query adds nothing to the log.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    return alignment;
}

}  // namespace

// The static local resolves the real function once, on the first call of each interceptor, and
// reuses it afterwards.
#define FORWARD(name, signature, ...)                                   \
    static auto const s_real = Real<signature>(#name);                  \
    s_real(__VA_ARGS__)

extern "C" {

GL_API void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                                    GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels)
{
    widgetgl::TexImage image{internalformat, format, type, width, height, {}, UnpackAlignment()};
    // Only GL_RGBA / GL_UNSIGNED_BYTE uploads with pixels keep their bytes, width * height * 4 of
    // them; every other upload is logged with an empty rgba.
    if (format == GL_RGBA && type == GL_UNSIGNED_BYTE && pixels != nullptr) {
        std::uint8_t const* bytes = static_cast<std::uint8_t const*>(pixels);
        image.rgba.assign(bytes, bytes + static_cast<std::size_t>(width) * height * 4);
    }
    Count().texImages.push_back(image);
    FORWARD(glTexImage2D, void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*),
            target, level, internalformat, width, height, border, format, type, pixels);
}

GL_API void GL_APIENTRY glCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                              GLsizei height, GLint border, GLsizei imageSize, const void* data)
{
    // Only the sizes and the alignment are recorded; the compressed data itself is not copied.
    Count().compressed.push_back(
        widgetgl::CompressedImage{internalformat, width, height, imageSize, UnpackAlignment()});
    FORWARD(glCompressedTexImage2D, void (*)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*),
            target, level, internalformat, width, height, border, imageSize, data);
}

GL_API void GL_APIENTRY glTexParameterx(GLenum target, GLenum pname, GLfixed param)
{
    Count().texParameters.push_back(widgetgl::TexParameter{pname, param});
    FORWARD(glTexParameterx, void (*)(GLenum, GLenum, GLfixed), target, pname, param);
}

GL_API void GL_APIENTRY glBindTexture(GLenum target, GLuint texture)
{
    // The texture is recorded whatever the target is.
    Count().boundTexture = texture;
    FORWARD(glBindTexture, void (*)(GLenum, GLuint), target, texture);
}

GL_API void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    widgetgl::Log& log = Count();
    GLfixed texEnvMode = 0;
    // The environment mode is read from GL at each draw rather than tracked, since glTexEnv calls
    // are not intercepted.
    glGetTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &texEnvMode);
    log.draws.push_back(widgetgl::Draw{log.boundTexture, count, texEnvMode, log.pendingUploads});
    // Cleared after the snapshot so the next draw reports only its own uploads.
    log.pendingUploads.clear();
    FORWARD(glDrawElements, void (*)(GLenum, GLsizei, GLenum, const void*), mode, count, type, indices);
}

GL_API void GL_APIENTRY glColor4x(GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha)
{
    Count().colours.push_back(widgetgl::Colour4x{red, green, blue, alpha});
    FORWARD(glColor4x, void (*)(GLfixed, GLfixed, GLfixed, GLfixed), red, green, blue, alpha);
}

GL_API void GL_APIENTRY glEnableClientState(GLenum array)
{
    Count().enabledArrays.push_back(array);
    FORWARD(glEnableClientState, void (*)(GLenum), array);
}

GL_API void GL_APIENTRY glDisableClientState(GLenum array)
{
    Count();
    FORWARD(glDisableClientState, void (*)(GLenum), array);
}

GL_API void GL_APIENTRY glBindBuffer(GLenum target, GLuint buffer)
{
    Count();
    FORWARD(glBindBuffer, void (*)(GLenum, GLuint), target, buffer);
}

GL_API void GL_APIENTRY glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    std::uint8_t const* bytes = static_cast<std::uint8_t const*>(data);
    // Null data or a size of zero or less logs an empty upload, so the upload entries still match
    // the calls one for one.
    Count().pendingUploads.emplace_back(bytes, bytes + (data != nullptr && size > 0 ? size : 0));
    FORWARD(glBufferSubData, void (*)(GLenum, GLintptr, GLsizeiptr, const void*), target, offset, size, data);
}

GL_API void GL_APIENTRY glEnable(GLenum cap)
{
    Count();
    FORWARD(glEnable, void (*)(GLenum), cap);
}

GL_API void GL_APIENTRY glDisable(GLenum cap)
{
    Count();
    FORWARD(glDisable, void (*)(GLenum), cap);
}

}  // extern "C"
