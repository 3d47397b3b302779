/*
 * Checks NisScene, a one-view cut-scene, through TestNisScene, which counts Skip calls and exposes
 * the sequencer, both animations and the engine. The fixture writes three animations: "Cut" with
 * Black, Page1 and Page2, "Plain" with Page1 only, and "Overlay" with Idle and Other. MakeScene
 * opens the scene's view and then calls Enter, and FrameInput feeds frames to the view's
 * HandleInput and to Update(50). Play queues the default script. Both skips and the script's end
 * are read back as exit reasons recorded by the fixture's manager.
 */
#include "framework/app/NisScene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/FrameInput.h"
#include "tests/framework/app/SceneFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ka::Fixed;
using kafw::NisScene;

// A cut-scene that counts its skips and shows its script to the test.
class TestNisScene : public NisScene {
public:
    // The second name may be null, in which case Anim2 stays null.
    TestNisScene(char const* animName, char const* animName2) : NisScene(animName, animName2) {}

    // Counts before deferring, so m_iSkips counts every call even though the exit reason is
    // recorded only once.
    void Skip() override
    {
        ++m_iSkips;
        NisScene::Skip();
    }

    // Expose NisScene's protected sequencer, animations and engine to the tests.
    kafw::Sequencer& Script() { return m_sequencer; }
    ka::TileAnimation* Anim() const { return m_pAnim.get(); }
    ka::TileAnimation* Anim2() const { return m_pAnim2.get(); }
    ka::AnimationEngine& Engine() { return m_animEngine; }

    int m_iSkips = 0;
};

// A step that journals its start, end and deletion, and runs until removed.
class ProbeStep : public kafw::SequencerItem {
public:
    // Holds a reference, so the journal must outlive the step; the sequencer deletes the step, and
    // its destructor journals "deleted".
    explicit ProbeStep(std::vector<std::string>& journal) : m_journal(journal) {}
    ~ProbeStep() override { m_journal.push_back("deleted"); }
    void Initialize() override { m_journal.push_back("started"); }
    bool Update(std::uint32_t) override { return true; }
    // Called only for a step that was started: when Play clears the script, the running first
    // probe is terminated and deleted, while the queued second one is only deleted.
    void Terminate() override
    {
        m_journal.push_back("terminated");
        SequencerItem::Terminate();
    }

private:
    std::vector<std::string>& m_journal;
};

// "Cut": "Black" (one black frame), "Page1" (three green frames, 250 ms at
// 12 frames a second) over the whole screen, and "Page2" without tiles.
// "Plain": "Page1" only. "Overlay": "Idle" and "Other".
class NisSceneTest : public apptest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Black, one frame, is the sequence the scene holds before Play; Page1 is what Play shows.
        WriteAnim("Cut", apptest::SolidDescription({apptest::SolidSequence("Black", 1, 40, 30, 0, 0, 0),
                                                    apptest::SolidSequence("Page1", 3, 40, 30, 0, 255, 0),
                                                    apptest::SolidSequence("Page2", 2, 1, 1, 0, 0, 255)}));
        // Has no Black sequence, so the scene cannot hold it.
        WriteAnim("Plain", apptest::SolidDescription({apptest::SolidSequence("Page1", 3, 1, 1, 0, 255, 0)}));
        // Used as the second animation, which the scene holds on Idle.
        WriteAnim("Overlay", apptest::SolidDescription({apptest::SolidSequence("Other", 2, 1, 1, 255, 0, 0),
                                                        apptest::SolidSequence("Idle", 2, 1, 1, 255, 0, 0)}));
    }
    void TearDown() override
    {
        // The scene goes before the fixture tears down.
        m_pScene.reset();
        SceneFixture::TearDown();
    }

    // A scene entered with its view open, as the scene manager leaves it.
    void MakeScene(char const* animName = "Cut", char const* animName2 = nullptr)
    {
        m_pScene.reset(new TestNisScene(animName, animName2));
        // Opens view 0 first; Enter then adds the main animation to the engine.
        m_pScene->GetView(0)->Open();
        m_pScene->Enter();
    }

    // Each step returns what view 0's HandleInput returns and advances the scene 50 ms. m_pScene
    // is read at call time, so cases may rebuild it.
    apptest::FrameInput m_input{[this] { return m_pScene->GetView(0)->HandleInput(); },
                                [this] { m_pScene->Update(50); }};
    std::unique_ptr<TestNisScene> m_pScene;
};

TEST_F(NisSceneTest, OneViewOnTheScreenAndTheMainAnimationHeldOnBlackUntilEntered)
{
    m_pScene.reset(new TestNisScene("Cut", nullptr));
    EXPECT_EQ(ka::HashString("NisScene"), m_pScene->GetTypeInfo()->m_uHash);
    EXPECT_EQ(&ka::Scene::typeInfo, m_pScene->GetTypeInfo()->m_pParent);
    EXPECT_EQ(1u, m_pScene->GetNumViews());
    // Any index returns the single view, as index 3 shows.
    EXPECT_EQ(m_pScene->GetView(0), m_pScene->GetView(3));
    ka::Window* const view = m_pScene->GetView(0);
    EXPECT_EQ(static_cast<ka::Screen*>(ka::ScreenManager::Get()), view->GetScreen());
    EXPECT_EQ(ka::Vector2(Fixed(320), Fixed(240)), view->GetSize());
    EXPECT_EQ(0u, view->GetWindowState());

    EXPECT_TRUE(m_pScene->IsSkippable());
    EXPECT_FALSE(m_pScene->IsComplete());
    EXPECT_EQ(nullptr, m_pScene->GetContextPool());
    EXPECT_EQ(nullptr, m_pScene->GetAnimationContext());
    // Depth and alpha testing are off in the scene's engine.
    EXPECT_FALSE(m_pScene->Engine().m_bDepthTest);
    EXPECT_FALSE(m_pScene->Engine().m_bAlphaTest);

    ka::TileAnimation* const anim = m_pScene->Anim();
    // The main animation sits at depth 2, above the second one at depth 1.
    EXPECT_EQ(Fixed(2), anim->GetDepth());
    EXPECT_EQ(ka::HashString("Black"), anim->m_uCurrentSequenceHash);
    EXPECT_EQ(Fixed(), anim->GetCurrentSpeed()) << "held";
    EXPECT_EQ(0u, anim->GetCurrentFrame());
    EXPECT_EQ(nullptr, m_pScene->Anim2());
    // Built but not in the engine until Enter.
    EXPECT_TRUE(m_pScene->Engine().GetAnimations().empty());
    m_pScene->Enter();
    EXPECT_TRUE(m_pScene->Engine().HasAnimation(anim));
}

TEST_F(NisSceneTest, HoldsOnlyTheSequencesTheAnimationsHave)
{
    m_pScene.reset(new TestNisScene("Plain", "Overlay"));
    EXPECT_NE(ka::HashString("Black"), m_pScene->Anim()->m_uCurrentSequenceHash);
    EXPECT_NE(Fixed(), m_pScene->Anim()->GetCurrentSpeed()) << "not held without a \"Black\"";

    ka::TileAnimation* const second = m_pScene->Anim2();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(Fixed(1), second->GetDepth());
    EXPECT_EQ(ka::HashString("Idle"), second->m_uCurrentSequenceHash);
    // The second animation is held on Idle with zero speed.
    EXPECT_EQ(Fixed(), second->GetCurrentSpeed());
    m_pScene->Enter();
    EXPECT_FALSE(m_pScene->Engine().HasAnimation(second)) << "a derived scene adds the second one";
    m_pScene->Engine().AddAnimation(second);
    m_pScene.reset();  // takes both out of the engine before deleting them
}

TEST_F(NisSceneTest, TheDefaultScriptShowsPage1ThenWaits2000MsThenEndsOnce)
{
    MakeScene();
    m_pScene->Play();
    std::uint32_t elapsed = 0;
    std::uint32_t endedAt = 0;
    // 80 frames of 50 ms cover 4000 ms, well past the script's end.
    for (int frame = 0; frame < 80; ++frame) {
        m_input.Step();
        elapsed += 50;
        if (frame == 0) {
            EXPECT_EQ(ka::HashString("Page1"), m_pScene->Anim()->m_uCurrentSequenceHash);
        }
        // Keeps the elapsed time at the first frame after which an exit reason appeared.
        if (endedAt == 0 && !Reasons().empty()) {
            endedAt = elapsed;
        }
    }
    // "Page1" lasts 250 ms; each step ends on the frame after it is done.
    EXPECT_GE(endedAt, 2250u);
    // Worked: 250 ms of Page1 plus 2000 ms of waiting gives 2250, and the 200 ms margin allows for
    // the frames on which steps end.
    EXPECT_LE(endedAt, 2450u);
    EXPECT_TRUE(m_pScene->IsComplete());
    // Reason 2 is recorded exactly once, and no skip happened.
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Reasons());
    EXPECT_EQ(0, m_pScene->m_iSkips);
}

TEST_F(NisSceneTest, ANewPressOfASkipButtonOrTheStylusSkipsAndHeldInputDoesNot)
{
    struct {
        char const* name;
        std::uint32_t buttons;
        bool tap;
        int skips;
    } const cases[] = {
        {"A", 0x10, false, 1},          {"B", 0x20, false, 1},
        {"left shoulder", 0x40, false, 1}, {"right shoulder", 0x80, false, 1},
        {"a tap", 0, true, 1},          {"up", 0x1, false, 0},
        {"right", 0x4, false, 0},       {"home", 0x100, false, 0},
        {"hint", 0x200, false, 0},      {"pause", 0x400, false, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Reasons persist across cases, so they are cleared before each one.
        m_pManager->m_reasons.clear();
        MakeScene();
        m_pScene->Play();
        // Held for five frames, then let go.
        for (int frame = 0; frame < 5; ++frame) {
            if (c.tap) {
                PlatformControl::InjectTouch(100, 100, 100);
                // The view takes every frame, held or not.
                EXPECT_TRUE(m_input.Step());
            } else {
                EXPECT_TRUE(m_input.Frame(c.buttons));
            }
        }
        if (c.tap) {
            PlatformControl::InjectTouch(0, 100, 100);
        }
        // The release frame is taken too. Only the first of the five held frames is a new press,
        // so a skip button skips once.
        EXPECT_TRUE(m_input.Frame(0));
        EXPECT_EQ(c.skips, m_pScene->m_iSkips);
        // Each skip records reason 2, and the other keys record nothing.
        EXPECT_EQ(std::vector<std::uint32_t>(static_cast<std::size_t>(c.skips), 2u), Reasons());
    }
}

TEST_F(NisSceneTest, AnUnskippableSceneSwallowsInputAndSkipsNothing)
{
    MakeScene();
    m_pScene->SetSkippable(false);
    EXPECT_FALSE(m_pScene->IsSkippable());
    // All four skip buttons together are still taken but skip nothing.
    EXPECT_TRUE(m_input.Press(0x10 | 0x20 | 0x40 | 0x80));
    EXPECT_TRUE(m_input.Tap(100, 100));
    EXPECT_EQ(0, m_pScene->m_iSkips);
    EXPECT_TRUE(Reasons().empty());

    // The input lock is not consulted.
    m_pScene->SetSkippable(true);
    m_pScene->LockInput();
    // Even with input locked, the scene skips on A.
    EXPECT_TRUE(m_input.Press(0x10));
    EXPECT_EQ(1, m_pScene->m_iSkips);
}

TEST_F(NisSceneTest, SkipsAndTheScriptsEndReportExitReason2Once)
{
    MakeScene();
    m_pScene->Play();
    // Two presses produce two Skip calls.
    m_input.Press(0x10);
    m_input.Press(0x20);
    EXPECT_EQ(2, m_pScene->m_iSkips);
    // 60 frames, 3000 ms, let the script run out.
    for (int frame = 0; frame < 60; ++frame) {
        m_input.Step();
    }
    EXPECT_TRUE(m_pScene->Script().IsEmpty()) << "the script ran on to its end";
    // Two skips and the script's end together leave a single reason 2.
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Reasons());
}

TEST_F(NisSceneTest, PlayDropsTheStepsStillQueuedBeforeQueuingItsScript)
{
    MakeScene();
    std::vector<std::string> journal;
    m_pScene->Script().AppendItem(new ProbeStep(journal));
    m_pScene->Script().AppendItem(new ProbeStep(journal));
    // One update starts only the first queued step.
    m_pScene->Update(50);
    EXPECT_EQ((std::vector<std::string>{"started"}), journal);

    // Play terminates the running step, deletes both, and then queues its own three steps.
    m_pScene->Play();
    EXPECT_EQ((std::vector<std::string>{"started", "terminated", "deleted", "deleted"}), journal);
    std::vector<kafw::SequencerItem*> const steps(m_pScene->Script().Begin(), m_pScene->Script().End());
    ASSERT_EQ(3u, steps.size());
    // First comes the Page1 animation step, which waits for the sequence to end.
    auto const* const anim = dynamic_cast<kafw::PlayAnimSequenceSeqItem*>(steps[0]);
    ASSERT_NE(nullptr, anim);
    EXPECT_EQ(m_pScene->Anim(), anim->m_pAnim);
    EXPECT_EQ(ka::HashString("Page1"), anim->m_sequence);
    EXPECT_FALSE(anim->m_bDontWait);
    // Next comes a 2000 ms wait; the third step is not inspected.
    auto const* const wait = dynamic_cast<kafw::WaitSeqItem*>(steps[1]);
    ASSERT_NE(nullptr, wait);
    EXPECT_EQ(2000u, wait->m_duration);
}

TEST_F(NisSceneTest, ScriptOperationsAppendTheirStepsInOrder)
{
    MakeScene();
    // Each Seq call appends one step. The boolean becomes m_bDontWait and the number becomes the
    // category, as the checks below show.
    m_pScene->SeqSound("Voice", true, 3);
    m_pScene->SeqStreamingSound("Music", false, 4);
    m_pScene->SeqMemorySound("Click", true, 5);
    m_pScene->SeqAnim(m_pScene->Anim(), ka::HashString("Page2"), true);
    m_pScene->SeqWait(-5);
    m_pScene->SeqComplete();

    std::vector<kafw::SequencerItem*> const steps(m_pScene->Script().Begin(), m_pScene->Script().End());
    ASSERT_EQ(6u, steps.size());
    for (kafw::SequencerItem* step : steps) {
        // All appended steps carry ID 0.
        EXPECT_EQ(0u, step->GetID());
    }
    auto const* const sound = dynamic_cast<kafw::PlaySoundSeqItem*>(steps[0]);
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ("Voice", sound->m_name);
    EXPECT_EQ(3u, sound->m_category);
    EXPECT_TRUE(sound->m_bDontWait);
    // Volume and priority are not passed, and both come out as 100.
    EXPECT_EQ(100u, sound->m_volume);
    auto const* const streamed = dynamic_cast<kafw::PlayStreamingSoundSeqItem*>(steps[1]);
    ASSERT_NE(nullptr, streamed);
    EXPECT_EQ(4u, streamed->m_category);
    EXPECT_FALSE(streamed->m_bDontWait);
    EXPECT_EQ(100u, streamed->m_priority);
    auto const* const memory = dynamic_cast<kafw::PlayMemorySoundSeqItem*>(steps[2]);
    ASSERT_NE(nullptr, memory);
    EXPECT_EQ(5u, memory->m_category);
    auto const* const anim = dynamic_cast<kafw::PlayAnimSequenceSeqItem*>(steps[3]);
    ASSERT_NE(nullptr, anim);
    EXPECT_TRUE(anim->m_bDontWait);
    // SeqAnim starts at frame 0.
    EXPECT_EQ(0, anim->m_startFrame);
    auto const* const wait = dynamic_cast<kafw::WaitSeqItem*>(steps[4]);
    ASSERT_NE(nullptr, wait);
    EXPECT_EQ(0u, wait->m_duration) << "a negative wait lasts nothing";

    // The script runs to its end without a sound service hanging it.
    for (int frame = 0; frame < 20 && !m_pScene->Script().IsEmpty(); ++frame) {
        m_input.Step();
    }
    EXPECT_TRUE(m_pScene->Script().IsEmpty());
    // The step from SeqComplete records reason 2 once.
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Reasons());
}

TEST_F(NisSceneTest, TheViewDrawsBlackUntilPlayedThenPage1)
{
    MakeScene();
    auto drawn = [this] {
        // The screen is cleared to white first, so reading black proves the held Black sequence
        // was drawn.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ApplyScreenProjection();
        m_pScene->GetView(0)->Draw();
        // (160, 120) is the centre of the 320 x 240 screen.
        return ReadPixel(160, 120);
    };
    testsupport::Rgba pixel = drawn();
    EXPECT_EQ(0, pixel.r);
    EXPECT_EQ(0, pixel.g);
    // One step after Play shows Page1's green.
    m_pScene->Play();
    m_input.Step();
    pixel = drawn();
    EXPECT_EQ(0, pixel.r);
    EXPECT_EQ(255, pixel.g);
}

}  // namespace
