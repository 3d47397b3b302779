/*
 * Serializes a WorldFixture into world file bytes and a matching streamed ".render" file.
 * WriteWorldFile writes the header with zero placeholders for offset fields. It patches each field
 * with a section's position once that section is placed, and records tile and sub-mesh positions
 * in the returned layout. AppendTileVertex builds the vertex blocks that sub-meshes index by byte
 * offset, and SampleWorld combines both into one small world.
 */
#include "tests/support/WorldFileWriter.h"

#include "engine/core/HashString.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/StreamedFileWriter.h"

namespace testsupport {

namespace {

constexpr std::size_t kHeaderSize = 68;

void AppendS32(std::vector<std::uint8_t>& block, std::int32_t value)
{
    // Writes little-endian two's-complement bytes, lowest first: 0x10000 gives 00 00 01 00, and -1
    // gives four FF bytes.
    std::uint32_t const bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        block.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

}  // namespace

WrittenWorld WriteWorldFile(WorldFixture const& fixture)
{
    WrittenWorld result;
    WorldFileLayout& layout = result.layout;
    BinaryWriter w;
    // Twelve zero bytes come first, then the material count at 12 and its offset at 16. With the
    // three triples and the three words after them, the header reaches 68 bytes.
    w.Zeros(12).U32(static_cast<std::uint32_t>(fixture.materials.size())).U32(0);
    for (std::int32_t size : fixture.tileSize) {
        w.S32(size);
    }
    for (std::int32_t origin : fixture.origin) {
        w.S32(origin);
    }
    for (std::uint32_t count : fixture.tileCount) {
        w.U32(count);
    }
    w.U32(0).U32(0).U32(0);

    // The offset fields of absent materials or tiles stay 0.
    if (!fixture.materials.empty()) {
        w.PatchU32(WorldFileLayout::kMaterialsField, static_cast<std::uint32_t>(w.Size()));
        for (ModelMaterialFixture const& material : fixture.materials) {
            WriteMaterialRecord(w, material);
        }
    }
    // The block the system converts but does not read.
    w.PatchU32(WorldFileLayout::kFurtherBlockField, static_cast<std::uint32_t>(w.Size()));
    // This block is written, and its field patched, whatever the fixture holds.
    w.U32(0xB10C);

    // The tile records start here even with no tiles, so layout.tiles is always set.
    layout.tiles = w.Size();
    if (!fixture.tiles.empty()) {
        w.PatchU32(WorldFileLayout::kTilesField, static_cast<std::uint32_t>(layout.tiles));
    }
    for (WorldTileFixture const& tile : fixture.tiles) {
        for (std::int32_t value : tile.boundsMin) {
            w.S32(value);
        }
        for (std::int32_t value : tile.boundsMax) {
            w.S32(value);
        }
        // Each record is 36 bytes: the two bounds triples (24), the sub-mesh count, a sub-mesh
        // array offset left 0 and patched below at byte 28, and the chunk index.
        w.U32(static_cast<std::uint32_t>(tile.subMeshes.size())).U32(0).U32(tile.chunk);
    }
    for (std::size_t t = 0; t < fixture.tiles.size(); ++t) {
        WorldTileFixture const& tile = fixture.tiles[t];
        if (tile.subMeshes.empty()) {
            // A tile without sub-meshes keeps offset 0. The layout records 0 for it too, so its
            // entries stay aligned with the tiles.
            layout.subMeshArrays.push_back(0);
            continue;
        }
        layout.subMeshArrays.push_back(w.Size());
        w.PatchU32(layout.tiles + t * WorldFileLayout::kTileSize + 28, static_cast<std::uint32_t>(w.Size()));
        for (WorldSubMeshFixture const& subMesh : tile.subMeshes) {
            // Each sub-mesh takes 24 bytes, with 8 zero bytes before the material.
            w.U32(subMesh.format).U32(subMesh.triangles).U32(subMesh.vertexOffset).Zeros(8).U32(subMesh.material);
        }
    }
    result.bytes = w.Data();
    return result;
}

std::vector<std::uint8_t> WriteRenderFile(WorldFixture const& fixture, bool packed)
{
    StreamedFileWriter writer(packed);
    for (std::vector<std::uint8_t> const& chunk : fixture.chunks) {
        writer.AddChunk(chunk);
    }
    return writer.Build().Data();
}

bool SaveWorld(std::string const& path, WorldFixture const& fixture, bool packedRender)
{
    // Drops six characters, the length of ".world", so "a.world" gives "a.render". A path under
    // six characters gives just ".render".
    std::string const render = path.substr(0, path.size() < 6 ? 0 : path.size() - 6) + ".render";
    // The render file is written only when the world file was.
    return WriteFile(path, WriteWorldFile(fixture).bytes) && WriteFile(render, WriteRenderFile(fixture, packedRender));
}

void AppendTileVertex(std::vector<std::uint8_t>& block, std::uint32_t format, std::array<std::int32_t, 3> position,
                      std::array<std::int32_t, 3> normal, std::array<std::int32_t, 2> texCoord,
                      std::array<std::uint8_t, 4> colour)
{
    for (std::int32_t value : position) {
        AppendS32(block, value);
    }
    // Bits 1, 2 and 4 each add a field. Format 0x3 therefore makes 32-byte vertices, while formats
    // 0 and 0x8 give only the 12-byte position.
    if ((format & 1u) != 0) {
        for (std::int32_t value : normal) {
            AppendS32(block, value);
        }
    }
    if ((format & 2u) != 0) {
        for (std::int32_t value : texCoord) {
            AppendS32(block, value);
        }
    }
    if ((format & 4u) != 0) {
        block.insert(block.end(), colour.begin(), colour.end());
    }
}

WorldFixture SampleWorld()
{
    WorldFixture world;
    ModelMaterialFixture material;
    material.key = 7;
    material.nameHash = ka::HashString("Ground");
    material.diffuse = {0x10000, 0x10000, 0x10000, 0x10000};
    world.materials = {material};
    world.tileSize = {{16, 8, 16}};
    world.origin = {{-1, 0, 0}};
    world.tileCount = {{2, 1, 1}};

    std::int32_t const one = 0x10000;
    WorldTileFixture first;
    first.boundsMin = {{-16 * one, 0, 0}};
    first.boundsMax = {{0, 8 * one, 16 * one}};
    first.chunk = 0;
    std::vector<std::uint8_t> chunk0;
    for (int corner = 0; corner < 3; ++corner) {
        AppendTileVertex(chunk0, 0x3, {{corner * one, 0, 0}}, {{0, 0, one}}, {{corner * one, 0}});
    }
    // Three 32-byte vertices of format 0x3 come first, so the second sub-mesh starts 96 bytes into
    // chunk 0.
    std::uint32_t const second = static_cast<std::uint32_t>(chunk0.size());
    for (int corner = 0; corner < 3; ++corner) {
        AppendTileVertex(chunk0, 0x8, {{0, corner * one, 0}});
    }
    first.subMeshes = {{0x3, 1, 0, 0}, {0x8, 1, second, 0}};

    WorldTileFixture next;
    next.boundsMin = {{0, 0, 0}};
    next.boundsMax = {{16 * one, 8 * one, 16 * one}};
    next.chunk = 1;
    std::vector<std::uint8_t> chunk1;
    for (int corner = 0; corner < 6; ++corner) {
        AppendTileVertex(chunk1, 0, {{corner * one, corner * one, 0}});
    }
    next.subMeshes = {{0, 2, 0, 0}};

    world.tiles = {first, next};
    world.chunks = {chunk0, chunk1};
    return world;
}

}  // namespace testsupport
