/*
 * Records the offset and size of every glTexSubImage2D call made by the test executable, then
 * forwards the call unchanged to the next definition of that GL symbol. Tests clear the list with
 * ResetUploads and then read it through Uploads.
 */
#include "tests/engine/graphics2d/TexUploadLog.h"

#include <GLES/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace gltest {

std::vector<SubImageUpload>& Uploads()
{
    // A function-local static, so the list exists before the first interposed call pushes to it,
    // whatever the order of static initialisation.
    static std::vector<SubImageUpload> s_uploads;
    return s_uploads;
}

void ResetUploads()
{
    Uploads().clear();
}

}  // namespace gltest

extern "C" {

GL_API void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                       GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    typedef void (*Real)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    // RTLD_NEXT skips this definition and finds the next glTexSubImage2D in load order. The lookup
    // runs once, on the first call.
    static Real const s_real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "glTexSubImage2D"));
    if (s_real == nullptr) {
        std::fprintf(stderr, "TexUploadLog: glTexSubImage2D not found in the GL libraries\n");
        std::abort();
    }
    gltest::Uploads().push_back(gltest::SubImageUpload{xoffset, yoffset, width, height});
    s_real(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

}  // extern "C"
