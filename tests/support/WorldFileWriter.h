// Writer of world file fixtures and their ".render" files: the 68-byte
// header, the materials, the tile records, then each tile's sub-mesh array;
// the ".render" file is a streamed file of one vertex block per chunk. The
// result records where each record went, so tests can damage single fields.
#pragma once

#include "tests/support/ModelFileWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct WorldSubMeshFixture {
    std::uint32_t format = 0;  // 1 normals, 2 texture coordinates, 4 colours
    std::uint32_t triangles = 0;
    std::uint32_t vertexOffset = 0;  // bytes into the tile's chunk
    std::uint32_t material = 0;
};

struct WorldTileFixture {
    std::array<std::int32_t, 3> boundsMin{};  // raw 16.16
    std::array<std::int32_t, 3> boundsMax{};
    std::vector<WorldSubMeshFixture> subMeshes;
    std::uint32_t chunk = 0;
};

struct WorldFixture {
    std::vector<ModelMaterialFixture> materials;
    std::array<std::int32_t, 3> tileSize{{1, 1, 1}};  // whole units
    std::array<std::int32_t, 3> origin{};             // in tiles
    std::array<std::uint32_t, 3> tileCount{{1, 1, 1}};
    std::vector<WorldTileFixture> tiles;  // x fastest, then y, then z
    std::vector<std::vector<std::uint8_t>> chunks;  // the ".render" file's vertex blocks
};

// Byte offsets of the world file's fields and records.
struct WorldFileLayout {
    static constexpr std::size_t kMaterialCountField = 12;
    static constexpr std::size_t kMaterialsField = 16;
    static constexpr std::size_t kTileCountField = 44;  // X, Y, Z
    static constexpr std::size_t kTilesField = 56;
    static constexpr std::size_t kFurtherBlockField = 64;
    static constexpr std::size_t kTileSize = 36;
    static constexpr std::size_t kSubMeshSize = 24;

    std::size_t tiles = 0;
    std::vector<std::size_t> subMeshArrays;  // each tile's sub-mesh array (0 without one)
};

struct WrittenWorld {
    std::vector<std::uint8_t> bytes;
    WorldFileLayout layout;
};

WrittenWorld WriteWorldFile(WorldFixture const& fixture);
// The fixture's ".render" file, chunks raw or zlib-packed.
std::vector<std::uint8_t> WriteRenderFile(WorldFixture const& fixture, bool packed = false);
// Saves the world at path and its ".render" file beside it (path less its
// last six characters, plus ".render"); false on failure.
bool SaveWorld(std::string const& path, WorldFixture const& fixture, bool packedRender = false);

// One vertex in the layout of format: position, then the normal, texture
// coordinates and colour that format names (raw 16.16, colour bytes).
void AppendTileVertex(std::vector<std::uint8_t>& block, std::uint32_t format, std::array<std::int32_t, 3> position,
                      std::array<std::int32_t, 3> normal = {}, std::array<std::int32_t, 2> texCoord = {},
                      std::array<std::uint8_t, 4> colour = {});

// A world of 2 x 1 x 1 tiles of size (16, 8, 16) with origin (-1, 0, 0) and
// one plain material. Tile 0 (chunk 0) has a sub-mesh of format 0x3 (normals
// and texture coordinates, one triangle) and one of format 0x8 (positions
// only, one triangle) after it; tile 1 (chunk 1) has one sub-mesh of format 0
// with two triangles.
WorldFixture SampleWorld();

}  // namespace testsupport
