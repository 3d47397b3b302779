// A small title on the framework, for running the host end to end: a
// cut-scene of one full-screen colour that ends itself, then a menu of one
// button in a simple scene. Its animations are written by the test.
#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/Menu.h"
#include "framework/app/NisScene.h"
#include "framework/app/SceneData.h"
#include "framework/app/SceneManager.h"
#include "framework/app/ScreenTransition.h"
#include "framework/app/SimpleScene.h"
#include "framework/app/Title.h"
#include "platform/AppInterface.h"
#include "tests/host/TitleCheckParams.h"

#include <memory>

namespace {

using namespace titlecheck;

// The game's pace: 20 frames a second of 3 ticks each, throttled.
const std::uint8_t kFrameRate = 20;
const std::uint8_t kFrameStep = 3;

kafw::SceneData const kRows[] = {
    {kCutSceneId, "Cut", {0, 0, kMenuSceneId, 0, 0, 0, 0}, 0},
    {kMenuSceneId, "Menu", {0, 0, 0, 0, 0, 0, 0}, 0},
};

// One button, linked to itself in every direction, enabled and selected.
class OneButtonMenu : public kafw::Menu {
public:
    OneButtonMenu() : kafw::Menu(kButtonAnim, kMenuBackgroundAnim)
    {
        SetScreen(ka::ScreenManager::Get());
        ka::Vector3 const position(ka::Fixed(kButtonX), ka::Fixed(kButtonY), ka::Fixed(0));
        m_pButton.reset(new kafw::Button(m_pAnimData.get(), m_animEngine, position));
        kafw::Button* const button = m_pButton.get();
        AddButton(button, button, button, button, button, button, button);
        Enable(button);
        Select(button);
    }

private:
    std::unique_ptr<kafw::Button> m_pButton;  // goes before the menu's engine
};

class MenuScene : public kafw::SimpleScene {
public:
    MenuScene() { SetView(&m_menu); }

private:
    OneButtonMenu m_menu;
};

class TitleCheckSceneManager : public kafw::SceneManager {
public:
    TitleCheckSceneManager()
    {
        AddSceneData(kRows, sizeof kRows / sizeof kRows[0]);
        sm_pInstance = this;
    }
    ~TitleCheckSceneManager() override { sm_pInstance = nullptr; }

    bool CreateScene(std::uint32_t id) override
    {
        if (kafw::SceneManager::CreateScene(id)) {
            return true;
        }
        if (id == kCutSceneId) {
            return SetCurrentScene(new kafw::NisScene(kCutSceneAnim, nullptr));
        }
        if (id == kMenuSceneId) {
            return SetCurrentScene(new MenuScene());
        }
        return false;
    }
};

class TitleCheckTitle : public kafw::Title {
public:
    void Enter() override
    {
        kafw::Title::Enter();
        ka::GameHost::s_pGameHost->m_uTargetFrameRate = kFrameRate;
        ka::GameHost::s_pGameHost->m_uFrameStep = kFrameStep;
        ka::Settings::s_pSettings->SetBoolValue("Throttle Framerate", true);
        ka::SoundManager::Create(0, nullptr, nullptr);
        m_pSceneManager.reset(new TitleCheckSceneManager());

        // The first scene fades in from black, as every scene after a change does.
        kafw::ScreenTransition::Get()->FadeOut(0);
        m_pSceneManager->SetSceneData(m_pSceneManager->GetSceneDataFromTable(kCutSceneId));
        m_pSceneManager->QueueFadeInEffect();
        m_pSceneManager->CreateCurrScene();
    }
    void Leave() override
    {
        m_pSceneManager.reset();
        kafw::Title::Leave();
    }

private:
    std::unique_ptr<TitleCheckSceneManager> m_pSceneManager;
};

class TitleCheckApp : public CAppInterface {
public:
    void Enter() override { m_title.Enter(); }
    void Update() override
    {
        m_title.HandleInput();
        m_title.Update();
        m_title.Draw();
        m_title.Throttle();
    }
    void Exit() override { m_title.Leave(); }
    void Suspend() override {}
    void Resume() override {}

private:
    TitleCheckTitle m_title;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new TitleCheckApp());
}
