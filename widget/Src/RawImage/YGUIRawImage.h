// The software image behind every GUI picture: RGBA8888 (or RGB888) pixels
// loaded by name from UDI, TGA or BMP files or assembled from tiles, and a
// nearest-neighbour copy scaled to the size a control shows it at.
#pragma once

#include <cstdint>
#include <string>

class ImageData;

enum EYGUIIAMGETYPE {
    eYGUIImage_RGBA8888 = 0,
    eYGUIImage_RGB888 = 1,  // 3 bytes a pixel; every other value is 4
};

enum ESCALETYPE {
    eScale_Nearest = 0,
};

class YGUIRect {
public:
    YGUIRect() : mX(0), mY(0), mWidth(0), mHeight(0) {}
    YGUIRect(int x, int y, int width, int height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    int mX;
    int mY;
    int mWidth;
    int mHeight;
};

// Ids of the controls reached by navigating up, down, left and right; -1 none.
class NavigateIdDesc {
public:
    NavigateIdDesc() : mUp(-1), mDown(-1), mLeft(-1), mRight(-1) {}

    int mUp;
    int mDown;
    int mLeft;
    int mRight;
};

class YGUIRawImage {
public:
    YGUIRawImage();
    ~YGUIRawImage();
    YGUIRawImage(YGUIRawImage const&) = delete;
    YGUIRawImage& operator=(YGUIRawImage const&) = delete;

    // Adopts pixels (array new, width x height of the type's size).
    void SetImage(std::uint8_t* pixels, int width, int height, EYGUIIAMGETYPE type);
    void Release();
    // One file; false (previous contents kept) when it does not load, holds
    // a format the image cannot convert or is larger than the screen.
    bool LoadTexture(std::string const& path);
    // folder + name (up to its first '.') + ".udi", ".tga", ".bmp", then the tiled form.
    void LoadImage(std::string const& name, std::string const& folder);
    // folder + "NP2T_<base>/<base>.np2t" and its tiles "<base>_TileNN"; false
    // for a size of 0 or one larger than the screen (480 x 272 either way up).
    bool IntegrateNp2Texture(std::string const& name, std::string const& folder);
    // The image scaled to width x height in the render buffer, which the image
    // keeps; null without pixels, for another scale type or an unusable size.
    std::uint8_t* GetRenderBuffer(int width, int height, ESCALETYPE scaleType);

    // width x height 16-bit little-endian values to R, G, B, A.
    static void RGB5551toRGBA8888(std::uint8_t* dst, std::uint8_t const* src, int width, int height);
    static void RGB565toRGBA8888(std::uint8_t* dst, std::uint8_t const* src, int width, int height);
    static void RGBA4444toRGBA8888(std::uint8_t* dst, std::uint8_t const* src, int width, int height);

    // Fill the pixels from a UDI image of the image's own size.
    void LoadPixelDataWithPalette(ImageData& image);
    void LoadPixelDataNoPalette(ImageData& image);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    std::uint8_t* GetPixels() const { return mPixels; }
    int GetChanged() const { return mChanged; }
    EYGUIIAMGETYPE GetType() const { return mType; }

private:
    void AllocateBuffers(int width, int height);

    int mWidth;
    int mHeight;
    std::uint8_t* mPixels;        // owned
    std::uint8_t* mRenderBuffer;  // owned
    std::size_t mRenderCapacity;  // bytes at mRenderBuffer
    std::uint8_t mChanged;
    EYGUIIAMGETYPE mType;
};
