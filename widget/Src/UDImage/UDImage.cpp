/*
 * Reads a UDI file into a UserDefineImage. Load checks the 36-byte header field by field against
 * the file's real length and fixed limits. It then either reads the stored pixels straight into a
 * new buffer, or reads the packed bytes and unpacks them with zlib's uncompress. Width, height,
 * format, kept values and the data pointer change only after a load succeeds; Clear and the
 * destructor release that buffer. Each refusal prints one line with the path and reason through
 * Refuse, and FileCloser closes the file on every return.
 */
#include "widget/Src/UDImage/UDImage.h"

#include "widget/Src/Base/ByteOrder.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace UDImage {

const char HEADER_TAG[4] = {'U', 'D', 'I', '\0'};

// Entry i describes pixel format value i, so the order must match EPixelFormat.
const PixelFormatDesc PreDefinePixelFormatTable[ePF_Count] = {
    {"A8R8G8B8", "Pixel=32,A=8,R=8,G=8,B=8"}, {"R8G8B8A8", "Pixel=32,R=8,G=8,B=8,A=8"},
    {"R5G5B5A1", "Pixel=16,R=5,G=5,B=5,A=1"}, {"R5G6B5", "Pixel=16,R=5,G=6,B=5,A=0"},
    {"R4G4B4A4", "Pixel=16,R=4,G=4,B=4,A=4"}, {"L8A8", "Pixel=16,L=8,A=8"},
};

namespace {

// A longer path is refused before fopen is tried.
const std::size_t kMaxPathLength = 511;
// No widget picture comes near this; a header asking for more is refused
// rather than allocated.
const std::uint32_t kMaxDataBytes = 64u * 1024u * 1024u;
// Deflate gives at most 258 bytes for 2 bits of stream: no packed byte
// unpacks to more than this many bytes.
const std::uint64_t kMaxDeflateRatio = 1032;

// Header fields in host order; header bytes 4..7 and 21..23 are not read.
struct Header {
    std::uint32_t unpackedSize;
    std::uint32_t fileSize;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t compression;
    Format format;
    std::uint32_t kept[2];
};

// bytes must hold at least kHeaderSize bytes; every field is taken at a fixed offset, and the
// caller compares the tag at 0..3 itself.
Header ParseHeader(std::uint8_t const* bytes)
{
    Header header;
    header.unpackedSize = ReadLE32(bytes + 8);
    header.fileSize = ReadLE32(bytes + 12);
    header.width = ReadLE16(bytes + 16);
    header.height = ReadLE16(bytes + 18);
    header.compression = bytes[20];
    header.format.pixelFormat = bytes[24];
    header.format.bitsPerPixel = bytes[25];
    header.format.reserved = bytes[26];
    header.format.paletteType = bytes[27];
    header.kept[0] = ReadLE32(bytes + 28);
    header.kept[1] = ReadLE32(bytes + 32);
    return header;
}

// Returns false so a caller can refuse in one statement.
bool Refuse(char const* path, char const* why)
{
    std::printf("[UDImage][Load] %s: %s\n", path, why);
    return false;
}

// Closes the file on every return from Load; a null handle is skipped.
struct FileCloser {
    std::FILE* file;
    ~FileCloser()
    {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};

}  // namespace

UserDefineImage::UserDefineImage() : mWidth(0), mHeight(0), mFormat{0, 0, 0, 0}, mKept{0, 0}, mData(nullptr), mDataSize(0)
{
}

UserDefineImage::~UserDefineImage()
{
    Clear();
}

void UserDefineImage::Clear()
{
    delete[] mData;
    mData = nullptr;
    mDataSize = 0;
}

bool UserDefineImage::Load(char const* path)
{
    // The null test comes first because strlen needs a real string.
    if (path == nullptr || std::strlen(path) > kMaxPathLength) {
        return Refuse(path != nullptr ? path : "(null)", "no path, or a path over 511 characters");
    }
    FileCloser file{std::fopen(path, "rb")};
    if (file.file == nullptr) {
        // Pictures are looked for as ".udi" first: a missing one is the
        // usual case, not a fault.
        if (errno == ENOENT || errno == ENOTDIR) {
            return false;
        }
        return Refuse(path, "cannot be opened");
    }
    // length stays -1 if seeking or ftell fails, so the next test refuses such a file.
    long length = -1;
    if (std::fseek(file.file, 0, SEEK_END) == 0) {
        length = std::ftell(file.file);
        std::fseek(file.file, 0, SEEK_SET);
    }
    if (length < 4) {
        return Refuse(path, "shorter than 4 bytes");
    }
    // From here on, a refusal leaves the image without pixel data, because the old buffer is
    // already released.
    Clear();
    std::uint8_t headerBytes[kHeaderSize];
    // A file of 4 to 35 bytes is refused here without any read.
    if (static_cast<unsigned long>(length) < kHeaderSize ||
        std::fread(headerBytes, 1, kHeaderSize, file.file) != kHeaderSize) {
        return Refuse(path, "the 36-byte header is cut");
    }
    Header const header = ParseHeader(headerBytes);
    if (std::memcmp(headerBytes, HEADER_TAG, sizeof HEADER_TAG) != 0) {
        return Refuse(path, "no UDI tag");
    }
    // Example: a 1036-byte file must hold 1036 at header offset 12.
    if (header.fileSize != static_cast<unsigned long>(length)) {
        return Refuse(path, "the header's file size is not the file's length");
    }
    // unpackedSize counts the 36 header bytes too, and the first test keeps the subtraction from
    // wrapping.
    if (header.unpackedSize < kHeaderSize || header.unpackedSize - kHeaderSize > kMaxDataBytes) {
        return Refuse(path, "the unpacked size is out of range");
    }
    std::uint32_t const dataSize = header.unpackedSize - kHeaderSize;
    // fileSize equals length, which is at least 36 here, so this cannot wrap.
    std::uint32_t const storedSize = header.fileSize - kHeaderSize;
    if (header.compression == 0 && storedSize != dataSize) {
        return Refuse(path, "stored pixel data of another size than the unpacked size");
    }
    if (header.compression > 1) {
        return Refuse(path, "unknown compression");
    }
    // Checked before the pixel data is allocated: the header's claim alone
    // takes no memory the packed bytes could never fill.
    if (header.compression == 1 && dataSize > static_cast<std::uint64_t>(storedSize) * kMaxDeflateRatio) {
        // The product is taken in 64 bits. Example: 10 packed bytes can unpack to at most 10320,
        // so a header claiming 20000 is refused here.
        std::printf("[UDImage][Load] %s: the unpacked size %u is more than %u packed bytes can hold\n", path,
                    dataSize, storedSize);
        return false;
    }
    // At least one byte is allocated, so a zero-size image still owns a non-null buffer.
    std::uint8_t* data = new (std::nothrow) std::uint8_t[dataSize != 0 ? dataSize : 1];
    if (data == nullptr) {
        return Refuse(path, "no memory for the pixel data");
    }
    if (header.compression == 0) {
        if (std::fread(data, 1, dataSize, file.file) != dataSize) {
            delete[] data;
            return Refuse(path, "the pixel data cannot be read");
        }
    } else {
        std::uint8_t* packed = new (std::nothrow) std::uint8_t[storedSize != 0 ? storedSize : 1];
        if (packed == nullptr || std::fread(packed, 1, storedSize, file.file) != storedSize) {
            delete[] packed;
            delete[] data;
            return Refuse(path, "the packed data cannot be read");
        }
        // uncompress reads the capacity from unpacked and writes back the count produced;
        // requiring exactly dataSize rejects a stream that ends short.
        uLongf unpacked = dataSize;
        int const result = uncompress(data, &unpacked, packed, storedSize);
        delete[] packed;
        if (result != Z_OK || unpacked != dataSize) {
            delete[] data;
            return Refuse(path, "the zlib stream does not unpack to the unpacked size");
        }
    }
    // Members change only here, after every check has passed.
    mWidth = header.width;
    mHeight = header.height;
    mFormat = header.format;
    mKept[0] = header.kept[0];
    mKept[1] = header.kept[1];
    mData = data;
    mDataSize = dataSize;
    return true;
}

}  // namespace UDImage
