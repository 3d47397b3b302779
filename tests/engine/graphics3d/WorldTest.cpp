/*
 * Loads world files written by the test-support writer and checks what ka::World builds from them.
 * That covers the tile grid and its boxes, the naming of the companion ".render" file, material
 * overrides with their events, and the loading and release of tile vertex data under a set number
 * of slots. The second argument of Load is the slot count: 0 keeps every tile resident, while a
 * positive count limits how many tiles can hold data at once. Damaged, cut and randomly scrambled
 * files must load nothing, or at least never crash, and say why through debug lines.
 */
#include "engine/graphics3d/World.h"

#include "engine/core/EventListener.h"
#include "engine/core/HashString.h"
#include "engine/graphics3d/MaterialOverrideEvent.h"
#include "engine/graphics3d/WorldTileInstance.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics3d/Near3D.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/support/WorldFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using ka::Fixed;
using testsupport::WorldFileLayout;
using testsupport::WorldFixture;

// Records every event a tile sends, together with its source, so tests can check the order and
// contents of material override notifications. Every event is expected to have type 0 and is read
// as a MaterialOverrideEvent.
class TileRecorder : public ka::EventListener<ka::WorldTileInstance> {
public:
    void OnEventOccurred(ka::WorldTileInstance* source, ka::EventData const* data) override
    {
        EXPECT_EQ(0u, data->m_uType);
        m_Events.push_back(*static_cast<ka::MaterialOverrideEvent const*>(data));
        m_Sources.push_back(source);
    }
    std::vector<ka::MaterialOverrideEvent> m_Events;
    std::vector<ka::WorldTileInstance*> m_Sources;
};

// Each test works in a temporary device root. Every test uses the same world path there, so each
// Save overwrites the last one.
class WorldTest : public testsupport::DeviceTest {
protected:
    std::string Path() const { return m_device.MakePath("Worlds/sample.world"); }
    std::string Save(WorldFixture const& fixture, bool packedRender = false)
    {
        EXPECT_TRUE(testsupport::SaveWorld(Path(), fixture, packedRender));
        return Path();
    }
    // The world file of fixture with a 32-bit field replaced.
    std::string SavePatched(WorldFixture const& fixture, std::size_t offset, std::uint32_t value)
    {
        // Save runs first so the ".render" file exists. Only the ".world" bytes are then
        // rewritten, with value stored little-endian: for example, 0x01000000 is written as the
        // bytes 00 00 00 01.
        Save(fixture);
        std::vector<std::uint8_t> bytes = testsupport::WriteWorldFile(fixture).bytes;
        for (int i = 0; i < 4; ++i) {
            bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        EXPECT_TRUE(testsupport::WriteFile(Path(), bytes));
        return Path();
    }
};

TEST_F(WorldTest, TilesAreInitialisedInGridOrder)
{
    ka::World world;
    // A slot count of 0, so all tiles are resident.
    world.Load(Save(testsupport::SampleWorld()), 0);
    ASSERT_TRUE(world.HasData());
    EXPECT_EQ(Path(), world.GetName());
    EXPECT_EQ(ka::HashString(Path().c_str()), world.GetNameHash());
    EXPECT_EQ(2u, world.GetTileCount());
    EXPECT_TRUE(world.IsLoaded()) << "the .render file is open";

    struct {
        std::uint32_t x;
        std::uint32_t subMeshes;
        ka::Vector3 cellMin;
        ka::Vector3 cellMax;
        ka::Vector3 boundsMin;
    } const cases[] = {
        {0, 2, {Fixed(-16), Fixed(0), Fixed(0)}, {Fixed(0), Fixed(8), Fixed(16)}, {Fixed(-16), Fixed(0), Fixed(0)}},
        {1, 1, {Fixed(0), Fixed(0), Fixed(0)}, {Fixed(16), Fixed(8), Fixed(16)}, {Fixed(0), Fixed(0), Fixed(0)}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.x);
        ka::WorldTileInstance const* const tile = world.GetTileInstance(c.x, 0, 0);
        ASSERT_NE(nullptr, tile);
        EXPECT_EQ(&world, tile->GetWorld());
        EXPECT_EQ(c.x, tile->GetX());
        EXPECT_EQ(0u, tile->GetY());
        EXPECT_EQ(0u, tile->GetZ());
        EXPECT_EQ(c.subMeshes, tile->GetTile()->m_uSubMeshCount);
        EXPECT_EQ(c.x, tile->GetTile()->m_uChunk);
        EXPECT_EQ(c.cellMin, tile->GetCellBox().m_Min);
        EXPECT_EQ(c.cellMax, tile->GetCellBox().m_Max);
        EXPECT_EQ(c.cellMax, tile->GetCellBox().m_Corners[7]);
        EXPECT_EQ(ka::Vector3(c.cellMax.x, c.cellMin.y, c.cellMin.z), tile->GetCellBox().m_Corners[4]);
        EXPECT_EQ(c.boundsMin, tile->GetBoundsBox().m_Min);
        // Fresh tiles hold no vertex data yet, are not culled and are visible.
        EXPECT_FALSE(tile->IsLoaded());
        EXPECT_FALSE(tile->GetCulled());
        EXPECT_TRUE(tile->GetVisible());
    }
    ka::TileSubMesh const& second = world.GetTileInstance(0, 0, 0)->GetTile()->m_pSubMeshes[1];
    EXPECT_EQ(0x8u, second.m_uFormat);
    EXPECT_EQ(1u, second.m_uTriangleCount);
    EXPECT_EQ(3u * 32u, second.m_uVertexOffset);
    // Lookups outside the 2x1x1 grid, in x or in y, give null.
    EXPECT_EQ(nullptr, world.GetTileInstance(2, 0, 0));
    EXPECT_EQ(nullptr, world.GetTileInstance(0, 1, 0));
}

TEST_F(WorldTest, RenderFileIsNamedAfterTheWorldFile)
{
    struct {
        char const* world;
        char const* render;
    } const cases[] = {
        {"Worlds/Level1.world", "Worlds/Level1.render"},
        {"a.bcdef", "a.render"},
        {"short", ".render"},
    };
    // The last six characters of the name are replaced by ".render", so "a.bcdef" becomes
    // "a.render". A name shorter than six characters, such as "short", is dropped entirely,
    // leaving ".render".
    for (auto const& c : cases) {
        EXPECT_EQ(c.render, ka::World::RenderFileName(c.world)) << c.world;
    }
}

TEST_F(WorldTest, OverridesNotifyEveryListenerOnceEachTime)
{
    WorldFixture fixture = testsupport::SampleWorld();
    // The sample has one material. A copy with a different key gives the override a second,
    // distinct material.
    fixture.materials.push_back(fixture.materials[0]);
    fixture.materials[1].key = 8;
    ka::World world;
    world.Load(Save(fixture), 0);
    ka::WorldTileInstance* const tile = world.GetTileInstance(1, 0, 0);
    TileRecorder first;
    TileRecorder second;
    tile->AddListener(&first);
    tile->AddListener(&second);
    ka::Material const* const own = world.GetMaterial(0);
    ka::Material const* const other = world.GetMaterial(1);
    EXPECT_EQ(own, tile->GetMaterial(0));

    // Each call notifies every listener, even when it sets the value the slot already holds.
    // Passing nullptr clears the override and brings back the tile's own material. The event's
    // after field reports the argument as given, so the last event carries nullptr, not the
    // material that became visible.
    tile->SetMaterialOverride(0, other);
    EXPECT_EQ(other, tile->GetMaterial(0));
    tile->SetMaterialOverride(0, other);  // equal: still told
    tile->SetMaterialOverride(0, nullptr);
    EXPECT_EQ(own, tile->GetMaterial(0));
    EXPECT_EQ(own, world.GetTileInstance(0, 0, 0)->GetMaterial(0)) << "other tiles keep theirs";

    for (TileRecorder const* recorder : {&first, &second}) {
        ASSERT_EQ(3u, recorder->m_Events.size());
        ka::Material const* const before[] = {own, other, other};
        ka::Material const* const after[] = {other, other, nullptr};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(0u, recorder->m_Events[i].m_uIndex);
            EXPECT_EQ(before[i], recorder->m_Events[i].m_pBefore);
            EXPECT_EQ(after[i], recorder->m_Events[i].m_pAfter);
            EXPECT_EQ(tile, recorder->m_Sources[i]);
        }
    }
    // Index 2 is past the two materials, so the call sends no event and the index still reads as
    // null.
    tile->SetMaterialOverride(2, other);
    EXPECT_EQ(3u, first.m_Events.size()) << "an index past the materials is ignored";
    EXPECT_EQ(nullptr, tile->GetMaterial(2));
}

TEST_F(WorldTest, StreamedTileClearsAtItsLastRelease)
{
    // The same checks run against a raw and a packed ".render" file, with one slot each time.
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "raw");
        WorldFixture const fixture = testsupport::SampleWorld();
        ka::World world;
        world.Load(Save(fixture, packed), 1);
        ASSERT_EQ(1u, world.GetSlotCount());
        ka::WorldTileInstance const* const tile = world.GetTileInstance(0, 0, 0);

        // Two loads of one tile take two references. The tile's vertex block must then match chunk
        // 0 byte for byte.
        world.LoadTile(0, 0, 0);
        world.LoadTile(0, 0, 0);
        ASSERT_TRUE(tile->IsLoaded());
        ASSERT_NE(nullptr, tile->GetVertexBlock());
        EXPECT_EQ(0, std::memcmp(fixture.chunks[0].data(), tile->GetVertexBlock(), fixture.chunks[0].size()));

        // The only slot is held by tile 0, so tile 1 cannot load.
        world.LoadTile(1, 0, 0);  // the one slot is taken
        EXPECT_FALSE(world.GetTileInstance(1, 0, 0)->IsLoaded());

        // Data is cleared only when the last reference is released. After that the freed slot lets
        // tile 1 load.
        world.ReleaseTile(0, 0, 0);
        EXPECT_TRUE(tile->IsLoaded());
        world.ReleaseTile(0, 0, 0);
        EXPECT_FALSE(tile->IsLoaded());
        EXPECT_EQ(nullptr, tile->GetVertexBlock());

        world.LoadTile(1, 0, 0);
        EXPECT_TRUE(world.GetTileInstance(1, 0, 0)->IsLoaded());
    }
}

TEST_F(WorldTest, ResidentTileIsNeverCleared)
{
    ka::World world;
    world.Load(Save(testsupport::SampleWorld()), 0);
    // With no slots every tile is resident, so releases beyond the load count never clear the
    // data.
    ASSERT_EQ(0u, world.GetSlotCount());
    ka::WorldTileInstance const* const tile = world.GetTileInstance(1, 0, 0);
    world.LoadTile(1, 0, 0);
    world.LoadTile(0, 0, 0);
    EXPECT_TRUE(tile->IsLoaded());
    for (int i = 0; i < 3; ++i) {
        world.ReleaseTile(1, 0, 0);
    }
    EXPECT_TRUE(tile->IsLoaded());
    EXPECT_NE(nullptr, tile->GetVertexBlock());
}

TEST_F(WorldTest, EmptyGridStillOpensTheRenderFile)
{
    WorldFixture fixture = testsupport::SampleWorld();
    // A grid with an x side of 0 holds no tiles, yet the ".render" file is still opened. The
    // LoadTile call only has to run without failing.
    fixture.tileCount = {{0, 1, 1}};
    fixture.tiles.clear();
    ka::World world;
    world.Load(Save(fixture), 0);
    EXPECT_TRUE(world.HasData());
    EXPECT_EQ(0u, world.GetTileCount());
    EXPECT_EQ(nullptr, world.GetTileInstance(0, 0, 0));
    EXPECT_TRUE(world.IsLoaded());
    world.LoadTile(0, 0, 0);
}

TEST_F(WorldTest, MissingFilesLeaveWhatTheyCan)
{
    ka::World world;
    // The name hash is set from the path even when the file is missing.
    world.Load(m_device.MakePath("Worlds/none.world"), 0);
    EXPECT_FALSE(world.HasData());
    EXPECT_EQ(ka::HashString(m_device.MakePath("Worlds/none.world").c_str()), world.GetNameHash());
    EXPECT_FALSE(world.IsLoaded());
    EXPECT_EQ(nullptr, world.GetTileInstance(0, 0, 0));

    // Without its ".render" file a world loads, but no tile can.
    std::string const path = m_device.MakePath("Worlds/bare.world");
    // Only the ".world" file is written, with no ".render" beside it. Release on a tile that never
    // loaded must also be harmless.
    ASSERT_TRUE(testsupport::WriteFile(path, testsupport::WriteWorldFile(testsupport::SampleWorld()).bytes));
    world.Load(path, 0);
    EXPECT_TRUE(world.HasData());
    EXPECT_FALSE(world.IsLoaded());
    world.LoadTile(0, 0, 0);
    EXPECT_FALSE(world.GetTileInstance(0, 0, 0)->IsLoaded());
    world.ReleaseTile(0, 0, 0);
}

TEST_F(WorldTest, TilesMayShareSubMeshArrays)
{
    WorldFixture fixture = testsupport::SampleWorld();
    fixture.tiles[1].subMeshes = fixture.tiles[0].subMeshes;
    fixture.tiles[1].chunk = 0;
    testsupport::WrittenWorld written = testsupport::WriteWorldFile(fixture);
    Save(fixture);
    // Points the second tile's sub-mesh offset field at the first tile's array. Only the two low
    // bytes are rewritten, so this relies on both offsets sharing their upper bytes. The loader
    // must then hand both tiles the same array pointer.
    std::size_t const second = written.layout.tiles + WorldFileLayout::kTileSize + 28;
    written.bytes[second] = static_cast<std::uint8_t>(written.layout.subMeshArrays[0]);
    written.bytes[second + 1] = static_cast<std::uint8_t>(written.layout.subMeshArrays[0] >> 8);
    ASSERT_TRUE(testsupport::WriteFile(Path(), written.bytes));
    ka::World world;
    world.Load(Path(), 0);
    ASSERT_TRUE(world.HasData());
    EXPECT_EQ(world.GetTileInstance(0, 0, 0)->GetTile()->m_pSubMeshes,
              world.GetTileInstance(1, 0, 0)->GetTile()->m_pSubMeshes);
}

// Damaged worlds load nothing, with a line that says why, and never read
// outside the file.
TEST_F(WorldTest, DamagedWorldLoadsNothing)
{
    WorldFixture const sample = testsupport::SampleWorld();
    testsupport::WrittenWorld const written = testsupport::WriteWorldFile(sample);
    std::size_t const firstTile = written.layout.tiles;
    std::size_t const firstArray = written.layout.subMeshArrays[0];
    std::uint32_t const size = static_cast<std::uint32_t>(written.bytes.size());
    // Each case overwrites one 32-bit field. The values either point an array past the end of the
    // file, use an offset of 0, or give counts or indices too large for the sample data. For
    // example, a material index of 1 is out of range when there is one material, and 0x80000000 in
    // the third side makes the tile count overflow. Tile records hold the sub-mesh count at +24,
    // its offset at +28 and the chunk number at +32. Sub-mesh entries hold the triangle count at
    // +4, the vertex offset at +8 and the material index at +20.
    struct {
        char const* what;
        std::size_t offset;
        std::uint32_t value;
    } const cases[] = {
        {"material count", WorldFileLayout::kMaterialCountField, 0x01000000},
        {"material offset", WorldFileLayout::kMaterialsField, size - 100},
        {"no material array", WorldFileLayout::kMaterialsField, 0},
        {"tile offset", WorldFileLayout::kTilesField, size - 40},
        {"no tile array", WorldFileLayout::kTilesField, 0},
        {"further block", WorldFileLayout::kFurtherBlockField, size},
        {"grid side", WorldFileLayout::kTileCountField, 65536},
        {"tile count", WorldFileLayout::kTileCountField + 4, 40000},
        {"tile count wraps", WorldFileLayout::kTileCountField + 8, 0x80000000u},
        {"sub-mesh count", firstTile + 24, 0x10000000},
        {"sub-mesh offset", firstTile + 28, size - 24},
        {"material index", firstArray + 20, 1},
        {"vertex offset", firstArray + 8, 100},
        {"triangle count", firstArray + 4, 0x40000000},
        {"chunk number", firstTile + 32, 9},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // The debug lines are cleared first, so the final check sees only the lines from this
        // load.
        PlatformControl::ClearDebugLines();
        ka::World world;
        world.Load(SavePatched(sample, c.offset, c.value), 1);
        EXPECT_FALSE(world.HasData());
        EXPECT_EQ(0u, world.GetTileCount());
        EXPECT_EQ(nullptr, world.GetTileInstance(0, 0, 0));
        // A failed load must also close the ".render" file it had opened.
        EXPECT_FALSE(world.IsLoaded()) << "the .render file is closed again";
        EXPECT_FALSE(PlatformControl::GetDebugLines().empty());
    }
}

TEST_F(WorldTest, AGridWithASideOfZeroHasNoTiles)
{
    WorldFixture world = testsupport::SampleWorld();
    // A side of 0 gives no tiles even when the other sides are at 65535.
    world.tileCount = {{0, 65535, 65535}};
    world.tiles.clear();
    Save(world);
    ka::World loaded;
    loaded.Load(Path(), 1);
    EXPECT_EQ(0u, loaded.GetTileCount());
    EXPECT_EQ(nullptr, loaded.GetTileInstance(0, 0, 0));
}

TEST_F(WorldTest, CutAndScrambledFilesAreSafe)
{
    std::vector<std::uint8_t> const bytes = testsupport::WriteWorldFile(testsupport::SampleWorld()).bytes;
    Save(testsupport::SampleWorld());
    // Every prefix shorter than the whole file, from empty upward, must be rejected.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        ASSERT_TRUE(testsupport::WriteFile(Path(), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length)));
        ka::World world;
        world.Load(Path(), 1);
        EXPECT_FALSE(world.HasData()) << length << " bytes";
    }
    // A fixed seed makes the damage the same on every run. Each round overwrites four random bytes
    // and cycles the slot count through 0, 1 and 2. It then loads and releases both tiles. These
    // rounds assert nothing, so passing means the loader neither crashes nor reads out of bounds.
    std::mt19937 random(28);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> damaged = bytes;
        for (int flips = 0; flips < 4; ++flips) {
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        }
        ASSERT_TRUE(testsupport::WriteFile(Path(), damaged));
        ka::World world;
        world.Load(Path(), round % 3);
        for (std::uint32_t x = 0; x < 2; ++x) {
            world.LoadTile(x, 0, 0);
            world.ReleaseTile(x, 0, 0);
        }
    }
}

}  // namespace
