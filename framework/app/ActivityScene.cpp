/*
 * Runs an activity scene's engines each frame and turns the frame's input into handler calls. The
 * constructor points the context records at this scene's engines and collects them in
 * m_contextPool. Update advances animation, agents, physics once SetupPhysics has been called,
 * then the camera. HandleInput dispatches buttons, debug skip gestures, d-pad and stylus to
 * virtual handlers that do nothing here. Draw renders the world and physics under the camera, then
 * the overlay.
 */
#include "framework/app/ActivityScene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/graphics2d/ScreenManager.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/SceneManager.h"
#include "platform/RazSystem.h"

#include <GLES/gl.h>

namespace kafw {

namespace {

const ka::Fixed kTimeStep(1);
const std::uint32_t kProjectionRecords = 825;

enum : std::uint32_t {
    kUp = 0x1,
    kDown = 0x2,
    kRight = 0x4,
    kLeft = 0x8,
    kLeftShoulder = 0x40,
    kRightShoulder = 0x80,
};
const std::uint32_t kDirections = kUp | kDown | kRight | kLeft;

// A stylus gesture skips when the press lasted longer than this and the
// release lies within kSkipCorner of the top edge and of a side.
const std::uint32_t kSkipPressMs = 3000;
// kSkipCorner is compared directly with touch positions, so it is 15 whole units of that
// coordinate space.
const ka::Fixed kSkipCorner(15);

// The buttons pressed this frame and their handlers, in calling order.
struct ButtonHandler {
    std::uint32_t bit;
    void (ActivityScene::*handler)();
};
// Several buttons triggered in one frame each fire, in table order, so A runs before B and menu
// before pause.
const ButtonHandler kButtonHandlers[] = {
    {0x10, &ActivityScene::PressedA},           {0x20, &ActivityScene::PressedB},
    {0x200, &ActivityScene::PressedHint},       {0x100, &ActivityScene::PressedMenu},
    {0x400, &ActivityScene::PressedPause},      {kLeftShoulder, &ActivityScene::PressedLeftShoulder},
    {kRightShoulder, &ActivityScene::PressedRightShoulder},
};

// The system is asked again on every HandleInput call, so a change takes effect on the next frame.
bool CheatsEnabled()
{
    RAZ::CSystem system;
    return system.AreCheatsEnabled();
}

void EndScene(ExitReason::eExitReason reason)
{
    if (SceneManager::sm_pInstance == nullptr) {
        ka::AutomationPrintf("ActivityScene: no scene manager to end the scene");
        return;
    }
    SceneManager::sm_pInstance->DoneScene(reason);
}

}  // namespace

KA_DEFINE_TYPE_INFO(ActivityScene, ka::Scene);

ActivityScene::ActivityScene(bool flag)
    : m_physicsEngine(kTimeStep, kProjectionRecords),
      m_collisionPoolMap(m_physicsEngine),
      m_bPhysicsRunning(false),
      m_bStylusLocked(false),
      m_bDPadLocked(false),
      m_bFlag(flag),
      m_view(*this)
{
    // The records point at members of this scene, so they stay valid only as long as the scene
    // lives.
    m_agentContext.m_pEngine = &m_agentEngine;
    m_animContext.m_pEngine = &m_animEngine;
    m_animContext.m_pCache = &m_animDataMap;
    m_overlayAnimContext.m_pEngine = &m_overlayAnimEngine;
    m_overlayAnimContext.m_pCache = &m_animDataMap;
    m_physicsContext.m_pEngine = &m_physicsEngine;
    m_physicsContext.m_pPools = &m_collisionPoolMap;
    m_contextPool.m_uFlag = 1;
    m_contextPool.m_pScene = this;
    m_contextPool.m_pAnimation = &m_animContext;
    m_contextPool.m_pSecondAnimation = &m_overlayAnimContext;
    m_contextPool.m_pPhysics = &m_physicsContext;
    m_contextPool.m_pAgents = &m_agentContext;

    // With no screen, the view gets none and the camera keeps its default. A 321 by 240 virtual
    // screen puts the camera at (160, 120, 0), with each half rounded down before it becomes
    // fixed-point.
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    if (screen != nullptr) {
        m_view.SetScreen(screen);
        m_view.GetCamera().SnapToPosition(ka::Vector3(ka::Fixed(static_cast<std::int32_t>(screen->GetVirtualWidth() / 2)),
                                                      ka::Fixed(static_cast<std::int32_t>(screen->GetVirtualHeight() / 2)),
                                                      ka::Fixed(0)));
    }
}

ActivityScene::~ActivityScene()
{
    // Agents are destroyed while the engines and pools their contexts point at still exist.
    m_agentEngine.DestroyAllAgents();
    ActivityScene::TearDownPhysics();
}

void ActivityScene::Update(std::uint32_t ms)
{
    m_animEngine.Update(ms);
    m_overlayAnimEngine.Update(ms);
    m_agentEngine.Update(ms);
    // Physics steps once per frame with a fixed argument of 1, whatever ms is, so its pace follows
    // the frame rate rather than elapsed time.
    if (m_bPhysicsRunning) {
        PrePhysics();
        m_physicsEngine.step(1);
        PostPhysics();
    }
    // GetView returns m_view here, so the cast finds it unless a derived scene returns another
    // window type.
    ActivityView* const view = dynamic_cast<ActivityView*>(GetView(0));
    if (view != nullptr) {
        view->GetCamera().Update(ms);
    }
}

void ActivityScene::LockInput()
{
    // m_bInputLocked is set directly. The d-pad and stylus locks go through their virtual setters,
    // so overrides see the change.
    m_bInputLocked = true;
    LockDPad(true);
    LockStylus(true);
}

void ActivityScene::UnlockInput()
{
    m_bInputLocked = false;
    LockDPad(false);
    LockStylus(false);
}

ka::AgentContext* ActivityScene::GetAgentContext()
{
    return &m_agentContext;
}

ka::AnimationContext* ActivityScene::GetAnimationContext()
{
    return &m_animContext;
}

ka::PhysicsContext* ActivityScene::GetPhysicsContext()
{
    return &m_physicsContext;
}

ka::ContextPool* ActivityScene::GetContextPool()
{
    return &m_contextPool;
}

std::uint32_t ActivityScene::GetNumViews()
{
    return 1;
}

ka::Window* ActivityScene::GetView(std::uint32_t)
{
    return &m_view;
}

bool ActivityScene::HandleInput(ActivityView& view)
{
    if (IsPaused() || IsInputLocked()) {
        return false;
    }
    std::uint32_t const triggered = PlayerInput::TriggeredButtons();
    std::uint32_t const held = PlayerInput::HeldButtons();
    for (ButtonHandler const& button : kButtonHandlers) {
        if ((triggered & button.bit) != 0u) {
            (this->*button.handler)();
        }
    }
    if (CheatsEnabled()) {
        HandleSkipGestures(triggered, held);
    }
    if (!DPadLocked()) {
        // Each direction becomes one flag: triggered bits kLeft|kUp (0x9) give PressedDpad(true,
        // false, true, false).
        if ((triggered & kDirections) != 0u) {
            PressedDpad((triggered & kLeft) != 0u, (triggered & kRight) != 0u, (triggered & kUp) != 0u,
                        (triggered & kDown) != 0u);
        }
        if ((held & kDirections) != 0u) {
            HeldDpad((held & kLeft) != 0u, (held & kRight) != 0u, (held & kUp) != 0u, (held & kDown) != 0u);
        }
    }
    if (!StylusLocked()) {
        // The touch comes from the view's screen, whereas the skip gestures read the manager's
        // screen.
        ka::Screen::MultiTouchState const* const touch = PlayerInput::FirstTouch(view.GetScreen());
        if (touch != nullptr) {
            HandleStylus(*touch);
        }
    }
    return true;
}

void ActivityScene::HandleSkipGestures(std::uint32_t triggered, std::uint32_t held)
{
    // Kept across frames and scenes: the press time of the last touch.
    static std::uint32_t sSylusTriggerMS = 0;
    static std::uint32_t sSylusHeldMS = 0;

    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    ka::Screen::MultiTouchState const* const touch = PlayerInput::FirstTouch(screen);
    // Because of the else-if chain, a stylus press or release this frame means the shoulder
    // combinations are not checked that frame.
    if (touch != nullptr && touch->m_bPressed) {
        sSylusTriggerMS = ka::GameHost::GetFrameTime();
        sSylusHeldMS = 0;
    } else if (touch != nullptr && touch->IsTouchReleased()) {
        // Pressed at frame time 1000 and released at 4500 gives 3500, which is over 3000. Released
        // at y 10 on a 320-wide screen, an x above 305 ends forwards and an x below 15 ends
        // backwards.
        sSylusHeldMS = ka::GameHost::GetFrameTime() - sSylusTriggerMS;
        ka::Vector2 const& at = touch->m_releasePosition;
        if (sSylusHeldMS > kSkipPressMs && at.y < kSkipCorner) {
            ka::Fixed const width(static_cast<std::int32_t>(screen->GetVirtualWidth()));
            if (at.x > width - kSkipCorner) {
                EndScene(ExitReason::eExitReason2);
            } else if (at.x < kSkipCorner) {
                EndScene(ExitReason::eExitReason5);
            }
        }
    } else if ((held & kRightShoulder) != 0u && (triggered & kRight) != 0u) {
        EndScene(ExitReason::eExitReason2);
    } else if ((held & kLeftShoulder) != 0u && (triggered & kLeft) != 0u) {
        EndScene(ExitReason::eExitReason5);
    }
}

void ActivityScene::HandleStylus(ka::Screen::MultiTouchState const& touch)
{
    // The three checks are independent, so one record can give down, held and up in a single call,
    // always in that order.
    if (touch.m_bPressed) {
        StylusDown(touch.m_pressPosition);
    }
    if (touch.m_bDown) {
        StylusHeld(touch.m_heldPosition);
    }
    if (touch.IsTouchReleased()) {
        StylusUp(touch.m_releasePosition);
    }
}

void ActivityScene::Draw(ActivityView& view)
{
    // A view without a screen falls back to the manager's. With neither, the mapping stays
    // default-constructed.
    ka::Screen* const screen = view.GetScreen() != nullptr ? view.GetScreen() : ka::ScreenManager::Get();
    ka::Rectangle mapping;
    if (screen != nullptr) {
        screen->GetVirtualPixelMapping(mapping);
    }
    glMatrixMode(GL_MODELVIEW);
    // The camera transform is pushed and popped around the world drawing, so the overlay draws
    // with the modelview as it was before.
    glPushMatrix();
    glLoadIdentity();
    view.GetCamera().Apply();
    // This is set every frame, so the world engine draws with the current virtual pixel mapping.
    m_animEngine.m_ScreenRect = mapping;
    m_animEngine.Draw();
    m_physicsEngine.Draw();
    glPopMatrix();
    m_overlayAnimEngine.Draw();
}

void ActivityScene::LockDPad(bool locked)
{
    // HandleInput reads the locks through the virtual getters, so an override can change what
    // locking means.
    m_bDPadLocked = locked;
}

bool ActivityScene::DPadLocked() const
{
    return m_bDPadLocked;
}

void ActivityScene::LockStylus(bool locked)
{
    m_bStylusLocked = locked;
}

bool ActivityScene::StylusLocked() const
{
    return m_bStylusLocked;
}

void ActivityScene::PressedA() {}
void ActivityScene::PressedB() {}
void ActivityScene::PressedLeftShoulder() {}
void ActivityScene::PressedRightShoulder() {}
void ActivityScene::PressedDpad(bool, bool, bool, bool) {}
void ActivityScene::HeldDpad(bool, bool, bool, bool) {}
void ActivityScene::StylusDown(ka::Vector2) {}
void ActivityScene::StylusUp(ka::Vector2) {}
void ActivityScene::StylusHeld(ka::Vector2) {}
void ActivityScene::PressedHint() {}
void ActivityScene::PressedPause() {}
void ActivityScene::PressedMenu() {}

void ActivityScene::SetupPhysics()
{
    m_bPhysicsRunning = true;
}

void ActivityScene::TearDownPhysics()
{
    m_collisionPoolMap.Destroy();
}

// These run only while physics is running, just before and after the single step in Update.
void ActivityScene::PrePhysics() {}
void ActivityScene::PostPhysics() {}

}  // namespace kafw
