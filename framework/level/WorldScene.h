// Base of a level scene made of a row of arenas crossed from left to right. It
// reads a ".fun" level file into numbered arenas, a global arena, paths and a
// string table; keeps at most two arenas loaded (the current one and the one
// after it); computes a camera limit rectangle that holds the camera on the
// current arena until that arena is done; switches to the next arena once the
// current one has scrolled out on the left; draws background, world,
// foreground and overlay in that order; counts the level's play time; and
// keeps a one-holder game lock.
#pragma once

#include "engine/core/AgentFactoryManager.h"
#include "engine/core/ContextPool.h"
#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Path.h"
#include "engine/core/Scene.h"
#include "engine/core/StopWatch.h"
#include "engine/graphics2d/ScrollableQuad.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/level/Arena.h"
#include "framework/level/LockHolder.h"
#include "framework/level/StringTable.h"
#include "framework/level/WorldSceneView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace ka {
class Camera;
class Character;
class LevelLoader;
}  // namespace ka

namespace kafw {

// Main thread only. The concrete scene fills the context pool's contexts
// (agent, animation, overlay animation, physics), registers its factories,
// supplies its views and the two pure hooks, and calls LoadLevel,
// InitCurrentArenas, TransitionArenas (once a frame), UpdateBackgrounds, Draw
// and HandleInput itself. It calls UnloadLevel before its agent engine goes:
// the engine holds the loaded arenas that this scene owns.
class WorldScene : public ka::Scene, public ka::EventSource<WorldScene> {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    // Controller 0's buttons of the debug pair.
    static constexpr std::uint32_t kButtonLeftShoulder = 0x40u;
    static constexpr std::uint32_t kButtonPadNoNextArena = 0x4u;
    static constexpr std::uint32_t kButtonPadNextArena = 0x8u;
    // Alpha reference of the foreground, 0.01 in 16.16.
    static constexpr std::int32_t kForegroundAlphaRef = 655;

    // Nothing loaded; the pool knows only this scene; the stopwatch runs
    // from zero.
    explicit WorldScene(std::uint32_t sceneId);
    // A level still loaded is reported: the arenas handed to the agent
    // engine are left to it, the others deleted.
    ~WorldScene() override;

    // Scene.
    // With permission for holder 2, the stopwatch counts the frame.
    void Update(std::uint32_t ms) override;
    // OnSceneEnter, then controller 0 is cleared.
    void Enter() override;
    void Leave() override;
    ka::AgentContext* GetAgentContext() override;
    ka::AnimationContext* GetAnimationContext() override;
    ka::PhysicsContext* GetPhysicsContext() override;
    ka::ContextPool* GetContextPool() override;
    ka::AgentFactoryManager* GetAgentFactoryManagerPtr() override;

    // Projection and camera, backgrounds, physics, the world animations, the
    // foreground (alpha test greater than 0.01), then the overlay animations
    // in screen space.
    virtual void Draw(WorldSceneView& view);
    virtual void FinishLoad();
    virtual void Unload();
    virtual void PreLoadAssets();
    virtual void SetSceneLockDown(bool lockDown);
    virtual bool IsSceneLockedDown();
    // The player asked for an arena after the last one.
    virtual void OnNoNextArena() = 0;
    // The string table's string of that id.
    virtual std::string const& GetStringById(std::uint32_t id) const;
    virtual void OnSceneEnter() = 0;
    // RegisterFactories, every chunk of the file, the global arena loaded into
    // the agent engine, one engine update of 0 ms, PreLoadAssets. Once until
    // UnloadLevel; a level loaded again asks RegisterFactories again, which
    // registers only what is missing (a replaced factory is not deleted).
    virtual void LoadLevel(std::string const& path);
    // Paths, the marker singletons, then every arena (the current, the next,
    // any other, the global one) out of the agent engine and deleted.
    virtual void UnloadLevel();
    // With debug features on and the left shoulder held: pad bit 0x4 calls
    // OnNoNextArena, else pad bit 0x8 GotoNextArena; true when one did.
    virtual bool HandleInput(WorldSceneView& view);
    // Requests the switch to the next arena; without one, OnNoNextArena.
    virtual void GotoNextArena();
    // The background (and the foreground) scroll to the camera's top left.
    virtual void UpdateBackgrounds(WorldSceneView& view);
    // The lock goes to holder only while free.
    virtual void AcquireGameLock(LockHolder::eLockHolder holder);
    // Frees the lock only when holder holds it.
    virtual void ReleaseGameLock(LockHolder::eLockHolder holder);
    // True while the lock is free or holder holds it.
    virtual bool HasPermissionToUpdate(LockHolder::eLockHolder holder) const;
    // "Global", "Arena", "StringTable" and "Path" chunks; any other id skips
    // one word and answers false.
    virtual bool FunFileLoaderCallback(ka::LevelLoader* loader, std::uint32_t chunkId, std::istringstream& in);
    virtual void SetupArenaBarrier();
    virtual void RemoveArenaBarrier();
    virtual void MoveArenaBarrier();
    virtual void UpdateViewLogic(std::uint32_t ms);
    virtual void RegisterFactories();
    // The tiled background of that name; the foreground name + "_FG" when
    // both of its files are on the level paths.
    virtual void LoadBackgrounds(std::string const& name);
    // Current arena from the current number (wrapped to 0 past the last), and
    // the next one, both loaded into the agent engine; the limit takes the
    // current bounds with the next arena's right. Without arenas it is
    // reported and nothing changes.
    virtual void InitCurrentArenas();
    // Once a frame: the limit follows the current arena (its right bound
    // opens to the next arena's once the current one is done), and the next
    // arena becomes current when the view's left edge reaches the current
    // right bound, or on request. Nothing without a current arena.
    virtual void TransitionArenas(WorldSceneView& view);
    virtual void ArenaTransitionOccurred();
    // Depth test and blending off, the background.
    virtual void DrawBackgrounds(WorldSceneView& view);

    // Remembers the character and, when not null, makes camera track it.
    void TrackCharacter(ka::Camera* camera, ka::Character* character);
    // The arena's position in ascending number order; -1 when not held.
    std::int32_t FindArenaIndex(Arena* arena) const;

    Arena* GetArena(std::int32_t number) const;
    std::uint32_t GetArenaCount() const { return static_cast<std::uint32_t>(m_Arenas.size()); }
    Arena* GetGlobalArena() const { return m_pGlobalArena.get(); }
    Arena* GetCurrentArena() const { return m_pCurrentArena; }
    Arena* GetNextArena() const { return m_pNextArena; }
    Arena* GetLastCurrentArena() const { return m_pLastCurrentArena; }
    std::uint32_t GetCurrentArenaNumber() const { return m_uCurrentArena; }
    void SetCurrentArenaNumber(std::uint32_t number) { m_uCurrentArena = number; }
    Fixed GetLimitLeft() const { return m_LimitLeft; }
    Fixed GetLimitTop() const { return m_LimitTop; }
    Fixed GetLimitRight() const { return m_LimitRight; }
    Fixed GetLimitBottom() const { return m_LimitBottom; }
    bool IsNextArenaRequested() const { return m_bNextArenaRequested; }
    void SetForcedTransition(bool forced) { m_bForcedTransition = forced; }
    bool IsForcedTransition() const { return m_bForcedTransition; }
    bool IsLevelLoaded() const { return m_bLevelLoaded; }
    bool HasForeground() const { return m_bHasForeground; }
    LockHolder::eLockHolder GetLockHolder() const { return m_eLockHolder; }
    std::uint32_t GetSceneId() const { return m_uSceneId; }
    ka::StopWatch& GetStopWatch() { return m_StopWatch; }
    StringTable& GetStringTable() { return m_StringTable; }
    ka::Path* GetPaths() const { return m_pPaths.get(); }
    std::uint32_t GetPathCount() const { return m_uPathCount; }
    ka::ScrollableQuad& GetBackground() { return m_Background; }
    ka::ScrollableQuad& GetForeground() { return m_Foreground; }
    ka::Character* GetTrackedCharacter() const { return m_pTrackedCharacter; }

protected:
    // Barriers at arena edges for subclasses; nothing here moves them.
    ka::Particle m_BarrierParticles[3];
    ka::RectangleHull m_BarrierHulls[3];
    std::string m_Name;
    ka::StopWatch m_StopWatch;
    ka::ContextPool m_ContextPool;
    ka::ScrollableQuad m_Background;
    ka::ScrollableQuad m_Foreground;
    bool m_bHasForeground;
    StringTable m_StringTable;
    std::unique_ptr<ka::Path[]> m_pPaths;
    std::uint32_t m_uPathCount;
    std::map<std::int32_t, std::unique_ptr<Arena>> m_Arenas;
    std::unique_ptr<Arena> m_pGlobalArena;
    Arena* m_pCurrentArena;      // in m_Arenas
    Arena* m_pNextArena;         // in m_Arenas
    Arena* m_pLastCurrentArena;  // in m_Arenas
    std::uint32_t m_uCurrentArena;
    Fixed m_LimitLeft;
    Fixed m_LimitTop;
    Fixed m_LimitRight;
    Fixed m_LimitBottom;
    ka::AgentFactoryManager m_AgentFactoryManager;
    bool m_bLevelLoaded;
    LockHolder::eLockHolder m_eLockHolder;
    std::uint32_t m_uSceneId;
    bool m_bSceneLockDown;
    bool m_bNextArenaRequested;
    bool m_bForcedTransition;
    ka::Character* m_pTrackedCharacter;  // not owned

private:
    // Loads the arena and adds it to the agent engine when there is one.
    void Activate(Arena& arena);
    // Takes the arena out of the agent engine at once, when it holds it.
    void Deactivate(Arena* arena);
    // The limit rectangle := the arena's bounds.
    void LimitTo(Arena const& arena);
};

}  // namespace kafw
