/*
 * Turns packed 8-bit RGB pixels into PNG data, either as a file or as bytes in memory, through
 * libpng's simplified API. A shared preparation step checks the buffer size and fills the image
 * description. RgbRamp builds a test picture that fits both writers.
 */
#include "tests/support/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace testsupport {

namespace {

// Rejects a buffer whose size is not width * height * 3; a 4 x 2 picture needs exactly 24 bytes.
bool Prepare(png_image& image, std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> const& rgb)
{
    if (rgb.size() != static_cast<std::size_t>(width) * height * 3u) {
        return false;
    }
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    return true;
}

}  // namespace

bool WritePngRgb(std::string const& path, std::uint32_t width, std::uint32_t height,
                 std::vector<std::uint8_t> const& rgb)
{
    png_image image;
    if (!Prepare(image, width, height, rgb)) {
        return false;
    }
    // A stride of 0 tells libpng the rows are packed with no padding.
    bool const ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

std::vector<std::uint8_t> PngRgbBytes(std::uint32_t width, std::uint32_t height,
                                      std::vector<std::uint8_t> const& rgb)
{
    png_image image;
    if (!Prepare(image, width, height, rgb)) {
        return {};
    }
    png_alloc_size_t size = 0;
    // A null buffer only asks for the size the encoded PNG needs.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    bool const ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) {
        return {};
    }
    // The second call stores the size actually written, which the vector is trimmed to.
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> RgbRamp(std::uint32_t width, std::uint32_t height, std::uint8_t fill)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3u);
    for (std::uint32_t row = 0; row < height; ++row) {
        for (std::uint32_t column = 0; column < width; ++column) {
            // The casts wrap each value mod 256, so column 300 gives red 44.
            rgb.push_back(static_cast<std::uint8_t>(column));
            rgb.push_back(static_cast<std::uint8_t>(row));
            rgb.push_back(fill);
        }
    }
    return rgb;
}

}  // namespace testsupport
