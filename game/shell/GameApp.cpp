/*
 * Forwards the application manager's calls to the title. Enter turns on the allocator override
 * before the title enters, and each Update runs input, update, draw and throttle in that order.
 * Suspend and Resume pause and resume input, music and sound categories 1 to 11 around another
 * application.
 */
#include "game/shell/GameApp.h"

#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundUtils.h"

#include "engine/core/Input.h"
#include "engine/graphics2d/Window.h"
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
    // Input is always suspended; while the exit prompt is fully open, the sounds are left as they
    // are.
    if (IsExitPromptOpen()) {
        return;
    }
    PauseBackgroundMusic();
    PauseCategories(kFirstPausedCategory, kLastPausedCategory);
}

void GameApp::Resume()
{
    ka::Input::s_pInput->Resume();
    if (IsExitPromptOpen()) {
        return;
    }
    ResumeBackgroundMusic();
    ResumeCategories(kFirstPausedCategory, kLastPausedCategory);
    m_Title.Resume();
}

}  // namespace game
