// Base of every side-scrolling level scene. It owns what one level needs: two
// animation engines (world and screen), a physics engine, an agent engine,
// the collision pools, the animation-data cache, the agent factories, its one
// view with the 2D camera, a tiled background, the level's arenas, its three
// geometry sets, its paths and its string table. On Enter it lets the derived
// scene set up physics and factories, loads the level's ".fun" file and
// clamps the camera to the main arena's bounds; each frame it updates agents,
// animations and physics in fixed steps, maps the stylus to three operations
// and draws background, world and screen layers through its view.
#pragma once

#include "engine/core/AgentContext.h"
#include "engine/core/AgentEngine.h"
#include "engine/core/AgentFactoryManager.h"
#include "engine/core/AnimationContext.h"
#include "engine/core/ContextPool.h"
#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Path.h"
#include "engine/core/PhysicsContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/ScrollableQuad.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/level/Arena.h"
#include "framework/level/AutomaticArena.h"
#include "framework/level/Geometry.h"
#include "framework/level/ScrollerSceneInitData.h"
#include "framework/level/ScrollerView.h"
#include "framework/level/StringTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace ka {
class LevelLoader;
}

namespace kafw {

// Main thread only, with a screen manager (and its GL context) from
// construction to destruction. The derived scene supplies the level's file
// names, its collision pools and its factories, and GetNumViews.
class ScrollerScene : public ka::Scene, public ka::EventSource<ScrollerScene> {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    // Chunk ids of level files (HashString of the chunk names).
    static constexpr std::uint32_t kChunkGlobal = 0xb55e2bb6u;
    static constexpr std::uint32_t kChunkArena = 0x0cd7784cu;
    static constexpr std::uint32_t kChunkAutomaticArena = 0xc78206b3u;
    static constexpr std::uint32_t kChunkStringTable = 0xcd9d4fa4u;
    static constexpr std::uint32_t kChunkPath = 0x7c8a99d2u;
    static constexpr std::uint32_t kChunkWall = 0x7c8e6f75u;
    static constexpr std::uint32_t kChunkLadder = 0xc03aea31u;
    static constexpr std::uint32_t kChunkPassThrough = 0xd2df05ddu;

    // Physics time step (1.0) and projection records made up front.
    static constexpr std::uint32_t kPhysicsReserve = 825u;

    // Nothing loaded yet; the defaults of ScrollerSceneInitData.
    explicit ScrollerScene(std::uint32_t sceneId);
    ScrollerScene(std::uint32_t sceneId, ScrollerSceneInitData data);
    // UnloadLevel, the agents still in the agent engine, then the members.
    ~ScrollerScene() override;

    // SetupPhysics, RegisterFactories, then the level file found by name
    // under the level folders. The world bounds are the main arena's; a
    // level file that is missing or has no "Global" chunk is reported and
    // leaves an empty level whose bounds are the screen. Prints the bounds
    // and clamps the camera to them.
    void Enter() override;
    // Agents, world animations, screen animations, then UpdatePhysics.
    void Update(std::uint32_t ms) override;
    // Nothing.
    void Leave() override;
    ka::AgentContext* GetAgentContext() override;
    // The world animation context.
    ka::AnimationContext* GetAnimationContext() override;
    ka::PhysicsContext* GetPhysicsContext() override;
    ka::ContextPool* GetContextPool() override;
    ka::AgentFactoryManager* GetAgentFactoryManagerPtr() override;
    // The one view, whatever the index.
    ka::Window* GetView(std::uint32_t index) override;

    // Projection, camera, backgrounds, the world engine culled to the
    // camera's view, foregrounds; then the screen engine.
    virtual void Draw(ScrollerView& view);
    // PrePhysics, the steps per frame of the solver passes each, PostPhysics.
    virtual void UpdatePhysics();
    // The main arena's, the automatic arena's, then the indexed arenas' in
    // ascending index order.
    virtual void PrePhysics();
    virtual void PostPhysics();
    // Maps the first touch of the view's screen to StylusDown (pressed this
    // frame), StylusHeld (down) or StylusUp (released this frame), in
    // virtual pixels; with debug features on, left shoulder held and pad bit
    // 0x4 pressed ends the scene (reason 2) and answers true.
    virtual bool HandleInput(ScrollerView& view);
    virtual void StylusDown(ka::Vector2 position);
    virtual void StylusHeld(ka::Vector2 position);
    virtual void StylusUp(ka::Vector2 position);
    // Base names of the level file (without ".fun") and of the tiled background.
    virtual std::string GetLevelFunFile(std::uint32_t sceneId) const = 0;
    virtual std::string GetLevelBackgroundFile(std::uint32_t sceneId) const = 0;
    // Reads every chunk of the file, loads the main and automatic arenas into
    // the agent engine, updates it once with 0 ms and loads the backgrounds.
    // Only once until UnloadLevel.
    virtual void LoadLevel(std::string const& path);
    // Paths, geometry, markers and arenas go; the string table stays.
    virtual void UnloadLevel();
    virtual void RegisterFactories() = 0;
    virtual void SetupPhysics() = 0;
    // The tiled background of that name, scroll factor 1.0.
    virtual void LoadBackgrounds(std::string const& name);
    // The background shows the camera's position less half the view, times
    // the scroll factor.
    virtual void UpdateBackgrounds(ScrollerView& view);
    virtual void DrawBackgrounds();
    virtual void DrawForegrounds();
    // Reads one chunk of a level file; true for the known chunk ids. An
    // unknown id skips one token. A refused chunk (see Arena, Geometry)
    // keeps nothing of itself and stops the loading.
    virtual bool FunFileLoaderCallback(ka::LevelLoader* loader, std::uint32_t chunkId, std::istringstream& in);

    ScrollerView& GetScrollerView() { return m_View; }
    Arena* GetMainArena() const { return m_pMainArena.get(); }
    AutomaticArena* GetAutomaticArena() const { return m_pAutomaticArena.get(); }
    // Null for an index not read.
    Arena* GetArena(std::int32_t index) const;
    std::uint32_t GetArenaCount() const { return static_cast<std::uint32_t>(m_IndexedArenas.size()); }
    Geometry& GetWallGeometry() { return m_WallGeometry; }
    Geometry& GetLadderGeometry() { return m_LadderGeometry; }
    Geometry& GetPassThroughGeometry() { return m_PassThroughGeometry; }
    StringTable& GetStringTable() { return m_StringTable; }
    ka::Path* GetPaths() const { return m_pPaths.get(); }
    std::uint32_t GetPathCount() const { return m_uPathCount; }
    ka::AgentEngine& GetAgentEngine() { return m_AgentEngine; }
    ka::AnimationEngine& GetWorldAnimationEngine() { return m_WorldAnimationEngine; }
    ka::AnimationEngine& GetScreenAnimationEngine() { return m_ScreenAnimationEngine; }
    ka::PhysicsEngine& GetPhysicsEngine() { return m_PhysicsEngine; }
    ka::CollisionPoolMap& GetCollisionPoolMap() { return m_CollisionPoolMap; }
    ka::AnimDataMap& GetAnimDataMap() { return m_AnimDataMap; }
    ka::ScrollableQuad& GetBackground() { return m_Background; }
    std::uint32_t GetSceneId() const { return m_uSceneId; }
    std::uint8_t GetPhysicsSteps() const { return m_uPhysicsSteps; }
    std::uint8_t GetSolverIterations() const { return m_uSolverIterations; }
    bool IsLevelLoaded() const { return m_bLevelLoaded; }
    Fixed GetWorldLeft() const { return m_WorldLeft; }
    Fixed GetWorldTop() const { return m_WorldTop; }
    Fixed GetWorldRight() const { return m_WorldRight; }
    Fixed GetWorldBottom() const { return m_WorldBottom; }

protected:
    ka::ContextPool m_ContextPool;
    ka::AgentContext m_AgentContext;
    ka::AnimationContext m_WorldAnimationContext;
    ka::AnimationContext m_ScreenAnimationContext;
    ka::PhysicsContext m_PhysicsContext;
    ka::AnimationEngine m_WorldAnimationEngine;
    ka::AnimationEngine m_ScreenAnimationEngine;
    ka::PhysicsEngine m_PhysicsEngine;
    ka::AgentEngine m_AgentEngine;
    ka::CollisionPoolMap m_CollisionPoolMap;
    ka::AnimDataMap m_AnimDataMap;
    ka::AgentFactoryManager m_AgentFactoryManager;
    ScrollerView m_View;
    std::uint8_t m_uPhysicsSteps;
    std::uint8_t m_uSolverIterations;
    std::uint32_t m_uCellHeight;
    std::uint32_t m_uCellWidth;
    std::uint32_t m_uSceneId;
    ka::ScrollableQuad m_Background;  // its m_ScrollFactor is the scene's
    StringTable m_StringTable;
    std::unique_ptr<ka::Path[]> m_pPaths;  // deleted last to first
    std::uint32_t m_uPathCount;
    Geometry m_WallGeometry;
    Geometry m_LadderGeometry;
    Geometry m_PassThroughGeometry;
    std::unique_ptr<Arena> m_pMainArena;
    std::unique_ptr<AutomaticArena> m_pAutomaticArena;
    std::map<std::int32_t, std::unique_ptr<Arena>> m_IndexedArenas;
    Fixed m_WorldLeft;
    Fixed m_WorldTop;
    Fixed m_WorldRight;
    Fixed m_WorldBottom;
    bool m_bLevelLoaded;

private:
    bool ReadArenaChunk(std::uint32_t chunkId, std::istringstream& in);
    bool ReadPathChunk(std::istringstream& in);
    bool ReadGeometryChunk(std::uint32_t chunkId, std::istringstream& in);
    // The main arena's bounds, or the screen's without a main arena.
    void SetWorldBounds();
    // Calls fn on the main, the automatic and each indexed arena present.
    template <typename Fn>
    void ForEachArena(Fn fn);
};

}  // namespace kafw
