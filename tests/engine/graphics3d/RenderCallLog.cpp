/*
 * Defines GL ES 1 entry points with C linkage inside the test executable, so the render code's GL
 * calls land here first. Each wrapper first updates a shadow copy of the client-array state, which
 * is maintained whether or not recording is on. It then appends the call to the process-wide log
 * while recording and forwards it to the next definition found through dlsym. glDrawArrays also
 * copies the vertex data the shadow arrays point at, and does so before forwarding. Tests call
 * StartRecording, run the code under test, and then read CallLog(), CallNames() or DrawCounts().
 */
#include "tests/engine/graphics3d/RenderCallLog.h"

#include <GLES/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace g3test {

// Lets gtest print a call as name(arg, arg, ...) when two call lists differ.
void PrintTo(GLCall const& call, std::ostream* out)
{
    *out << call.name << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        *out << (i != 0 ? ", " : "") << call.args[i];
    }
    *out << ")";
}

RenderCallLog& CallLog()
{
    // A function-local static is built on first use, so a wrapper reached before any test runs
    // still finds a constructed log.
    static RenderCallLog s_log;
    return s_log;
}

void StartRecording()
{
    // Assigning a fresh log clears both calls and draws and resets recording, which the next line
    // switches back on.
    CallLog() = RenderCallLog();
    CallLog().recording = true;
}

void StopRecording()
{
    // Stopping keeps everything recorded so far for inspection.
    CallLog().recording = false;
}

std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (GLCall const& call : CallLog().calls) {
        names.push_back(call.name);
    }
    return names;
}

std::vector<int> DrawCounts()
{
    std::vector<int> counts;
    for (DrawCall const& draw : CallLog().draws) {
        counts.push_back(draw.count);
    }
    return counts;
}

std::int64_t Address(void const* pointer)
{
    // Converts through intptr_t so a pointer fits GLCall's 64-bit arguments and compares equal to
    // Address(buffer + offset) in expected lists.
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pointer));
}

}  // namespace g3test

namespace {

// The client arrays as GL was last told, recorded or not.
struct ClientArray {
    bool enabled = false;
    GLsizei stride = 0;
    void const* pointer = nullptr;
};
// One shadow per client array. These are updated even while not recording, so a draw recorded
// later still sees pointers that were set before recording began.
ClientArray s_vertex, s_normal, s_texCoord, s_colour;

// Any other array enum gives nullptr, so enabling or disabling it is only recorded and forwarded.
ClientArray* ArrayOf(GLenum array)
{
    switch (array) {
    case GL_VERTEX_ARRAY:
        return &s_vertex;
    case GL_NORMAL_ARRAY:
        return &s_normal;
    case GL_TEXTURE_COORD_ARRAY:
        return &s_texCoord;
    case GL_COLOR_ARRAY:
        return &s_colour;
    default:
        return nullptr;
    }
}

// The arguments are moved into the log; when not recording they are dropped.
void Record(char const* name, std::vector<std::int64_t> args)
{
    if (g3test::CallLog().recording) {
        g3test::CallLog().calls.push_back(g3test::GLCall{name, std::move(args)});
    }
}

template <typename T>
void CopyArray(ClientArray const& array, int first, int count, int components, std::vector<T>& out)
{
    // A disabled array, or one never given a pointer, adds nothing, so that DrawCall vector stays
    // empty.
    if (!array.enabled || array.pointer == nullptr) {
        return;
    }
    // A stride of 0 means tightly packed, so the stride becomes components times sizeof(T). For
    // example, 3 positions of 4 bytes give 12, and 4 colour bytes give 4. The element type comes
    // from the caller's template argument, not from the type GL was given.
    std::size_t const stride = array.stride != 0 ? static_cast<std::size_t>(array.stride) : components * sizeof(T);
    unsigned char const* const base = static_cast<unsigned char const*>(array.pointer);
    for (int i = first; i < first + count; ++i) {
        for (int c = 0; c < components; ++c) {
            T value;
            // Reads through memcpy at a byte offset, so the base pointer may sit at any alignment.
            // Example: with stride 36, component 1 of vertex 2 starts at byte 2 * 36 + 4 = 76.
            std::memcpy(&value, base + i * stride + c * sizeof(T), sizeof(T));
            out.push_back(value);
        }
    }
}

template <typename Function>
Function Real(char const* name)
{
    // RTLD_NEXT skips this executable's own definition and finds the GL library's. A missing
    // symbol aborts instead of returning a null function pointer.
    void* const found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "RenderCallLog: %s not found in the GL library\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// Declares a function-local static s_real in each wrapper, so each symbol is looked up only on
// that wrapper's first call. The name is stringised for the lookup.
#define KA_REAL(name, type) static auto const s_real = Real<type>(#name)

}  // namespace

extern "C" {

GL_API void GL_APIENTRY glEnableClientState(GLenum array)
{
    KA_REAL(glEnableClientState, void (*)(GLenum));
    // The shadow state changes before recording and forwarding, and it changes whether or not
    // recording is on.
    if (ClientArray* const state = ArrayOf(array)) {
        state->enabled = true;
    }
    Record("glEnableClientState", {array});
    s_real(array);
}

GL_API void GL_APIENTRY glDisableClientState(GLenum array)
{
    KA_REAL(glDisableClientState, void (*)(GLenum));
    if (ClientArray* const state = ArrayOf(array)) {
        state->enabled = false;
    }
    Record("glDisableClientState", {array});
    s_real(array);
}

GL_API void GL_APIENTRY glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    KA_REAL(glVertexPointer, void (*)(GLint, GLenum, GLsizei, const void*));
    s_vertex.stride = stride;
    s_vertex.pointer = pointer;
    // The pointer is logged as its address, so expected calls can name a buffer offset.
    Record("glVertexPointer", {size, type, stride, g3test::Address(pointer)});
    s_real(size, type, stride, pointer);
}

GL_API void GL_APIENTRY glNormalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    KA_REAL(glNormalPointer, void (*)(GLenum, GLsizei, const void*));
    s_normal.stride = stride;
    s_normal.pointer = pointer;
    Record("glNormalPointer", {type, stride, g3test::Address(pointer)});
    s_real(type, stride, pointer);
}

GL_API void GL_APIENTRY glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    KA_REAL(glTexCoordPointer, void (*)(GLint, GLenum, GLsizei, const void*));
    s_texCoord.stride = stride;
    s_texCoord.pointer = pointer;
    Record("glTexCoordPointer", {size, type, stride, g3test::Address(pointer)});
    s_real(size, type, stride, pointer);
}

GL_API void GL_APIENTRY glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    KA_REAL(glColorPointer, void (*)(GLint, GLenum, GLsizei, const void*));
    s_colour.stride = stride;
    s_colour.pointer = pointer;
    Record("glColorPointer", {size, type, stride, g3test::Address(pointer)});
    s_real(size, type, stride, pointer);
}

GL_API void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    KA_REAL(glDrawArrays, void (*)(GLenum, GLint, GLsizei));
    Record("glDrawArrays", {mode, first, count});
    // Vertices are copied only while recording, using 3 components each for positions and normals,
    // 2 for texture coordinates and 4 for colours.
    if (g3test::CallLog().recording) {
        g3test::DrawCall draw;
        draw.count = count;
        CopyArray(s_vertex, first, count, 3, draw.positions);
        CopyArray(s_normal, first, count, 3, draw.normals);
        CopyArray(s_texCoord, first, count, 2, draw.texCoords);
        CopyArray(s_colour, first, count, 4, draw.colours);
        g3test::CallLog().draws.push_back(draw);
    }
    s_real(mode, first, count);
}

GL_API void GL_APIENTRY glMatrixMode(GLenum mode)
{
    KA_REAL(glMatrixMode, void (*)(GLenum));
    Record("glMatrixMode", {mode});
    s_real(mode);
}

GL_API void GL_APIENTRY glPushMatrix(void)
{
    KA_REAL(glPushMatrix, void (*)());
    Record("glPushMatrix", {});
    s_real();
}

GL_API void GL_APIENTRY glPopMatrix(void)
{
    KA_REAL(glPopMatrix, void (*)());
    Record("glPopMatrix", {});
    s_real();
}

GL_API void GL_APIENTRY glLoadIdentity(void)
{
    KA_REAL(glLoadIdentity, void (*)());
    Record("glLoadIdentity", {});
    s_real();
}

GL_API void GL_APIENTRY glMultMatrixx(const GLfixed* m)
{
    KA_REAL(glMultMatrixx, void (*)(const GLfixed*));
    // Each of the 16 matrix values becomes its own argument.
    Record("glMultMatrixx", std::vector<std::int64_t>(m, m + 16));
    s_real(m);
}

GL_API void GL_APIENTRY glTranslatex(GLfixed x, GLfixed y, GLfixed z)
{
    KA_REAL(glTranslatex, void (*)(GLfixed, GLfixed, GLfixed));
    Record("glTranslatex", {x, y, z});
    s_real(x, y, z);
}

GL_API void GL_APIENTRY glRotatex(GLfixed angle, GLfixed x, GLfixed y, GLfixed z)
{
    KA_REAL(glRotatex, void (*)(GLfixed, GLfixed, GLfixed, GLfixed));
    Record("glRotatex", {angle, x, y, z});
    s_real(angle, x, y, z);
}

GL_API void GL_APIENTRY glScalex(GLfixed x, GLfixed y, GLfixed z)
{
    KA_REAL(glScalex, void (*)(GLfixed, GLfixed, GLfixed));
    Record("glScalex", {x, y, z});
    s_real(x, y, z);
}

GL_API void GL_APIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param)
{
    KA_REAL(glTexParameteri, void (*)(GLenum, GLenum, GLint));
    Record("glTexParameteri", {target, pname, param});
    s_real(target, pname, param);
}

GL_API void GL_APIENTRY glEnable(GLenum cap)
{
    KA_REAL(glEnable, void (*)(GLenum));
    Record("glEnable", {cap});
    s_real(cap);
}

GL_API void GL_APIENTRY glDisable(GLenum cap)
{
    KA_REAL(glDisable, void (*)(GLenum));
    Record("glDisable", {cap});
    s_real(cap);
}

GL_API void GL_APIENTRY glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    KA_REAL(glBlendFunc, void (*)(GLenum, GLenum));
    Record("glBlendFunc", {sfactor, dfactor});
    s_real(sfactor, dfactor);
}

GL_API void GL_APIENTRY glPolygonOffsetx(GLfixed factor, GLfixed units)
{
    KA_REAL(glPolygonOffsetx, void (*)(GLfixed, GLfixed));
    Record("glPolygonOffsetx", {factor, units});
    s_real(factor, units);
}

GL_API void GL_APIENTRY glColor4x(GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha)
{
    KA_REAL(glColor4x, void (*)(GLfixed, GLfixed, GLfixed, GLfixed));
    Record("glColor4x", {red, green, blue, alpha});
    s_real(red, green, blue, alpha);
}

GL_API void GL_APIENTRY glMaterialxv(GLenum face, GLenum pname, const GLfixed* param)
{
    KA_REAL(glMaterialxv, void (*)(GLenum, GLenum, const GLfixed*));
    // Only the first four values of param are logged, as one colour vector.
    Record("glMaterialxv", {face, pname, param[0], param[1], param[2], param[3]});
    s_real(face, pname, param);
}

GL_API void GL_APIENTRY glMaterialx(GLenum face, GLenum pname, GLfixed param)
{
    KA_REAL(glMaterialx, void (*)(GLenum, GLenum, GLfixed));
    Record("glMaterialx", {face, pname, param});
    s_real(face, pname, param);
}

GL_API void GL_APIENTRY glBindTexture(GLenum target, GLuint texture)
{
    KA_REAL(glBindTexture, void (*)(GLenum, GLuint));
    Record("glBindTexture", {target, texture});
    s_real(target, texture);
}

}  // extern "C"
