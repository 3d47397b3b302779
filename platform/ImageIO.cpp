/*
 * Reads PNG picture files into surfaces of packed 8-bit RGB through the libpng simplified API.
 * Begin opens and checks a file's header for both GetInfo and Load, and Describe fills the
 * surface's size fields from that header. Each path frees the png_image before it returns, whether
 * it succeeds or fails.
 */
#include "platform/ImageIO.h"

#include "platform/DebugMPI.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace Zendrak {
namespace Ostral {

namespace {

const tDebugSignature kImageIODebugSignature = 0x0A9C;

void Say(char const* what, Glib::ustring const& path, char const* why)
{
    CDebugMPI(kImageIODebugSignature).DebugOut(1, "CImageIO::%s: %s: %s\n", what, path.c_str(), why);
}

// Opens the file's header as an 8-bit RGB picture; false after saying why.
bool Begin(char const* what, Glib::ustring const& path, png_image& image)
{
    // The simplified API needs a zeroed structure that carries the version before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Say(what, path, image.message[0] != '\0' ? image.message : "not a picture");
        png_image_free(&image);
        return false;
    }
    // This check runs before any allocation, so Load's buffer is at most 4096 × 4096 × 3 =
    // 50,331,648 bytes.
    if (image.width == 0 || image.height == 0 || image.width > CImageIO::kMaxSide || image.height > CImageIO::kMaxSide) {
        Say(what, path, "size out of range");
        png_image_free(&image);
        return false;
    }
    // Set after the header is read, so the later read converts any source layout to three bytes a
    // pixel.
    image.format = PNG_FORMAT_RGB;
    return true;
}

void Describe(png_image const& image, tVideoSurf& surface)
{
    surface.width = image.width;
    surface.height = image.height;
    // Rows are packed, so a width of 100 gives a pitch of 300. This matches the zero row stride
    // that Load passes to png_image_finish_read.
    surface.pitch = image.width * 3u;
    surface.format = kPixelFormatRGB888;
}

}  // namespace

CImageIO::CImageIO() {}

CImageIO::~CImageIO() {}

bool CImageIO::GetInfo(Glib::ustring const& path, tVideoSurf& surface)
{
    png_image image;
    if (!Begin("GetInfo", path, image)) {
        return false;
    }
    Describe(image, surface);
    png_image_free(&image);
    return true;
}

bool CImageIO::Load(Glib::ustring const& path, tVideoSurf& surface)
{
    png_image image;
    if (!Begin("Load", path, image)) {
        return false;
    }
    // With RGB output this is width × height × 3, so a 2 × 2 picture needs 12 bytes.
    std::size_t const bytes = PNG_IMAGE_SIZE(image);
    std::uint8_t* const pixels = static_cast<std::uint8_t*>(std::malloc(bytes));
    if (pixels == nullptr) {
        Say("Load", path, "no memory");
        png_image_free(&image);
        return false;
    }
    // A row stride of 0 asks libpng for packed rows, top row first.
    if (!png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) {
        Say("Load", path, image.message[0] != '\0' ? image.message : "unreadable pixels");
        std::free(pixels);
        png_image_free(&image);
        return false;
    }
    // The surface is written only here, after a full read, so any failure leaves it as it was.
    Describe(image, surface);
    surface.buffer = pixels;
    png_image_free(&image);
    return true;
}

// Any format not listed gives 0.
std::uint32_t BytesPerPixel(tPixelFormat format)
{
    switch (format) {
    case kPixelFormatRGB565:
        return 2;
    case kPixelFormatARGB8888:
        return 4;
    case kPixelFormatRGB888:
        return 3;
    default:
        return 0;
    }
}

}  // namespace Ostral
}  // namespace Zendrak
