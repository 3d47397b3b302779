#include "framework/app/DebugSettingsScene.h"

#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/SceneManager.h"
#include "framework/app/ScreenTransition.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"
#include "tests/framework/app/FrameInput.h"
#include "tests/support/FontWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using kafw::DebugSettingsScene;
using kafw::SceneData;

enum : std::uint32_t { kA = 0x10, kB = 0x20 };

class TestView : public ka::Window {
public:
    void Draw() override {}
};

class TitleScene : public ka::Scene {
public:
    std::uint32_t GetNumViews() override { return 1; }
    ka::Window* GetView(std::uint32_t) override { return &m_view; }

private:
    TestView m_view;
};

SceneData const kRows[] = {{12, "Twelve", {0, 0, 0, 0, 0, 0, 0}, 0}};

// A title's manager with scene 12; records the reasons of DoneScene and,
// unless told to only record, carries them out.
class RecordingManager : public kafw::SceneManager {
public:
    RecordingManager() { AddSceneData(kRows, 1); }

    bool CreateScene(std::uint32_t id) override
    {
        if (kafw::SceneManager::CreateScene(id)) {
            return true;
        }
        return id == 12 && SetCurrentScene(new TitleScene());
    }
    void DoneScene(kafw::ExitReason::eExitReason reason) override
    {
        m_reasons.push_back(reason);
        if (!m_bRecordOnly) {
            kafw::SceneManager::DoneScene(reason);
        }
    }

    std::vector<std::uint32_t> m_reasons;
    bool m_bRecordOnly = true;
};

// Screen 0, the frame clock on the manual clock, input, the "Debug" 9 font,
// settings in two groups, the window manager with the screen transition, a
// sound manager and the recording manager as the scene manager.
class DebugSettingsSceneTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        ASSERT_TRUE(testsupport::PrintableFont(9, 4, 5, 3).Save(m_device.TitlePath() + "/Fonts", "Debug", 9));
        ka::GameHost::Create();
        ka::PathRegistry::Create();
        ka::Input::Create(1);
        ka::FontManager::Create();
        ka::Settings::Create();
        ka::Settings::s_pSettings->RegisterBool("Throttle Framerate", false, "2.Debug");
        ka::Settings::s_pSettings->RegisterU32("Sound Duck Amount", 10, 0, 100, 5, "1.Global");
        ka::WindowManager::Create();
        ka::SoundManager::Create(0, nullptr, nullptr);
        kafw::ScreenTransition::Create("");
        ka::WindowManager::Get()->OpenWindow(kafw::ScreenTransition::Get(), true);
        m_pManager.reset(new RecordingManager());
        kafw::SceneManager::sm_pInstance = m_pManager.get();
    }
    void TearDown() override
    {
        m_pScene.reset();
        m_pManager.reset();
        kafw::SceneManager::sm_pInstance = nullptr;
        PlatformControl::SetButtons(0);
        ka::WindowManager::Get()->CloseWindow(kafw::ScreenTransition::Get());
        kafw::ScreenTransition::Destroy();
        ka::SoundManager::Destroy();
        ka::WindowManager::Destroy();
        ka::Settings::Destroy();
        ka::FontManager::Destroy();
        ka::Input::Destroy();
        ka::PathRegistry::Destroy();
        ka::GameHost::Destroy();
        ScreenGLTest::TearDown();
    }

    // A scene of its own, its view open as the scene manager would open it.
    void MakeScene()
    {
        m_pScene.reset(new DebugSettingsScene());
        m_pScene->GetView(0)->Open();
    }
    // 50-ms frames of input to the scene alone through its view, then its update.
    apptest::FrameInput m_input{[this] { return m_pScene->GetView(0)->HandleInput(); },
                                [this] { m_pScene->Update(50); }};
    bool SceneFrame(std::uint32_t buttons) { return m_input.Frame(buttons); }
    bool Press(std::uint32_t buttons) { return m_input.Press(buttons); }
    bool Tap(std::uint16_t x, std::uint16_t y) { return m_input.Tap(x, y); }
    void NextFrame()
    {
        PlatformControl::AdvanceClock(50);
        ka::GameHost::s_pGameHost->Update();
        ka::Input::s_pInput->Update(0);
    }
    // One frame of the title: input to the windows unless the screen is
    // covered, then the scene manager and the windows.
    void TitleFrame(std::uint32_t buttons)
    {
        PlatformControl::SetButtons(buttons);
        NextFrame();
        if (!kafw::ScreenTransition::Get()->IsFadedOrTransitioning()) {
            ka::WindowManager::Get()->HandleInput();
        }
        m_pManager->Update(50);
        ka::WindowManager::Get()->Update(50);
    }
    void SettleTitle()
    {
        for (int i = 0; i < 200 && !m_pManager->GetSequencer().IsEmpty(); ++i) {
            TitleFrame(0);
        }
        ASSERT_TRUE(m_pManager->GetSequencer().IsEmpty());
    }

    std::unique_ptr<RecordingManager> m_pManager;
    std::unique_ptr<DebugSettingsScene> m_pScene;
};

TEST_F(DebugSettingsSceneTest, OneViewOpenExactlyWhenTheOverlayIs)
{
    DebugSettingsScene scene;
    EXPECT_EQ(&DebugSettingsScene::typeInfo, scene.GetTypeInfo());
    EXPECT_EQ(1u, scene.GetNumViews());
    ka::Window* const view = scene.GetView(0);
    EXPECT_EQ(view, scene.GetView(5));
    EXPECT_EQ(0u, view->GetWindowState());
    view->Open();
    EXPECT_NE(0u, view->GetWindowState());
    EXPECT_EQ(scene.GetOverlay().GetWindowState(), view->GetWindowState());
    view->Close();
    EXPECT_EQ(0u, scene.GetOverlay().GetWindowState());
    // Both cover the screen from the top-left corner.
    EXPECT_EQ(ka::Vector2(), view->GetPosition());
    EXPECT_EQ(view->GetSize(), scene.GetOverlay().GetSize());
    EXPECT_EQ(ka::Fixed(320), view->GetSize().x);
}

TEST_F(DebugSettingsSceneTest, ButtonsAndCornersLeaveWhenTheOverlayCannotUseThem)
{
    // Each case starts at the list of groups; "in group" first opens one with A.
    struct {
        char const* name;
        bool inGroup;
        std::uint32_t buttons;        // pressed, or 0 for the tap
        std::uint16_t x, y;           // the tap
        bool leaves;
        bool atRootAfter;
    } const cases[] = {
        {"B at the groups", false, kB, 0, 0, true, true},
        {"A at the groups", false, kA, 0, 0, false, false},
        {"B in a group", true, kB, 0, 0, false, true},
        {"A in a group", true, kA, 0, 0, true, false},
        {"top-left tap at the groups", false, 0, 60, 60, true, true},
        {"top-right tap at the groups", false, 0, 260, 0, false, false},
        {"top-left tap in a group", true, 0, 0, 10, false, true},
        {"top-right tap in a group", true, 0, 319, 60, true, false},
        {"tap below the corner", false, 0, 10, 61, false, true},
        {"tap between the corners", true, 0, 160, 10, false, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        MakeScene();
        if (c.inGroup) {
            EXPECT_TRUE(Press(kA));
        }
        m_pManager->m_reasons.clear();
        bool const taken = c.buttons != 0 ? Press(c.buttons) : Tap(c.x, c.y);
        EXPECT_TRUE(taken);
        EXPECT_EQ(c.leaves ? std::vector<std::uint32_t>{2} : std::vector<std::uint32_t>{}, m_pManager->m_reasons);
        EXPECT_EQ(c.atRootAfter, m_pScene->GetOverlay().GetGroup() == kafw::DebugSettingsOverlay::kRootGroup);
    }
}

TEST_F(DebugSettingsSceneTest, AnyFrameOfInputIsTaken)
{
    MakeScene();
    EXPECT_TRUE(SceneFrame(0));
    EXPECT_TRUE(Tap(160, 120));
    EXPECT_TRUE(m_pManager->m_reasons.empty());
}

TEST_F(DebugSettingsSceneTest, OpenedFromAScene12ItReturnsThere)
{
    m_pManager->m_bRecordOnly = false;
    m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(12));
    ASSERT_TRUE(m_pManager->CreateCurrScene());
    SettleTitle();

    // As the title's settings gesture does it: on the manager's copy of the row.
    SceneData row = m_pManager->GetSceneData();
    row.next[1] = 3;
    m_pManager->SetSceneData(row);
    m_pManager->DoneScene(kafw::ExitReason::eExitReason1);
    SettleTitle();
    ASSERT_EQ(3u, m_pManager->GetSceneId());
    EXPECT_EQ(12u, m_pManager->GetSceneData().previous);
    EXPECT_EQ(&DebugSettingsScene::typeInfo, m_pManager->GetScene()->GetTypeInfo());
    EXPECT_NE(0u, m_pManager->GetScene()->GetView(0)->GetWindowState());
    EXPECT_EQ(0u, m_pManager->GetSceneDataFromTable(12).next[1]);

    // Into a group and out of the scene with A.
    TitleFrame(kA);
    TitleFrame(0);
    TitleFrame(kA);
    TitleFrame(0);
    SettleTitle();
    EXPECT_EQ(12u, m_pManager->GetSceneId());
    EXPECT_EQ(3u, m_pManager->GetSceneData().previous);
    EXPECT_EQ((std::vector<std::uint32_t>{1, 2}), m_pManager->m_reasons);
}

}  // namespace
