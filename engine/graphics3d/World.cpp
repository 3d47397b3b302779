/*
 * Loads a world file whole into memory, validates its header and unpacks materials, sub-mesh
 * arrays and tiles into vectors, then builds one WorldTileInstance per grid cell and opens the
 * matching ".render" file through the StreamedFile base. Load drives the order:
 * FixupWorldStaticData checks the header's counts and offsets and reads materials, then ReadTiles
 * runs. Once the render file opens, CheckVertexRanges checks every sub-mesh's vertices against its
 * chunk. Parsing failures go through Fail, which logs and unloads. Tiles point into m_SubMeshes
 * and instances into m_Tiles, so those vectors stay fixed while loaded; LoadTile and ReleaseTile
 * attach or detach a cell's vertex block.
 */
#include "engine/graphics3d/World.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/HashString.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Loader.h"
#include "engine/graphics3d/WorldTileInstance.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <new>
#include <utility>

namespace ka {

namespace {

// Each side must fit the 16-bit grid coordinates that Load hands to tile instances.
constexpr std::uint32_t kMaxGridSide = 65535;

// Whether count records of size bytes at offset lie in the file's size bytes.
bool Fits(std::uint32_t offset, std::uint64_t count, std::uint32_t size, std::uint32_t fileSize)
{
    // Zero records always fit; otherwise the offset must be non-zero and the end, computed in 64
    // bits because count is, must lie within the file: offset 100 with 3 records of 24 ends at
    // 172.
    return count == 0 || (offset != 0 && offset + count * size <= fileSize);
}

Vector3 ReadVector(std::uint8_t const* at)
{
    return Vector3(Fixed::FromRaw(LittleEndian::ReadS32(at)), Fixed::FromRaw(LittleEndian::ReadS32(at + 4)),
                   Fixed::FromRaw(LittleEndian::ReadS32(at + 8)));
}

}  // namespace

World::World() : StreamedFile(), m_strName(), m_uNameHash(0), m_pStaticData(), m_pTileInstances(), m_Header()
{
}

World::~World()
{
    Unload();
}

std::string World::RenderFileName(std::string const& name)
{
    // The last six characters give way to ".render": "level1.world" becomes "level1.render", and a
    // name under six characters becomes just ".render".
    std::string::size_type const cut = name.size() < 6 ? name.size() : 6;
    return name.substr(0, name.size() - cut) + ".render";
}

bool World::Fail(char const* format, ...)
{
    char text[200];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 199 characters is cut off.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    AutomationPrintf("World: %s: %s", m_strName.c_str(), text);
    // Unloading here lets every caller return Fail's result with nothing half-built left behind.
    Unload();
    return false;
}

void World::Load(std::string const& name, std::uint32_t slots)
{
    Unload();
    // Both the static data and the base's streamed state are dropped before loading.
    StreamedFile::Unload();
    m_strName = name;
    m_uNameHash = HashString(name.c_str());
    FILE* const file = FileSystem::FileOpen(name, "rb");
    if (file == nullptr) {
        // A missing file leaves only the name and its hash set.
        return;
    }
    std::int32_t const size = Loader::GetFileSize(name);
    // A negative size is read as 0 bytes.
    std::uint32_t const bytes = size > 0 ? static_cast<std::uint32_t>(size) : 0u;
    // nothrow gives null on failure, which is checked below together with the read count.
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[bytes]);
    FileSystem::FileRewind(file);
    std::uint32_t const read = data != nullptr ? FileSystem::FileRead(data.get(), 1, bytes, file) : 0u;
    FileSystem::FileClose(file);
    if (data == nullptr || read != bytes) {
        Fail("cannot read %u bytes", bytes);
        return;
    }
    if (bytes < WorldFileHeader::kSize) {
        Fail("header cut short (%u bytes in the file)", bytes);
        return;
    }
    // The buffer is taken only once it is complete and at least header-sized.
    m_pStaticData = std::move(data);
    if (!FixupWorldStaticData(bytes)) {
        return;
    }

    std::uint32_t const tileCount = GetTileCount();
    m_pTileInstances.reset(new WorldTileInstance[tileCount]);
    std::uint32_t const sideX = m_Header.m_uTileCount[0];
    std::uint32_t const sideY = m_Header.m_uTileCount[1];
    std::uint32_t const sideZ = m_Header.m_uTileCount[2];
    std::uint32_t i = 0;
    // A side of 0 leaves no tiles, however long the other two sides are.
    for (std::uint32_t z = 0; z < sideZ && tileCount != 0; ++z) {
        for (std::uint32_t y = 0; y < sideY; ++y) {
            // x runs fastest, the same order GetTileInstance indexes by.
            for (std::uint32_t x = 0; x < sideX; ++x, ++i) {
                m_pTileInstances[i].Initialize(this, &m_Tiles[i], static_cast<std::uint16_t>(x),
                                               static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(z));
            }
        }
    }

    // A missing ".render" file leaves the world without blocks: no tile loads.
    if (StreamedFile::Load(RenderFileName(name), slots) && !CheckVertexRanges()) {
        // CheckVertexRanges has logged the failing sub-mesh; both static and streamed data go.
        Unload();
        StreamedFile::Unload();
    }
}

bool World::FixupWorldStaticData(std::uint32_t size)
{
    std::uint8_t const* const data = m_pStaticData.get();
    m_Header = WorldFileHeader::Read(data);
    // Sides of at most 65535 keep the three-side product far inside 64 bits.
    std::uint64_t tiles = 1;
    for (std::uint32_t side : m_Header.m_uTileCount) {
        if (side > kMaxGridSide) {
            return Fail("grid side of %u tiles", side);
        }
        tiles *= side;
    }
    if (tiles > kMaxTiles) {
        return Fail("%llu tiles", static_cast<unsigned long long>(tiles));
    }
    std::uint32_t const materialCount = m_Header.m_uMaterialCount;
    if (!Fits(m_Header.m_uMaterials, materialCount, Material::kSize, size)) {
        return Fail("%u materials at offset %u past the end (%u bytes)", materialCount, m_Header.m_uMaterials, size);
    }
    // The block offset must point inside the file.
    if (m_Header.m_uFurtherBlock >= size) {
        return Fail("block offset %u past the end (%u bytes)", m_Header.m_uFurtherBlock, size);
    }
    if (!Fits(m_Header.m_uTiles, tiles, Tile::kSize, size)) {
        return Fail("%llu tiles at offset %u past the end (%u bytes)", static_cast<unsigned long long>(tiles),
                    m_Header.m_uTiles, size);
    }
    m_Materials.reserve(materialCount);
    for (std::uint32_t i = 0; i < materialCount; ++i) {
        m_Materials.push_back(Material::Read(data + m_Header.m_uMaterials + i * Material::kSize));
    }
    return ReadTiles(size);
}

bool World::ReadTiles(std::uint32_t size)
{
    std::uint8_t const* const data = m_pStaticData.get();
    std::uint32_t const tileCount
        = m_Header.m_uTileCount[0] * m_Header.m_uTileCount[1] * m_Header.m_uTileCount[2];

    // Tiles may share a sub-mesh array; each array (offset and count) is read
    // once, and together they cannot hold more records than the file.
    typedef std::pair<std::uint32_t, std::uint32_t> ArrayKey;
    // The map is ordered by (offset, count), so arrays are copied in offset order; each key's
    // value later becomes its first index in m_SubMeshes.
    std::map<ArrayKey, std::size_t> arrays;
    std::uint64_t total = 0;
    for (std::uint32_t t = 0; t < tileCount; ++t) {
        std::uint8_t const* const record = data + m_Header.m_uTiles + t * Tile::kSize;
        std::uint32_t const count = LittleEndian::ReadU32(record + Tile::kSubMeshCountOffset);
        std::uint32_t const offset = LittleEndian::ReadU32(record + Tile::kSubMeshesOffset);
        if (!Fits(offset, count, TileSubMesh::kSize, size)) {
            return Fail("tile %u: %u sub-meshes at offset %u past the end (%u bytes)", t, count, offset, size);
        }
        // emplace reports true only for a new key: two tiles that both have 4 sub-meshes at offset
        // 500 add 4 to the total, not 8.
        if (count != 0 && arrays.emplace(ArrayKey(offset, count), 0).second) {
            total += count;
        }
    }
    // Distinct arrays may still overlap in the file, so the total is capped by what the file could
    // hold before anything is reserved.
    if (total * TileSubMesh::kSize > size) {
        return Fail("%llu sub-meshes in %u bytes", static_cast<unsigned long long>(total), size);
    }
    // Reserving the whole total avoids reallocation while records are appended.
    m_SubMeshes.reserve(static_cast<std::size_t>(total));
    for (std::pair<ArrayKey const, std::size_t>& array : arrays) {
        array.second = m_SubMeshes.size();
        for (std::uint32_t s = 0; s < array.first.second; ++s) {
            std::uint8_t const* const at = data + array.first.first + s * TileSubMesh::kSize;
            TileSubMesh const subMesh{LittleEndian::ReadU32(at + TileSubMesh::kFormatOffset),
                                      LittleEndian::ReadU32(at + TileSubMesh::kTriangleCountOffset),
                                      LittleEndian::ReadU32(at + TileSubMesh::kVertexOffsetOffset),
                                      LittleEndian::ReadU32(at + TileSubMesh::kMaterialIndexOffset)};
            // Materials are read before tiles so that each index can be checked here.
            if (subMesh.m_uMaterialIndex >= m_Materials.size()) {
                return Fail("sub-mesh at offset %u: material %u of %u", array.first.first + s * TileSubMesh::kSize,
                            subMesh.m_uMaterialIndex, static_cast<unsigned>(m_Materials.size()));
            }
            m_SubMeshes.push_back(subMesh);
        }
    }

    m_Tiles.reserve(tileCount);
    for (std::uint32_t t = 0; t < tileCount; ++t) {
        std::uint8_t const* const record = data + m_Header.m_uTiles + t * Tile::kSize;
        std::uint32_t const count = LittleEndian::ReadU32(record + Tile::kSubMeshCountOffset);
        std::uint32_t const offset = LittleEndian::ReadU32(record + Tile::kSubMeshesOffset);
        TileSubMesh const* const subMeshes
            = count != 0 ? m_SubMeshes.data() + arrays[ArrayKey(offset, count)] : nullptr;
        m_Tiles.push_back(Tile{ReadVector(record + Tile::kBoundsMinimumOffset),
                               ReadVector(record + Tile::kBoundsMaximumOffset), count, subMeshes,
                               LittleEndian::ReadU32(record + Tile::kChunkOffset)});
    }
    return true;
}

bool World::CheckVertexRanges() const
{
    for (std::uint32_t t = 0; t < m_Tiles.size(); ++t) {
        Tile const& tile = m_Tiles[t];
        std::uint64_t const chunkSize = GetChunkSize(tile.m_uChunk);
        for (std::uint32_t s = 0; s < tile.m_uSubMeshCount; ++s) {
            TileSubMesh const& subMesh = tile.m_pSubMeshes[s];
            // Three vertices per triangle, in 64 bits: offset 0 with 10 triangles of format 0x3
            // (stride 32) ends at byte 960, which must lie within the chunk.
            std::uint64_t const end = subMesh.m_uVertexOffset +
                                      std::uint64_t{3} * subMesh.m_uTriangleCount * subMesh.GetVertexStride();
            if (end > chunkSize) {
                AutomationPrintf("World: %s: tile %u, sub-mesh %u: vertices up to byte %llu of chunk %u (%llu bytes)",
                                 m_strName.c_str(), t, s, static_cast<unsigned long long>(end), tile.m_uChunk,
                                 static_cast<unsigned long long>(chunkSize));
                return false;
            }
        }
    }
    return true;
}

void World::Unload()
{
    // Instances go first: they hold pointers into m_Tiles, and tiles hold pointers into
    // m_SubMeshes.
    m_pTileInstances.reset();
    m_Tiles.clear();
    m_SubMeshes.clear();
    m_Materials.clear();
    m_pStaticData.reset();
    m_Header = WorldFileHeader();
}

WorldTileInstance* World::GetTileInstance(std::uint32_t x, std::uint32_t y, std::uint32_t z) const
{
    if (m_pTileInstances == nullptr || x >= m_Header.m_uTileCount[0] || y >= m_Header.m_uTileCount[1] ||
        z >= m_Header.m_uTileCount[2]) {
        return nullptr;
    }
    // For sides 4 x 3 x 2, cell (1, 2, 1) is 1 + 4 x (2 + 3 x 1) = 21.
    return &m_pTileInstances[x + m_Header.m_uTileCount[0] * (y + m_Header.m_uTileCount[1] * z)];
}

void World::LoadTile(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    WorldTileInstance* const instance = GetTileInstance(x, y, z);
    if (instance == nullptr) {
        return;
    }
    unsigned char const* const block = LoadChunk(instance->GetTile()->m_uChunk);
    // A chunk that fails to load leaves the instance's block as it was.
    if (block != nullptr) {
        instance->SetVertexBlock(block);
    }
}

void World::ReleaseTile(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    WorldTileInstance* const instance = GetTileInstance(x, y, z);
    // The instance's block is cleared only when ReleaseChunk returns false.
    if (instance != nullptr && !ReleaseChunk(instance->GetTile()->m_uChunk)) {
        instance->SetVertexBlock(nullptr);
    }
}

}  // namespace ka
