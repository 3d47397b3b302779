#include "framework/app/SceneManager.h"

#include "engine/core/GameHost.h"
#include "engine/graphics2d/Window.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ScreenTransition.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"
#include "tests/support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using kafw::SceneData;
using kafw::SceneManager;
namespace Reason = kafw::ExitReason;

// What the scenes and the manager did, each entry "<frame> <what>".
struct Journal {
    std::uint32_t frame = 0;
    std::vector<std::string> entries;

    void Add(std::string const& what) { entries.push_back(std::to_string(frame) + " " + what); }
    // The frames of the entries that read what, in order.
    std::vector<std::uint32_t> FramesOf(std::string const& what) const
    {
        std::vector<std::uint32_t> frames;
        for (std::string const& entry : entries) {
            std::string::size_type const space = entry.find(' ');
            if (entry.compare(space + 1, std::string::npos, what) == 0) {
                frames.push_back(static_cast<std::uint32_t>(std::stoul(entry.substr(0, space))));
            }
        }
        return frames;
    }
    bool Has(std::string const& what) const { return !FramesOf(what).empty(); }
};

class TestView : public ka::Window {
public:
    void Draw() override {}
};

// A scene that writes its life into the journal under "<id>#<serial>", the
// serial telling objects of one id apart.
class TestScene : public ka::Scene {
public:
    TestScene(Journal& journal, std::uint32_t id, std::uint32_t serial)
        : m_journal(journal), m_name(std::to_string(id) + "#" + std::to_string(serial))
    {
    }
    ~TestScene() override { m_journal.Add("delete " + m_name); }

    void Update(std::uint32_t) override
    {
        m_journal.Add("update " + m_name);
        if (m_onUpdate) {
            std::function<void()> const once = m_onUpdate;
            m_onUpdate = nullptr;
            once();
        }
    }
    void Enter() override { m_journal.Add("enter " + m_name); }
    void Leave() override { m_journal.Add("leave " + m_name); }
    void Play() override { m_journal.Add("play " + m_name); }
    std::uint32_t GetNumViews() override { return 1; }
    ka::Window* GetView(std::uint32_t) override { return &m_view; }

    std::function<void()> m_onUpdate;  // run once, inside the next update

private:
    Journal& m_journal;
    std::string m_name;
    TestView m_view;
};

SceneData Row(std::uint32_t id, char const* name, std::uint32_t next2, std::uint32_t previous = 0)
{
    SceneData row = {id, {}, {0, 0, next2, 0, 0, 0, 0}, previous};
    std::copy(name, name + std::char_traits<char>::length(name), row.name);
    return row;
}

SceneData const kRows[] = {
    Row(12, "Twelve", 20), Row(20, "Twenty", 0), Row(30, "Thirty", 99), Row(40, "Forty", 0), Row(99, "Late", 0),
};
SceneData const kRowsAgain[] = {Row(20, "Twenty again", 12)};

// A title's manager: its own rows, and scenes for its ids (99 only once
// allowed); every creation attempt is journalled.
class TestManager : public SceneManager {
public:
    explicit TestManager(Journal& journal) : m_journal(journal)
    {
        AddSceneData(kRows, sizeof kRows / sizeof kRows[0]);
        AddSceneData(kRowsAgain, 1);
    }

    bool CreateScene(std::uint32_t id) override
    {
        m_journal.Add("create " + std::to_string(id));
        if (SceneManager::CreateScene(id)) {
            return true;
        }
        if (id == 99 && !m_bBuild99) {
            return false;
        }
        if (id == 1 || id == 2 || id == 99 || (id >= 12 && id <= 40)) {
            return SetCurrentScene(new TestScene(m_journal, id, ++m_uSerial));
        }
        return false;
    }

    void SetNextSceneData(SceneData const& row) { m_nextSceneData = row; }
    TestScene* Current() { return static_cast<TestScene*>(GetScene()); }

    bool m_bBuild99 = false;

private:
    Journal& m_journal;
    std::uint32_t m_uSerial = 0;
};

// Screen 0 with the frame clock on the manual clock, the window manager with
// the screen transition open as an overlay, a sound manager and the test
// manager. Frame() runs one 50-ms frame as the title does.
class SceneManagerTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        ka::GameHost::Create();
        ka::GameHost::s_pGameHost->Update();
        ka::WindowManager::Create();
        ka::SoundManager::Create(0, nullptr, nullptr);
        kafw::ScreenTransition::Create("");
        ka::WindowManager::Get()->OpenWindow(kafw::ScreenTransition::Get(), true);
        PlatformControl::ClearDebugLines();
        m_pManager = new TestManager(m_journal);
        SceneManager::sm_pInstance = m_pManager;
    }
    void TearDown() override
    {
        delete m_pManager;
        SceneManager::sm_pInstance = nullptr;
        ka::WindowManager::Get()->CloseWindow(kafw::ScreenTransition::Get());
        kafw::ScreenTransition::Destroy();
        ka::SoundManager::Destroy();
        ka::WindowManager::Destroy();
        ka::GameHost::Destroy();
        ScreenGLTest::TearDown();
    }

    void Frame()
    {
        ++m_journal.frame;
        PlatformControl::AdvanceClock(50);
        ka::GameHost::s_pGameHost->Update();
        m_pManager->Update(50);
        ka::WindowManager::Get()->Update(50);
    }
    // Runs frames until the manager's steps are all done (at most 200).
    void Settle()
    {
        for (int i = 0; i < 200 && !m_pManager->GetSequencer().IsEmpty(); ++i) {
            Frame();
        }
        ASSERT_TRUE(m_pManager->GetSequencer().IsEmpty());
    }
    // The title's start: the row of id becomes current and its scene is built.
    void Start(std::uint32_t id)
    {
        m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(id));
        ASSERT_TRUE(m_pManager->CreateCurrScene());
        Settle();
        m_journal.entries.clear();
    }
    bool Covered() const { return kafw::ScreenTransition::Get()->IsFadedOrTransitioning(); }
    void ExpectOnlyLeave(bool titleExit);

    Journal m_journal;
    TestManager* m_pManager = nullptr;
};

TEST_F(SceneManagerTest, ConstructionPrintsRegistersTheMusicAndEntersTheFrameworkRows)
{
    EXPECT_EQ(std::vector<std::string>{"SceneManager::SceneManager()\n"}, PlatformControl::GetDebugLines());
    ka::StreamingSound& music = m_pManager->GetBackgroundMusic();
    EXPECT_EQ(&music, ka::SoundManager::sm_pInstance->GetBackgroundMusic());
    EXPECT_EQ(100u, music.GetVolume());
    EXPECT_EQ(0, music.GetPan());
    EXPECT_TRUE(music.GetLoop());
    EXPECT_EQ(7u, m_pManager->GetTitleExitReason());
    EXPECT_EQ(nullptr, m_pManager->GetScene());
    EXPECT_EQ(0u, m_pManager->GetSceneId());

    struct {
        std::uint32_t id;
        char const* name;
        std::uint32_t next2;
    } const rows[] = {{1, "Main", 1}, {3, "Settings", 0}, {2, "Panic", 1}, {20, "Twenty again", 12}};
    for (auto const& r : rows) {
        SCOPED_TRACE(r.name);
        SceneData const row = m_pManager->GetSceneDataFromTable(r.id);
        EXPECT_EQ(r.id, row.id);
        EXPECT_STREQ(r.name, row.name);
        EXPECT_EQ(r.next2, row.next[2]);
    }

    delete m_pManager;
    m_pManager = nullptr;
    EXPECT_EQ(nullptr, ka::SoundManager::sm_pInstance->GetBackgroundMusic());
    m_pManager = new TestManager(m_journal);
}

TEST_F(SceneManagerTest, TheBaseBuildsOnlyTheSettingsScene)
{
    for (std::uint32_t const id : {0u, 1u, 2u, 4u, 5u, 6u, 7u, 8u, 12u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(m_pManager->SceneManager::CreateScene(id));
        EXPECT_EQ(nullptr, m_pManager->GetScene());
    }
}

TEST_F(SceneManagerTest, NextSceneFollowsTheRowOrGoesBack)
{
    struct {
        char const* name;
        std::uint32_t next2;
        std::uint32_t previous;
        Reason::eExitReason reason;
        std::uint32_t expected;
    } const cases[] = {
        {"next id given", 20, 12, Reason::eExitReason2, 20},
        {"back to the previous scene", 0, 12, Reason::eExitReason2, 12},
        {"other reasons too", 20, 12, Reason::eExitReason5, 12},
        {"entered from nothing: again", 0, 0, Reason::eExitReason2, 40},
        {"entered from the settings: again", 0, 3, Reason::eExitReason2, 40},
        {"reason 7: the main scene", 20, 12, Reason::eExitReason7, 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        m_pManager->SetSceneData(Row(40, "Forty", c.next2, c.previous));
        EXPECT_EQ(c.expected, m_pManager->GetNextScene(c.reason).id);
    }
}

TEST_F(SceneManagerTest, ChangeGoesToTheNextSceneAndRemembersWhereFrom)
{
    Start(12);
    PlatformControl::ClearDebugLines();
    m_pManager->DoneScene(Reason::eExitReason2);
    Settle();
    EXPECT_EQ(20u, m_pManager->GetSceneId());
    EXPECT_EQ(12u, m_pManager->GetSceneData().previous);
    EXPECT_TRUE(m_journal.Has("delete 12#1"));
    EXPECT_TRUE(m_journal.Has("play 20#2"));
    EXPECT_TRUE(PlatformControl::GetDebugLines().empty()) << "the manager prints nothing of a change";
    // The table's row stays as it was.
    EXPECT_EQ(0u, m_pManager->GetSceneDataFromTable(20).previous);

    // Twenty names 12 for reason 2; the way back works the same.
    m_pManager->DoneScene(Reason::eExitReason2);
    Settle();
    EXPECT_EQ(12u, m_pManager->GetSceneId());
    EXPECT_EQ(20u, m_pManager->GetSceneData().previous);
}

TEST_F(SceneManagerTest, WithoutANextOrPreviousSceneTheSceneIsBuiltAgain)
{
    Start(40);
    m_pManager->DoneScene(Reason::eExitReason2);
    Settle();
    EXPECT_EQ(40u, m_pManager->GetSceneId());
    EXPECT_TRUE(m_journal.Has("delete 40#1"));
    EXPECT_TRUE(m_journal.Has("enter 40#2"));
}

// Scene 12 ends (reason 7, or 2 with the title exit reason 0): only its Leave
// runs, and it stays current and updated.
void SceneManagerTest::ExpectOnlyLeave(bool titleExit)
{
    Start(12);
    TestScene* const scene = m_pManager->Current();
    if (titleExit) {
        m_pManager->SetTitleExitReason(0);
        m_pManager->DoneScene(Reason::eExitReason2);
    } else {
        m_pManager->DoneScene(Reason::eExitReason7);
    }
    ASSERT_EQ(1u, m_journal.entries.size());
    EXPECT_TRUE(m_journal.Has("leave 12#1"));
    EXPECT_TRUE(m_pManager->GetSequencer().IsEmpty());
    EXPECT_TRUE(scene->IsInputLocked());
    EXPECT_EQ(titleExit ? 20u : 1u, m_pManager->GetNextSceneData().id);
    EXPECT_EQ(12u, m_pManager->GetNextSceneData().previous);
    Frame();
    Frame();
    EXPECT_EQ(scene, m_pManager->GetScene());
    EXPECT_EQ(12u, m_pManager->GetSceneId());
    EXPECT_EQ(2u, m_journal.FramesOf("update 12#1").size());
    EXPECT_FALSE(Covered());

    // Still current, so still heard: an event it fires ends it with reason 2,
    // which with the title exit reason 0 only leaves again and else changes the scene.
    ASSERT_EQ(1u, scene->GetListeners().size());
    scene->FireEvent(0x1234, 5);
    EXPECT_EQ(20u, m_pManager->GetNextSceneData().id);
    EXPECT_EQ(titleExit ? 2u : 1u, m_journal.FramesOf("leave 12#1").size());
    EXPECT_EQ(titleExit, m_pManager->GetSequencer().IsEmpty());
    Settle();
    EXPECT_EQ(titleExit ? 12u : 20u, m_pManager->GetSceneId());
    EXPECT_EQ(!titleExit, m_journal.Has("delete 12#1"));
}

TEST_F(SceneManagerTest, ReasonSevenOnlyLeaves)
{
    ExpectOnlyLeave(false);
}

TEST_F(SceneManagerTest, WithTheTitleExitReasonZeroEveryExitOnlyLeaves)
{
    ExpectOnlyLeave(true);
}

TEST_F(SceneManagerTest, DestroyWithoutASceneStillMakesTheNextRowCurrent)
{
    m_pManager->SetNextSceneData(Row(30, "Thirty", 99, 12));
    m_pManager->DestroyScene();
    EXPECT_EQ(30u, m_pManager->GetSceneId());
    EXPECT_EQ(12u, m_pManager->GetSceneData().previous);
    EXPECT_EQ(nullptr, m_pManager->GetScene());
}

TEST_F(SceneManagerTest, EndingWithoutASceneQueuesNothingAndKeepsTheRow)
{
    // As when the title ends before its first scene is built, or between the
    // steps of a change: a caller's fault, reported, and nothing happens.
    for (kafw::ExitReason::eExitReason reason : {kafw::ExitReason::eExitReason2, kafw::ExitReason::eExitReason7}) {
        SCOPED_TRACE(reason);
        testsupport::AssertRecorder asserts;
        m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(12));
        m_pManager->DoneScene(reason);
        EXPECT_EQ(nullptr, m_pManager->GetScene());
        EXPECT_TRUE(m_pManager->GetSequencer().IsEmpty());
        EXPECT_EQ(12u, m_pManager->GetSceneId());
        EXPECT_EQ(std::vector<std::string>{"m_pScene != nullptr"}, asserts.Failures());
    }
}

TEST_F(SceneManagerTest, AnyEventOfTheSceneEndsItWithReasonTwo)
{
    Start(12);
    TestScene* const first = m_pManager->Current();
    EXPECT_EQ(1u, first->GetListeners().size());
    first->FireEvent(0x1234, 5);
    std::uint32_t const queued = m_pManager->GetSequencer().HasSeqID(0);
    // Events during the fade, in its Leave and in its last update change nothing more.
    first->FireEvent(0x1234, 6);
    EXPECT_EQ(queued, m_pManager->GetSequencer().HasSeqID(0)) << "no second change";
    for (int i = 0; i < 200 && !m_journal.Has("leave 12#1"); ++i) {
        Frame();
    }
    first->FireEvent(0x1234, 7);
    EXPECT_EQ(1u, m_journal.FramesOf("leave 12#1").size());
    Settle();
    EXPECT_EQ(1u, m_journal.FramesOf("create 20").size()) << "one change for the events of one scene";
    EXPECT_EQ(20u, m_pManager->GetSceneId());
    EXPECT_EQ(12u, m_pManager->GetSceneData().previous);

    // The new scene is heard in its turn (20 leads back to 12 for reason 2).
    EXPECT_EQ(1u, m_pManager->Current()->GetListeners().size());
    m_pManager->Current()->FireEvent(1, 0);
    Settle();
    EXPECT_EQ(12u, m_pManager->GetSceneId());
}

TEST_F(SceneManagerTest, ChangeRunsOneStepPerFrameAroundTheFades)
{
    Start(12);
    std::uint32_t const asked = 3;
    while (m_journal.frame + 1 < asked) {
        Frame();
    }
    m_pManager->Current()->m_onUpdate = [this] { m_pManager->DoneScene(Reason::eExitReason2); };
    Frame();
    ASSERT_EQ(asked, m_journal.frame);
    EXPECT_FALSE(Covered());
    Frame();
    EXPECT_TRUE(Covered()) << "the fade out starts on the frame after the request";

    // Frame by frame until the new scene plays, noting when the fades end.
    std::uint32_t fadedOut = 0;
    std::uint32_t fadedIn = 0;
    for (int i = 0; i < 200 && !m_journal.Has("play 20#2"); ++i) {
        Frame();
        kafw::ScreenTransition const* const transition = kafw::ScreenTransition::Get();
        if (fadedOut == 0 && transition->IsTransitionComplete()) {
            fadedOut = m_journal.frame;
        }
        if (fadedOut != 0 && fadedIn == 0 && m_journal.Has("enter 20#2") && transition->IsTransitionComplete() &&
            !Covered()) {
            fadedIn = m_journal.frame;
        }
    }
    ASSERT_NE(0u, fadedOut);
    ASSERT_NE(0u, fadedIn);

    // The fade step notices the end on the next frame; then one step a frame.
    std::uint32_t const leave = fadedOut + 2;
    EXPECT_EQ(std::vector<std::uint32_t>{leave}, m_journal.FramesOf("leave 12#1"));
    EXPECT_EQ(std::vector<std::uint32_t>{leave + 1}, m_journal.FramesOf("delete 12#1"));
    EXPECT_EQ(std::vector<std::uint32_t>{leave + 2}, m_journal.FramesOf("create 20"));
    EXPECT_EQ(std::vector<std::uint32_t>{leave + 2}, m_journal.FramesOf("enter 20#2"));
    // The old scene runs (input locked) up to its leave frame, the new one from its creation.
    std::vector<std::uint32_t> const oldUpdates = m_journal.FramesOf("update 12#1");
    ASSERT_FALSE(oldUpdates.empty());
    EXPECT_EQ(leave, oldUpdates.back());
    EXPECT_EQ(leave + 2, m_journal.FramesOf("update 20#2").front());
    // The fade in starts after the creation and takes 500 ms at 50 ms a frame;
    // Play follows it as the leave follows the fade out.
    EXPECT_GE(fadedIn, leave + 3 + 10);
    EXPECT_EQ(std::vector<std::uint32_t>{fadedIn + 2}, m_journal.FramesOf("play 20#2"));
    EXPECT_TRUE(m_pManager->GetSequencer().IsEmpty());
}

TEST_F(SceneManagerTest, AnIdNoSceneIsBuiltForIsTriedEveryFrame)
{
    Start(30);
    m_pManager->DoneScene(Reason::eExitReason2);
    for (int i = 0; i < 100 && !m_journal.Has("create 99"); ++i) {
        Frame();
    }
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    std::vector<std::uint32_t> const tries = m_journal.FramesOf("create 99");
    ASSERT_EQ(5u, tries.size());
    for (std::size_t i = 1; i < tries.size(); ++i) {
        EXPECT_EQ(tries[i - 1] + 1, tries[i]);
    }
    EXPECT_EQ(nullptr, m_pManager->GetScene());
    EXPECT_EQ(99u, m_pManager->GetSceneId());
    EXPECT_TRUE(Covered());

    m_pManager->m_bBuild99 = true;
    Settle();
    EXPECT_TRUE(m_journal.Has("play 99#2"));
    EXPECT_EQ(6u, m_journal.FramesOf("create 99").size());
    EXPECT_FALSE(Covered());
}

}  // namespace
