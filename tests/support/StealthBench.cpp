#include "tests/support/StealthBench.h"

#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/level/StyleManager.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundManager.h"
#include "game/shell/GameTitle.h"

#include <gtest/gtest.h>

namespace stealthbench {

void StealthBench::SetUp()
{
    SoundFixture::SetUp();
    ka::ScreenManager::Create();
    ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
    ka::ScreenManager::Get()->SetActiveScreen(0);
    ka::GameHost::Create();
    ka::GameHost::s_pGameHost->Update();
    ka::Input::Create(1);
    {
        game::GameTitle title;
        title.RegisterSettings();
    }
    kafw::StyleManager::Create();
    game::GameSoundManager::Create();
    game::GameSaveGame::Create();
    game::GameSaveGame::s_pSaveGame->ReadAllData();
    game::GameSceneManager::Create();
    ASSERT_TRUE(WriteBenchAnimations(m_device.TitlePath()));
}

void StealthBench::TearDown()
{
    m_pScene.reset();
    game::GameSceneManager::Destroy();
    game::GameSaveGame::Destroy();
    ka::SoundManager::Destroy();
    kafw::StyleManager::Destroy();
    ka::Input::Destroy();
    ka::GameHost::Destroy();
    ka::ScreenManager::Destroy();
    SoundFixture::TearDown();
}

std::string StealthBench::LevelName(std::uint32_t sceneId)
{
    // As the scene's level table names them.
    static char const* const kSuffixes[] = {"1b", "1c", "8b", "16b"};
    return sceneId <= 36u ? "A1_Level" + std::to_string(sceneId - 12u)
                          : std::string("A1_Level") + kSuffixes[(sceneId - 37u) % 4u];
}

StealthBench::Scene& StealthBench::EnterLevel(BenchLevel const& level, std::uint32_t sceneId)
{
    std::string const name = LevelName(sceneId);
    EXPECT_TRUE(WriteLightTextures(m_device.TitlePath(), {name}));
    EXPECT_TRUE(BenchLevelText(level).Save(m_device.TitlePath() + "/Levels", name));
    m_pScene.reset();
    m_pScene.reset(new Scene(sceneId, true));
    m_pScene->Enter();
    return *m_pScene;
}

void StealthBench::Frame(int count)
{
    for (int i = 0; i < count; ++i) {
        Advance(kFrameMs);
        ka::GameHost::s_pGameHost->Update();
        if (m_pScene != nullptr) {
            m_pScene->Update(kFrameMs);
        }
        if (ka::SoundManager::sm_pInstance != nullptr) {
            ka::SoundManager::sm_pInstance->Update(kFrameMs);
        }
    }
}

std::vector<ka::AgentContainer*> StealthBench::Arenas() const
{
    std::vector<ka::AgentContainer*> arenas;
    if (m_pScene->GetMainArena() != nullptr) {
        arenas.push_back(m_pScene->GetMainArena());
    }
    if (m_pScene->GetAutomaticArena() != nullptr) {
        arenas.push_back(m_pScene->GetAutomaticArena());
    }
    return arenas;
}

}  // namespace stealthbench
