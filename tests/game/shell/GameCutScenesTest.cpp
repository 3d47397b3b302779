/*
 * Checks the game's cut scenes. Each scene class is played inside a Probe, so its queued sequencer
 * items can be turned into text steps and compared with the expected script, and its two
 * animations are checked against their clip sets. The fixture writes every clip set with every
 * sequence six frames long, then swaps the game's scene manager for NisManager, which builds the
 * logos, the title card and two intros by id and marks which of them can be skipped. The other
 * tests start a scene through that manager and drive it by frames, buttons and taps. They read
 * clicks and voices from the audio log and the scene's end from the journal's "done 2" entries.
 */
#include "game/shell/GameCutScenes.h"

#include "game/shell/GameSaveGame.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/shell/GameSceneManagerFixture.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using shelltest::GameSceneManagerTest;
// One line of text for each queued step.
typedef std::vector<std::string> Steps;

// Button bits handed to PlatformControl::SetButtons.
const std::uint32_t kA = 0x10, kB = 0x20, kLeft = 0x4, kLeftShoulder = 0x40, kHint = 0x200;
char const kClick[] = "h_OROM_DefaultClickSfx_6";

// Every sequence a script names; each clip set (and "GameIntro") holds them all.
char const* const kSequences[] = {"Black", "Idle", "Intro1", "Intro2", "Intro3", "Intro4", "Intro5", "Intro6",
                                  "Outro1", "A2_Intro1", "A2_Outro1", "A3_Intro1", "A3_Outro1"};
const int kSequenceFrames = 6;  // 500 ms at 12 frames a second

// Opens the protected script to the test.
template <class T>
class Probe : public T {
public:
    using T::m_sequencer;
};

// The scene's queued steps as text: "first Intro1" (an animation played to
// its end), "first Idle nowait", "sound GVNA001", "sound GVPL002A nowait",
// "wait 1000", "show first", "hide second", "complete".
template <class T>
Steps DescribeScript(Probe<T>& scene)
{
    // Names an animation by comparing it with the scene's two; any other animation reads "other".
    auto const anim = [&scene](ka::TileAnimation* a) {
        return std::string(a == scene.GetFirstAnim() ? "first" : a == scene.GetSecondAnim() ? "second" : "other");
    };
    // Finds a hash's name among kSequences; a sequence not listed there reads "?".
    auto const sequence = [](ka::TileAnimation* a, std::uint32_t hash) {
        for (char const* name : kSequences) {
            if (ka::HashString(name) == hash) {
                return std::string(name);
            }
        }
        (void)a;
        return std::string("?");
    };
    Steps steps;
    // Walks the queue from front to back without running it.
    for (auto it = scene.m_sequencer.Begin(); it != scene.m_sequencer.End(); ++it) {
        kafw::SequencerItem* const item = *it;
        if (auto const* a = dynamic_cast<kafw::PlayAnimSequenceSeqItem*>(item)) {
            steps.push_back(anim(a->m_pAnim) + " " + sequence(a->m_pAnim, a->m_sequence) +
                            (a->m_bDontWait ? " nowait" : ""));
        } else if (auto const* s = dynamic_cast<kafw::PlaySoundSeqItem*>(item)) {
            // Every sound step of every script must use category 1 at volume 100; these checks run
            // while the step is described.
            EXPECT_EQ(1u, s->m_category) << s->m_name;
            EXPECT_EQ(100u, s->m_volume) << s->m_name;
            steps.push_back("sound " + s->m_name + (s->m_bDontWait ? " nowait" : ""));
        } else if (auto const* w = dynamic_cast<kafw::WaitSeqItem*>(item)) {
            steps.push_back("wait " + std::to_string(w->m_duration));
        } else if (auto const* v = dynamic_cast<kafw::SetTileAnimVisibleSeqItem*>(item)) {
            steps.push_back(std::string(v->m_bVisible ? "show " : "hide ") + anim(v->m_pAnim));
        } else if (auto const* c = dynamic_cast<kafw::ClassFuncSeqItem*>(item)) {
            // A call step aimed at the scene itself is its completion; a call on any other object
            // reads "call".
            steps.push_back(c->m_pObject == static_cast<kafw::NisScene*>(&scene) ? "complete" : "call");
        } else {
            // Any other kind of item still adds a line, so it shows up in the comparison.
            steps.push_back("unknown");
        }
    }
    return steps;
}

struct ScriptCase {
    char const* clipSet;
    std::function<Steps()> script;  // builds the scene, plays it and describes its script
    Steps expected;
};

template <class T>
std::function<Steps()> ScriptOf()
{
    // The Probe lives only inside the lambda, so each script is built, described and destroyed in
    // one call.
    return [] {
        Probe<T> scene;
        scene.Play();
        // Play again: the script is not doubled.
        scene.Play();
        return DescribeScript(scene);
    };
}

template <class T>
std::function<std::string()> ClipSetOf()
{
    // Gives the data names of both animations and whether the second shows, as "first+second
    // shown" or "first+second hidden".
    return [] {
        T scene;
        return scene.GetFirstAnim()->GetTileAnimData()->GetName() + "+" +
               scene.GetSecondAnim()->GetTileAnimData()->GetName() +
               (scene.GetSecondAnim()->IsVisible() ? " shown" : " hidden");
    };
}

// The game's manager building the cut-scenes of the ids it is given, the
// first logo, the second logo and the title card not skippable (as the
// factory builds them).
class NisManager : public shelltest::ReasonManager {
public:
    explicit NisManager(shelltest::Journal& journal) : ReasonManager(journal) {}
    // Ids 9, 10, 12, 44 and 46 get their cut scene; any other id goes to the base manager.
    bool CreateScene(std::uint32_t id) override
    {
        game::GameNisScene* scene = nullptr;
        switch (id) {
        case 9: scene = new game::UlmaraLogoNis(); break;
        case 10: scene = new game::TirrowLogoNis(); break;
        case 12: scene = new game::GameTitleCardNis(); break;
        case 44: scene = new game::IntroScene(); break;
        case 46: scene = new game::LibraryIntroScene(); break;
        default: return TestManager::CreateScene(id);
        }
        // Scenes 9, 10 and 12 cannot be skipped.
        scene->SetSkippable(id != 9 && id != 10 && id != 12);
        if (id == 46) {
            // The factory's first picture of a style intro: the second animation.
            scene->GetFirstAnim()->SetVisible(false);
            scene->GetSecondAnim()->SetVisible(true);
        }
        // The new scene becomes the current one, and SetCurrentScene's result is returned as
        // CreateScene's.
        return SetCurrentScene(scene);
    }
};

class GameCutScenesTest : public GameSceneManagerTest {
protected:
    void SetUp() override
    {
        GameSceneManagerTest::SetUp();
        // Every sequence is six frames long, and each clip set gets the same description.
        std::vector<testsupport::AnimSequence> sequences;
        for (char const* name : kSequences) {
            sequences.push_back(animfolder::Sequence(name, kSequenceFrames));
        }
        testsupport::AnimDescription const description = animfolder::Description(sequences);
        std::string const folder = m_device.TitlePath() + "/AnimData";
        // Writes each clip set the scenes load, with "GameIntro" among them since it is every
        // scene's second.
        for (char const* clipSet : {"UlmaraLogo", "TirrowLogo", "BrannocLogo", "GameTitleCard", "GameIntro", "GameOutro",
                                    "Library_Intro", "Library_Outro", "YUF_Intro", "YUF_Outro", "ScareSim_Intro",
                                    "ScareSim_Outro", "IntroOutro"}) {
            ASSERT_TRUE(testsupport::WriteAnimFiles(folder, clipSet, description));
        }
        WriteOgg(std::string(kClick) + ".ogg", 100);

        // The game's manager is destroyed first; NisManager then takes its place, also as the
        // framework's instance, so scenes that reach the manager find this one.
        game::GameSceneManager::Destroy();
        m_pNis = new NisManager(m_journal);
        m_pManager = m_pNis;
        kafw::SceneManager::sm_pInstance = m_pNis;
    }

    // Scene id built and entered, its fade and play done.
    game::GameNisScene* StartNis(std::uint32_t id)
    {
        // Sets the table's data for id as current, builds the scene and runs one frame for its
        // play step.
        m_pNis->SetSceneData(m_pNis->GetSceneDataFromTable(id));
        EXPECT_TRUE(m_pNis->CreateCurrScene());
        // The play step.
        Frame();
        // The plays and journal entries of the start are dropped, so tests count from zero.
        PlatformControl::ClearAudioLog();
        m_journal.entries.clear();
        return static_cast<game::GameNisScene*>(m_pNis->GetScene());
    }
    // A frame whose input goes to the windows, with these buttons held.
    void InputFrame(std::uint32_t buttons)
    {
        // The buttons are set before the frame, so its input pass sees them held.
        PlatformControl::SetButtons(buttons);
        Frame([] { return ka::WindowManager::Get()->HandleInput(); });
    }
    // Plays of the audio service whose file holds name.
    static std::size_t CountPlays(std::string const& name)
    {
        std::size_t count = 0;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            // Each matching play counts once, whatever its state.
            count += play.file.find(name) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    static PlatformControl::AudioPlay const* FindPlay(std::string const& name)
    {
        // The log copy is static, so the returned pointer stays valid after return; the next
        // FindPlay call replaces the copy, so a result must be read before FindPlay runs again.
        static std::vector<PlatformControl::AudioPlay> log;
        log = PlatformControl::GetAudioLog();
        for (PlatformControl::AudioPlay const& play : log) {
            if (play.file.find(name) != std::string::npos) {
                return &play;
            }
        }
        return nullptr;
    }

    NisManager* m_pNis = nullptr;
};

TEST_F(GameCutScenesTest, EachCutSceneQueuesItsScriptStepByStep)
{
    // Each case builds its scene, plays it twice and compares the described script.
    ScriptCase const cases[] = {
        {"UlmaraLogo", ScriptOf<game::UlmaraLogoNis>(), {"first Idle nowait", "wait 1000", "complete"}},
        {"TirrowLogo", ScriptOf<game::TirrowLogoNis>(), {"first Idle nowait", "wait 1000", "complete"}},
        {"BrannocLogo", ScriptOf<game::BrannocLogoNis>(), {"first Idle nowait", "wait 1000", "complete"}},
        {"GameTitleCard",
         ScriptOf<game::GameTitleCardNis>(),
         {"first Idle nowait", "sound GVNA001", "wait 1000", "complete"}},
        {"GameIntro",
         ScriptOf<game::IntroScene>(),
         {"first Intro1", "wait 200", "sound GVPL002A nowait", "wait 4200", "first Intro2", "wait 3600",
          "sound GVBR002 nowait", "wait 1000", "first Intro3", "wait 3650", "first Intro4", "sound GVPL003",
          "first Intro5", "sound GVBR003", "first Intro6", "sound GVPL004", "complete"}},
        {"GameOutro", ScriptOf<game::OutroScene>(), {"first Intro1", "wait 5000", "complete"}},
        {"Library_Intro",
         ScriptOf<game::LibraryIntroScene>(),
         {"wait 200", "sound GVPL050", "second Intro5", "sound GVBR043X nowait", "wait 1500", "first Intro1",
          "show first", "hide second", "wait 3000", "sound GVPL051", "wait 1500", "complete"}},
        {"Library_Outro",
         ScriptOf<game::LibraryOutroScene>(),
         {"first Outro1", "sound GVPL065", "sound GVBR057", "wait 1500", "complete"}},
        {"YUF_Intro",
         ScriptOf<game::YUFIntroScene>(),
         {"sound GVPL066", "second Intro3", "sound GVBR058 nowait", "wait 2100", "show first", "hide second",
          "wait 1650", "sound GVPL067 nowait", "wait 4600", "first Intro2 nowait", "wait 850", "sound GVBR059",
          "wait 1500", "complete"}},
        {"YUF_Outro",
         ScriptOf<game::YUFOutroScene>(),
         {"sound GVPL074", "show first", "hide second", "sound GVBR066", "wait 1500", "complete"}},
        {"ScareSim_Intro",
         ScriptOf<game::ScareSimIntroScene>(),
         {"sound GVPL075A", "second Intro5", "sound GVBR067A", "show first", "hide second", "sound GVPL076A",
          "sound GVBR068A nowait", "wait 1500", "first Intro2 nowait", "wait 3500", "complete"}},
        {"ScareSim_Outro",
         ScriptOf<game::ScareSimOutroScene>(),
         {"first Outro1", "sound GVPL078", "wait 1500", "complete"}},
        {"IntroOutro", ScriptOf<game::IntroA2Scene>(), {"first A2_Intro1", "complete"}},
        {"IntroOutro", ScriptOf<game::OutroA2Scene>(), {"first A2_Outro1", "complete"}},
        {"IntroOutro", ScriptOf<game::IntroA3Scene>(), {"first A3_Intro1", "complete"}},
        {"IntroOutro", ScriptOf<game::OutroA3Scene>(), {"first A3_Outro1", "complete"}},
    };
    for (ScriptCase const& c : cases) {
        SCOPED_TRACE(c.clipSet);
        // A mismatch prints both step lists under the clip set's trace.
        EXPECT_EQ(c.expected, c.script());
    }

    // Clip sets: the scene's own first, the shared one second, hidden.
    std::pair<char const*, std::function<std::string()>> const clipSets[] = {
        {"UlmaraLogo", ClipSetOf<game::UlmaraLogoNis>()},
        {"TirrowLogo", ClipSetOf<game::TirrowLogoNis>()},
        {"BrannocLogo", ClipSetOf<game::BrannocLogoNis>()},
        {"GameTitleCard", ClipSetOf<game::GameTitleCardNis>()},
        {"GameIntro", ClipSetOf<game::IntroScene>()},
        {"GameOutro", ClipSetOf<game::OutroScene>()},
        {"Library_Intro", ClipSetOf<game::LibraryIntroScene>()},
        {"Library_Outro", ClipSetOf<game::LibraryOutroScene>()},
        {"YUF_Intro", ClipSetOf<game::YUFIntroScene>()},
        {"YUF_Outro", ClipSetOf<game::YUFOutroScene>()},
        {"ScareSim_Intro", ClipSetOf<game::ScareSimIntroScene>()},
        {"ScareSim_Outro", ClipSetOf<game::ScareSimOutroScene>()},
        {"IntroOutro", ClipSetOf<game::IntroA2Scene>()},
        {"IntroOutro", ClipSetOf<game::OutroA2Scene>()},
        {"IntroOutro", ClipSetOf<game::IntroA3Scene>()},
        {"IntroOutro", ClipSetOf<game::OutroA3Scene>()},
    };
    for (auto const& c : clipSets) {
        // Every scene pairs its own clip set with "GameIntro", and its second animation starts
        // hidden.
        EXPECT_EQ(std::string(c.first) + "+GameIntro hidden", c.second());
    }
}

TEST_F(GameCutScenesTest, TheFirstLogoCannotBeSkippedClicksOnBAndThePadAndEndsOnceAfterASecond)
{
    // The logo's next scene, 10, is made buildable so that the end can move on to it.
    m_pNis->m_Buildable.insert(10);
    game::GameNisScene* const logo = StartNis(9);
    ASSERT_NE(nullptr, logo);
    // The logo starts on "Idle".
    EXPECT_EQ(logo->GetFirstAnim()->GetTileAnimData()->GetSequenceIndexByName(ka::HashString("Idle")),
              logo->GetFirstAnim()->GetCurrentSequenceIndex());

    struct Press {
        std::uint32_t buttons;
        std::size_t clicks;
    };
    // B, the pad's left and the hint button click, while A and the left shoulder do not; none of
    // them ends the logo, which cannot be skipped.
    Press const presses[] = {{kA, 0}, {kB, 1}, {kLeft, 1}, {kHint, 1}, {kLeftShoulder, 0}};
    for (Press const& press : presses) {
        SCOPED_TRACE(press.buttons);
        std::size_t const before = CountPlays(kClick);
        InputFrame(press.buttons);
        InputFrame(0);
        EXPECT_EQ(before + press.clicks, CountPlays(kClick));
        EXPECT_FALSE(m_journal.Has("done 2"));
    }
    // 10 frames of input so far; the second's wait ends within a few more.
    for (int i = 0; i < 20 && !m_journal.Has("done 2"); ++i) {
        Frame();
    }
    // Up to 20 frames more let the one-second wait end; the scene must end exactly once, with 10
    // as the next scene.
    EXPECT_EQ(1u, m_journal.FramesOf("done 2").size());
    EXPECT_EQ(10u, m_pNis->GetNextSceneData().id);
    // Settling enters scene 10 without a second end of the logo.
    Settle();
    EXPECT_EQ(10u, m_pNis->GetSceneId());
    EXPECT_EQ(1u, m_journal.FramesOf("done 2").size());
}

TEST_F(GameCutScenesTest, ASkipByAShoulderOrATapClicksOnceAndByBTwiceAndEndsOnce)
{
    struct Case {
        char const* what;
        std::uint32_t buttons;
        bool tap;
        std::size_t clicks;
    };
    // The clicks expected for each case: one for A, a shoulder or a tap, and two for B.
    Case const cases[] = {
        {"A", kA, false, 1}, {"shoulder", kLeftShoulder, false, 1}, {"tap", 0, true, 1}, {"B", kB, false, 2}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Scene 46 can be skipped, and each case starts it afresh.
        StartNis(46);
        if (c.tap) {
            // The touch is held through the first input frame and released before the second.
            PlatformControl::InjectTouch(100, 50, 50);
        }
        InputFrame(c.buttons);
        if (c.tap) {
            PlatformControl::InjectTouch(0, 50, 50);
        }
        InputFrame(0);
        EXPECT_EQ(c.clicks, CountPlays(kClick));
        EXPECT_EQ(1u, m_journal.FramesOf("done 2").size());
        // The script is emptied and the scene destroyed, so the next case starts clean.
        m_pNis->GetSequencer().Empty();
        m_pNis->DestroyScene();
    }
}

TEST_F(GameCutScenesTest, SkippingTheIntroMarksItSkippedEmptiesTheScriptAndSilencesTheVoices)
{
    // A voice of 5 s, so it is still playing when the skip comes.
    WriteOgg("GVPL002A.ogg", 5000);
    // The flag is cleared first, so the 1 checked below comes from the skip.
    game::GameSaveGame::s_pSaveGame->Record().SetU8(game::GameSaveGameData::kIntroSkipped, 0);
    game::GameNisScene* const intro = StartNis(44);
    // "Intro1" (500 ms), 200 ms, then the first voice.
    for (int i = 0; i < 40 && FindPlay("GVPL002A") == nullptr; ++i) {
        Frame();
    }
    // Forty frames bound the search, and by then the first voice must have started.
    ASSERT_NE(nullptr, FindPlay("GVPL002A"));
    EXPECT_EQ(PlatformControl::AudioPlayState::Playing, FindPlay("GVPL002A")->state);

    // One frame with A held skips the intro.
    InputFrame(kA);
    // The voice's state is read after AdvanceClock(0).
    PlatformControl::AdvanceClock(0);
    EXPECT_EQ(1, game::GameSaveGame::s_pSaveGame->Record().U8(game::GameSaveGameData::kIntroSkipped));
    EXPECT_TRUE(intro->IsScriptEmpty());
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, FindPlay("GVPL002A")->state);
    EXPECT_EQ(1u, CountPlays(kClick));
    EXPECT_EQ(1u, m_journal.FramesOf("done 2").size());
}

TEST_F(GameCutScenesTest, TheIntroRunToItsEndLeavesItUnskipped)
{
    game::GameSaveGame::s_pSaveGame->Record().SetU8(game::GameSaveGameData::kIntroSkipped, 0);
    StartNis(44);
    // 600 frames bound the whole script, and the loop stops at its end.
    for (int i = 0; i < 600 && !m_journal.Has("done 2"); ++i) {
        Frame();
    }
    EXPECT_EQ(1u, m_journal.FramesOf("done 2").size());
    // A run to the end leaves the flag at 0.
    EXPECT_EQ(0, game::GameSaveGame::s_pSaveGame->Record().U8(game::GameSaveGameData::kIntroSkipped));
}

TEST_F(GameCutScenesTest, ASoundWithoutWaitIsFollowedAtOnceSoTheWaitRunsUnderIt)
{
    // GVPL050 is short, so the script soon reaches GVBR043X; GVBR043X lasts 3 s and outlasts the
    // 1500 ms wait after it.
    WriteOgg("GVPL050.ogg", 300);
    WriteOgg("GVBR043X.ogg", 3000);
    game::GameNisScene* const scene = StartNis(46);
    ka::TileAnimation* const first = scene->GetFirstAnim();
    std::uint16_t const intro1 = first->GetTileAnimData()->GetSequenceIndexByName(ka::HashString("Intro1"));
    // The frames at which the voice starts and at which "Intro1" first shows on the first
    // animation, each -1 until seen.
    int started = -1;
    int intro1At = -1;
    for (int frame = 0; frame < 200 && intro1At < 0; ++frame) {
        Frame();
        if (started < 0 && FindPlay("GVBR043X") != nullptr) {
            started = frame;
        }
        if (started >= 0 && first->GetCurrentSequenceIndex() == intro1) {
            intro1At = frame;
            // The voice must still be playing when "Intro1" starts, which shows that the wait ran
            // under it.
            EXPECT_EQ(PlatformControl::AudioPlayState::Playing, FindPlay("GVBR043X")->state);
        }
    }
    ASSERT_GE(started, 0);
    ASSERT_GE(intro1At, 0);
    // The wait of 1500 ms (30 frames) starts right after the sound.
    EXPECT_GE(intro1At - started, 30);
    // Up to two frames of slack are allowed past the 30.
    EXPECT_LE(intro1At - started, 32);
}

}  // namespace
