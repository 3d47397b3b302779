/*
 * Produces JPEG bytes from raw rows through libjpeg's memory destination, and decodes JPEG files
 * back to RGB rows for comparison. Both use libjpeg's standard error manager, so a fatal codec
 * error ends the process instead of returning.
 */
#include "tests/support/JpegWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace testsupport {

std::vector<std::uint8_t> JpegFileBytes(JpegFixture const& fixture)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and fills in bytes and size by the time compression
    // finishes; the buffer is released with free once it has been copied out.
    jpeg_mem_dest(&cinfo, &bytes, &size);
    cinfo.image_width = static_cast<JDIMENSION>(fixture.width);
    cinfo.image_height = static_cast<JDIMENSION>(fixture.height);
    cinfo.input_components = fixture.components;
    // The colour space has to be set before jpeg_set_defaults, which picks its settings from it.
    cinfo.in_color_space = fixture.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (fixture.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::size_t const rowBytes = static_cast<std::size_t>(fixture.width) * fixture.components;
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are taken from pixels at width times components bytes each, so pixels must hold at
        // least height such rows; the cast only satisfies libjpeg's non-const row type.
        JSAMPROW row = const_cast<std::uint8_t*>(fixture.pixels.data()) + rowBytes * cinfo.next_scanline;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> out(bytes, bytes + size);
    std::free(bytes);
    return out;
}

std::vector<std::uint8_t> FlatJpegBytes(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    JpegFixture fixture;
    fixture.width = width;
    fixture.height = height;
    for (int i = 0; i < width * height; ++i) {
        fixture.pixels.push_back(r);
        fixture.pixels.push_back(g);
        fixture.pixels.push_back(b);
    }
    return JpegFileBytes(fixture);
}

bool ReadJpegFile(std::string const& path, DecodedJpeg& out)
{
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // The file's own component count is saved before output is forced to RGB, so a greyscale file
    // reports 1 while rgb still holds three bytes a pixel.
    out.components = cinfo.num_components;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3u, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgb.data() + static_cast<std::size_t>(out.width) * 3u * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return true;
}

}  // namespace testsupport
