#include "game/shell/GameApp.h"

#include "game/shell/GameSceneManager.h"

#include "engine/core/Input.h"
#include "engine/graphics2d/Window.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "platform/AllocOveride.h"

namespace game {

GameApp::GameApp(void*) {}

GameApp::~GameApp() {}

void GameApp::Enter()
{
    AllocOverideEnable();
    m_Title.Enter();
}

void GameApp::Update()
{
    m_Title.HandleInput();
    m_Title.Update();
    m_Title.Draw();
    m_Title.Throttle();
}

void GameApp::Exit()
{
    m_Title.Leave();
}

bool GameApp::IsExitPromptOpen()
{
    GameSceneManager* const scenes = GameSceneManager::Get();
    return scenes != nullptr && scenes->GetExitPopUp().GetWindowState() == ka::Window::eOpen;
}

void GameApp::Suspend()
{
    ka::Input::s_pInput->Suspend();
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    if (IsExitPromptOpen() || sound == nullptr) {
        return;
    }
    ka::StreamingSound* const music = sound->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying()) {
        music->Pause();
    }
    for (std::uint32_t category = kFirstPausedCategory; category <= kLastPausedCategory; ++category) {
        sound->Pause(category);
    }
}

void GameApp::Resume()
{
    ka::Input::s_pInput->Resume();
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    if (IsExitPromptOpen() || sound == nullptr) {
        return;
    }
    // A paused sound still counts as playing.
    ka::StreamingSound* const music = sound->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying()) {
        music->Resume();
    }
    for (std::uint32_t category = kFirstPausedCategory; category <= kLastPausedCategory; ++category) {
        sound->Resume(category);
    }
    m_Title.Resume();
}

}  // namespace game
