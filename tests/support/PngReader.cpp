/*
 * Loads a PNG with libpng's simplified API and converts it to packed 8-bit RGBA rows, reporting
 * libpng's message with the path on failure.
 */
#include "tests/support/PngReader.h"

#include <png.h>

#include <cstring>

namespace testsupport {

bool PngReader::Read(std::string const& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
                     std::string& error)
{
    png_image image;
    // The simplified API needs a zeroed struct with only the version set before reading.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = path + ": " + image.message;
        return false;
    }
    // Set after the header is read so libpng converts whatever the file holds to RGBA.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means packed rows, top row first.
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace testsupport
