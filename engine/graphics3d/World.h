// A static 3D environment cut into a grid of X x Y x Z tiles. The world file
// is read whole and its records (materials, tiles, sub-meshes) are read field
// by field into native ones; every count, offset, material index and the
// grid's size are checked against the file, and every sub-mesh's vertices
// against its tile's chunk of the ".render" file (the world file's name less
// its last six characters, plus ".render"), which the base StreamedFile keeps
// open and from which tile blocks come in and go out on demand. A world that
// fails a check loads nothing (a debug line says why). Each grid cell gets a
// WorldTileInstance for the renderer. Main thread only.
#pragma once

#include "engine/core/StreamedFile.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/Tile.h"
#include "engine/graphics3d/TileSubMesh.h"
#include "engine/graphics3d/WorldFileHeader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ka {

class WorldTileInstance;

class World : public StreamedFile {
public:
    // At most this many tiles: the grid walk counts in 16 bits.
    static constexpr std::uint32_t kMaxTiles = 65536;

    // Empty: no name, hash 0, no data, no instances, the ".render" file unopened.
    World();
    // Unload, then the base closes the ".render" file.
    ~World();
    World(World const&) = delete;
    World& operator=(World const&) = delete;

    // Drops what was loaded, names the world after name and its hash, and
    // reads it; slots is the ".render" file's cache slot count (0: whole). A
    // file that does not open leaves the name and hash only.
    void Load(std::string const& name, std::uint32_t slots);
    // Frees the instances and the data; the ".render" file stays open.
    void Unload();

    // The instance at x + X.y + X.Y.z; null outside the grid.
    WorldTileInstance* GetTileInstance(std::uint32_t x, std::uint32_t y, std::uint32_t z) const;
    // Brings the tile's block in; when it cannot be had, nothing changes.
    void LoadTile(std::uint32_t x, std::uint32_t y, std::uint32_t z);
    // Gives the tile's block back; the instance is unloaded once its chunk
    // has no reference left (never while the ".render" file is resident).
    void ReleaseTile(std::uint32_t x, std::uint32_t y, std::uint32_t z);

    // The world file's name and hash (the base names the ".render" file).
    std::string const& GetName() const { return m_strName; }
    std::uint32_t GetNameHash() const { return m_uNameHash; }
    bool HasData() const { return m_pStaticData != nullptr; }
    WorldFileHeader const& GetHeader() const { return m_Header; }
    std::uint32_t GetMaterialCount() const { return static_cast<std::uint32_t>(m_Materials.size()); }
    // index below GetMaterialCount().
    Material* GetMaterial(std::uint32_t index) { return &m_Materials[index]; }
    Material const* GetMaterial(std::uint32_t index) const { return &m_Materials[index]; }
    std::uint32_t GetTileCount() const { return static_cast<std::uint32_t>(m_Tiles.size()); }

    // The ".render" name of a world file name.
    static std::string RenderFileName(std::string const& name);

private:
    // Reads and checks the header and records of the static data; false,
    // with a debug line, on any fault.
    bool FixupWorldStaticData(std::uint32_t size);
    bool ReadTiles(std::uint32_t size);
    // Every sub-mesh's vertices within its tile's chunk of the ".render" file.
    bool CheckVertexRanges() const;
    bool Fail(char const* format, ...) __attribute__((format(printf, 2, 3)));

    std::string m_strName;
    std::uint32_t m_uNameHash;
    std::unique_ptr<std::uint8_t[]> m_pStaticData;  // the world file; null when nothing is loaded
    std::unique_ptr<WorldTileInstance[]> m_pTileInstances;

    WorldFileHeader m_Header;
    std::vector<Material> m_Materials;
    std::vector<Tile> m_Tiles;
    std::vector<TileSubMesh> m_SubMeshes;
};

}  // namespace ka
