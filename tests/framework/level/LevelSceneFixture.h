// Test helpers of the level framework: a scroller scene with the test's level
// and background names, the collision pools "Wall", "Ladder", "PassThrough",
// "Trigger" and "Other", the volume and spawn-point factories and any probe
// factories a test adds; and a fixture with a device, screen 0 (320 x 240),
// the path registry, the style manager, the frame clock and the input service.
#pragma once

#include "engine/core/AgentFactory.h"
#include "engine/core/HashString.h"
#include "framework/level/ScrollerScene.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"
#include "tests/support/AgentProbes.h"
#include "tests/support/LevelTextWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace leveltest {

constexpr std::uint32_t kPoolTrigger = ka::HashString("Trigger");
// Element types of the probe factories: entities, plain agents, nothing.
constexpr std::uint32_t kProbeType = ka::HashString("Probe");
constexpr std::uint32_t kAgentType = ka::HashString("PlainAgent");
constexpr std::uint32_t kNullType = ka::HashString("Nothing");
constexpr std::uint32_t kPoolOther = ka::HashString("Other");

// Builds probe entities (or plain probe agents, or nothing) for one element
// type, named "<prefix><n>" in order of building, placed, parented, styled,
// given attributes and initialised as real factories do.
class ProbeFactory : public ka::AgentFactory {
public:
    enum Kind { kEntity, kAgent, kNothing };

    ProbeFactory(std::uint32_t type, Kind kind, agenttest::Log& log, std::string prefix = "e");
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override { return m_uType; }

private:
    std::uint32_t m_uType;
    Kind m_eKind;
    agenttest::Log& m_Log;
    std::string m_Prefix;
    int m_iBuilt = 0;
};

class TestScrollerScene : public kafw::ScrollerScene {
public:
    explicit TestScrollerScene(std::string level = "Level", std::string background = "Background",
                               kafw::ScrollerSceneInitData data = kafw::ScrollerSceneInitData::Defaults());

    std::uint32_t GetNumViews() override { return 1u; }
    std::string GetLevelFunFile(std::uint32_t) const override { return m_Level; }
    std::string GetLevelBackgroundFile(std::uint32_t) const override { return m_Background; }
    void SetupPhysics() override;
    // The volume and spawn-point factories, then those of AddFactory.
    void RegisterFactories() override;
    void PrePhysics() override;
    void PostPhysics() override;
    void StylusDown(ka::Vector2 position) override;
    void StylusHeld(ka::Vector2 position) override;
    void StylusUp(ka::Vector2 position) override;

    // Registered with the others on Enter (or at once with RegisterFactories).
    void AddFactory(ka::AgentFactory* factory) { m_Pending.push_back(factory); }

    agenttest::Log m_Log;  // "pre", "post", "down x,y", "held x,y", "up x,y"

private:
    std::string m_Level;
    std::string m_Background;
    std::vector<ka::AgentFactory*> m_Pending;  // owned until registered
};

class LevelSceneTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string LevelFolder() const { return m_device.TitlePath() + "/Levels"; }
    void SaveLevel(testsupport::LevelTextWriter const& level, std::string const& name = "Level");
    // A new scene (replacing the last), entered.
    TestScrollerScene& Enter(std::string const& level = "Level",
                             kafw::ScrollerSceneInitData data = kafw::ScrollerSceneInitData::Defaults());
    // A new scene, not entered.
    TestScrollerScene& Make(std::string const& level = "Level",
                            kafw::ScrollerSceneInitData data = kafw::ScrollerSceneInitData::Defaults());
    // A new scene with its pools and factories, the probe factories among
    // them (entities "e<n>", agents "a<n>", null), all logging to m_Log.
    TestScrollerScene& MakeWithProbes();
    // Whether a captured debug line holds text.
    static bool Printed(std::string const& text);
    // The number of hulls in the pool named name.
    std::uint32_t HullsIn(std::string const& name);

    std::unique_ptr<TestScrollerScene> m_pScene;
    agenttest::Log m_Log;
};

}  // namespace leveltest
