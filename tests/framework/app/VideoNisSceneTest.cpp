/*
 * Runs VideoNisScene against the platform control's recorded video player, screen invalidations
 * and debug lines, using Ogg tone files written into the title's Video folder. Each test builds
 * the scene with MakeScene, which opens view 0 and enters the scene; by then the scene has looked
 * up its files and, when found, started playback. FrameInput drives each frame through view 0's
 * input handling and a 50 ms scene update. Reasons, from the fixture, holds the end reasons the
 * scene reported. The tests check where the scene looks for its files, that it ends exactly once
 * whether by video end, script end or skip, and what state it leaves the player in.
 */
#include "framework/app/VideoNisScene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/FrameInput.h"
#include "tests/framework/app/SceneFixture.h"
#include "tests/support/OggWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using kafw::VideoNisScene;
using State = PlatformControl::VideoPlayState;

// A video cut-scene whose script ends it at once when played.
class ScriptedVideoScene : public VideoNisScene {
public:
    using VideoNisScene::VideoNisScene;
    // Ends the sequence the moment Play is called, so a test can end the script apart from the
    // video.
    void Play() override { SeqComplete(); }
};

// The title's "/Video" folder holds "Intro.ogg" (500 ms), "Intro_TOV.ogg"
// (300 ms) and "Music.ogg" (800 ms); the placeholder animation is "VideoPlaceholder".
class VideoNisSceneTest : public apptest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        WriteAnim("VideoPlaceholder",
                  apptest::SolidDescription({apptest::SolidSequence("Idle", 1, 1, 1, 0, 0, 255)}));
        m_folder = m_device.TitlePath() + "/Video";
        ASSERT_TRUE(testsupport::MakeFolders(m_folder));
        ASSERT_TRUE(testsupport::WriteOggTone(m_folder + "/Intro.ogg", 500));
        ASSERT_TRUE(testsupport::WriteOggTone(m_folder + "/Intro_TOV.ogg", 300));
        ASSERT_TRUE(testsupport::WriteOggTone(m_folder + "/Music.ogg", 800));
        // Drops lines printed during setup, so Printed only sees what the scene prints.
        PlatformControl::ClearDebugLines();
    }
    void TearDown() override
    {
        // The scene goes first so its destructor, which ends playback, runs while the fixture's
        // platform state still exists.
        m_pScene.reset();
        SceneFixture::TearDown();
    }
    void MakeScene(char const* video, char const* audio)
    {
        m_pScene.reset(new ScriptedVideoScene(video, audio));
        m_pScene->GetView(0)->Open();
        m_pScene->Enter();
    }
    static bool Printed(std::string const& line)
    {
        std::vector<std::string> const lines = PlatformControl::GetDebugLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static long CountPrinted(std::string const& line)
    {
        std::vector<std::string> const lines = PlatformControl::GetDebugLines();
        return std::count(lines.begin(), lines.end(), line);
    }

    std::string m_folder;
    // Each frame asks view 0 to handle input and then updates the scene by 50 ms; the scene is
    // reached through m_pScene at call time, so it must be made before stepping.
    apptest::FrameInput m_input{[this] { return m_pScene->GetView(0)->HandleInput(); },
                                [this] { m_pScene->Update(50); }};
    std::unique_ptr<VideoNisScene> m_pScene;
};

TEST_F(VideoNisSceneTest, OneViewOnTheScreenAndItsTypeRecord)
{
    MakeScene("Intro", "NONE");
    EXPECT_EQ(ka::HashString("VideoNisScene"), m_pScene->GetTypeInfo()->m_uHash);
    EXPECT_STREQ("VideoNisScene", m_pScene->GetTypeInfo()->m_szName);
    EXPECT_EQ(1u, m_pScene->GetNumViews());
    // Asking for index 3 also yields the single view.
    EXPECT_EQ(m_pScene->GetView(0), m_pScene->GetView(3));
    EXPECT_EQ(ka::ScreenManager::Get(), m_pScene->GetView(0)->GetScreen());
}

TEST_F(VideoNisSceneTest, FindsTheVideoAndItsSoundInTheVideoFolders)
{
    // Audio NONE plays the video's own file as sound, while a named sound is used as given, with
    // no _TOV suffix even on a 480-wide screen. A missing video or sound starts nothing, prints
    // the same "Cannot find Intro Video" line whatever the name, and shows the placeholder.
    struct Case {
        char const* what;
        std::uint16_t width;
        char const* video;
        char const* audio;
        char const* videoFile;  // null: not started
        char const* audioFile;
    } const cases[] = {
        {"own sound track", 320, "Intro", "NONE", "Intro.ogg", "Intro.ogg"},
        {"480 wide: the _TOV video", 480, "Intro", "NONE", "Intro_TOV.ogg", "Intro_TOV.ogg"},
        {"sound of its own, never _TOV", 480, "Intro", "Music", "Intro_TOV.ogg", "Music.ogg"},
        {"no video", 320, "Outro", "NONE", nullptr, nullptr},
        {"no _TOV video", 480, "Music", "NONE", nullptr, nullptr},
        {"no sound", 320, "Intro", "Missing", nullptr, nullptr},
    };
    // Each case rebuilds the screen manager after setting the width, so a 480-wide screen picks
    // the _TOV file, and clears the logs so only this case's output is checked.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_pScene.reset();
        ka::ScreenManager::Destroy();
        PlatformControl::SetScreenSize(c.width, 272);
        ka::ScreenManager::Create();
        PlatformControl::ClearDebugLines();
        PlatformControl::ClearVideoLog();
        PlatformControl::ClearDisplayInvalidations();
        MakeScene(c.video, c.audio);
        std::string const videoPath = c.videoFile != nullptr ? m_folder + "/" + c.videoFile : "";
        std::string const audioPath = c.audioFile != nullptr ? m_folder + "/" + c.audioFile : "";
        if (c.videoFile != nullptr) {
            EXPECT_TRUE(Printed("Full Video Path:" + videoPath + "\n"));
            EXPECT_TRUE(Printed("Full Audio Path:" + audioPath + "\n"));
        }
        EXPECT_EQ(c.videoFile != nullptr, m_pScene->IsVideoStarted());
        EXPECT_EQ(c.videoFile != nullptr, Printed("Video Started\n"));
        EXPECT_EQ(c.videoFile == nullptr, Printed("Cannot find Intro Video\n"));
        EXPECT_EQ(c.videoFile == nullptr, m_pScene->GetPlaceholder()->IsVisible());
        std::vector<PlatformControl::VideoPlay> const plays = PlatformControl::GetVideoLog();
        std::vector<PlatformControl::DisplayInvalidation> const marks = PlatformControl::GetDisplayInvalidations();
        if (c.videoFile == nullptr) {
            EXPECT_TRUE(plays.empty());
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(1u, plays.size());
        EXPECT_EQ(videoPath, plays[0].video);
        EXPECT_EQ(audioPath, plays[0].audio);
        // A started video leads to exactly one whole-display invalidation.
        ASSERT_EQ(1u, marks.size());
        EXPECT_EQ(0xFFFFFFFFu, marks[0].screen);
        EXPECT_TRUE(marks[0].wholeDisplay);
    }
}

TEST_F(VideoNisSceneTest, EndsOnceWhenTheVideoStops)
{
    MakeScene("Intro", "NONE");
    // Nine 50 ms frames reach 450 ms of the 500 ms video; the tenth reaches its end and reports
    // reason 2.
    for (int frame = 0; frame < 9; ++frame) {
        m_input.Step();
    }
    EXPECT_TRUE(Reasons().empty()) << "450 ms of 500";
    EXPECT_FALSE(Printed("Video Finished\n"));
    m_input.Step();
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Reasons());
    EXPECT_TRUE(m_pScene->IsComplete());
    // A further frame reports nothing new, but "Video Finished" is printed again on it, twice in
    // all.
    m_input.Step();
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Reasons());
    EXPECT_EQ(2, CountPrinted("Video Finished\n"));
}

TEST_F(VideoNisSceneTest, ScriptEndThenVideoEndReportsOnce)
{
    MakeScene("Intro", "NONE");
    // Play ends the script at once and the next frame reports reason 2; after the clock passes the
    // video's end, the finish is printed but not reported again.
    m_pScene->Play();
    m_input.Step();
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Reasons());
    PlatformControl::AdvanceClock(1000);
    m_input.Step();
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Reasons());
    EXPECT_TRUE(Printed("Video Finished\n"));
}

TEST_F(VideoNisSceneTest, SkipPausesTheVideoAndEndsOnce)
{
    MakeScene("Intro", "NONE");
    // A frame with this mask is handled, ends the scene and pauses the video; a tap after that is
    // handled too but reports nothing further.
    EXPECT_TRUE(m_input.Frame(0x10));
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Reasons());
    EXPECT_EQ(State::Paused, PlatformControl::GetVideoLog().at(0).state);
    EXPECT_TRUE(m_input.Tap(100, 100));
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Reasons());

    // Destroying the scene moves the paused video to Ended and adds a second invalidation.
    m_pScene.reset();
    EXPECT_EQ(State::Ended, PlatformControl::GetVideoLog().at(0).state);
    EXPECT_EQ(2u, PlatformControl::GetDisplayInvalidations().size());
}

TEST_F(VideoNisSceneTest, NotSkippableSwallowsInput)
{
    MakeScene("Intro", "NONE");
    // With skipping off, both the input frame and the tap are still reported as handled, yet the
    // scene does not end and the video keeps playing.
    m_pScene->SetSkippable(false);
    EXPECT_TRUE(m_input.Frame(0x30));
    EXPECT_TRUE(m_input.Tap(100, 100));
    EXPECT_TRUE(Reasons().empty());
    EXPECT_EQ(State::Playing, PlatformControl::GetVideoLog().at(0).state);
}

// Without a video only a skip ends the scene, and the player is never touched.
TEST_F(VideoNisSceneTest, SceneWithoutVideoEndsOnlyBySkip)
{
    MakeScene("Outro", "NONE");
    // Five seconds pass with no video to finish, and a frame still ends nothing.
    PlatformControl::AdvanceClock(5000);
    m_input.Step();
    EXPECT_TRUE(Reasons().empty());
    EXPECT_TRUE(m_input.Frame(0x40));
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Reasons());
    // Destroying a scene that never started a video leaves the player log and the invalidations
    // empty.
    m_pScene.reset();
    EXPECT_TRUE(PlatformControl::GetVideoLog().empty());
    EXPECT_TRUE(PlatformControl::GetDisplayInvalidations().empty());
}

}  // namespace
