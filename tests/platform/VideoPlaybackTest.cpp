/*
 * Checks video playback against the platform's simulated clock and its video log. A play lasts as
 * long as its audio, and a pause holds it past that length. End, a second Start and destruction
 * each end a play, and unreadable audio ends it at once. The fixture writes an Ogg tone under the
 * device's Title/Video folder before each test, and the last test checks the display invalidation
 * log.
 */
#include "platform/DisplayMPI.h"
#include "platform/VideoPlayback.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/OggWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using State = PlatformControl::VideoPlayState;

class VideoPlayback : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_ogg = m_device.MakePath("Title/Video/Intro.ogg");
        // 500 is the tone's length in milliseconds, which the tests below read back as the play
        // length.
        ASSERT_TRUE(testsupport::WriteOggTone(m_ogg, 500));
    }

    std::string m_ogg;
};

TEST_F(VideoPlayback, PlaysForTheLengthOfItsAudioOnThePlatformClock)
{
    CVideoPlayback video;
    EXPECT_FALSE(video.IsVideoPlaying());
    EXPECT_TRUE(video.Start("/v/Intro.ogg", m_ogg));
    EXPECT_TRUE(video.IsVideoPlaying());
    // One millisecond short of the 500 ms length the play continues; the next millisecond ends it
    // with state Finished.
    PlatformControl::AdvanceClock(499);
    EXPECT_TRUE(video.IsVideoPlaying());
    PlatformControl::AdvanceClock(1);
    EXPECT_FALSE(video.IsVideoPlaying());

    auto const log = PlatformControl::GetVideoLog();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("/v/Intro.ogg", log[0].video);
    EXPECT_EQ(m_ogg, log[0].audio);
    EXPECT_EQ(500u, log[0].lengthMsecs);
    EXPECT_EQ(State::Finished, log[0].state);
}

TEST_F(VideoPlayback, UnreadableAudioEndsAtOnce)
{
    CVideoPlayback video;
    video.Start(m_ogg, m_device.Root() + "/missing.ogg");
    EXPECT_FALSE(video.IsVideoPlaying());
    ASSERT_EQ(1u, PlatformControl::GetVideoLog().size());
    EXPECT_EQ(0u, PlatformControl::GetVideoLog()[0].lengthMsecs);
}

TEST_F(VideoPlayback, PausedPlayStaysUntilEnded)
{
    {
        CVideoPlayback video;
        video.Start(m_ogg, m_ogg);
        PlatformControl::AdvanceClock(100);
        // Paused at 100 ms, the play outlives its length: 1000 more ms take the clock to 1100 and
        // it still counts as playing.
        video.PauseVideo();
        PlatformControl::AdvanceClock(1000);
        EXPECT_TRUE(video.IsVideoPlaying());
        EXPECT_EQ(State::Paused, PlatformControl::GetVideoLog()[0].state);
        video.End();
        EXPECT_FALSE(video.IsVideoPlaying());
        EXPECT_EQ(State::Ended, PlatformControl::GetVideoLog()[0].state);
    }
    {
        // Destroyed while playing: ended; a second Start ends the first play.
        CVideoPlayback video;
        video.Start(m_ogg, m_ogg);
        video.Start(m_ogg, m_ogg);
        // Entry 0 is the first block's play; the two Starts add entries 1 and 2, and the second
        // Start has already ended entry 1.
        EXPECT_EQ(State::Ended, PlatformControl::GetVideoLog()[1].state);
        EXPECT_EQ(State::Playing, PlatformControl::GetVideoLog()[2].state);
    }
    EXPECT_EQ(State::Ended, PlatformControl::GetVideoLog()[2].state);
    PlatformControl::Reset();
    EXPECT_TRUE(PlatformControl::GetVideoLog().empty());
}

TEST_F(VideoPlayback, DisplayInvalidationsAreRecorded)
{
    Zendrak::Ostral::CDisplayMPI display;
    Zendrak::Ostral::tRect const rect{1, 10, 2, 20};
    display.Invalidate(0xFFFFFFFFu, nullptr);
    display.Invalidate(0, &rect);
    auto const marks = PlatformControl::GetDisplayInvalidations();
    ASSERT_EQ(2u, marks.size());
    EXPECT_EQ(0xFFFFFFFFu, marks[0].screen);
    EXPECT_TRUE(marks[0].wholeDisplay);
    EXPECT_FALSE(marks[1].wholeDisplay);
    EXPECT_EQ(10, marks[1].right);
    EXPECT_EQ(20, marks[1].bottom);
    PlatformControl::ClearDisplayInvalidations();
    EXPECT_TRUE(PlatformControl::GetDisplayInvalidations().empty());
}

}  // namespace
