// UDI, the library's own image file: a 36-byte little-endian header, then the
// pixels in one of six formats, optionally through a 16- or 256-entry
// palette, stored or packed as one zlib stream. UserDefineImage loads one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace UDImage {

extern const char HEADER_TAG[4];  // "UDI" and a zero byte

const std::size_t kHeaderSize = 36;

enum EPixelFormat {
    ePF_A8R8G8B8 = 0,
    ePF_R8G8B8A8 = 1,
    ePF_R5G5B5A1 = 2,
    ePF_R5G6B5 = 3,
    ePF_R4G4B4A4 = 4,
    ePF_L8A8 = 5,
    ePF_Count = 6,
};

enum EPaletteType {
    ePT_None = 0,
    ePT_16 = 1,   // 16 entries, 4-bit indices, high nibble first
    ePT_256 = 2,  // 256 entries, 8-bit indices
};

struct PixelFormatDesc {
    char const* name;
    char const* description;
};
// Indexed by the pixel format value.
extern const PixelFormatDesc PreDefinePixelFormatTable[ePF_Count];

// The four format bytes of the header (offsets 24 .. 27).
struct Format {
    std::uint8_t pixelFormat;
    std::uint8_t bitsPerPixel;  // with a palette: bits of a palette entry
    std::uint8_t reserved;
    std::uint8_t paletteType;
};

class UserDefineImage {
public:
    UserDefineImage();
    ~UserDefineImage();
    UserDefineImage(UserDefineImage const&) = delete;
    UserDefineImage& operator=(UserDefineImage const&) = delete;

    // False (and no pixel data) for a file that cannot be opened, is cut, has
    // another tag, a file size other than its length, a stored size other than
    // its unpacked size, an unknown compression, an unpacked size that its
    // packed bytes could not hold even at deflate's best ratio, or a zlib
    // stream that does not unpack to exactly the unpacked size. A refused
    // file is named in a line; a missing one is not.
    bool Load(char const* path);
    void Clear();

    std::uint16_t GetWidth() const { return mWidth; }
    std::uint16_t GetHeight() const { return mHeight; }
    Format const& GetFormat() const { return mFormat; }
    std::uint32_t GetKeptValue(int index) const { return mKept[index != 0 ? 1 : 0]; }
    std::uint8_t const* GetData() const { return mData; }
    // Bytes of pixel data held: the header's unpacked size - 36.
    std::uint32_t GetDataSize() const { return mDataSize; }

private:
    std::uint16_t mWidth;
    std::uint16_t mHeight;
    Format mFormat;
    std::uint32_t mKept[2];
    std::uint8_t* mData;  // owned
    std::uint32_t mDataSize;
};

}  // namespace UDImage
