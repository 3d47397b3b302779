/*
 * Tests kafw::ActivityScene through TestActivity, which records every input handler, every physics
 * hook and every lock call in a journal that Take() empties. The fixture loads a one-sequence
 * "Block" animation and opens the scene's single view. Input then reaches the scene in one of two
 * ways: through FrameInput, or through Frame(), which moves the clock, updates GameHost and Input,
 * and then asks view 0 to handle input. The tests check the context pool's wiring, the order in
 * which Update runs its engines, agents, physics and camera, how pause and the locks gate input,
 * the debug gestures that end the scene, and drawing of the world and overlay layers.
 */
#include "framework/app/ActivityScene.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/Particle.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/FrameInput.h"
#include "tests/framework/app/SceneFixture.h"
#include "tests/support/AgentProbes.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ka::Fixed;
using kafw::ActivityScene;
using namespace apptest;


std::string Flags(bool left, bool right, bool up, bool down)
{
    // Each of the four positions is a letter when on and '-' when off, in the order L, R, U, D.
    // For example, left with down gives "L--D".
    return std::string(left ? "L" : "-") + (right ? "R" : "-") + (up ? "U" : "-") + (down ? "D" : "-");
}

std::string At(ka::Vector2 const& p)
{
    std::ostringstream text;
    // Only the integer part of each fixed-point coordinate is printed, as "(x,y)".
    text << "(" << p.x.ToInt() << "," << p.y.ToInt() << ")";
    return text.str();
}

// An activity that journals every handler and the physics hooks.
class TestActivity : public ActivityScene {
public:
    TestActivity() : ActivityScene(true) {}

    void PressedA() override { m_Journal.push_back("A"); }
    void PressedB() override { m_Journal.push_back("B"); }
    void PressedLeftShoulder() override { m_Journal.push_back("LeftShoulder"); }
    void PressedRightShoulder() override { m_Journal.push_back("RightShoulder"); }
    void PressedHint() override { m_Journal.push_back("Hint"); }
    void PressedPause() override { m_Journal.push_back("Pause"); }
    void PressedMenu() override { m_Journal.push_back("Menu"); }
    void PressedDpad(bool l, bool r, bool u, bool d) override { m_Journal.push_back("Dpad " + Flags(l, r, u, d)); }
    void HeldDpad(bool l, bool r, bool u, bool d) override { m_Journal.push_back("HeldDpad " + Flags(l, r, u, d)); }
    void StylusDown(ka::Vector2 p) override { m_Journal.push_back("StylusDown " + At(p)); }
    void StylusHeld(ka::Vector2 p) override { m_Journal.push_back("StylusHeld " + At(p)); }
    void StylusUp(ka::Vector2 p) override { m_Journal.push_back("StylusUp " + At(p)); }
    void PrePhysics() override { m_Journal.push_back("PrePhysics"); }
    void PostPhysics() override { m_Journal.push_back("PostPhysics"); }
    // Both lock overrides record the call first and then pass it to the base class, so the scene's
    // lock state still changes.
    void LockDPad(bool locked) override
    {
        m_Journal.push_back(std::string("LockDPad ") + (locked ? "on" : "off"));
        ActivityScene::LockDPad(locked);
    }
    void LockStylus(bool locked) override
    {
        m_Journal.push_back(std::string("LockStylus ") + (locked ? "on" : "off"));
        ActivityScene::LockStylus(locked);
    }

    using ActivityScene::HandleStylus;
    ka::PhysicsEngine& Physics() { return m_physicsEngine; }
    ka::CollisionPoolMap& Pools() { return m_collisionPoolMap; }
    ka::AnimationEngine& World() { return m_animEngine; }
    ka::AnimationEngine& Overlay() { return m_overlayAnimEngine; }
    ka::AgentEngine& Agents() { return m_agentEngine; }
    bool PhysicsRunning() const { return m_bPhysicsRunning; }
    // The camera belongs to view 0, which is cast to ActivityView to reach it.
    ka::Camera& Camera() { return static_cast<kafw::ActivityView*>(GetView(0))->GetCamera(); }

    // Swapping the journal out means each check sees only the entries made since the previous
    // Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> journal;
        journal.swap(m_Journal);
        return journal;
    }

    std::vector<std::string> m_Journal;
};

// An animation that journals its updates.
class ProbeAnimation : public ka::TileAnimation {
public:
    ProbeAnimation(ka::TileAnimData* data, std::vector<std::string>& journal, std::string name)
        : TileAnimation(data), m_journal(journal), m_name(std::move(name))
    {
    }
    void Update(std::uint32_t ms) override
    {
        // The name is recorded before the base update runs, so the journal shows the order in
        // which the engines visit their animations.
        m_journal.push_back(m_name);
        TileAnimation::Update(ms);
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

// The fixture destroys the scene before the animation data, and both before the base fixture tears
// down.
class ActivitySceneTest : public apptest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        WriteAnim("Block", apptest::SolidDescription({apptest::SolidSequence("Idle", 1, 1, 1, 0, 255, 0)}));
        m_pData.reset(new ka::TileAnimData("Block", false, false));
        ASSERT_TRUE(m_pData->IsLoaded());
        m_pScene.reset(new TestActivity());
        // View 0 is opened before any test sends input to it or draws it.
        m_pScene->GetView(0)->Open();
    }
    void TearDown() override
    {
        m_pScene.reset();
        m_pData.reset();
        SceneFixture::TearDown();
    }

    // One frame that lasts ms, with the scene taking the input through its view.
    bool Frame(std::uint32_t ms)
    {
        // GameHost and Input are updated before the view handles input, so the view reads this
        // frame's buttons and touches.
        PlatformControl::AdvanceClock(ms);
        ka::GameHost::s_pGameHost->Update();
        ka::Input::s_pInput->Update(0);
        return m_pScene->GetView(0)->HandleInput();
    }

    // FrameInput sends each frame's input through view 0's HandleInput and returns what that call
    // returned.
    apptest::FrameInput m_input{[this] { return m_pScene->GetView(0)->HandleInput(); }, [] {}};
    std::unique_ptr<ka::TileAnimData> m_pData;
    std::unique_ptr<TestActivity> m_pScene;
};

TEST_F(ActivitySceneTest, ContextsNameTheScenesEnginesAndTheCameraLooksAtTheScreensCentre)
{
    EXPECT_EQ(ka::HashString("ActivityScene"), m_pScene->GetTypeInfo()->m_uHash);
    ka::ContextPool* const pool = m_pScene->GetContextPool();
    ASSERT_NE(nullptr, pool);
    EXPECT_EQ(1u, pool->m_uFlag);
    EXPECT_EQ(m_pScene.get(), pool->GetScene<ActivityScene>());
    EXPECT_EQ(&m_pScene->World(), pool->GetAnimationEngine());
    EXPECT_EQ(&m_pScene->Overlay(), pool->GetSecondAnimationEngine());
    EXPECT_EQ(&m_pScene->Physics(), pool->GetPhysicsEngine());
    EXPECT_EQ(&m_pScene->Pools(), pool->GetCollisionPoolMap());
    EXPECT_EQ(&m_pScene->Agents(), pool->GetAgentEngine());
    EXPECT_EQ(pool->m_pAnimation, m_pScene->GetAnimationContext());
    // Both animation contexts share one cache.
    EXPECT_EQ(pool->m_pAnimation->m_pCache, pool->m_pSecondAnimation->m_pCache);
    EXPECT_EQ(pool->m_pPhysics, m_pScene->GetPhysicsContext());
    EXPECT_EQ(pool->m_pAgents, m_pScene->GetAgentContext());

    EXPECT_EQ(1u, m_pScene->GetNumViews());
    // Asking for view 9 also returns view 0, the only view there is.
    EXPECT_EQ(m_pScene->GetView(0), m_pScene->GetView(9));
    EXPECT_EQ(ka::Vector2(Fixed(320), Fixed(240)), m_pScene->GetView(0)->GetSize());
    // The camera starts at the centre of the 320×240 view.
    EXPECT_EQ(ka::Vector3(Fixed(160), Fixed(120), Fixed(0)), m_pScene->Camera().GetPosition());
    EXPECT_FALSE(m_pScene->PhysicsRunning());
    EXPECT_FALSE(m_pScene->DPadLocked());
    EXPECT_FALSE(m_pScene->StylusLocked());
    EXPECT_FALSE(m_pScene->IsPaused());
    EXPECT_FALSE(m_pScene->IsInputLocked());
}

TEST_F(ActivitySceneTest, UpdateRunsEnginesAgentsPhysicsWhenRunningAndTheCameraInThatOrder)
{
    std::vector<std::string>& journal = m_pScene->m_Journal;
    ProbeAnimation world(m_pData.get(), journal, "world");
    ProbeAnimation overlay(m_pData.get(), journal, "overlay");
    m_pScene->World().AddAnimation(&world);
    m_pScene->Overlay().AddAnimation(&overlay);
    agenttest::Log agentLog;
    auto* const agent = new agenttest::ProbeAgent(*m_pScene->GetContextPool(), "agent", agentLog);
    agent->Init();
    agent->m_OnUpdate = [&journal] { journal.push_back("agent"); };
    m_pScene->Agents().AddAgent(agent);
    // The notifier's callback adds "camera" to the same journal, so the camera's update can be
    // placed among the others.
    ka::CameraNotifier notifier{&journal, [](void* object, std::int32_t*) {
                                    static_cast<std::vector<std::string>*>(object)->push_back("camera");
                                }};
    m_pScene->Camera().SetCallback(&notifier);
    ka::Particle particle;
    particle.m_vPosition = ka::Vector3(Fixed(10), Fixed(0), Fixed(0));
    particle.m_vPreviousPosition = ka::Vector3(Fixed(9), Fixed(0), Fixed(0));
    m_pScene->Physics().AddParticle(&particle);

    // Panning to the position the camera already holds makes it report on the next update, which
    // puts "camera" in the journal.
    m_pScene->Camera().PanToPosition(m_pScene->Camera().GetPosition());  // arrives on the next update
    m_pScene->Update(50);
    EXPECT_EQ((std::vector<std::string>{"world", "overlay", "agent", "camera"}), m_pScene->Take());
    // Until SetupPhysics is called, Update neither steps the particle nor calls PrePhysics and
    // PostPhysics.
    EXPECT_EQ(Fixed(10), particle.m_vPosition.x) << "no physics step before SetupPhysics";

    m_pScene->SetupPhysics();
    m_pScene->Camera().PanToPosition(m_pScene->Camera().GetPosition());
    m_pScene->Update(50);
    EXPECT_EQ((std::vector<std::string>{"world", "overlay", "agent", "PrePhysics", "PostPhysics", "camera"}),
              m_pScene->Take());
    // With the position at 10 and the previous position at 9, one step carries the particle on by
    // that difference of 1, to 11.
    EXPECT_EQ(Fixed(11), particle.m_vPosition.x) << "one step";

    // The agent was made with new and is left in the engine, because the scene's destruction
    // deletes it. The objects held on the stack are taken out first.
    m_pScene->Physics().RemoveParticle(&particle);
    m_pScene->World().RemoveAnimation(&world);
    m_pScene->Overlay().RemoveAnimation(&overlay);
    m_pScene->Camera().SetCallback(nullptr);
    m_pScene.reset();
    EXPECT_EQ("agent:deleted", agentLog.back()) << "the scene destroys its agents";
}

TEST_F(ActivitySceneTest, PressedButtonsCallTheirHandlersInOrderWhateverTheDPadAndStylusLocks)
{
    struct {
        char const* name;
        bool dpadLocked;
        bool stylusLocked;
    } const cases[] = {
        {"no locks", false, false},
        {"d-pad locked", true, false},
        {"stylus locked", false, true},
        {"both locked", true, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        m_pScene->LockDPad(c.dpadLocked);
        m_pScene->LockStylus(c.stylusLocked);
        m_pScene->Take();
        // All seven buttons are pressed in one frame. The handlers run in a fixed order, with
        // kHome reported as Menu, whatever the d-pad and stylus locks are set to.
        EXPECT_TRUE(m_input.Frame(kRightShoulder | kLeftShoulder | kPause | kHome | kHint | kB | kA));
        EXPECT_EQ((std::vector<std::string>{"A", "B", "Hint", "Menu", "Pause", "LeftShoulder", "RightShoulder"}),
                  m_pScene->Take());
        EXPECT_TRUE(m_input.Frame(kRightShoulder | kLeftShoulder | kPause | kHome | kHint | kB | kA));
        // The same buttons on the next frame count as held, and held buttons call no handler.
        EXPECT_TRUE(m_pScene->Take().empty()) << "held buttons call nothing";
        m_input.Frame(0);
    }
}

TEST_F(ActivitySceneTest, APausedOrInputLockedSceneTakesNoInput)
{
    struct {
        char const* name;
        bool paused;
        bool locked;
    } const cases[] = {{"paused", true, false}, {"input locked", false, true}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.paused) {
            m_pScene->Pause();
        }
        if (c.locked) {
            m_pScene->LockInput();
        }
        m_pScene->Take();
        // While the scene is paused or its input is locked, both a press and a tap return false
        // and nothing is recorded. After Resume and UnlockInput, a press of A is taken again.
        EXPECT_FALSE(m_input.Press(kA | kRight));
        EXPECT_FALSE(m_input.Tap(50, 50));
        EXPECT_TRUE(m_pScene->Take().empty());
        m_pScene->Resume();
        m_pScene->UnlockInput();
        EXPECT_TRUE(m_input.Press(kA));
    }
}

TEST_F(ActivitySceneTest, TheDPadReportsPressedAndHeldDirectionsUnlessLocked)
{
    m_pScene->Take();
    EXPECT_TRUE(m_input.Frame(kRight | kUp | kA));
    // In the first frame, right and up are only pressed. In the next frame left and down are newly
    // pressed, while right and up, which have been down since the last frame, are reported as
    // held.
    EXPECT_EQ((std::vector<std::string>{"A", "Dpad -RU-"}), m_pScene->Take()) << "held: down since the last frame";
    m_input.Frame(kRight | kUp | kDown | kLeft);
    EXPECT_EQ((std::vector<std::string>{"Dpad L--D", "HeldDpad -RU-"}), m_pScene->Take());
    m_input.Frame(kRight);
    EXPECT_EQ((std::vector<std::string>{"HeldDpad -R--"}), m_pScene->Take());

    m_pScene->LockDPad(true);
    m_input.Frame(0);
    m_input.Frame(kLeft | kDown);
    // With the d-pad locked, neither the press nor the held directions are reported. Only the lock
    // call itself is in the journal.
    EXPECT_EQ((std::vector<std::string>{"LockDPad on"}), m_pScene->Take());
}

TEST_F(ActivitySceneTest, TheStylusReportsDownHeldAndUpUnlessLocked)
{
    m_pScene->Take();
    // The first step reports both a down and a held stylus at (40,60). The second reports held at
    // (50,70), and InjectTouch with 0 reports the stylus lifted at (52,72).
    PlatformControl::InjectTouch(100, 40, 60);
    m_input.Step();
    PlatformControl::InjectTouch(100, 50, 70);
    m_input.Step();
    PlatformControl::InjectTouch(0, 52, 72);
    m_input.Step();
    EXPECT_EQ((std::vector<std::string>{"StylusDown (40,60)", "StylusHeld (40,60)", "StylusHeld (50,70)",
                                        "StylusUp (52,72)"}),
              m_pScene->Take());

    m_pScene->LockStylus(true);
    m_pScene->Take();
    m_input.Tap(40, 60);
    // With the stylus locked, a whole tap records nothing.
    EXPECT_TRUE(m_pScene->Take().empty());

    // A press and a release in the same frame: down first, then up.
    ka::Screen::MultiTouchState touch;
    touch.m_bPressed = true;
    touch.m_bReleased = true;
    touch.m_pressPosition = ka::Vector2(Fixed(1), Fixed(2));
    touch.m_releasePosition = ka::Vector2(Fixed(3), Fixed(4));
    m_pScene->HandleStylus(touch);
    EXPECT_EQ((std::vector<std::string>{"StylusDown (1,2)", "StylusUp (3,4)"}), m_pScene->Take());
}

TEST_F(ActivitySceneTest, LockInputLocksTheDPadAndStylusAndUnlockInputFreesThemWhateverTheyWere)
{
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        // The d-pad and stylus start each round locked opposite ways. LockInput and UnlockInput
        // must then set both and call both lock overrides, whatever the starting state.
        m_pScene->LockDPad(before);
        m_pScene->LockStylus(!before);
        m_pScene->Take();
        m_pScene->LockInput();
        EXPECT_TRUE(m_pScene->IsInputLocked());
        EXPECT_TRUE(m_pScene->DPadLocked());
        EXPECT_TRUE(m_pScene->StylusLocked());
        EXPECT_EQ((std::vector<std::string>{"LockDPad on", "LockStylus on"}), m_pScene->Take());
        m_pScene->UnlockInput();
        EXPECT_FALSE(m_pScene->IsInputLocked());
        EXPECT_FALSE(m_pScene->DPadLocked());
        EXPECT_FALSE(m_pScene->StylusLocked());
        EXPECT_EQ((std::vector<std::string>{"LockDPad off", "LockStylus off"}), m_pScene->Take());
    }
}

TEST_F(ActivitySceneTest, DebugGesturesEndTheSceneForwardsOrBackwards)
{
    struct {
        char const* name;
        bool cheats;
        std::uint32_t pressMs;
        std::uint16_t x, y;
        std::vector<std::uint32_t> reasons;
    } const cases[] = {
        {"top right after 3001 ms", true, 3001, 310, 5, {2}},
        {"top left after 3001 ms", true, 3001, 5, 5, {5}},
        {"below the corner", true, 3001, 5, 20, {}},
        {"between the corners", true, 3001, 160, 5, {}},
        {"3000 ms is not enough", true, 3000, 310, 5, {}},
        {"without debug features", false, 5000, 310, 5, {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case holds the stylus for one 50 ms frame, then releases after pressMs more. Only a
        // hold of more than 3000 ms in the top right (310,5) or top left (5,5), with cheats on,
        // ends the scene: with reason 2 for the top right and reason 5 for the top left.
        m_pManager->m_reasons.clear();
        PlatformControl::SetCheatsEnabled(c.cheats);
        PlatformControl::InjectTouch(100, c.x, c.y);
        Frame(50);
        PlatformControl::InjectTouch(0, c.x, c.y);
        EXPECT_TRUE(Frame(c.pressMs));
        EXPECT_EQ(c.reasons, Reasons());
        Frame(50);
    }

    struct {
        char const* name;
        bool cheats;
        std::uint32_t held;
        std::uint32_t pressed;
        std::vector<std::uint32_t> reasons;
    } const shoulders[] = {
        {"right shoulder held, right pressed", true, kRightShoulder, kRight, {2}},
        {"left shoulder held, left pressed", true, kLeftShoulder, kLeft, {5}},
        {"right shoulder held, left pressed", true, kRightShoulder, kLeft, {}},
        {"without debug features", false, kRightShoulder, kRight, {}},
    };
    for (auto const& c : shoulders) {
        SCOPED_TRACE(c.name);
        m_pManager->m_reasons.clear();
        PlatformControl::SetCheatsEnabled(c.cheats);
        // The shoulder is held for one frame before the d-pad press on the same side is added. The
        // opposite side, or running without cheats, gives no reason.
        m_input.Frame(c.held);
        m_input.Frame(c.held | c.pressed);
        EXPECT_EQ(c.reasons, Reasons());
        m_input.Frame(0);
    }
}

TEST_F(ActivitySceneTest, TheWorldIsDrawnUnderTheCameraAndTheOverlayInScreenSpace)
{
    ka::TileAnimation world(m_pData.get());
    ka::TileAnimation overlay(m_pData.get());
    world.SetPosition(ka::Vector3(Fixed(120), Fixed(100), Fixed(1)));
    overlay.SetPosition(ka::Vector3(Fixed(200), Fixed(100), Fixed(1)));
    m_pScene->World().AddAnimation(&world);
    m_pScene->Overlay().AddAnimation(&overlay);
    // The camera 100 units to the right: the world moves 100 to the left.
    m_pScene->Camera().SnapToPosition(ka::Vector3(Fixed(260), Fixed(120), Fixed(0)));
    m_pScene->Update(50);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ApplyScreenProjection();
    m_pScene->GetView(0)->Draw();
    // With the camera moved 100 to the right, the world block at x 120 is drawn at 20, so pixel 24
    // falls inside it and pixel 124 is empty. The overlay block still covers pixel 204.
    EXPECT_EQ(255, ReadPixel(24, 104).g) << "the world block, moved";
    EXPECT_EQ(0, ReadPixel(124, 104).g);
    EXPECT_EQ(255, ReadPixel(204, 104).g) << "the overlay block, where it is";

    m_pScene->World().RemoveAnimation(&world);
    m_pScene->Overlay().RemoveAnimation(&overlay);
}

TEST_F(ActivitySceneTest, TearDownPhysicsDestroysThePoolsAndLeavesPhysicsRunning)
{
    m_pScene->Pools().AddDefinition("Walls", 0xFF0000FFu, false);
    m_pScene->SetupPhysics();
    EXPECT_TRUE(m_pScene->PhysicsRunning());
    // TearDownPhysics removes every pool but leaves the physics-running flag set.
    m_pScene->TearDownPhysics();
    EXPECT_EQ(0u, m_pScene->Pools().GetPoolCount());
    EXPECT_TRUE(m_pScene->PhysicsRunning());
    m_pScene->Pools().AddDefinition("Walls", 0xFF0000FFu, false);
    m_pScene.reset();  // the scene's own teardown takes the pool
}

}  // namespace
