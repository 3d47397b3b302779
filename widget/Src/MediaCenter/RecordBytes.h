// Reading and writing the store's little-endian record files: 32-bit words
// and length-prefixed names, never past the end of the bytes present.
#pragma once

#include "widget/Src/Base/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Reads forward through a byte range and refuses to pass its end.
class RecordReader {
public:
    RecordReader(std::uint8_t const* data, std::size_t size) : mData(data), mSize(data != nullptr ? size : 0), mAt(0) {}

    bool UInt(std::uint32_t& value)
    {
        if (mSize - mAt < 4) {
            return false;
        }
        value = ReadLE32(mData + mAt);
        mAt += 4;
        return true;
    }
    bool Int(std::int32_t& value)
    {
        std::uint32_t bits;
        if (!UInt(bits)) {
            return false;
        }
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    bool Float(float& value)
    {
        std::uint32_t bits;
        if (!UInt(bits)) {
            return false;
        }
        static_assert(sizeof value == sizeof bits, "float is 32-bit");
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // A 32-bit length, then that many bytes; names longer than maxLength are refused.
    bool Name(std::string& value, std::uint32_t maxLength = 0xFFFFFFFFu)
    {
        std::uint32_t length;
        if (!UInt(length) || length > maxLength || length > mSize - mAt) {
            return false;
        }
        value.assign(reinterpret_cast<char const*>(mData + mAt), length);
        mAt += length;
        return true;
    }

private:
    std::uint8_t const* mData;
    std::size_t mSize;
    std::size_t mAt;
};

inline void PutRecordUInt(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline void PutRecordName(std::vector<std::uint8_t>& out, std::string const& name)
{
    PutRecordUInt(out, static_cast<std::uint32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
}
