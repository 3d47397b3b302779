// The widget library's file: a stdio stream with typed little-endian reads
// and writes, length-prefixed strings and whole-file reads. Files opened for
// writing ("w", "wb", "a") go through the platform's atomic open, so the old
// content stays whole until close.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class File {
public:
    // A whole-file read; the data belongs to the buffer until releaseFileBuf.
    struct FBuffer {
        std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
    };

    File();
    File(char const* path, char const* mode);
    ~File();
    File(File const&) = delete;
    File& operator=(File const&) = delete;

    // Only on a File without a stream; true when one was obtained.
    bool open(char const* path, char const* mode);
    bool isOpened() const { return mFile != nullptr; }
    static bool isDeviceWrite(char const* mode);
    // Closes the stream. True when one was held and, for a file opened for
    // writing, its new content took the old one's place; false without a
    // stream or when it could not be written out (the old file then stays).
    bool close();

    std::int32_t tell() const;
    int seek(std::int32_t offset, int origin);
    bool eof() const;
    // Size in bytes, position kept; 0 without a stream.
    std::uint32_t getFileSize() const;

    std::size_t read(void* buffer, std::size_t elementSize, std::size_t count);
    std::size_t write(void const* buffer, std::size_t elementSize, std::size_t count);

    // One value each; 0 when it cannot be read in full.
    std::int32_t readInt();
    std::uint32_t readUInt();
    std::int16_t readShort();
    std::uint16_t readUShort();
    std::int8_t readChar();
    std::uint8_t readUChar();
    float readFloat();
    bool writeInt(std::int32_t value);
    bool writeUInt(std::uint32_t value);

    // A 32-bit length, then the characters without a terminator.
    bool writeString(char const* text);
    // Reads a 32-bit length and that many bytes (cut at a zero byte); "" when
    // the bytes are not all there.
    std::string readString();
    char* gets(char* buffer, int capacity);

    // The bytes from the position to the end into buffer; false without a
    // stream, for an empty file, or when they cannot all be read.
    bool readFile2Buf(FBuffer* buffer);
    static void releaseFileBuf(FBuffer* buffer);

private:
    bool readBytes(void* bytes, std::size_t size);

    std::FILE* mFile;
    bool mAtomic;
};
