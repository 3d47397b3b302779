/*
 * Runs one side-scrolling level scene. Construction links the context pool to the scene's own
 * engines and contexts. Enter asks the derived scene for physics and factories, loads the level
 * through the loader callback, then takes the world bounds from the main arena and clamps the
 * camera to them. Each update runs the agents, both animation engines and a fixed number of
 * physics steps, placed between the arenas' pre-physics and post-physics hooks. UnloadLevel and
 * the destructor take the arenas out of the agent engine before deleting them.
 */
#include "framework/level/ScrollerScene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Controller.h"
#include "engine/core/Input.h"
#include "engine/core/LevelLoader.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics2d/Screen.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneManager.h"
#include "framework/level/LevelChunks.h"
#include "framework/level/WorldSpace.h"
#include "platform/RazSystem.h"

#include <GLES/gl.h>

namespace kafw {

KA_DEFINE_TYPE_INFO(ScrollerScene, ka::Scene);

namespace {

typedef ScrollerScene::Fixed Fixed;

// Controller button bits read by the debug exit in HandleInput.
constexpr std::uint32_t kButtonLeftShoulder = 0x40u;
constexpr std::uint32_t kButtonPadEnd = 0x4u;

}  // namespace

ScrollerScene::ScrollerScene(std::uint32_t sceneId) : ScrollerScene(sceneId, ScrollerSceneInitData::Defaults()) {}

// The contexts hold the addresses of this scene's engines and caches, so they stay valid for as
// long as the scene exists.
ScrollerScene::ScrollerScene(std::uint32_t sceneId, ScrollerSceneInitData data)
    : m_ContextPool(),
      m_AgentContext{&m_AgentEngine},
      m_WorldAnimationContext{&m_WorldAnimationEngine, &m_AnimDataMap},
      m_ScreenAnimationContext{&m_ScreenAnimationEngine, &m_AnimDataMap},
      m_PhysicsContext{&m_PhysicsEngine, &m_CollisionPoolMap},
      m_WorldAnimationEngine(),
      m_ScreenAnimationEngine(),
      m_PhysicsEngine(Fixed(1), kPhysicsReserve),
      m_AgentEngine(),
      m_CollisionPoolMap(m_PhysicsEngine),
      m_AnimDataMap(),
      m_AgentFactoryManager(),
      m_View(*this),
      m_uPhysicsSteps(data.m_uPhysicsSteps),
      m_uSolverIterations(data.m_uSolverIterations),
      m_uCellHeight(data.m_uCellHeight),
      m_uCellWidth(data.m_uCellWidth),
      m_uSceneId(sceneId),
      m_Background(32u, 0u),
      m_StringTable(),
      m_uPathCount(0u),
      m_WallGeometry(data.m_uWallReserve, data.m_uWallReserve),
      m_LadderGeometry(data.m_uLadderReserve, data.m_uLadderReserve),
      m_PassThroughGeometry(data.m_uPassThroughReserve, data.m_uPassThroughReserve),
      m_bLevelLoaded(false)
{
    // The pool is filled in the body, once every context it points at has been built; agents given
    // this pool reach the scene and its engines through it.
    m_ContextPool.m_uFlag = 1u;
    m_ContextPool.m_pScene = this;
    m_ContextPool.m_pAnimation = &m_WorldAnimationContext;
    m_ContextPool.m_pSecondAnimation = &m_ScreenAnimationContext;
    m_ContextPool.m_pPhysics = &m_PhysicsContext;
    m_ContextPool.m_pAgents = &m_AgentContext;
}

ScrollerScene::~ScrollerScene()
{
    // Qualified, so this class's unload runs; the derived part is already gone during destruction.
    ScrollerScene::UnloadLevel();
    // Agents a derived scene left in the engine go while the pools and the
    // physics engine they may still be in exist.
    m_AgentEngine.DestroyAllAgents();
}

ka::AgentContext* ScrollerScene::GetAgentContext()
{
    return &m_AgentContext;
}

ka::AnimationContext* ScrollerScene::GetAnimationContext()
{
    return &m_WorldAnimationContext;
}

ka::PhysicsContext* ScrollerScene::GetPhysicsContext()
{
    return &m_PhysicsContext;
}

ka::ContextPool* ScrollerScene::GetContextPool()
{
    return &m_ContextPool;
}

ka::AgentFactoryManager* ScrollerScene::GetAgentFactoryManagerPtr()
{
    return &m_AgentFactoryManager;
}

ka::Window* ScrollerScene::GetView(std::uint32_t)
{
    return &m_View;
}

Arena* ScrollerScene::GetArena(std::int32_t index) const
{
    auto const found = m_IndexedArenas.find(index);
    // Lookup only: an unknown index gives null and adds no entry to the map.
    return found != m_IndexedArenas.end() ? found->second.get() : nullptr;
}

void ScrollerScene::Enter()
{
    SetupPhysics();
    RegisterFactories();
    // Example: a derived scene that answers "level1" gives "level1.fun", which is searched for
    // under the registry's level folders.
    std::string const name = GetLevelFunFile(m_uSceneId) + ".fun";
    std::string path;
    ka::PathRegistry* const registry = ka::PathRegistry::sm_pInstance;
    // Without a registry, the file is treated as not found.
    if (registry != nullptr && registry->FindFile(registry->m_LevelPaths, name, path)) {
        LoadLevel(path);
    } else {
        ka::AutomationPrintf("ScrollerScene: level file %s not found; the level stays empty\n", name.c_str());
    }
    // Runs after loading, because the main arena that supplies the bounds is created by the
    // level's chunks.
    SetWorldBounds();
    ka::AutomationPrintf("Setting world boundaries (%d,%d) (%d,%d)\n", m_WorldLeft.ToInt(), m_WorldTop.ToInt(),
                         m_WorldRight.ToInt(), m_WorldBottom.ToInt());
    ka::Camera& camera = m_View.GetCamera();
    camera.SetClampExtents(ka::Rectangle(m_WorldLeft, m_WorldTop, m_WorldRight, m_WorldBottom));
    camera.UseClampExtents(true);
}

void ScrollerScene::SetWorldBounds()
{
    if (m_pMainArena) {
        m_WorldLeft = Fixed(m_pMainArena->GetLeft());
        m_WorldTop = Fixed(m_pMainArena->GetTop());
        m_WorldRight = Fixed(m_pMainArena->GetRight());
        m_WorldBottom = Fixed(m_pMainArena->GetBottom());
        return;
    }
    ka::AutomationPrintf("ScrollerScene: the level has no \"Global\" chunk; its world is the screen\n");
    ka::Rectangle screen;
    if (ka::Screen const* const viewScreen = m_View.GetScreen()) {
        viewScreen->GetVirtualPixelMapping(screen);
    }
    // Converting with ToInt and back to fixed drops any fraction in the virtual mapping.
    m_WorldLeft = Fixed(screen.left.ToInt());
    m_WorldTop = Fixed(screen.top.ToInt());
    m_WorldRight = Fixed(screen.right.ToInt());
    m_WorldBottom = Fixed(screen.bottom.ToInt());
}

void ScrollerScene::Leave() {}

void ScrollerScene::LoadLevel(std::string const& path)
{
    // A second call before UnloadLevel does nothing, so the arenas are never loaded or added
    // twice.
    if (m_bLevelLoaded) {
        return;
    }
    // The loader passes each chunk to FunFileLoaderCallback on this scene.
    ka::LevelLoader loader(this, &ka::LevelLoaderCallback<ScrollerScene, &ScrollerScene::FunFileLoaderCallback>);
    loader.Load(path);
    // Only the main and automatic arenas are added to the agent engine here.
    if (m_pMainArena) {
        m_pMainArena->Load();
        m_AgentEngine.AddAgent(m_pMainArena.get());
    }
    if (m_pAutomaticArena) {
        m_pAutomaticArena->Load();
        m_AgentEngine.AddAgent(m_pAutomaticArena.get());
    }
    // Runs with 0 ms, so the newly added agents get one pass before the first frame without any
    // time passing.
    m_AgentEngine.Update(0u);
    LoadBackgrounds(GetLevelBackgroundFile(m_uSceneId));
    m_bLevelLoaded = true;
}

void ScrollerScene::UnloadLevel()
{
    if (!m_bLevelLoaded) {
        return;
    }
    // Deleting the array destroys every path at once, so anything that points at a path, such as a
    // path trigger or a path mover, must be done with it first.
    m_pPaths.reset();
    m_uPathCount = 0u;
    m_WallGeometry.Unload();
    m_LadderGeometry.Unload();
    m_PassThroughGeometry.Unload();
    LevelChunks::DeleteMarkers();
    // Taken out at once rather than queued: the arena is deleted next.
    if (m_pMainArena) {
        m_pMainArena->Unload();
        m_AgentEngine.DoRemoveAgent(m_pMainArena.get());
        m_pMainArena.reset();
    }
    if (m_pAutomaticArena) {
        m_pAutomaticArena->Unload();
        m_AgentEngine.DoRemoveAgent(m_pAutomaticArena.get());
        m_pAutomaticArena.reset();
    }
    // Each indexed arena is unloaded and removed before its pointer is reset; the map is cleared
    // only after the loop, so no iterator is invalidated.
    for (auto& indexed : m_IndexedArenas) {
        indexed.second->Unload();
        m_AgentEngine.DoRemoveAgent(indexed.second.get());
        indexed.second.reset();
    }
    m_IndexedArenas.clear();
    // Clearing the flag lets a later LoadLevel run again.
    m_bLevelLoaded = false;
}

void ScrollerScene::Update(std::uint32_t ms)
{
    // Agents go first, so this frame's animations and physics see their changes.
    m_AgentEngine.Update(ms);
    m_WorldAnimationEngine.Update(ms);
    m_ScreenAnimationEngine.Update(ms);
    UpdatePhysics();
}

void ScrollerScene::UpdatePhysics()
{
    PrePhysics();
    // Example: 2 steps with 4 solver iterations calls step twice, each with 4 iterations; the
    // frame's ms never reach the physics, which advances by its fixed time step on each call.
    for (std::uint8_t step = 0; step < m_uPhysicsSteps; ++step) {
        m_PhysicsEngine.step(m_uSolverIterations);
    }
    PostPhysics();
}

template <typename Fn>
void ScrollerScene::ForEachArena(Fn fn)
{
    if (m_pMainArena) {
        fn(*m_pMainArena);
    }
    if (m_pAutomaticArena) {
        fn(*m_pAutomaticArena);
    }
    for (auto& indexed : m_IndexedArenas) {
        if (indexed.second) {
            fn(*indexed.second);
        }
    }
}

void ScrollerScene::PrePhysics()
{
    ForEachArena([](Arena& arena) { arena.PrePhysics(); });
}

void ScrollerScene::PostPhysics()
{
    ForEachArena([](Arena& arena) { arena.PostPhysics(); });
}

bool ScrollerScene::HandleInput(ScrollerView& view)
{
    ka::Controller* const controller =
        ka::Input::s_pInput != nullptr ? ka::Input::s_pInput->GetController(0u) : nullptr;
    ka::Screen const* const screen = view.GetScreen();
    // Only the first touch is read; with no touch, no stylus call is made.
    if (screen != nullptr && !screen->GetTouchStates().empty()) {
        ka::Screen::MultiTouchState const& touch = screen->GetTouchStates().front();
        // Pressed takes priority over down, and down over released, so there is at most one stylus
        // call per frame.
        if (touch.m_bPressed) {
            StylusDown(touch.m_pressPosition);
        } else if (touch.m_bDown) {
            StylusHeld(touch.m_heldPosition);
        } else if (touch.m_bReleased) {
            StylusUp(touch.m_releasePosition);
        }
    }
    // The left shoulder must be held and the kButtonPadEnd bit newly pressed this frame, with
    // cheats on and a scene manager present.
    if (controller != nullptr && RAZ::CSystem().AreCheatsEnabled() &&
        (controller->GetCurrentButtons() & kButtonLeftShoulder) != 0u &&
        controller->GetTriggeredButtons(kButtonPadEnd) != 0u && SceneManager::sm_pInstance != nullptr) {
        SceneManager::sm_pInstance->DoneScene(ExitReason::eExitReason2);
        return true;
    }
    // Touches alone never make this return true.
    return false;
}

void ScrollerScene::StylusDown(ka::Vector2) {}

void ScrollerScene::StylusHeld(ka::Vector2) {}

void ScrollerScene::StylusUp(ka::Vector2) {}

void ScrollerScene::Draw(ScrollerView& view)
{
    // The camera transform covers the backgrounds, the world and the foregrounds until Pop; the
    // screen engine draws after that, outside it.
    WorldSpace::Push(view, view.GetCamera());
    DrawBackgrounds();
    // Set every frame before drawing, so the world engine culls to this frame's camera.
    m_WorldAnimationEngine.m_ScreenRect = view.GetCamera().GetViewRectangle();
    m_WorldAnimationEngine.Draw();
    DrawForegrounds();
    WorldSpace::Pop();
    m_ScreenAnimationEngine.Draw();
}

void ScrollerScene::DrawBackgrounds()
{
    // These GL states are left as set for the world draw that follows.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    m_Background.Draw();
}

void ScrollerScene::DrawForegrounds() {}

void ScrollerScene::LoadBackgrounds(std::string const& name)
{
    m_Background.Initialize(name);
    // Set after Initialize, so the scroll factor is 1.0 whatever Initialize left.
    m_Background.m_ScrollFactor = Fixed(1);
}

void ScrollerScene::UpdateBackgrounds(ScrollerView& view)
{
    ka::Camera const& camera = view.GetCamera();
    ka::Vector3 const position = camera.GetAbsolutePosition();
    // Example: camera x 500 and view width 320 give 340 with factor 1, or 170 with factor 0.5.
    Fixed const x = (position.x - camera.GetViewWidth() / Fixed(2)) * m_Background.m_ScrollFactor;
    Fixed const y = (position.y - camera.GetViewHeight() / Fixed(2)) * m_Background.m_ScrollFactor;
    m_Background.m_Position = ka::Vector2(x, y);
    m_Background.Update();
}

}  // namespace kafw
