// 3D worlds: the world file and its ".render" file of tile chunks, loaded
// whole and streamed, with the first tiles brought in.
#include "engine/graphics3d/World.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/WorldFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    fuzz::Parts const parts = fuzz::Split(data, size);
    // "fuzz.world" less its last six characters names "fuzz.render".
    std::string const path = fuzz::Put("Title/fuzz.world", parts.first);
    fuzz::Put("Title/fuzz.render", parts.second);
    for (std::uint32_t slots : {0u, 2u}) {
        ka::World world;
        world.Load(path, slots);
        world.LoadTile(0, 0, 0);
        world.LoadTile(1, 0, 0);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::WorldFixture const world = testsupport::SampleWorld();
    return {fuzz::Join(testsupport::WriteWorldFile(world).bytes, testsupport::WriteRenderFile(world)),
            fuzz::Join(testsupport::WriteWorldFile(world).bytes, testsupport::WriteRenderFile(world, true))};
}
