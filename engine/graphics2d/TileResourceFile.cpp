/*
 * Reads a tiled picture stored as two files found on the level paths: an index of per-tile offsets
 * and packed sizes, and a data file of zlib-packed tiles. Initialize loads the whole index, checks
 * its header and keeps the data file open. LoadTile then looks up one tile's entry, reads its
 * packed bytes at the stored offset and unpacks them into the caller's buffer. Failures are
 * logged, and Refuse also drops everything loaded so far, so a failed Initialize leaves the object
 * empty.
 */
#include "engine/graphics2d/TileResourceFile.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/LittleEndian.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace ka {

namespace {

using LittleEndian::ReadU16;
using LittleEndian::ReadU32;

// Tiles are uploaded as 2 bytes per texel: 5-5-5-1, or 4-4-4-4 (codes 0 and
// 1). 5-6-5 has no alpha, the byte formats would read twice the tile's bytes,
// and a code past the known ones names no format at all.
bool IsSixteenBitRgba(std::uint16_t code)
{
    return code <= PixelFormat::eRGBA5551;
}

}  // namespace

TileResourceFile::TileResourceFile() : m_pDataFile(nullptr), m_pEntries(nullptr), m_Header(), m_pIndex(nullptr) {}

TileResourceFile::~TileResourceFile()
{
    Release();
}

// m_pEntries points into the loaded index, so it is cleared along with it. The header is reset to
// zero columns and rows.
void TileResourceFile::Release()
{
    Loader::UnloadFile(m_pIndex);
    m_pIndex = nullptr;
    m_pEntries = nullptr;
    m_Header = TileIndexHeader();
    if (m_pDataFile != nullptr) {
        FileSystem::FileClose(m_pDataFile);
        m_pDataFile = nullptr;
    }
}

// Logs the path and the reason, then releases everything, so a caller can return its result
// directly as the failure.
bool TileResourceFile::Refuse(std::string const& path, char const* reason)
{
    AutomationPrintf("TileResourceFile: %s: %s\n", path.c_str(), reason);
    Release();
    return false;
}

bool TileResourceFile::Initialize(std::string const& name)
{
    // Releasing first lets Initialize run again on a loaded object without keeping the previous
    // index or data file.
    Release();
    PathRegistry const* const registry = PathRegistry::sm_pInstance;
    if (registry == nullptr) {
        return Refuse(name, "no path registry");
    }
    std::string const indexName = name + ".til";
    std::string const dataName = name + "-tiled.tex";
    std::string indexPath;
    std::string dataPath;
    if (!registry->FindFile(registry->m_LevelPaths, indexName, indexPath)) {
        return Refuse(indexName, "not found");
    }
    if (!registry->FindFile(registry->m_LevelPaths, dataName, dataPath)) {
        return Refuse(dataName, "not found");
    }
    // LoadTileIndexData logs and releases on its own failures, so there is nothing more to undo
    // here.
    if (!LoadTileIndexData(indexPath)) {
        return false;
    }
    m_pDataFile = FileSystem::FileOpen(dataPath, "rb");
    if (m_pDataFile == nullptr) {
        return Refuse(dataPath, "does not open");
    }
    return true;
}

bool TileResourceFile::LoadTileIndexData(std::string const& path)
{
    Loader::UnloadFile(m_pIndex);
    m_pIndex = nullptr;
    m_pEntries = nullptr;
    m_Header = TileIndexHeader();

    std::uint32_t size = 0;
    m_pIndex = Loader::LoadFile(path, &size);
    if (m_pIndex == nullptr) {
        return Refuse(path, "does not load");
    }
    unsigned char const* const bytes = static_cast<unsigned char const*>(m_pIndex);
    // The header fields are read at fixed little-endian offsets, so the size is checked before any
    // of them is read.
    if (size < kHeaderSize) {
        return Refuse(path, "shorter than its header");
    }
    TileIndexHeader header;
    header.m_uColumns = ReadU16(bytes + 0);
    header.m_uRows = ReadU16(bytes + 2);
    header.m_uReserved = ReadU32(bytes + 4);
    header.m_uPixelFormat = ReadU16(bytes + 8);
    header.m_uReserved2 = ReadU16(bytes + 10);

    // This is worked out in 64 bits so the product cannot wrap. With 65535 columns and 65535 rows,
    // even an entry size of 2 would pass 32 bits.
    std::uint64_t const needed = kHeaderSize + std::uint64_t(kEntrySize) * header.m_uColumns * header.m_uRows;
    char reason[96];
    if (needed > size) {
        std::snprintf(reason, sizeof reason, "%u x %u tiles need %llu bytes, the file has %u",
                      unsigned(header.m_uColumns), unsigned(header.m_uRows), static_cast<unsigned long long>(needed),
                      size);
        return Refuse(path, reason);
    }
    if (!IsSixteenBitRgba(header.m_uPixelFormat)) {
        std::snprintf(reason, sizeof reason, "pixel format %u is not 16-bit RGBA", unsigned(header.m_uPixelFormat));
        return Refuse(path, reason);
    }
    m_Header = header;
    // The entries follow the header directly and stay valid only while m_pIndex stays loaded.
    m_pEntries = bytes + kHeaderSize;
    return true;
}

bool TileResourceFile::FindTileIndexData(std::uint16_t x, std::uint16_t y, TileIndexData& entry) const
{
    // When there is no index or the tile is out of range, the entry is zeroed, so GetTileKey gives
    // 0 for such a tile.
    if (m_pEntries == nullptr || x >= m_Header.m_uColumns || y >= m_Header.m_uRows) {
        entry = TileIndexData();
        return false;
    }
    // Entries are row-major: tile (3, 2) in a 10-column picture is entry 3 + 10 x 2 = 23.
    unsigned char const* const bytes
        = m_pEntries + kEntrySize * (static_cast<std::uint32_t>(x) + std::uint32_t(m_Header.m_uColumns) * y);
    entry.m_uDataOffset = ReadU32(bytes);
    entry.m_uStoredSize = ReadU32(bytes + 4);
    return true;
}

// Returns the tile's data offset. Every tile outside the picture, or any tile when no index is
// loaded, gives 0.
std::uint32_t TileResourceFile::GetTileKey(std::uint16_t x, std::uint16_t y) const
{
    TileIndexData entry;
    FindTileIndexData(x, y, entry);
    return entry.m_uDataOffset;
}

bool TileResourceFile::LoadTile(std::uint16_t x, std::uint16_t y, unsigned char* destination,
                                std::uint32_t destinationSize)
{
    if (destination == nullptr) {
        return false;
    }
    // The buffer is cleared first, so a blank tile or any early return leaves zeros in it.
    std::memset(destination, 0, destinationSize);
    TileIndexData entry;
    if (!FindTileIndexData(x, y, entry)) {
        AutomationPrintf("TileResourceFile: tile (%u, %u) outside the picture\n", unsigned(x), unsigned(y));
        return false;
    }
    // A stored size of 0 marks an empty tile: it loads as all zeros and counts as a success.
    if (entry.m_uStoredSize == 0) {
        return true;
    }
    char const* problem = nullptr;
    unsigned char packed[kTileBytes];
    if (destinationSize < kTileBytes) {
        problem = "destination smaller than a tile";
    } else if (entry.m_uStoredSize > kTileBytes) {
        problem = "packed size above 2048 bytes";
    } else if (m_pDataFile == nullptr) {
        problem = "no tile data file";
    } else if (entry.m_uDataOffset > 0x7FFFFFFFu ||
               FileSystem::FileSeek(m_pDataFile, static_cast<std::int32_t>(entry.m_uDataOffset), SEEK_SET) != 0) {
        problem = "seek failed";
    } else if (FileSystem::FileRead(packed, 1, entry.m_uStoredSize, m_pDataFile) != entry.m_uStoredSize) {
        problem = "packed data cut short";
    } else {
        uLongf unpacked = kTileBytes;
        // Unpacks straight into the destination. Any result other than Z_OK with exactly
        // kTileBytes out is treated as a failure.
        int const result = uncompress(destination, &unpacked, packed, entry.m_uStoredSize);
        if (result != Z_OK || unpacked != kTileBytes) {
            problem = "packed data does not unpack to 2048 bytes";
        }
    }
    if (problem == nullptr) {
        return true;
    }
    AutomationPrintf("TileResourceFile: tile (%u, %u) at %u, %u bytes: %s\n", unsigned(x), unsigned(y),
                     entry.m_uDataOffset, entry.m_uStoredSize, problem);
    // uncompress may have written part of the tile before failing, so the buffer is cleared again.
    std::memset(destination, 0, destinationSize);
    return false;
}

}  // namespace ka
