// Little-endian reads over a whole sprite file held in memory. Every read
// checks the bytes left; the first short read marks the reader failed and
// every later read gives 0, so a loader tests failed() once per record.
#pragma once

#include "widget/Src/Base/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class SpriteFileReader {
public:
    SpriteFileReader(std::uint8_t const* data, std::size_t size) : mData(data), mSize(size), mAt(0), mFailed(false) {}

    bool failed() const { return mFailed; }
    std::size_t left() const { return mSize - mAt; }
    // True when count records of recordSize bytes can still be there.
    bool fits(std::uint64_t count, std::size_t recordSize) const
    {
        return count <= left() / recordSize;
    }

    std::uint8_t u8()
    {
        std::uint8_t const* bytes = take(1);
        return bytes != nullptr ? bytes[0] : 0;
    }
    std::uint16_t u16()
    {
        std::uint8_t const* bytes = take(2);
        return bytes != nullptr ? ReadLE16(bytes) : 0;
    }
    std::uint32_t u32()
    {
        std::uint8_t const* bytes = take(4);
        return bytes != nullptr ? ReadLE32(bytes) : 0;
    }
    float f32()
    {
        std::uint32_t const bits = u32();
        float value;
        static_assert(sizeof value == sizeof bits, "float is 32-bit");
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // size bytes into text, the last one forced to NUL (names are C strings).
    void text(char* out, std::size_t size)
    {
        std::uint8_t const* bytes = take(size);
        if (bytes != nullptr) {
            std::memcpy(out, bytes, size);
        } else {
            std::memset(out, 0, size);
        }
        out[size - 1] = '\0';
    }
    void skip(std::size_t size) { take(size); }

private:
    std::uint8_t const* take(std::size_t size)
    {
        if (mFailed || size > left()) {
            mFailed = true;
            mAt = mSize;
            return nullptr;
        }
        std::uint8_t const* const bytes = mData + mAt;
        mAt += size;
        return bytes;
    }

    std::uint8_t const* mData;
    std::size_t mSize;
    std::size_t mAt;
    bool mFailed;
};

#include <vector>

// The whole file at path, opened "rb"; false when it does not open (an empty
// or unreadable file gives no bytes, which every reader then refuses).
bool LoadSpriteFileBytes(char const* path, std::vector<std::uint8_t>& bytes);
