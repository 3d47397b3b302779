/*
 * Loads picture files into BMPData. Most formats are read whole into memory and handed to a
 * decoder; UDI pixel data is copied from a loaded UserDefineImage. LoadImageFromFile picks the
 * loader by extension. A BMP goes to a BMPFile and then through a 24- or 32-bit conversion, and
 * the BMPFile is released either way. The TGA and UDI paths delete[] the output's old pixels, so a
 * BMPData's data must be null or come from array new.
 */
#include "widget/Src/Image/ImageLoader.h"

#include "widget/Src/File/File.h"
#include "widget/Src/UDImage/UDImage.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Whole file into memory: 0, -3 when it cannot be opened, -2 when it cannot be read.
int ReadWhole(char const* path, File::FBuffer* buffer)
{
    File file;
    if (!file.open(path, "rb")) {
        return -3;
    }
    return file.readFile2Buf(buffer) ? 0 : -2;
}

// A BMP file converted from 24 or 32 bits; the two codes answer a file that
// does not load and a depth of another kind.
int LoadAndConvertBMP(char const* path, BMPData* out, int loadFailed, int otherDepth)
{
    BMPFile file;
    if (LoadBMPFile(path, &file) != 0) {
        // Any nonzero code from LoadBMPFile, -3 for a file that will not open included, becomes
        // loadFailed, and the BMPFile is released on this path too.
        UnloadBMPFile(&file);
        return loadFailed;
    }
    int result;
    switch (file.infoHeader.bitCount) {
    case 24:
        // The conversions return 1 on success, so a nonzero result maps to 0 and a zero result to
        // -2.
        result = LoadBMPDataBit24(&file, out) != 0 ? 0 : -2;
        break;
    case 32:
        result = LoadBMPDataBit32(&file, out) != 0 ? 0 : -2;
        break;
    default:
        result = otherDepth;
        break;
    }
    UnloadBMPFile(&file);
    return result;
}

}  // namespace

void UnloadBMPData(BMPData* data)
{
    if (data != nullptr) {
        delete[] data->data;
        data->data = nullptr;
    }
}

void UnloadBMPFile(BMPFile* file)
{
    if (file != nullptr) {
        delete[] file->data;
        file->data = nullptr;
        file->dataSize = 0;
    }
}

// Reverses the row order through a full temporary copy: copy row r lands on row height-1-r.
// Example: width 4 at 24 bits gives rowBytes 12, so with height 3 copy row 0 fills bytes 24 to 35.
// Returns 0 only when the copy cannot be allocated, with the data unchanged.
int FlipBMPData(BMPData* data)
{
    if (data == nullptr || data->data == nullptr || data->width <= 0 || data->height <= 0) {
        return 1;
    }
    std::size_t const rowBytes = static_cast<std::size_t>(data->width) * (data->bitsPerPixel / 8);
    std::size_t const bytes = rowBytes * data->height;
    std::uint8_t* copy = new (std::nothrow) std::uint8_t[bytes != 0 ? bytes : 1];
    if (copy == nullptr) {
        return 0;
    }
    std::memcpy(copy, data->data, bytes);
    for (int row = 0; row < data->height; ++row) {
        std::memcpy(data->data + rowBytes * (data->height - 1 - row), copy + rowBytes * row, rowBytes);
    }
    delete[] copy;
    return 1;
}

int LoadTGAFile(char const* path, BMPData* out)
{
    File::FBuffer buffer;
    int const read = ReadWhole(path, &buffer);
    if (read != 0) {
        return read;
    }
    int const result = LoadTGAFromMemory(buffer.data, buffer.size, out);
    File::releaseFileBuf(&buffer);
    return result;
}

int LoadBMPFile(char const* path, BMPFile* out)
{
    File::FBuffer buffer;
    int const read = ReadWhole(path, &buffer);
    if (read != 0) {
        return read;
    }
    int const result = LoadBMPFromMemory(buffer.data, buffer.size, out);
    File::releaseFileBuf(&buffer);
    return result;
}

int LoadBMPFile(char const* path, BMPData* out)
{
    return LoadAndConvertBMP(path, out, -2, -5);
}

int LoadUDIFile(char const* path, BMPData* out)
{
    UDImage::UserDefineImage image;
    if (!image.Load(path)) {
        return -2;
    }
    UDImage::Format const& format = image.GetFormat();
    // With a palette the data is the entries (bitsPerPixel / 8 bytes each) plus a half-byte or
    // byte index per pixel; without one, bitsPerPixel bits per pixel. Example: 480 x 272 with 16
    // colours and 16-bit entries gives 2 * 16 + 130560 / 2 = 65312 bytes.
    std::uint64_t const pixels = static_cast<std::uint64_t>(image.GetWidth()) * image.GetHeight();
    std::uint64_t const entryBytes = format.bitsPerPixel / 8u;
    std::uint64_t size;
    switch (format.paletteType) {
    case UDImage::ePT_16:
        size = entryBytes * 16u + pixels / 2u;
        break;
    case UDImage::ePT_256:
        size = entryBytes * 256u + pixels;
        break;
    default:
        size = format.bitsPerPixel * pixels / 8u;
        break;
    }
    // The header's size and format must agree with the pixel data the file holds.
    if (size > image.GetDataSize()) {
        std::printf("[LoadUDIFile] %s: %ux%u pixels need %llu bytes, the file holds %u\n", path, image.GetWidth(),
                    image.GetHeight(), static_cast<unsigned long long>(size), image.GetDataSize());
        return -2;
    }
    std::uint8_t* data = new (std::nothrow) std::uint8_t[size != 0 ? size : 1];
    if (data == nullptr) {
        return -1;
    }
    std::memcpy(data, image.GetData(), size);
    // The old pixels are freed only once the new copy exists, so every failure above leaves out as
    // it was; out must not be null here.
    UnloadBMPData(out);
    out->width = image.GetWidth();
    out->height = image.GetHeight();
    out->bitsPerPixel = format.bitsPerPixel;
    out->paletteType = format.paletteType;
    out->pixelFormat = format.pixelFormat;
    out->data = data;
    return 0;
}

int LoadImageFromFile(char const* path, BMPData* out)
{
    if (path == nullptr || path[0] == '\0' || out == nullptr) {
        return -6;
    }
    char const* const dot = std::strrchr(path, '.');
    // The last dot of the whole path is used, even one in a folder name. It needs three characters
    // after it ("a.bm" gives -4), and only those three are compared, so ".bmpx" also selects BMP.
    if (dot == nullptr || std::strlen(dot) < 4) {
        return -4;
    }
    if (strncasecmp(dot + 1, "BMP", 3) == 0) {
        // The codes are swapped from LoadBMPFile(path, BMPData*): a BMP that does not load gives
        // -5, another depth -2.
        return LoadAndConvertBMP(path, out, -5, -2);
    }
    if (strncasecmp(dot + 1, "TGA", 3) == 0) {
        return LoadTGAFile(path, out);
    }
    if (strncasecmp(dot + 1, "UDI", 3) == 0) {
        return LoadUDIFile(path, out);
    }
    return -5;
}
