// The game scene manager beside the table-driven flow: the pop-up minigames
// over a stealth level, pausing and resuming for the exit prompt and the
// creature maker's return, and the exit prompt itself.
#include "game/shell/GameSceneManager.h"

#include "game/shell/ActivityLog.h"
#include "game/shell/GameSceneCreators.h"
#include "game/shell/GameSoundUtils.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/Window.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/ActivityView.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/Menu.h"
#include "framework/app/ScreenTransition.h"
#include "framework/level/ScrollerView.h"

namespace game {

namespace {

namespace Reason = kafw::ExitReason;

// Scene ids of the two pop-up minigames that OpenPopupScene alternates between.
const std::uint32_t kMemoryMatchId = 41;
const std::uint32_t kDeductionId = 42;
// Category 11 carries the exit prompt's own sounds: the pause leaves it playing.
const std::uint32_t kFirstPausedCategory = 1;
const std::uint32_t kLastPausedCategory = 10;
const std::uint32_t kLastResumedCategory = 11;
char const kPopupMusic[] = "MUS_Gorvath_Minigames";

// Wraps a plain thunk and object pointer as a sequencer item, so the call runs when the sequencer
// reaches it rather than right away.
kafw::SequencerItem* Call(void (*thunk)(void*), void* object)
{
    return new kafw::ClassFuncSeqItem(thunk, object, 0);
}

// The camera of a level's or activity's view, if the view has one.
ka::Camera* ViewCamera(ka::Window* view)
{
    if (auto* const scroller = dynamic_cast<kafw::ScrollerView*>(view)) {
        return &scroller->GetCamera();
    }
    if (auto* const activity = dynamic_cast<kafw::ActivityView*>(view)) {
        return &activity->GetCamera();
    }
    return nullptr;
}

}  // namespace

void GameSceneManager::OpenPopupScene()
{
    // The flag flips on every call, so successive pop-ups alternate between the two ids; a true
    // flag gives 41 and then the next call gives 42.
    std::uint32_t const id = m_bNextPopupIsActivity2 ? kMemoryMatchId : kDeductionId;
    m_bNextPopupIsActivity2 = !m_bNextPopupIsActivity2;
    if (m_pScene != nullptr) {
        // Queued before the fade so the level stops only when the sequencer gets here, in step
        // with the fade-out.
        m_sequencer.AppendItem(Call(&kafw::ClassFunc<ka::Scene, &ka::Scene::Pause>, m_pScene));
    }
    QueueFadeOutEffect(Reason::eExitReason1);
    // The id is bound into the item, so CreatePopupScene runs with it after the fade-out finishes.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<std::uint32_t>(
        &kafw::ClassFuncWithParam<GameSceneManager, std::uint32_t, &GameSceneManager::CreatePopupScene>, this, id, 0));
    QueueFadeInEffect();
    // Awarded when the open is queued, not when the pop-up scene is actually created.
    AwardAchievement(GameBadge::eGameAchievement4);
}

void GameSceneManager::CreatePopupScene(std::uint32_t id)
{
    // Ignores a second creation while a pop-up exists, so a repeated open never replaces a live
    // pop-up.
    if (m_pPopupScene != nullptr) {
        return;
    }
    // Ids at or past kNumSceneIds always count as a first visit and are never recorded.
    bool const firstVisit = id >= kNumSceneIds || m_SceneVisited[id] == 0;
    if (id < kNumSceneIds) {
        m_SceneVisited[id] = 1;
    }
    ka::Scene* const popup = GameSceneCreators::CreateActivity(id, firstVisit);
    if (popup == nullptr) {
        // No minigame to play: the level goes on with its door shut.
        ka::AutomationPrintf("GameSceneManager: no pop-up scene %u\n", static_cast<unsigned>(id));
        if (m_pScene != nullptr) {
            // The level was paused when the open was queued, so it must be resumed here or it
            // would stay frozen.
            m_pScene->Resume();
        }
        return;
    }
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    ka::StreamingSound* const music = sound != nullptr ? sound->GetBackgroundMusic() : nullptr;
    // An empty name means no music was playing; DestroyPopupScene then restores nothing.
    m_PopupReturnMusic = music != nullptr && music->IsPlaying() ? music->GetName() : std::string();

    LogActivityExit(Reason::eExitReason6);
    m_pPopupScene = popup;
    if (sound != nullptr) {
        sound->PlayBackgroundMusic(kPopupMusic, true);
    }
    LogActivityEnter(id);

    // Each view is opened only if closed and closed only if open, so neither window is listed
    // twice or closed twice.
    ka::WindowManager* const windows = ka::WindowManager::Get();
    if (windows != nullptr) {
        ka::Window* const view = m_pPopupScene->GetView(0);
        if (view != nullptr && view->GetWindowState() == ka::Window::eClosed) {
            windows->OpenWindow(view, false);
        }
        ka::Window* const level = m_pScene != nullptr ? m_pScene->GetView(0) : nullptr;
        if (level != nullptr && level->GetWindowState() != ka::Window::eClosed) {
            windows->CloseWindow(level);
        }
    }
    m_pPopupScene->Enter();
}

void GameSceneManager::ClosePopupScene()
{
    if (m_pPopupScene == nullptr) {
        return;
    }
    // Input stops at once; everything after it is queued to run in order: reset enemies, fade out,
    // destroy the pop-up, fade in, resume the level.
    m_pPopupScene->LockInput();
    m_sequencer.AppendItem(Call(&kafw::ClassFunc<GameSceneManager, &GameSceneManager::ResetLevelEnemies>, this));
    QueueFadeOutEffect(Reason::eExitReason1);
    m_sequencer.AppendItem(Call(&kafw::ClassFunc<GameSceneManager, &GameSceneManager::DestroyPopupScene>, this));
    QueueFadeInEffect();
    // Last in the queue, so the level unpauses only after the fade-in.
    m_sequencer.AppendItem(Call(&kafw::ClassFunc<GameSceneManager, &GameSceneManager::ResumeLevel>, this));
}

void GameSceneManager::ResetLevelEnemies()
{
    if (m_pScene != nullptr) {
        GameSceneCreators::ResetEnemies(*m_pScene);
    }
}

void GameSceneManager::ResumeLevel()
{
    if (m_pScene != nullptr) {
        m_pScene->Resume();
    }
}

void GameSceneManager::DestroyPopupScene()
{
    if (m_pPopupScene == nullptr) {
        return;
    }
    m_pPopupScene->Leave();
    LogActivityExit(Reason::eExitReason2);
    // Without a data row for the scene, the level start is logged with an empty activity id.
    SceneData const* const row = GetGameData(GetSceneId());
    LogLevelStart(row != nullptr ? row->activityId : "");

    ka::WindowManager* const windows = ka::WindowManager::Get();
    if (windows != nullptr) {
        // Listing the level's view twice would leave it in the window list
        // after the level is gone.
        ka::Window* const level = m_pScene != nullptr ? m_pScene->GetView(0) : nullptr;
        if (level != nullptr && level->GetWindowState() == ka::Window::eClosed) {
            windows->OpenWindow(level, false);
        }
        // The current camera returns to the level's camera; if the level's view is neither a
        // scroller nor an activity view, the current camera is left as it was.
        if (ka::Camera* const camera = ViewCamera(level)) {
            ka::Camera::s_pCurrentCamera = camera;
        }
        ka::Window* const view = m_pPopupScene->GetView(0);
        if (view != nullptr && view->GetWindowState() != ka::Window::eClosed) {
            windows->CloseWindow(view);
        }
    }
    // Deleted only after its view has left the window manager.
    delete m_pPopupScene;
    m_pPopupScene = nullptr;
    // Restores the background music saved in CreatePopupScene, replaying it by name.
    if (ka::SoundManager::sm_pInstance != nullptr && !m_PopupReturnMusic.empty()) {
        ka::SoundManager::sm_pInstance->PlayBackgroundMusic(m_PopupReturnMusic, true);
    }
}

void GameSceneManager::PauseScene()
{
    PauseBackgroundMusic();
    // Categories 1 to 10 pause here, while resume covers 1 to 11.
    PauseCategories(kFirstPausedCategory, kLastPausedCategory);
    // With a menu up, only the menu pauses; neither scene is touched.
    if (m_pMenu != nullptr) {
        m_pMenu->Pause();
        return;
    }
    // The level and the pop-up both pause, since both may be present.
    if (m_pScene != nullptr) {
        m_pScene->Pause();
    }
    if (m_pPopupScene != nullptr) {
        m_pPopupScene->Pause();
    }
}

void GameSceneManager::ResumeScene()
{
    ResumeBackgroundMusic();
    ResumeCategories(kFirstPausedCategory, kLastResumedCategory);
    if (m_pMenu != nullptr) {
        m_pMenu->Resume();
    } else if (m_pPopupScene != nullptr) {
        m_pPopupScene->Resume();
    } else if (m_pScene != nullptr) {
        m_pScene->Resume();
    }
}

void GameSceneManager::ExitPrompt()
{
    kafw::ScreenTransition* const transition = kafw::ScreenTransition::Get();
    // No prompt during a fade or transition, while one is already open, or without a window
    // manager.
    if ((transition != nullptr && transition->IsFadedOrTransitioning()) ||
        m_ExitPopUp.GetWindowState() == ka::Window::eOpen || ka::WindowManager::Get() == nullptr) {
        return;
    }
    // The scene pauses before the prompt opens, so it is already frozen when the prompt's window
    // appears.
    PauseScene();
    ka::WindowManager::Get()->OpenWindow(&m_ExitPopUp, false);
    // The prompt is readied after it opens, with the id of the scene an exit would lead to.
    m_ExitPopUp.ExitPrompt(GetNextScene(Reason::eExitReason0).id);
}

}  // namespace game
