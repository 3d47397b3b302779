// Owns the current scene and moves from scene to scene by table. Each row
// names, per exit reason, the scene that follows; DoneScene picks the next
// row and queues the change as steps on the manager's sequencer: fade out,
// leave, destroy, create (retried every update until it succeeds), fade in,
// play. A title derives its own manager: it enters its rows, builds its
// scenes by id and may override any step; every call between the steps goes
// through the virtual slots. The manager registers its music with the sound
// manager (which must exist first) and never starts it. Main thread only.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/core/Scene.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneData.h"
#include "framework/app/Sequencer.h"

#include <cstdint>
#include <map>

namespace kafw {

class SceneManager : public ka::EventListener<ka::Scene> {
public:
    // The one manager; set by the derived manager's creation, which the base
    // does not offer.
    static SceneManager* sm_pInstance;

    // Whatever the event: DoneScene(2); nothing while a change that leaves
    // the scene is already queued, so one event is one change.
    void OnEventOccurred(ka::Scene* scene, ka::EventData const* data) override;

    // Unregisters the music, destroys the current scene, empties the table and
    // the sequencer.
    virtual ~SceneManager();
    SceneManager(SceneManager const&) = delete;
    SceneManager& operator=(SceneManager const&) = delete;

    // The sequencer, then the current scene (if any).
    virtual void Update(std::uint32_t ms);

    virtual ka::Scene* GetScene();
    // Copies of the current row.
    virtual SceneData GetSceneData();
    virtual std::uint32_t GetSceneId() const;
    virtual void SetSceneData(SceneData data);
    // A copy of the table's row for the id; a zero row (and an assertion) for
    // an id the table does not hold.
    virtual SceneData GetSceneDataFromTable(std::uint32_t id);

    // CreateScene(GetSceneId()).
    virtual bool CreateCurrScene();
    // Builds the scene of the id (3: the debug settings scene), makes it
    // current and enters it; false, building nothing, for an id it does not know.
    virtual bool CreateScene(std::uint32_t id);
    virtual void PauseScene();
    virtual void ResumeScene();
    // Chooses the next row (its previous id = the current id) and leaves the
    // current scene.
    virtual void DoneScene(ExitReason::eExitReason reason);
    // Opens the scene's view 0 as a normal window, enters the scene and
    // queues its Play.
    virtual void EnterScene();
    virtual void PlayScene();
    // Locks the scene's input; for reason 7 or a title exit reason of 0 only
    // Leave runs (the scene stays current and is still heard), else the change
    // is queued.
    // Needs a current scene: without one it asserts and does nothing.
    virtual void LeaveScene(ExitReason::eExitReason reason);
    // 500-ms fades; the reason is not used.
    virtual void QueueFadeOutEffect(ExitReason::eExitReason reason);
    virtual void QueueFadeInEffect();
    // Closes the view and deletes the scene if there is one; then, with or
    // without one, the next row becomes current.
    virtual void DestroyScene();
    // The row that follows the current one for the reason: reason 7 leads to
    // row 1; a missing next id to the previous id, or, when that is 0 or 3, to
    // the current id again.
    virtual SceneData GetNextScene(ExitReason::eExitReason reason);

    Sequencer& GetSequencer() { return m_sequencer; }
    ka::StreamingSound& GetBackgroundMusic() { return m_backgroundMusic; }
    SceneData const& GetNextSceneData() const { return m_nextSceneData; }
    // The reason a title ends its last scene with; 7 at start. While it is 0,
    // leaving a scene runs only its Leave.
    std::uint32_t GetTitleExitReason() const { return m_titleExitReason; }
    void SetTitleExitReason(std::uint32_t reason) { m_titleExitReason = reason; }

protected:
    // Prints "SceneManager::SceneManager()", registers the music and enters
    // the framework's rows.
    SceneManager();

    // Enters static rows (not owned) by id; an id entered again keeps the later row.
    void AddSceneData(SceneData const* rows, std::uint32_t count);
    // Makes scene current (owned), listens to its events for as long as it is
    // current, and enters it.
    bool SetCurrentScene(ka::Scene* scene);

    SceneData m_sceneData;
    SceneData m_nextSceneData;
    ka::StreamingSound m_backgroundMusic;
    Sequencer m_sequencer;
    ka::Scene* m_pScene;
    std::map<std::uint32_t, SceneData const*> m_sceneTable;
    std::uint32_t m_titleExitReason;
    // The current scene while the change that leaves it is queued (from
    // LeaveScene until DestroyScene deletes it); its events then change nothing.
    ka::Scene* m_pLeavingScene;
};

}  // namespace kafw
