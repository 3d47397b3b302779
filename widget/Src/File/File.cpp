/*
 * Wraps one stdio stream, opened through the platform's atomic open for the write modes "w", "wb"
 * and "a" and through fopen otherwise; mAtomic records the choice so close uses the matching
 * closer. Each typed read goes through readBytes, which zero-fills on a short read, so a value
 * that is not all there reads as 0. Multi-byte values are little-endian in both directions.
 * readString checks its length prefix against the bytes left before allocating, and readFile2Buf
 * hands a new[] block to an FBuffer until releaseFileBuf frees it.
 */
#include "widget/Src/File/File.h"

#include "widget/Src/Base/ByteOrder.h"

#include "platform/AtomicFile.h"

#include <cstring>
#include <new>
#include <vector>

// No stream and not atomic; the delegating constructor relies on this state before calling open.
File::File() : mFile(nullptr), mAtomic(false) {}

File::File(char const* path, char const* mode) : File()
{
    // A failed open leaves the object unopened, which only isOpened shows.
    open(path, mode);
}

File::~File()
{
    // Closing here commits a write; the result is lost, so callers that need it call close first.
    close();
}

bool File::isDeviceWrite(char const* mode)
{
    // Only exact matches count: "ab", "wb+" or "r+" go through plain fopen.
    return mode != nullptr && (std::strcmp(mode, "w") == 0 || std::strcmp(mode, "wb") == 0 || std::strcmp(mode, "a") == 0);
}

bool File::open(char const* path, char const* mode)
{
    // Refusing a second open keeps the held stream from being lost without a close.
    if (mFile != nullptr || path == nullptr || mode == nullptr) {
        return false;
    }
    mAtomic = isDeviceWrite(mode);
    mFile = mAtomic ? fopenAtomic(path, mode) : std::fopen(path, mode);
    if (mFile == nullptr) {
        // A failed open falls back to the default state, so close later returns false.
        mAtomic = false;
    }
    return mFile != nullptr;
}

bool File::close()
{
    if (mFile == nullptr) {
        return false;
    }
    int const result = mAtomic ? fcloseAtomic(mFile) : std::fclose(mFile);
    // The stream is dropped even when closing failed, so the File can be opened again.
    mFile = nullptr;
    mAtomic = false;
    return result == 0;
}

std::int32_t File::tell() const
{
    return mFile != nullptr ? static_cast<std::int32_t>(std::ftell(mFile)) : -1;
}

int File::seek(std::int32_t offset, int origin)
{
    return mFile != nullptr ? std::fseek(mFile, offset, origin) : -1;
}

bool File::eof() const
{
    return mFile == nullptr || std::feof(mFile) != 0;
}

std::uint32_t File::getFileSize() const
{
    if (mFile == nullptr) {
        return 0;
    }
    // Seeks to the end and back. A negative ftell result and an empty file both give 0.
    long const position = std::ftell(mFile);
    std::fseek(mFile, 0, SEEK_END);
    long const size = std::ftell(mFile);
    std::fseek(mFile, position, SEEK_SET);
    return size > 0 ? static_cast<std::uint32_t>(size) : 0;
}

std::size_t File::read(void* buffer, std::size_t elementSize, std::size_t count)
{
    return mFile != nullptr ? std::fread(buffer, elementSize, count, mFile) : 0;
}

std::size_t File::write(void const* buffer, std::size_t elementSize, std::size_t count)
{
    return mFile != nullptr ? std::fwrite(buffer, elementSize, count, mFile) : 0;
}

bool File::readBytes(void* bytes, std::size_t size)
{
    // On a short read the partial bytes are wiped. For example, with two bytes left, readUInt
    // returns 0 rather than half a value.
    if (read(bytes, 1, size) == size) {
        return true;
    }
    std::memset(bytes, 0, size);
    return false;
}

std::int32_t File::readInt()
{
    return static_cast<std::int32_t>(readUInt());
}

std::uint32_t File::readUInt()
{
    std::uint8_t bytes[4];
    readBytes(bytes, sizeof bytes);
    return ReadLE32(bytes);
}

std::int16_t File::readShort()
{
    return static_cast<std::int16_t>(readUShort());
}

std::uint16_t File::readUShort()
{
    std::uint8_t bytes[2];
    readBytes(bytes, sizeof bytes);
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::int8_t File::readChar()
{
    return static_cast<std::int8_t>(readUChar());
}

std::uint8_t File::readUChar()
{
    std::uint8_t byte;
    readBytes(&byte, 1);
    return byte;
}

float File::readFloat()
{
    std::uint32_t const bits = readUInt();
    float value;
    static_assert(sizeof value == sizeof bits, "float is 32-bit");
    // The four bytes are the float's bit pattern; memcpy reinterprets them without a numeric
    // conversion.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool File::writeUInt(std::uint32_t value)
{
    // Lowest byte first, mirroring readUInt: 0x01020304 is written as 04 03 02 01.
    std::uint8_t const bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return write(bytes, 1, sizeof bytes) == sizeof bytes;
}

bool File::writeInt(std::int32_t value)
{
    return writeUInt(static_cast<std::uint32_t>(value));
}

bool File::writeString(char const* text)
{
    std::size_t const length = text != nullptr ? std::strlen(text) : 0;
    // The && skips the characters when the prefix fails. A null text writes only a zero length.
    return writeUInt(static_cast<std::uint32_t>(length)) && write(text, 1, length) == length;
}

std::string File::readString()
{
    std::uint32_t const length = readUInt();
    if (length == 0 || mFile == nullptr) {
        return std::string();
    }
    // The length comes from the file: never allocate more than is there.
    long const position = std::ftell(mFile);
    // Example: size 100, position 20, length 90 is more than the 80 left, so it is refused. The
    // stream is left at its end, so later reads get nothing.
    if (position < 0 || length > getFileSize() - static_cast<std::uint32_t>(position)) {
        std::fseek(mFile, 0, SEEK_END);
        return std::string();
    }
    std::vector<char> bytes(length);
    if (read(bytes.data(), 1, length) != length) {
        return std::string();
    }
    // strnlen cuts at the first zero byte: the four bytes a, b, 0, c give "ab".
    return std::string(bytes.data(), strnlen(bytes.data(), length));
}

char* File::gets(char* buffer, int capacity)
{
    return mFile != nullptr ? std::fgets(buffer, capacity, mFile) : nullptr;
}

bool File::readFile2Buf(FBuffer* buffer)
{
    if (mFile == nullptr || buffer == nullptr) {
        return false;
    }
    std::uint32_t const total = getFileSize();
    if (total == 0) {
        return false;
    }
    long const position = std::ftell(mFile);
    // A position past the end would make the subtraction below wrap.
    if (position < 0 || static_cast<std::uint32_t>(position) > total) {
        return false;
    }
    std::uint32_t const size = total - static_cast<std::uint32_t>(position);
    // At the end of the file, size is 0. One byte is still allocated, the zero-byte read matches,
    // and the call succeeds with size 0.
    std::uint8_t* data = new (std::nothrow) std::uint8_t[size != 0 ? size : 1];
    if (data == nullptr) {
        return false;
    }
    if (read(data, 1, size) != size) {
        delete[] data;
        return false;
    }
    // The FBuffer now owns the block; whatever it pointed at before is not freed here.
    buffer->data = data;
    buffer->size = size;
    return true;
}

void File::releaseFileBuf(FBuffer* buffer)
{
    if (buffer == nullptr) {
        return;
    }
    // Resetting the fields makes a second release delete null, which does nothing.
    delete[] buffer->data;
    buffer->data = nullptr;
    buffer->size = 0;
}
