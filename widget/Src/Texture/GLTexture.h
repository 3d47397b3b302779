// One OpenGL ES texture made from an image file or from pixels in memory.
#pragma once

#include <string>

class GLTexture {
public:
    GLTexture();
    // Loads path at once.
    explicit GLTexture(char const* path);
    virtual ~GLTexture();
    GLTexture(GLTexture const&) = delete;
    GLTexture& operator=(GLTexture const&) = delete;

    // 0; -1 when the file does not load or is a TGA/BMP under 24 bits; -3 when
    // a UDI's depth does not match its pixel format or the picture is larger
    // than the screen (sides over 512, the screen's rounded up to powers of two).
    // The filters are accepted for the callers' sake; every texture is NEAREST.
    int Load(char const* path, unsigned minFilter, unsigned magFilter);
    // 24 bits R, G, B or 32 bits A, R, G, B, uploaded as RGBA; -3 for a bad
    // size (0, or larger than the screen) or depth.
    int Load(void* pixels, unsigned width, unsigned height, unsigned bitsPerPixel, char const* name);
    // A UDI pixel format, raw or (palette type 1 or 2) paletted, rows packed
    // without padding; -3 when bitsPerPixel is not the format's (32 for
    // format 1, else 16; per palette entry with a palette).
    int Load(void* pixels, unsigned width, unsigned height, unsigned bitsPerPixel, char const* name,
             unsigned pixelFormat, unsigned paletteType);
    int LoadRawPixelData(void* pixels, unsigned pixelFormat);
    int LoadPallettePixelData(void* data, unsigned pixelFormat, unsigned paletteType);

    // Drops one reference; the GL texture goes with the last. The count.
    unsigned Release();
    // Deletes the GL texture and forgets the path.
    void Clear();

    std::string const& GetName() const { return mName; }
    unsigned GetRefCount() const { return mRefCount; }
    void SetRefCount(unsigned count) { mRefCount = count; }
    void AddRef() { ++mRefCount; }
    unsigned GetTextureName() const { return mTextureName; }
    unsigned GetWidth() const { return mWidth; }
    unsigned GetHeight() const { return mHeight; }
    unsigned GetSize() const { return mSize; }

private:
    // Enables texturing and binds a fresh texture name.
    void BeginUpload();
    // The parameters every texture has.
    static void SetParameters();

    std::string mName;
    unsigned mRefCount;
    unsigned mTextureName;
    unsigned mWidth;
    unsigned mHeight;
    unsigned mReserved;
    unsigned mSize;
};
