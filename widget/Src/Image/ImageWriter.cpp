// Writers of 32-bit TGA and of BMP files, header fields little-endian, the
// pixel data as held in memory.
#include "widget/Src/Image/ImageLoader.h"

#include "widget/Src/File/File.h"

#include <vector>

namespace {

// Low byte first, keeping only the low 16 bits of value.
void Put16(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, so Put32(0x11223344) appends 44 33 22 11.
void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    Put16(bytes, value & 0xFFFFu);
    Put16(bytes, value >> 16);
}

bool WriteFile(char const* path, std::vector<std::uint8_t> const& header, std::uint8_t const* data, std::size_t size)
{
    File file;
    if (path == nullptr || !file.open(path, "wb")) {
        return false;
    }
    bool const ok = file.write(header.data(), 1, header.size()) == header.size() &&
                    (size == 0 || file.write(data, 1, size) == size);
    // Buffered bytes only reach the file at the close.
    return file.close() && ok;
}

// Zero for any side or depth that is not positive; a depth below 8 gives zero bytes per pixel.
std::size_t DataBytes(BMPData const* data)
{
    if (data->width <= 0 || data->height <= 0 || data->bitsPerPixel <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(data->bitsPerPixel / 8) * data->width * data->height;
}

}  // namespace

bool SaveTGA32Data(char const* path, BMPData* data)
{
    if (data == nullptr || data->bitsPerPixel != 32 || data->data == nullptr) {
        return false;
    }
    // Image type 2, uncompressed true colour, with no ID field, colour map or origin offset; the
    // six bytes below complete the 18-byte header. Descriptor 0x28 gives 8 alpha bits and the
    // top-left origin, and the pixels go out with no byte reordering.
    std::vector<std::uint8_t> header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(header, static_cast<std::uint32_t>(data->width));
    Put16(header, static_cast<std::uint32_t>(data->height));
    header.push_back(32);
    header.push_back(0x28);
    return WriteFile(path, header, data->data, DataBytes(data));
}

bool SaveBMPData(char const* path, BMPData* data)
{
    // Null pixels pass only when DataBytes gives 0, as for an empty image.
    if (data == nullptr || (data->data == nullptr && DataBytes(data) != 0)) {
        return false;
    }
    std::uint32_t const size = static_cast<std::uint32_t>(DataBytes(data));
    std::uint32_t const offset = kBMPFileHeaderSize + kBMPInfoHeaderSize;
    std::vector<std::uint8_t> header;
    // 0x4D42 written low byte first gives "BM"; these fields make 14 bytes, and the info header
    // after them 40, with compression, resolution and colour counts all zero.
    Put16(header, 0x4D42);
    Put32(header, size + offset);
    Put16(header, 0);
    Put16(header, 0);
    Put32(header, offset);
    Put32(header, kBMPInfoHeaderSize);
    Put32(header, static_cast<std::uint32_t>(data->width));
    Put32(header, static_cast<std::uint32_t>(data->height));
    Put16(header, 1);
    Put16(header, static_cast<std::uint32_t>(data->bitsPerPixel));
    Put32(header, 0);
    Put32(header, size);
    for (int i = 0; i < 4; ++i) {
        Put32(header, 0);
    }
    return WriteFile(path, header, data->data, size);
}
