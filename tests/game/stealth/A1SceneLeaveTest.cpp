// Leaving a stealth level in the game's scene manager while its train loop
// plays: by every way out the level goes down with the loop stopped, and the
// sound manager keeps no sound of the level that is gone.
#include "game/stealth/A1Scene.h"

#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "game/shell/GameExitPopUp.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Hud.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/A1SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace stealthtest {
namespace {

constexpr std::uint32_t kLevel = 13u;
constexpr std::uint32_t kAmbientCategory = 10u;
constexpr std::uint32_t kButtonA = 0x10u;
constexpr std::uint32_t kButtonB = 0x20u;

class A1SceneLeaveTest : public A1SceneTest {
protected:
    void SetUp() override
    {
        A1SceneTest::SetUp();
        WriteWave("SFX_ToyTrainLoop.wav", 4000);
        // Wherever a level leads, a scene of the journal takes over.
        for (std::uint32_t id = 1u; id < game::GameSceneManager::kNumSceneIds; ++id) {
            if (!game::GameSceneManager::IsStealthLevel(id)) {
                m_pManager->m_Buildable.insert(id);
            }
        }
    }

    // Level 13 with a train running from the start, current in the manager,
    // play going on and the train loop playing.
    game::A1Scene& StartWithTrainLoop()
    {
        SaveLevel(kLevel, {PlayerSpawn(60, 136)},
                  {{game::TrainFactory::kElementTypeId, 100, 200, {{game::kKeyPatrolPath, 0u}}}},
                  {{{{100, 200, 1, 0, 0, 0}, {200, 200, 1, 0, 0, 100}, {300, 200, 1, 0, 0, 200}}, {}}});
        Start(kLevel);
        game::A1Scene& scene = Current();
        scene.m_Sequencer.Empty();
        scene.ResumeGameplay(true);
        return scene;
    }
    game::A1Scene& Current() { return *static_cast<game::A1Scene*>(m_pManager->GetScene()); }

    // The audio service still plays id.
    static bool Plays(std::uint32_t id)
    {
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            if (play.id == id) {
                return play.state == PlatformControl::AudioPlayState::Playing;
            }
        }
        return false;
    }

    void Press(std::uint32_t buttons, std::function<bool()> const& handle)
    {
        PlatformControl::SetButtons(buttons);
        Frame(handle);
        PlatformControl::SetButtons(0u);
        Frame();
    }
    // Yes on the open exit prompt, then frames until the level has gone.
    void Yes()
    {
        game::GameExitPopUp& prompt = m_pManager->GetExitPopUp();
        ASSERT_EQ(ka::Window::eOpen, prompt.GetWindowState());
        Press(kButtonA, [&prompt] { return prompt.HandleInput(); });
        for (int i = 0; i < 40 && prompt.GetWindowState() != ka::Window::eClosed; ++i) {
            Frame();
        }
        Settle();
    }
};

TEST_F(A1SceneLeaveTest, EveryWayOutStopsTheTrainLoop)
{
    struct Case {
        char const* way;
        std::function<void(game::A1Scene&)> leave;
    };
    Case const cases[] = {
        {"B opens the exit prompt, Yes",
         [this](game::A1Scene& scene) {
             Press(kButtonB, [&scene] { return scene.HandleInput(scene.GetScrollerView()); });
             Yes();
         }},
        {"home in the pause box opens the exit prompt, Yes",
         [this](game::A1Scene& scene) {
             m_pManager->PauseScene();
             ASSERT_TRUE(scene.IsPaused());
             m_pManager->ExitPrompt();  // what the title does with home in a level
             Yes();
         }},
        {"the level finished",
         [this](game::A1Scene& scene) {
             scene.LevelComplete();
             Settle();
         }},
        {"the level failed",
         [this](game::A1Scene& scene) {
             scene.LevelFailed();
             Settle();
         }},
        // Last: it takes the manager down.
        {"the title quitting",
         [this](game::A1Scene&) {
             // As the title leaves: the scene ends without a change, then the manager goes.
             m_pManager->DoneScene(kafw::ExitReason::eExitReason7);
             game::GameSceneManager::Destroy();
             m_pManager = nullptr;
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.way);
        game::A1Scene& scene = StartWithTrainLoop();
        ka::Sound const* const loop = &scene.m_TrainLoopSound;
        ASSERT_TRUE(loop->IsPlaying());
        std::uint32_t const id = loop->GetId();
        ASSERT_TRUE(Plays(id));

        c.leave(scene);
        EXPECT_EQ(nullptr, game::A1Hud::Get()) << "the level is gone";
        EXPECT_FALSE(Plays(id)) << "the loop plays on";
        ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance;
        ka::SoundCategoryData* const ambient = sounds->GetCategory(kAmbientCategory);
        ASSERT_TRUE(ambient->FindSound(const_cast<ka::Sound*>(loop)) == ambient->GetSounds().end())
            << "the category still lists the level's loop, which is gone";
        // What the sound manager does next walks its lists.
        Player()->Update(50u);
        sounds->Update(50u);
        sounds->StopAll();
    }
}

}  // namespace
}  // namespace stealthtest
