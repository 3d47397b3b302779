/*
 * Brings up the engine and game singletons in dependency order for tests and tears them down in
 * reverse. Between the two, UpdateGameServices drives one frame and FinishPlayingSounds ends the
 * audio log's running plays. Start must succeed before Update or Stop is called, since both reach
 * through the singletons' pointers.
 */
#include "tests/support/GameServices.h"

#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/sound/SoundManager.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundManager.h"
#include "game/shell/GameTitle.h"
#include "platform/control/PlatformControl.h"

namespace testsupport {

bool StartGameServices()
{
    ka::ScreenManager::Create();
    // Returns before any other service is created when the screen is not initialized; the screen
    // manager itself stays created.
    if (!ka::ScreenManager::Get()->IsInitialized()) {
        return false;
    }
    ka::ScreenManager::Get()->SetActiveScreen(0);
    ka::GameHost::Create();
    ka::GameHost::s_pGameHost->Update();
    ka::Input::Create(1);
    {
        // The title lives only inside this block, and registering its settings is its only use
        // here.
        game::GameTitle title;
        title.RegisterSettings();
    }
    game::GameSoundManager::Create();
    game::GameSaveGame::Create();
    game::GameSaveGame::s_pSaveGame->ReadAllData();
    game::GameSceneManager::Create();
    return true;
}

void StopGameServices()
{
    game::GameSceneManager::Destroy();
    game::GameSaveGame::Destroy();
    ka::SoundManager::Destroy();
    ka::Input::Destroy();
    ka::GameHost::Destroy();
    ka::ScreenManager::Destroy();
}

void UpdateGameServices(ka::Scene* scene, std::uint32_t ms)
{
    ka::GameHost::s_pGameHost->Update();
    if (scene != nullptr) {
        scene->Update(ms);
    }
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Update(ms);
    }
}

void FinishPlayingSounds()
{
    // Only plays still marked Playing are finished; plays already in any other state are left
    // alone.
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        if (play.state == PlatformControl::AudioPlayState::Playing) {
            PlatformControl::FinishAudio(play.id);
        }
    }
}

}  // namespace testsupport
