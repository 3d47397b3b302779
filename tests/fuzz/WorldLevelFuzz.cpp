// World levels: a ".fun" file loaded by a world scene with an agent engine and
// the utility-agent factories, its arenas started, the view walked to the
// right across them frame by frame, then the level unloaded.
#include "engine/core/AgentContext.h"
#include "engine/core/AgentEngine.h"
#include "framework/level/UtilityAgentFactories.h"
#include "framework/level/WorldScene.h"
#include "tests/fuzz/LevelFuzzSetup.h"
#include "tests/support/LevelTextWriter.h"

#include <string>

namespace {

class FuzzView : public kafw::WorldSceneView {
public:
    explicit FuzzView(kafw::WorldScene& scene) : kafw::WorldSceneView(scene) {}
    // Drawing hands the view back to its scene.
    void Draw() override { m_Scene.Draw(*this); }
};

class FuzzWorld : public kafw::WorldScene {
public:
    // m_Engine is declared before m_AgentContext, so the engine is constructed before the context
    // that holds its address. m_View receives the scene while the scene is still being built.
    FuzzWorld() : kafw::WorldScene(9u), m_AgentContext{&m_Engine}, m_View(*this)
    {
        // The scene's context pool is pointed at this scene's own agent context.
        m_ContextPool.m_pAgents = &m_AgentContext;
    }
    // The level is unloaded here as well as explicitly at the end of the test, so a second unload
    // also runs.
    ~FuzzWorld() override { UnloadLevel(); }
    std::uint32_t GetNumViews() override { return 1u; }
    // Every view index returns the single view.
    ka::Window* GetView(std::uint32_t) override { return &m_View; }
    void OnNoNextArena() override {}
    void OnSceneEnter() override {}
    // Registers the three factories whose element type ids the seed arena uses.
    void RegisterFactories() override
    {
        m_AgentFactoryManager.Register(new kafw::SoundAgentFactory());
        m_AgentFactoryManager.Register(new kafw::VolumeTriggerFactory());
        m_AgentFactoryManager.Register(new kafw::WidgetFactory());
    }

    ka::AgentEngine m_Engine;
    ka::AgentContext m_AgentContext;
    FuzzView m_View;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::PrepareLevel();
    std::string const path = fuzz::Put("Title/Levels/FuzzWorld.fun", data, size);
    FuzzWorld scene;
    scene.LoadLevel(path);
    scene.InitCurrentArenas();
    // Each frame advances the engine by 50, then snaps the camera x to 160 + 400 × frame, giving
    // 160, 560, 960 and 1360. These fall in the arenas spanning 0–400, 400–800 and 800–1200, and
    // then past the right edge at 1200.
    for (int frame = 0; frame < 4; ++frame) {
        scene.m_Engine.Update(50u);
        scene.m_View.GetCamera().SnapToPosition(ka::Vector3(ka::FixedPoint<long, 16u>(160 + 400 * frame),
                                                            ka::FixedPoint<long, 16u>(120), {}));
        scene.TransitionArenas(scene.m_View);
        scene.GotoNextArena();
    }
    scene.UnloadLevel();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    using testsupport::LevelTextWriter;
    // The first arena's entries: a widget at (100, 100), a volume trigger at (200, 100) and a
    // sound agent at (0, 0).
    LevelTextWriter::Arena first;
    first.right = 400;
    first.bottom = 240;
    first.entries = {{kafw::WidgetFactory::kElementTypeId, 100, 100, {{0x10a3b0a5u, 64u}}},
                     {kafw::VolumeTriggerFactory::kElementTypeId, 200, 100, {}},
                     {kafw::SoundAgentFactory::kElementTypeId, 0, 0, {{0x0f72c04cu, 0u}, {0x7c9c525bu, 1u}}}};
    first.actionLists = {{{0u, 0xfb7573acu, 0u}, {7u, 0u, 0u}}};
    LevelTextWriter full;
    // A global arena spans 0–1200. The three arenas tile it, and the first takes its fields from
    // the fixture above. The string table and an unknown record with id 99 follow the arenas.
    full.AddArena(LevelTextWriter::kGlobal, 0, 1200, 0, 240)
        .AddArena(LevelTextWriter::kArena, first)
        .AddArena(LevelTextWriter::kArena, 400, 800, 0, 240)
        .AddArena(LevelTextWriter::kArena, 800, 1200, 0, 240)
        .AddStringTable({"SFX_One"})
        .AddUnknown(99u, "skipped");
    // The seeds are the full level, a global arena alone, the full text cut at its midpoint, and
    // two hand-written lines that each have a negative number among their fields.
    return fuzz::TextSeeds({
        full.Text(),
        LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 1200, 0, 240).Text(),
        full.Text().substr(0, full.Text().size() / 2),
        "215447628 A 0 -5 400 0 240 0 0 0 0\n215447628 B 0 400 -800 0 240 0 0 0 0\n",
    });
}
