/*
 * Runs scene changes by table and queues their steps on the sequencer. DoneScene stores the next
 * row, with the current id as its previous, and calls LeaveScene. LeaveScene either calls only the
 * scene's Leave, or queues fade out, Leave, DestroyScene, CreateCurrScene and fade in.
 * DestroyScene makes the stored row current, so CreateCurrScene builds the new row's scene.
 * m_pLeavingScene marks a scene whose change is already queued, so its later events are ignored.
 */
#include "framework/app/SceneManager.h"

#include "engine/core/Assert.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/graphics2d/Window.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ClassCheckBoolFuncSeqItem.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/DebugSettingsScene.h"
#include "framework/app/FaderSeqItem.h"

#include <cstring>

namespace kafw {

namespace {

// Duration of both the fade out and the fade in queued for each change.
const std::uint16_t kFadeMs = 500;
const std::uint32_t kSettingsSceneId = 3;
const std::uint32_t kMainSceneId = 1;

}  // namespace

SceneManager* SceneManager::sm_pInstance = nullptr;

SceneManager::SceneManager()
    : m_pScene(nullptr), m_titleExitReason(ExitReason::eExitReason7), m_pLeavingScene(nullptr)
{
    ka::AutomationPrintf("SceneManager::SceneManager()\n");
    // Both ids stay 0, which is never a scene, until the first DestroyScene copies a row in.
    std::memset(&m_sceneData, 0, sizeof m_sceneData);
    std::memset(&m_nextSceneData, 0, sizeof m_nextSceneData);
    m_backgroundMusic.SetVolume(100);
    m_backgroundMusic.SetPan(0);
    m_backgroundMusic.SetLoop(true);
    // Without a sound manager at this point, the music is never registered.
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->SetBackgroundMusic(&m_backgroundMusic);
    }
    AddSceneData(FrameworkSceneData::Table, FrameworkSceneData::kNumRows);
}

SceneManager::~SceneManager()
{
    // Clears the registration only while it still points at this manager's music, so another
    // owner's music is left in place.
    if (ka::SoundManager::sm_pInstance != nullptr &&
        ka::SoundManager::sm_pInstance->GetBackgroundMusic() == &m_backgroundMusic) {
        ka::SoundManager::sm_pInstance->SetBackgroundMusic(nullptr);
    }
    // The qualified call runs the base DestroyScene; as a side effect, the pending next row
    // becomes current.
    SceneManager::DestroyScene();
    m_sceneTable.clear();
    m_sequencer.Empty();
}

void SceneManager::AddSceneData(SceneData const* rows, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        // The map keeps pointers into rows, so those rows must stay alive for as long as the table
        // is used.
        m_sceneTable[rows[i].id] = &rows[i];
    }
}

void SceneManager::OnEventOccurred(ka::Scene* scene, ka::EventData const*)
{
    // A null scene is not filtered out: it still ends the current scene with reason 2.
    if (scene != nullptr && scene == m_pLeavingScene) {
        return;
    }
    DoneScene(ExitReason::eExitReason2);
}

void SceneManager::Update(std::uint32_t ms)
{
    // The sequencer runs first, so if a step deletes the scene this frame, that scene gets no
    // further update.
    m_sequencer.Update(ms);
    if (m_pScene != nullptr) {
        m_pScene->Update(ms);
    }
}

ka::Scene* SceneManager::GetScene()
{
    return m_pScene;
}

SceneData SceneManager::GetSceneData()
{
    return m_sceneData;
}

std::uint32_t SceneManager::GetSceneId() const
{
    return m_sceneData.id;
}

void SceneManager::SetSceneData(SceneData data)
{
    m_sceneData = data;
}

SceneData SceneManager::GetSceneDataFromTable(std::uint32_t id)
{
    auto const found = m_sceneTable.find(id);
    KA_ASSERT(found != m_sceneTable.end());
    // If execution continues past the assertion, a zero row (id 0) is returned, and CreateScene
    // later builds nothing for it.
    if (found == m_sceneTable.end()) {
        SceneData none;
        std::memset(&none, 0, sizeof none);
        return none;
    }
    return *found->second;
}

bool SceneManager::CreateCurrScene()
{
    return CreateScene(GetSceneId());
}

bool SceneManager::CreateScene(std::uint32_t id)
{
    // The test scenes of ids 4 to 8 are not part of this framework.
    if (id == kSettingsSceneId) {
        // The new scene is owned by the manager and deleted in DestroyScene.
        return SetCurrentScene(new DebugSettingsScene());
    }
    return false;
}

bool SceneManager::SetCurrentScene(ka::Scene* scene)
{
    m_pScene = scene;
    // While it is current, any event the scene fires ends it.
    m_pScene->AddListener(this);
    EnterScene();
    return true;
}

void SceneManager::PauseScene()
{
    if (m_pScene != nullptr) {
        m_pScene->Pause();
    }
}

void SceneManager::ResumeScene()
{
    if (m_pScene != nullptr) {
        m_pScene->Resume();
    }
}

void SceneManager::DoneScene(ExitReason::eExitReason reason)
{
    // The next row is chosen while the current row is still current; its previous field then
    // records the id being left, which GetNextScene falls back to later.
    m_nextSceneData = GetNextScene(reason);
    m_nextSceneData.previous = GetSceneId();
    LeaveScene(reason);
}

void SceneManager::EnterScene()
{
    ka::WindowManager::Get()->OpenWindow(m_pScene->GetView(0), false);
    m_pScene->Enter();
    m_sequencer.AppendItem(new ClassFuncSeqItem(&ClassFunc<SceneManager, &SceneManager::PlayScene>, this, 0));
}

void SceneManager::PlayScene()
{
    if (m_pScene != nullptr) {
        m_pScene->Play();
    }
}

void SceneManager::LeaveScene(ExitReason::eExitReason reason)
{
    // Between the steps of a change (or before the first scene) there is
    // nothing to leave: a caller that may act then checks for a scene first.
    KA_ASSERT(m_pScene != nullptr);
    if (m_pScene == nullptr) {
        return;
    }
    m_pScene->LockInput();
    // On this path, the m_nextSceneData set by DoneScene is not applied.
    if (reason == ExitReason::eExitReason7 || m_titleExitReason == ExitReason::eExitReason0) {
        m_pScene->Leave();
        return;
    }
    // Set before queuing, so events fired during the fade or by Leave do not start a second
    // change.
    m_pLeavingScene = m_pScene;
    QueueFadeOutEffect(reason);
    // Bound to this scene's pointer now; DestroyScene, queued right after, deletes it, so Leave
    // runs first.
    m_sequencer.AppendItem(new ClassFuncSeqItem(&ClassFunc<ka::Scene, &ka::Scene::Leave>, m_pScene, 0));
    m_sequencer.AppendItem(new ClassFuncSeqItem(&ClassFunc<SceneManager, &SceneManager::DestroyScene>, this, 0));
    m_sequencer.AppendItem(
        new ClassCheckBoolFuncSeqItem(&ClassReturnFunc<SceneManager, &SceneManager::CreateCurrScene>, this, true, 0));
    QueueFadeInEffect();
}

void SceneManager::QueueFadeOutEffect(ExitReason::eExitReason)
{
    m_sequencer.AppendItem(new FaderSeqItem(kFadeMs, false, 0));
}

void SceneManager::QueueFadeInEffect()
{
    m_sequencer.AppendItem(new FaderSeqItem(kFadeMs, true, 0));
}

void SceneManager::DestroyScene()
{
    if (m_pScene != nullptr) {
        ka::Window* const view = m_pScene->GetView(0);
        // The view is closed only if it exists, is not already closed and a window manager exists.
        if (view != nullptr && view->GetWindowState() != ka::Window::eClosed && ka::WindowManager::Get() != nullptr) {
            ka::WindowManager::Get()->CloseWindow(view);
        }
        delete m_pScene;
        m_pScene = nullptr;
    }
    m_pLeavingScene = nullptr;
    SetSceneData(m_nextSceneData);
}

SceneData SceneManager::GetNextScene(ExitReason::eExitReason reason)
{
    SceneData const row = GetSceneData();
    // With the framework rows: in Main (next[2] = 1), reason 2 gives id 1. Reason 0 finds next[0]
    // = 0 and falls back to previous, or to Main itself when previous is 0 or Settings (3).
    std::uint32_t id = kMainSceneId;
    if (reason != ExitReason::eExitReason7) {
        // Reasons beyond the seven next slots count as missing.
        id = reason < SceneData::kNumNextIds ? row.next[reason] : 0;
        if (id == 0) {
            id = row.previous != 0 && row.previous != kSettingsSceneId ? row.previous : GetSceneId();
        }
    }
    return GetSceneDataFromTable(id);
}

}  // namespace kafw
