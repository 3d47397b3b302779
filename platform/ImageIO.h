// The platform's image reader: the size of a picture file, and its pixels
// into a video surface. The stand-in reads PNG files (libpng) and gives their
// pixels as 8-bit red, green and blue rows, packed (pitch 3 x width), in a
// buffer from malloc that the caller frees with free.
#pragma once

#include "platform/DisplayMPI.h"

#include <glibmm/ustring.h>

#include <cstdint>

namespace Zendrak {
namespace Ostral {

// Pixel formats of a video surface and the bytes of one pixel.
const tPixelFormat kPixelFormatRGB565 = 1;  // 2 bytes
// kPixelFormatARGB8888 = 3 (DisplayMPI.h): 4 bytes
const tPixelFormat kPixelFormatRGB888 = 4;  // 3 bytes: red, green, blue

// A picture in memory. Rows lie pitch bytes apart, the top row first.
struct tVideoSurf {
    std::uint32_t width;   // pixels
    std::uint32_t height;  // pixels
    std::uint32_t pitch;   // bytes from one row to the next
    std::uint8_t* buffer;  // null, or the pixels (malloc; the owner frees)
    tPixelFormat format;
};

class CImageIO {
public:
    // Pictures wider or higher than this are refused.
    static const std::uint32_t kMaxSide = 4096;

    CImageIO();
    ~CImageIO();
    CImageIO(CImageIO const&) = delete;
    CImageIO& operator=(CImageIO const&) = delete;

    // Width, height, pitch and format of the file, the buffer left alone;
    // false (surface untouched) when the file cannot be read as a picture.
    bool GetInfo(Glib::ustring const& path, tVideoSurf& surface);
    // The size as GetInfo gives it and a new buffer with the pixels; the
    // buffer the surface held is not freed (the caller owns it). False
    // (surface untouched, nothing allocated) for an unreadable file.
    bool Load(Glib::ustring const& path, tVideoSurf& surface);
};

// Bytes of one pixel of the format: 2, 4 or 3 for formats 1, 3 and 4; 0 for
// any other.
std::uint32_t BytesPerPixel(tPixelFormat format);

}  // namespace Ostral
}  // namespace Zendrak
