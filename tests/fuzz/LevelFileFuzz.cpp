// Level files: a ".fun" file entered by a scroller scene with the usual pools
// and the volume and spawn-point factories, then two frames updated and drawn.
#include "framework/level/ScrollerScene.h"
#include "framework/level/SpawnPointFactory.h"
#include "framework/level/VolumeFactory.h"
#include "tests/fuzz/LevelFuzzSetup.h"
#include "tests/support/LevelTextWriter.h"

#include <string>

namespace {

// A scroller scene with one view, whose level file is named "Fuzz" to match the file written
// before Enter.
class FuzzScene : public kafw::ScrollerScene {
public:
    FuzzScene() : kafw::ScrollerScene(20u) {}
    std::uint32_t GetNumViews() override { return 1u; }
    std::string GetLevelFunFile(std::uint32_t) const override { return "Fuzz"; }
    std::string GetLevelBackgroundFile(std::uint32_t) const override { return "FuzzBackground"; }
    void SetupPhysics() override
    {
        for (char const* name : {"Wall", "Ladder", "PassThrough", "Trigger"}) {
            // The four collision names get the same colour value.
            m_CollisionPoolMap.AddDefinition(name, 0xff0000ffu, false);
        }
    }
    void RegisterFactories() override
    {
        // Only these two factories are registered, so seed entries with their element type ids are
        // read by them, and any other type id is not.
        m_AgentFactoryManager.Register(new kafw::VolumeFactory());
        m_AgentFactoryManager.Register(new kafw::SpawnPointFactory());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Beyond Prepare, this makes screen 0 and the style manager once.
    fuzz::PrepareLevel();
    // The file must exist before Enter, which reads it.
    fuzz::Put("Title/Levels/Fuzz.fun", data, size);
    FuzzScene scene;
    scene.Enter();
    // Two frames of 50 each: the scene updates first, then its view updates and draws.
    for (int frame = 0; frame < 2; ++frame) {
        scene.Update(50u);
        scene.GetScrollerView().Update(50u);
        scene.GetScrollerView().Draw();
    }
    scene.Leave();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    using testsupport::LevelTextWriter;
    LevelTextWriter::Arena global;
    global.right = 4000;
    global.bottom = 480;
    global.entries = {{kafw::VolumeFactory::kElementTypeId, 100, 400, {{0x10a3b0a5u, 64u}, {0x01d688deu, 32u},
                                                                       {0x7c9c60dfu, ka::HashString("Trigger")}}},
                      {kafw::SpawnPointFactory::kElementTypeId, 50, 50, {{0x760076c6u, 3u}}},
                      {0x12345678u, 0, 0, {}}};
    global.actionLists = {{{0u, 0xfb7573acu, 0u}, {9u, 0u, 0u}}};
    // The automatic arena copies the global one's entries and action lists, with smaller bounds.
    LevelTextWriter::Arena automatic = global;
    automatic.right = 1000;
    automatic.bottom = 240;
    LevelTextWriter::PathRecord path;
    path.points = {{0, 0, 1, 0, 0, 0}, {100, 0, 1, 0, 0, 100}};
    path.triggers = {{50, 7u}};
    LevelTextWriter full;
    full.AddArena(LevelTextWriter::kGlobal, global)
        .AddArena(LevelTextWriter::kAutomaticArena, automatic)
        .AddArena(LevelTextWriter::kArena, 0, 10, 0, 10)
        .AddStringTable({"SFX_One", "a line with spaces"})
        .AddPaths({path})
        .AddGeometry(LevelTextWriter::kWall, 0, {{{0, 400}, {800, 400}, {800, 480}, {0, 480}}, {{0, 0}, {9, 0}, {0, 9}}})
        .AddGeometry(LevelTextWriter::kLadder, 1, {{{0, 0}, {0, 90}}}, 4)
        .AddGeometry(LevelTextWriter::kPassThrough, 2, {{{0, 0}, {10, 0}, {10, 5}}})
        .AddUnknown(99u, "skipped");
    // The seeds are the full level, a lone global arena, the full text cut at half its length, and
    // two single-record lines with very large values.
    return fuzz::TextSeeds({
        full.Text(),
        LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 4000, 0, 480).Text(),
        full.Text().substr(0, full.Text().size() / 2),
        "3347187379 A 0 0 100000 0 100000 0 0 0 0\n",
        "3042847670 G 0 0 10 0 10 4000000000 0 0 0\n",
    });
}
