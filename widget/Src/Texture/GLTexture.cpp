/*
 * Turns images into OpenGL ES textures. The path Load reads the file through ImageData and hands
 * files with a pixel format to the raw or paletted uploader, and 24- or 32-bit whole-pixel files
 * to the loader that converts them to RGBA. Every upload goes through BeginUpload, which replaces
 * any earlier GL texture and binds a new name, then through SetParameters on that bound texture,
 * and records the uploaded bytes in mSize. Release counts references down and deletes the texture
 * at zero; Clear and the destructor delete it regardless of the count.
 */
#include "widget/Src/Texture/GLTexture.h"

#include "widget/Src/Image/ImageData.h"
#include "widget/Src/Image/ScreenLimits.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// A GL format and type for glTexImage2D, with the bytes per pixel used for mSize.
struct RawFormat {
    GLenum format;
    GLenum type;
    unsigned bytesPerPixel;
};

// UDI pixel formats 1..5.
RawFormat const kRawFormats[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2},
    {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2},
};

// The compressed paletted formats for 16 and 256 entries, and the bytes per palette entry used to
// size the upload.
struct PaletteFormat {
    GLenum palette16;
    GLenum palette256;
    unsigned entryBytes;
};

// UDI pixel formats 1..4.
PaletteFormat const kPaletteFormats[] = {
    {GL_PALETTE4_RGBA8_OES, GL_PALETTE8_RGBA8_OES, 4},
    {GL_PALETTE4_RGB5_A1_OES, GL_PALETTE8_RGB5_A1_OES, 2},
    {GL_PALETTE4_R5_G6_B5_OES, GL_PALETTE8_R5_G6_B5_OES, 2},
    {GL_PALETTE4_RGBA4_OES, GL_PALETTE8_RGBA4_OES, 2},
};

// Bits per pixel (per palette entry with a palette) of UDI pixel formats 1..5; 0 for others.
unsigned FormatBits(unsigned pixelFormat)
{
    return pixelFormat == 1 ? 32u : (pixelFormat >= 2 && pixelFormat <= 5 ? 16u : 0u);
}

// The pictures' rows are packed: a 16-bit picture of odd width has no row
// padding, so the GL must not read rows at its default 4-byte alignment.
GLint BeginPackedRows()
{
    // The value 4 stays if the query writes nothing; the old alignment is returned so
    // EndPackedRows can restore it after the upload.
    GLint previous = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return previous;
}

void EndPackedRows(GLint previous)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, previous);
}

// A texture larger than the screen is refused before the GL sees it: the GL
// would expand a small paletted upload into whole pixels.
bool FitsTheScreenOrSays(char const* name, unsigned width, unsigned height)
{
    if (TextureFitsTheScreen(width, height)) {
        return true;
    }
    std::printf("[GLTexture][Load] %s: %ux%u is larger than the screen\n", name != nullptr ? name : "", width, height);
    return false;
}

}  // namespace

GLTexture::GLTexture() : mRefCount(0), mTextureName(0), mWidth(0), mHeight(0), mReserved(0), mSize(0) {}

// The result is dropped, so a refused load leaves GetTextureName() at 0.
GLTexture::GLTexture(char const* path) : GLTexture()
{
    Load(path, GL_NEAREST, GL_NEAREST);
}

GLTexture::~GLTexture()
{
    Clear();
}

int GLTexture::Load(char const* path, unsigned, unsigned)
{
    mReserved = 0;
    ImageData image;
    if (path == nullptr || !image.Load(path)) {
        return -1;
    }
    int result;
    // Any nonzero pixel format goes to the format-aware Load, where the palette type picks raw or
    // paletted upload.
    if (image.GetPixelFormat() != 0) {
        result = Load(image.GetData(), image.GetWidth(), image.GetHeight(), image.GetBitsPerPixel(), path,
                      static_cast<unsigned>(image.GetPixelFormat()), static_cast<unsigned>(image.GetPaletteType()));
    } else if (image.GetBitsPerPixel() < 24 || image.GetPaletteType() != 0) {
        // Format 0 holds whole pixels: a palette and indices are not what the upload reads.
        result = -1;
    } else {
        result = Load(image.GetData(), image.GetWidth(), image.GetHeight(), image.GetBitsPerPixel(), path);
    }
    // glTexImage2D has copied the pixels by now, so the image can be freed.
    image.Unload();
    return result;
}

int GLTexture::Load(void* pixels, unsigned width, unsigned height, unsigned bitsPerPixel, char const* name)
{
    if (width == 0 || height == 0 || (bitsPerPixel != 24 && bitsPerPixel != 32) || pixels == nullptr ||
        !FitsTheScreenOrSays(name, width, height)) {
        return -3;
    }
    mWidth = width;
    mHeight = height;
    mName = name != nullptr ? name : "";
    std::size_t const count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> rgba(count * 4);
    std::uint8_t const* source = static_cast<std::uint8_t const*>(pixels);
    // A 32-bit source pixel A, R, G, B is written as R, G, B, A, and a 24-bit one gets alpha 255.
    // Rows of 4-byte pixels fit the default 4-byte unpack alignment, so no packing change is
    // needed here.
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* out = &rgba[i * 4];
        if (bitsPerPixel == 24) {
            out[0] = source[i * 3];
            out[1] = source[i * 3 + 1];
            out[2] = source[i * 3 + 2];
            out[3] = 255;
        } else {
            out[0] = source[i * 4 + 1];
            out[1] = source[i * 4 + 2];
            out[2] = source[i * 4 + 3];
            out[3] = source[i * 4];
        }
    }
    BeginUpload();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    SetParameters();
    mSize = width * height * 4;
    return 0;
}

int GLTexture::Load(void* pixels, unsigned width, unsigned height, unsigned bitsPerPixel, char const* name,
                    unsigned pixelFormat, unsigned paletteType)
{
    if (width == 0 || height == 0 || pixels == nullptr || !FitsTheScreenOrSays(name, width, height)) {
        return -3;
    }
    // The bytes uploaded follow from the format; the pixels were measured by the depth.
    unsigned const formatBits = FormatBits(pixelFormat);
    // A format outside 1..5 has 0 bits and passes this check, to be refused by the uploader.
    // Format 1 given at 16 bits returns -3.
    if (formatBits != 0 && bitsPerPixel != formatBits) {
        std::printf("[GLTexture][Load] %s: %u bits per pixel do not match pixel format %u (%u bits)\n",
                    name != nullptr ? name : "", bitsPerPixel, pixelFormat, formatBits);
        return -3;
    }
    mWidth = width;
    mHeight = height;
    mName = name != nullptr ? name : "";
    if (paletteType != 0) {
        return LoadPallettePixelData(pixels, pixelFormat, paletteType);
    }
    return LoadRawPixelData(pixels, pixelFormat);
}

// Reads mWidth and mHeight, so a direct caller must set them first, as the format-aware Load does.
int GLTexture::LoadRawPixelData(void* pixels, unsigned pixelFormat)
{
    if (pixelFormat < 1 || pixelFormat > 5) {
        return -3;
    }
    RawFormat const& format = kRawFormats[pixelFormat - 1];
    BeginUpload();
    GLint const alignment = BeginPackedRows();
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.format), static_cast<GLsizei>(mWidth),
                 static_cast<GLsizei>(mHeight), 0, format.format, format.type, pixels);
    EndPackedRows(alignment);
    SetParameters();
    // Format 3 (2 bytes per pixel) at 100x50 records 10000.
    mSize = format.bytesPerPixel * mWidth * mHeight;
    return 0;
}

int GLTexture::LoadPallettePixelData(void* data, unsigned pixelFormat, unsigned paletteType)
{
    // A palette type other than 16 or 256 entries has no compressed format; refuse it before the GL does.
    if (pixelFormat < 1 || pixelFormat > 4 || (paletteType != 1 && paletteType != 2)) {
        // Refused with -1, where the raw path answers -3.
        return -1;
    }
    PaletteFormat const& format = kPaletteFormats[pixelFormat - 1];
    // With 16 entries each byte holds two 4-bit indices, with 256 entries one index, plus the
    // palette itself. Format 1 with 16 entries at 64x64 needs 2048 + 64 = 2112 bytes.
    unsigned const size = paletteType == 1 ? mWidth * mHeight / 2 + 16 * format.entryBytes
                                           : mWidth * mHeight + 256 * format.entryBytes;
    BeginUpload();
    GLint const alignment = BeginPackedRows();
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, paletteType == 1 ? format.palette16 : format.palette256,
                           static_cast<GLsizei>(mWidth), static_cast<GLsizei>(mHeight), 0,
                           static_cast<GLsizei>(size), data);
    EndPackedRows(alignment);
    SetParameters();
    mSize = size;
    return 0;
}

unsigned GLTexture::Release()
{
    if (mTextureName != 0) {
        // Count 2 drops to 1 and keeps the texture; count 1, or a count already at 0, deletes it.
        // Without a texture the count is returned unchanged.
        if (mRefCount > 0) {
            --mRefCount;
        }
        if (mRefCount == 0) {
            GLuint const name = mTextureName;
            glDeleteTextures(1, &name);
            mTextureName = 0;
        }
    }
    return mRefCount;
}

void GLTexture::Clear()
{
    if (mTextureName != 0) {
        GLuint const name = mTextureName;
        glDeleteTextures(1, &name);
        mTextureName = 0;
        // The name is cleared only when a texture existed; the reference count is left as is.
        mName.clear();
    }
}

void GLTexture::BeginUpload()
{
    glEnable(GL_TEXTURE_2D);
    // Deleting the old object first keeps a reload from leaving it behind; a zero name is asked
    // for once more.
    if (mTextureName != 0) {
        // A texture loaded again gives up its old GL object.
        GLuint const old = mTextureName;
        glDeleteTextures(1, &old);
        mTextureName = 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        glGenTextures(1, &name);
    }
    mTextureName = name;
    glBindTexture(GL_TEXTURE_2D, name);
}

void GLTexture::SetParameters()
{
    // Applies to the texture BeginUpload bound, so it must come after it; the filters are NEAREST
    // whatever Load was given.
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
