// Little-endian byte writer for test fixtures: every binary format of the
// device (animations, texels, fonts, levels, models, waves, archives, backup
// records) is written field by field with it, never by dumping a struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class BinaryWriter {
public:
    BinaryWriter& U8(std::uint8_t value);
    BinaryWriter& U16(std::uint16_t value);
    BinaryWriter& U32(std::uint32_t value);
    BinaryWriter& S16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    BinaryWriter& S32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    BinaryWriter& U64(std::uint64_t value);
    // An IEEE double, little-endian.
    BinaryWriter& F64(double value);
    BinaryWriter& Bytes(void const* data, std::size_t size);
    BinaryWriter& Bytes(std::vector<std::uint8_t> const& data) { return Bytes(data.data(), data.size()); }
    // The characters of text, without a terminator.
    BinaryWriter& Text(std::string const& text) { return Bytes(text.data(), text.size()); }
    // text, cut or padded with NULs to exactly width bytes.
    BinaryWriter& FixedText(std::string const& text, std::size_t width);
    BinaryWriter& Zeros(std::size_t count);
    // Pads with NULs up to the next multiple of alignment.
    BinaryWriter& Align(std::size_t alignment);

    // Overwrites an already written word, e.g. an offset known only later.
    void PatchU16(std::size_t offset, std::uint16_t value);
    void PatchU32(std::size_t offset, std::uint32_t value);

    std::size_t Size() const { return m_data.size(); }
    std::vector<std::uint8_t> const& Data() const { return m_data; }

    // Writes the bytes to path, replacing it; false on failure.
    bool Save(std::string const& path) const;

private:
    std::vector<std::uint8_t> m_data;
};

// zlib-packs data (one zlib stream, as the device's packed blocks are).
std::vector<std::uint8_t> ZlibPack(std::vector<std::uint8_t> const& data);

// Whole-file helpers for fixtures.
bool WriteFile(std::string const& path, std::vector<std::uint8_t> const& data);
bool WriteTextFile(std::string const& path, std::string const& text);
std::vector<std::uint8_t> ReadFile(std::string const& path);
// A fixture file that may be absent (there false: no file at all).
struct FixtureFile {
    bool there;
    std::vector<std::uint8_t> bytes;
};
// The files of a backup record as a case wants them: path and path + ".bak"
// written or removed, and no ".damaged" copy of either left; false on failure.
bool PlaceBackupFiles(std::string const& path, FixtureFile const& main, FixtureFile const& bak);

}  // namespace testsupport
