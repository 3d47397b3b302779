/*
 * Appends little-endian integers, IEEE doubles, raw bytes, fixed-width text and NUL padding to one
 * growing byte vector, and each append returns the writer so calls can be chained. The patch
 * methods overwrite bytes already written at an offset, so a field can be written as a placeholder
 * and filled in once its value is known. The free helpers zlib-pack a buffer and write or read
 * whole files. PlaceBackupFiles uses them to put a main file and its ".bak" into a chosen state
 * and to remove both ".damaged" copies.
 */
#include "tests/support/BinaryWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testsupport {

BinaryWriter& BinaryWriter::U8(std::uint8_t value)
{
    m_data.push_back(value);
    return *this;
}

BinaryWriter& BinaryWriter::U16(std::uint16_t value)
{
    // Low byte first: 0x1234 is stored as 34 12.
    m_data.push_back(static_cast<std::uint8_t>(value & 0xff));
    m_data.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
}

BinaryWriter& BinaryWriter::U32(std::uint32_t value)
{
    // Shifts of 0, 8, 16 and 24 emit the least significant byte first: 0x11223344 is stored as 44
    // 33 22 11.
    for (int shift = 0; shift < 32; shift += 8) {
        m_data.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
    }
    return *this;
}

BinaryWriter& BinaryWriter::U64(std::uint64_t value)
{
    // The low word goes first, so all eight bytes run from least to most significant, like the
    // narrower writers.
    U32(static_cast<std::uint32_t>(value));
    return U32(static_cast<std::uint32_t>(value >> 32));
}

BinaryWriter& BinaryWriter::F64(double value)
{
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof value, "double is 64-bit IEEE");
    // memcpy copies the bit pattern without reading a double through an integer type: 1.0 has bits
    // 0x3FF0000000000000, stored as 00 00 00 00 00 00 F0 3F.
    std::memcpy(&bits, &value, sizeof bits);
    return U64(bits);
}

BinaryWriter& BinaryWriter::Bytes(void const* data, std::size_t size)
{
    auto const* bytes = static_cast<std::uint8_t const*>(data);
    m_data.insert(m_data.end(), bytes, bytes + size);
    return *this;
}

BinaryWriter& BinaryWriter::FixedText(std::string const& text, std::size_t width)
{
    // Cuts or pads: "abc" at width 5 writes 3 bytes and then 2 zeros, while "abcdef" at width 4
    // writes "abcd" and no zeros.
    std::size_t const used = text.size() < width ? text.size() : width;
    Bytes(text.data(), used);
    return Zeros(width - used);
}

BinaryWriter& BinaryWriter::Zeros(std::size_t count)
{
    m_data.insert(m_data.end(), count, 0);
    return *this;
}

BinaryWriter& BinaryWriter::Align(std::size_t alignment)
{
    // An alignment of 0 or 1 leaves the data unchanged, which also keeps the modulo below from
    // dividing by zero.
    if (alignment > 1) {
        // From size 5 with alignment 4, three zeros are added, bringing the size to 8.
        while (m_data.size() % alignment != 0) {
            m_data.push_back(0);
        }
    }
    return *this;
}

void BinaryWriter::PatchU16(std::size_t offset, std::uint16_t value)
{
    // at() throws std::out_of_range if offset + 1 lies past the written bytes; patching never
    // grows the buffer.
    m_data.at(offset) = static_cast<std::uint8_t>(value & 0xff);
    m_data.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

void BinaryWriter::PatchU32(std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        m_data.at(offset + i) = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
    }
}

bool BinaryWriter::Save(std::string const& path) const
{
    return WriteFile(path, m_data);
}

std::vector<std::uint8_t> ZlibPack(std::vector<std::uint8_t> const& data)
{
    // compressBound gives the worst-case packed size, and compress2 writes the actual size back
    // through size at the best compression level, 9.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK) {
        // An empty result means failure, because even empty input packs to a non-empty zlib
        // stream.
        return {};
    }
    packed.resize(size);
    return packed;
}

bool WriteFile(std::string const& path, std::vector<std::uint8_t> const& data)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // Empty data skips fwrite entirely, but the file is still created, or truncated, to zero
    // bytes.
    bool const ok = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // The file is closed even if the write failed; a failing fclose also counts as failure, since
    // buffered bytes are flushed there.
    return std::fclose(file) == 0 && ok;
}

bool WriteTextFile(std::string const& path, std::string const& text)
{
    return WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> ReadFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector, the same result as an empty file.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

bool Remove(std::string const& path)
{
    // A file that is already absent counts as removed; errno is only read when remove has failed.
    return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

bool PlaceFile(std::string const& path, FixtureFile const& file)
{
    return file.there ? WriteFile(path, file.bytes) : Remove(path);
}

}  // namespace

bool PlaceBackupFiles(std::string const& path, FixtureFile const& main, FixtureFile const& bak)
{
    std::string const backup = path + ".bak";
    // The && chain stops at the first failure and leaves the remaining files as they were.
    return PlaceFile(path, main) && PlaceFile(backup, bak) && Remove(path + ".damaged") &&
           Remove(backup + ".damaged");
}

}  // namespace testsupport
