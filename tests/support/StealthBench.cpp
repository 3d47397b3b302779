/*
 * Test bench that stands up the sound fixture, the game services and the style manager, then
 * writes the bench animations under the title path. EnterLevel writes a level's light textures and
 * level file and then builds and enters a fresh scene. Frame steps the clock, the player and the
 * services in fixed frame steps. TearDown drops the scene before the services it uses.
 */
#include "tests/support/StealthBench.h"

#include "framework/level/StyleManager.h"
#include "tests/support/GameServices.h"

#include <gtest/gtest.h>

namespace stealthbench {

void StealthBench::SetUp()
{
    SoundFixture::SetUp();
    // A failed ASSERT returns from SetUp, so the steps below it are skipped.
    ASSERT_TRUE(testsupport::StartGameServices()) << "no headless OpenGL ES 1.1 context";
    kafw::StyleManager::Create();
    ASSERT_TRUE(WriteBenchAnimations(m_device.TitlePath()));
}

void StealthBench::TearDown()
{
    // The scene is released while the style manager and services still exist.
    m_pScene.reset();
    kafw::StyleManager::Destroy();
    testsupport::StopGameServices();
    SoundFixture::TearDown();
}

std::string StealthBench::LevelName(std::uint32_t sceneId)
{
    // As the scene's level table names them.
    static char const* const kSuffixes[] = {"1b", "1c", "8b", "16b"};
    // Ids up to 36 map to a number (13 gives "A1_Level1", 36 gives "A1_Level24"); from 37 the four
    // suffixes repeat, so 37 and 41 both give "A1_Level1b".
    return sceneId <= 36u ? "A1_Level" + std::to_string(sceneId - 12u)
                          : std::string("A1_Level") + kSuffixes[(sceneId - 37u) % 4u];
}

StealthBench::Scene& StealthBench::EnterLevel(BenchLevel const& level, std::uint32_t sceneId)
{
    std::string const name = LevelName(sceneId);
    // Both files are written before the scene is built, so it finds them on entering.
    EXPECT_TRUE(WriteLightTextures(m_device.TitlePath(), {name}));
    EXPECT_TRUE(BenchLevelText(level).Save(m_device.TitlePath() + "/Levels", name));
    // The old scene is destroyed before the new one is constructed, never alongside it.
    m_pScene.reset();
    m_pScene.reset(new Scene(sceneId, true));
    m_pScene->Enter();
    return *m_pScene;
}

void StealthBench::Frame(int count)
{
    for (int i = 0; i < count; ++i) {
        // Clock and player move first, then the services update the scene with the same step.
        Advance(kFrameMs);
        testsupport::UpdateGameServices(m_pScene.get(), kFrameMs);
    }
}

std::vector<ka::AgentContainer*> StealthBench::Arenas() const
{
    std::vector<ka::AgentContainer*> arenas;
    // Only existing arenas are listed, main arena first.
    if (m_pScene->GetMainArena() != nullptr) {
        arenas.push_back(m_pScene->GetMainArena());
    }
    if (m_pScene->GetAutomaticArena() != nullptr) {
        arenas.push_back(m_pScene->GetAutomaticArena());
    }
    return arenas;
}

}  // namespace stealthbench
