/*
 * Runs one level of the world: LoadLevel reads the level file chunk by chunk into owned arenas, a
 * string table and paths, and InitCurrentArenas puts the current arena and the one after it into
 * the agent engine and sets the scroll limits. Each frame TransitionArenas moves on to the next
 * arena once the view's left edge passes the current arena's right edge or a move is requested.
 * Draw renders background, physics, animation and foreground in world space. A game lock lets one
 * holder at a time keep updating, and UnloadLevel takes every arena out of the engine before the
 * owned ones are destroyed.
 */
#include "framework/level/WorldScene.h"

#include "engine/character/Character.h"
#include "engine/core/AgentEngine.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/core/Controller.h"
#include "engine/core/Input.h"
#include "engine/core/LevelLoader.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/Screen.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/level/LevelChunks.h"
#include "framework/level/WallAgent.h"
#include "framework/level/WorldSpace.h"
#include "platform/RazSystem.h"

#include <GLES/gl.h>

#include <cstdlib>

namespace kafw {

KA_DEFINE_TYPE_INFO(WorldScene, ka::Scene);

namespace {

typedef WorldScene::Fixed Fixed;

// Whether a level-path search finds name.
bool OnLevelPaths(std::string const& name)
{
    ka::PathRegistry const* const registry = ka::PathRegistry::sm_pInstance;
    std::string path;
    return registry != nullptr && registry->FindFile(registry->m_LevelPaths, name, path);
}

// 6 x 6, elasticity 0, friction 1.0, owned by the wall marker, depth 256.
ka::RectangleHull BarrierHull(ka::Particle& particle)
{
    return ka::RectangleHull(&particle, Fixed(6), Fixed(6), Fixed(), Fixed(1), nullptr, LevelChunks::WallMarker(),
                             Fixed(256));
}

}  // namespace

WorldScene::WorldScene(std::uint32_t sceneId)
    : m_BarrierParticles(),
      m_BarrierHulls{BarrierHull(m_BarrierParticles[0]), BarrierHull(m_BarrierParticles[1]), BarrierHull(m_BarrierParticles[2])},
      m_Name(),
      m_StopWatch(),
      m_ContextPool(),
      m_Background(32u, 0u),
      m_Foreground(32u, 0u),
      m_bHasForeground(false),
      m_StringTable(),
      m_pPaths(),
      m_uPathCount(0u),
      m_Arenas(),
      m_pGlobalArena(),
      m_pCurrentArena(nullptr),
      m_pNextArena(nullptr),
      m_pLastCurrentArena(nullptr),
      m_uCurrentArena(0u),
      m_LimitLeft(),
      m_LimitTop(),
      m_LimitRight(),
      m_LimitBottom(),
      m_AgentFactoryManager(),
      m_bLevelLoaded(false),
      m_eLockHolder(LockHolder::eLockHolderNone),
      m_uSceneId(sceneId),
      m_bSceneLockDown(false),
      m_bNextArenaRequested(false),
      m_bForcedTransition(false),
      m_pTrackedCharacter(nullptr)
{
    // Links the pool back to this scene, which owns it.
    m_ContextPool.m_uFlag = 1u;
    m_ContextPool.m_pScene = this;
}

WorldScene::~WorldScene()
{
    // After UnloadLevel, or with no level, the owned arenas are simply destroyed.
    if (!m_bLevelLoaded) {
        return;
    }
    // A subclass's agent engine is gone by now and took with it the arenas it
    // held: deleting those here again would free them twice.
    ka::AutomationPrintf("WorldScene: destroyed with its level loaded; UnloadLevel belongs before\n");
    if (m_ContextPool.m_pAgents == nullptr) {
        return;
    }
    for (auto& numbered : m_Arenas) {
        // Loaded arenas are the ones handed to the engine.
        if (numbered.second->IsLoaded()) {
            numbered.second.release();
        }
    }
    // The global arena is released too: LoadLevel activated it.
    m_pGlobalArena.release();
}

void WorldScene::Update(std::uint32_t ms)
{
    // The stopwatch stands still while another holder has the game lock.
    if (HasPermissionToUpdate(LockHolder::eLockHolderUpdate)) {
        m_StopWatch.Update(ms);
    }
}

void WorldScene::Enter()
{
    OnSceneEnter();
    ka::Controller* const controller =
        ka::Input::s_pInput != nullptr ? ka::Input::s_pInput->GetController(0u) : nullptr;
    if (controller != nullptr) {
        controller->Clear();
    }
}

void WorldScene::Leave() {}

ka::AgentContext* WorldScene::GetAgentContext()
{
    return m_ContextPool.m_pAgents;
}

ka::AnimationContext* WorldScene::GetAnimationContext()
{
    return m_ContextPool.m_pAnimation;
}

ka::PhysicsContext* WorldScene::GetPhysicsContext()
{
    return m_ContextPool.m_pPhysics;
}

ka::ContextPool* WorldScene::GetContextPool()
{
    return &m_ContextPool;
}

ka::AgentFactoryManager* WorldScene::GetAgentFactoryManagerPtr()
{
    return &m_AgentFactoryManager;
}

void WorldScene::FinishLoad() {}

void WorldScene::Unload() {}

void WorldScene::PreLoadAssets() {}

void WorldScene::SetSceneLockDown(bool lockDown)
{
    m_bSceneLockDown = lockDown;
}

bool WorldScene::IsSceneLockedDown()
{
    return m_bSceneLockDown;
}

std::string const& WorldScene::GetStringById(std::uint32_t id) const
{
    return m_StringTable.GetString(id);
}

void WorldScene::LoadLevel(std::string const& path)
{
    // A second load without UnloadLevel in between does nothing.
    if (m_bLevelLoaded) {
        return;
    }
    RegisterFactories();
    // The loader hands each chunk to FunFileLoaderCallback.
    ka::LevelLoader loader(this, &ka::LevelLoaderCallback<WorldScene, &WorldScene::FunFileLoaderCallback>);
    loader.Load(path);
    ka::AgentEngine* const engine = m_ContextPool.GetAgentEngine();
    // Only the global arena is activated here; numbered arenas wait for InitCurrentArenas.
    if (m_pGlobalArena) {
        Activate(*m_pGlobalArena);
    }
    if (engine != nullptr) {
        engine->Update(0u);
    }
    PreLoadAssets();
    // Set last; UnloadLevel and the destructor act on arenas only while it is set.
    m_bLevelLoaded = true;
}

void WorldScene::UnloadLevel()
{
    if (!m_bLevelLoaded) {
        return;
    }
    m_pPaths.reset();
    m_uPathCount = 0u;
    LevelChunks::DeleteMarkers();
    // Every arena leaves the agent engine before m_Arenas and the global arena destroy them;
    // Deactivate skips arenas the engine does not hold, so the overlaps between current, next and
    // numbered arenas do no harm.
    Deactivate(m_pCurrentArena);
    Deactivate(m_pNextArena);
    // Arenas a second InitCurrentArenas left behind are in the engine too.
    for (auto& numbered : m_Arenas) {
        Deactivate(numbered.second.get());
    }
    // The global arena goes with the level: the next "Global" chunk makes a new one.
    Deactivate(m_pGlobalArena.get());
    m_pGlobalArena.reset();
    m_pCurrentArena = nullptr;
    m_pNextArena = nullptr;
    m_pLastCurrentArena = nullptr;
    m_Arenas.clear();
    m_bLevelLoaded = false;
}

bool WorldScene::FunFileLoaderCallback(ka::LevelLoader*, std::uint32_t chunkId, std::istringstream& in)
{
    switch (chunkId) {
    case LevelChunks::kGlobal:
        // A later "Global" chunk replaces an earlier one; the old arena is destroyed by the
        // assignment.
        if (std::unique_ptr<Arena> arena = LevelChunks::ReadArena(*this, in, "Global")) {
            // A global arena read before stays with the agent engine only if it holds it.
            Deactivate(m_pGlobalArena.get());
            m_pGlobalArena = std::move(arena);
        }
        return true;
    case LevelChunks::kArena:
        if (std::unique_ptr<Arena> arena = LevelChunks::ReadArena(*this, in, "Arena")) {
            // Numbers follow reading order: the first "Arena" chunk is 0, the second 1, as long as
            // only this case inserts.
            std::int32_t const number = static_cast<std::int32_t>(m_Arenas.size());
            arena->SetArenaIndex(number);
            m_Arenas[number] = std::move(arena);
        }
        return true;
    case LevelChunks::kStringTable:
        m_StringTable.Initialize(in);
        return true;
    case LevelChunks::kPath:
        LevelChunks::ReadPaths(in, m_pPaths, m_uPathCount);
        return true;
    // Unknown chunks lose one whitespace-separated word and report false to the loader.
    default: {
        std::string skipped;
        in >> skipped;
        return false;
    }
    }
}

bool WorldScene::HandleInput(WorldSceneView&)
{
    ka::Controller* const controller =
        ka::Input::s_pInput != nullptr ? ka::Input::s_pInput->GetController(0u) : nullptr;
    // Debug arena moves need a controller, cheats enabled and the left shoulder held.
    if (controller == nullptr || !RAZ::CSystem().AreCheatsEnabled() ||
        (controller->GetCurrentButtons() & kButtonLeftShoulder) == 0u) {
        return false;
    }
    // Checked first, so it wins when both buttons trigger in the same frame.
    if (controller->GetTriggeredButtons(kButtonPadNoNextArena) != 0u) {
        OnNoNextArena();
        return true;
    }
    if (controller->GetTriggeredButtons(kButtonPadNextArena) != 0u) {
        GotoNextArena();
        return true;
    }
    return false;
}

void WorldScene::GotoNextArena()
{
    if (m_pNextArena != nullptr) {
        // Only a request: TransitionArenas makes the move on its next call.
        m_bNextArenaRequested = true;
    } else {
        OnNoNextArena();
    }
}

void WorldScene::UpdateBackgrounds(WorldSceneView& view)
{
    ka::Camera const& camera = view.GetCamera();
    ka::Vector3 const position = camera.GetAbsolutePosition();
    // Camera centre minus half the view: camera x 400 with view width 320 scrolls to x 240, the
    // view's left edge.
    ka::Vector2 const scroll(position.x - camera.GetViewWidth() / Fixed(2),
                             position.y - camera.GetViewHeight() / Fixed(2));
    m_Background.m_Position = scroll;
    m_Background.Update();
    if (m_bHasForeground) {
        m_Foreground.m_Position = scroll;
        m_Foreground.Update();
    }
}

void WorldScene::AcquireGameLock(LockHolder::eLockHolder holder)
{
    // First come keeps the lock; a second holder's request is ignored until release.
    if (m_eLockHolder == LockHolder::eLockHolderNone) {
        m_eLockHolder = holder;
    }
}

void WorldScene::ReleaseGameLock(LockHolder::eLockHolder holder)
{
    // Only the holder can release; others leave it unchanged.
    if (m_eLockHolder == holder) {
        m_eLockHolder = LockHolder::eLockHolderNone;
    }
}

bool WorldScene::HasPermissionToUpdate(LockHolder::eLockHolder holder) const
{
    return m_eLockHolder == LockHolder::eLockHolderNone || m_eLockHolder == holder;
}

void WorldScene::SetupArenaBarrier() {}

void WorldScene::RemoveArenaBarrier() {}

void WorldScene::MoveArenaBarrier() {}

void WorldScene::UpdateViewLogic(std::uint32_t) {}

void WorldScene::RegisterFactories() {}

void WorldScene::ArenaTransitionOccurred() {}

void WorldScene::LoadBackgrounds(std::string const& name)
{
    m_Background.Initialize(name);
    std::string const foreground = name + "_FG";
    // A foreground needs both files: name "cave" looks for "cave_FG.til" and "cave_FG-tiled.tex".
    if (OnLevelPaths(foreground + ".til") && OnLevelPaths(foreground + "-tiled.tex")) {
        m_Foreground.Initialize(foreground);
        m_bHasForeground = true;
    }
}

void WorldScene::InitCurrentArenas()
{
    if (m_Arenas.empty()) {
        ka::AutomationPrintf("WorldScene: the level has no \"Arena\" chunk; there is no current arena\n");
        return;
    }
    // An index past the last arena falls back to arena 0.
    if (m_uCurrentArena >= m_Arenas.size()) {
        m_uCurrentArena = 0u;
    }
    m_pCurrentArena = GetArena(static_cast<std::int32_t>(m_uCurrentArena));
    Activate(*m_pCurrentArena);
    LimitTo(*m_pCurrentArena);
    // The scroll limit never starts left of x 0.
    if (m_LimitLeft < Fixed()) {
        m_LimitLeft = Fixed();
    }
    m_pNextArena = GetArena(static_cast<std::int32_t>(m_uCurrentArena + 1u));
    if (m_pNextArena != nullptr) {
        // The next arena is live ahead of time and widens the right limit to its right edge, so
        // the view can scroll into it.
        Activate(*m_pNextArena);
        m_LimitRight = Fixed(m_pNextArena->GetRight());
    }
    m_pLastCurrentArena = m_pCurrentArena;
}

void WorldScene::TransitionArenas(WorldSceneView& view)
{
    if (m_pCurrentArena == nullptr) {
        return;
    }
    // Limits return to the current arena on each call; the widening below lasts only until the
    // next call.
    LimitTo(*m_pCurrentArena);
    // On the last arena there is nothing to move to; a forced transition is dropped.
    if (m_pNextArena == nullptr) {
        m_pLastCurrentArena = m_pCurrentArena;
        m_bForcedTransition = false;
        return;
    }
    // A finished arena or a forced move opens the scroll limit up to the next arena's right edge.
    if (m_pCurrentArena->IsDone() || m_bForcedTransition) {
        m_LimitRight = Fixed(m_pNextArena->GetRight());
    }
    ka::Rectangle screen;
    if (ka::Screen const* const viewScreen = view.GetScreen()) {
        viewScreen->GetVirtualPixelMapping(screen);
    }
    // The view's left edge is camera x minus half the virtual screen width: camera x 500 on a
    // 320-wide screen gives 340, which stays put while the current arena's right edge, say 400, is
    // past it.
    std::int32_t const halfWidth = std::abs((screen.right - screen.left).ToInt()) / 2;
    std::int32_t const viewLeft = view.GetCamera().GetAbsolutePosition().x.ToInt() - halfWidth;
    if (viewLeft < m_pCurrentArena->GetRight() && !m_bNextArenaRequested && !m_bForcedTransition) {
        return;
    }
    Arena* const old = m_pCurrentArena;
    m_pCurrentArena = m_pNextArena;
    m_pLastCurrentArena = m_pNextArena;
    // The old next arena becomes current, and the one after it is loaded and added.
    ++m_uCurrentArena;
    LimitTo(*m_pCurrentArena);
    m_pNextArena = GetArena(static_cast<std::int32_t>(m_uCurrentArena + 1u));
    if (m_pNextArena != nullptr) {
        Activate(*m_pNextArena);
    }
    if (ka::AgentEngine* const engine = m_ContextPool.GetAgentEngine()) {
        // The old arena leaves the engine and unloads but stays owned by m_Arenas.
        engine->RemoveAgent(old);
    }
    old->Unload();
    m_bNextArenaRequested = false;
    // The hook sees the request cleared but the forced flag still set.
    ArenaTransitionOccurred();
    m_bForcedTransition = false;
}

void WorldScene::Draw(WorldSceneView& view)
{
    // Background, physics, the main animation engine and the foreground draw with the camera
    // pushed; the second animation engine draws after the pop.
    WorldSpace::Push(view, view.GetCamera());
    DrawBackgrounds(view);
    if (ka::PhysicsEngine* const physics = m_ContextPool.GetPhysicsEngine()) {
        physics->Draw();
    }
    if (ka::AnimationEngine* const world = m_ContextPool.GetAnimationEngine()) {
        world->m_ScreenRect = view.GetCamera().GetViewRectangle();
        world->Draw();
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    if (m_bHasForeground) {
        glEnable(GL_ALPHA_TEST);
        // Only foreground pixels with alpha above kForegroundAlphaRef are drawn.
        glAlphaFuncx(GL_GREATER, kForegroundAlphaRef);
        m_Foreground.Draw();
        glDisable(GL_ALPHA_TEST);
    }
    WorldSpace::Pop();
    if (ka::AnimationEngine* const overlay = m_ContextPool.GetSecondAnimationEngine()) {
        overlay->Draw();
    }
}

void WorldScene::DrawBackgrounds(WorldSceneView&)
{
    glDisable(GL_DEPTH_TEST);
    // The background draws opaque, with blending off.
    glDisable(GL_BLEND);
    m_Background.Draw();
}

void WorldScene::TrackCharacter(ka::Camera* camera, ka::Character* character)
{
    // Stored even without a camera; a null character clears the tracked one but leaves the camera
    // tracking as before.
    m_pTrackedCharacter = character;
    if (character != nullptr && camera != nullptr) {
        camera->TrackToPosition(&character->GetPositionReference());
    }
}

std::int32_t WorldScene::FindArenaIndex(Arena* arena) const
{
    // Counts entries in iteration order and returns that count, not the key; -1 when the arena is
    // not in m_Arenas, null included.
    std::int32_t position = 0;
    for (auto const& numbered : m_Arenas) {
        if (numbered.second.get() == arena) {
            return position;
        }
        ++position;
    }
    return -1;
}

Arena* WorldScene::GetArena(std::int32_t number) const
{
    auto const found = m_Arenas.find(number);
    return found != m_Arenas.end() ? found->second.get() : nullptr;
}

void WorldScene::Activate(Arena& arena)
{
    // Loads the arena even when there is no agent engine; the loaded state is what the destructor
    // goes by.
    arena.Load();
    if (ka::AgentEngine* const engine = m_ContextPool.GetAgentEngine()) {
        engine->AddAgent(&arena);
    }
}

void WorldScene::Deactivate(Arena* arena)
{
    ka::AgentEngine* const engine = m_ContextPool.GetAgentEngine();
    // With a null arena, no engine, or an arena the engine does not hold, nothing happens; the
    // arena is not unloaded either way.
    if (arena != nullptr && engine != nullptr && engine->ContainsAgent(arena)) {
        engine->DoRemoveAgent(arena);
    }
}

void WorldScene::LimitTo(Arena const& arena)
{
    m_LimitLeft = Fixed(arena.GetLeft());
    m_LimitTop = Fixed(arena.GetTop());
    m_LimitRight = Fixed(arena.GetRight());
    m_LimitBottom = Fixed(arena.GetBottom());
}

}  // namespace kafw
