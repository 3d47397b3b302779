/*
 * Holds one picture and owns its pixel array. Load decodes into a BMPData and adopts its array
 * through Take, Create allocates an uncleared one, and Unload frees it. SaveBMP lends the array to
 * SaveBMPData without copying.
 */
#include "widget/Src/Image/ImageData.h"

#include "widget/Src/Image/ImageLoader.h"

#include <new>

ImageData::ImageData()
    : mData(nullptr), mWidth(0), mHeight(0), mBitsPerPixel(0), mLoaded(0), mPitch(0), mSize(0), mPaletteType(0),
      mPixelFormat(0)
{
}

ImageData::~ImageData()
{
    Unload();
}

void ImageData::Take(std::uint8_t* data, unsigned width, unsigned height, unsigned bits, int paletteType,
                     int pixelFormat)
{
    // Frees the previous array, then derives the row and total sizes. Example: width 10 at 24 bits
    // gives pitch 30, and height 4 gives size 120.
    delete[] mData;
    mData = data;
    mWidth = width;
    mHeight = height;
    mBitsPerPixel = bits;
    mPaletteType = paletteType;
    mPixelFormat = pixelFormat;
    mPitch = width * bits / 8u;
    mSize = height * mPitch;
    mLoaded = 1;
}

bool ImageData::Load(char const* path)
{
    BMPData decoded;
    if (LoadImageFromFile(path, &decoded) != 0) {
        // Only the decoder's partial result is freed; this object keeps its previous picture.
        UnloadBMPData(&decoded);
        return false;
    }
    Take(decoded.data, static_cast<unsigned>(decoded.width), static_cast<unsigned>(decoded.height),
         static_cast<unsigned>(decoded.bitsPerPixel), decoded.paletteType, decoded.pixelFormat);
    mName = path;
    return true;
}

bool ImageData::Create(unsigned width, unsigned height, unsigned bitsPerPixel)
{
    if (width == 0 || height == 0 || bitsPerPixel == 0) {
        return false;
    }
    // Limited to kMaxImageBytes, the same cap as the BMP loader.
    std::uint64_t const bytes = static_cast<std::uint64_t>(bitsPerPixel / 8u) * width * height;
    if (bytes > kMaxImageBytes) {
        return false;
    }
    std::uint8_t* data = new (std::nothrow) std::uint8_t[bytes != 0 ? bytes : 1];
    if (data == nullptr) {
        return false;
    }
    Take(data, width, height, bitsPerPixel, 0, 0);
    mName = "noname";
    return true;
}

void ImageData::Unload()
{
    delete[] mData;
    mData = nullptr;
    mName.clear();
    mWidth = 0;
    mHeight = 0;
    mBitsPerPixel = 0;
    mLoaded = 0;
    mPitch = 0;
    mSize = 0;
}

bool ImageData::SaveBMP(char const* path)
{
    BMPData data;
    data.width = static_cast<int>(mWidth);
    data.height = static_cast<int>(mHeight);
    data.bitsPerPixel = static_cast<int>(mBitsPerPixel);
    // The pixels are lent, not copied; this BMPData has no destructor to free them.
    data.data = mData;
    return SaveBMPData(path, &data);
}
