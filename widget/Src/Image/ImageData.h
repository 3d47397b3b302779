// One decoded picture, as the raw images and GL textures load it: size, depth,
// the UDI palette type and pixel format (0 for TGA and BMP), and the data.
#pragma once

#include <cstdint>
#include <string>

class ImageData {
public:
    ImageData();
    virtual ~ImageData();
    ImageData(ImageData const&) = delete;
    ImageData& operator=(ImageData const&) = delete;

    // Through LoadImageFromFile; on failure nothing changes.
    bool Load(char const* path);
    // An uncleared image named "noname"; false (nothing changed) for a zero argument.
    bool Create(unsigned width, unsigned height, unsigned bitsPerPixel);
    void Unload();
    bool SaveBMP(char const* path);

    std::string const& GetName() const { return mName; }
    std::uint8_t* GetData() const { return mData; }
    unsigned GetWidth() const { return mWidth; }
    unsigned GetHeight() const { return mHeight; }
    unsigned GetBitsPerPixel() const { return mBitsPerPixel; }
    int IsLoaded() const { return mLoaded; }
    unsigned GetPitch() const { return mPitch; }
    unsigned GetSize() const { return mSize; }
    int GetPaletteType() const { return mPaletteType; }
    int GetPixelFormat() const { return mPixelFormat; }

private:
    void Take(std::uint8_t* data, unsigned width, unsigned height, unsigned bits, int paletteType, int pixelFormat);

    std::string mName;
    std::uint8_t* mData;  // owned
    unsigned mWidth;
    unsigned mHeight;
    unsigned mBitsPerPixel;
    int mLoaded;
    unsigned mPitch;  // width x bits / 8
    unsigned mSize;   // height x pitch
    int mPaletteType;
    int mPixelFormat;
};
