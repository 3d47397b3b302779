/*
 * Tests ka::SoundPlayer through the fixture's player and the platform's record of plays. Each test
 * starts a sound, either from memory samples or from a stream name, then reads LastPlay() or moves
 * the clock to see what the platform was given and when listeners hear of the end. An end only
 * reaches a listener inside Update or the fixture's Advance; moving the clock alone is not enough.
 * Stop, Shutdown and Create/Destroy are checked for how each one drops listeners or the player
 * itself.
 */
#include "engine/sound/SoundPlayer.h"

#include "platform/AudioEventMessage.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/sound/RecordingSoundListener.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/OggWriter.h"

#include <gtest/gtest.h>

namespace {

using PlatformControl::AudioPlayState;
using SoundPlayerTest = soundtest::SoundFixture;

// 16000 zeroed 16-bit samples are 32000 bytes, which is the byte count PlayOneSecond passes.
std::vector<std::int16_t> s_samples(16000, 0);  // one second at 16 kHz

std::uint32_t PlayOneSecond(ka::SoundPlayer& player, ka::SoundPlayer::Listener* listener, bool loop)
{
    // The volume 0x150 and priority 0x107 do not fit in a byte, so they show which bits of each
    // value reach the platform.
    return player.PlayMemory(s_samples.data(), 32000, listener, 0x150, 0x107, -3, loop);
}

TEST_F(SoundPlayerTest, MemoryPlaysAnnounce16KHzAndTheirLoopingInPayloadAndFlags)
{
    // The looping and one-shot plays may differ only in payload and flags. Every other field of
    // the play must match in both cases.
    struct Case {
        bool loop;
        std::uint32_t payload, flags;
    } const cases[] = {{true, 0x40000000u, 3u}, {false, 0u, 1u}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.loop);
        std::uint32_t const id = PlayOneSecond(*Player(), nullptr, c.loop);
        ASSERT_NE(0u, id);
        PlatformControl::AudioPlay const play = LastPlay();
        EXPECT_EQ(id, play.id);
        EXPECT_EQ(0u, play.format);
        EXPECT_EQ(16000u, play.rate);
        EXPECT_EQ(32000u, play.bytes);
        // Only the low byte of each value arrives, so 0x150 becomes 0x50 and 0x107 becomes 0x07.
        EXPECT_EQ(0x50u, play.volume);
        EXPECT_EQ(0x07u, play.priority);
        EXPECT_EQ(-3, play.pan);
        EXPECT_EQ(c.payload, play.payload);
        EXPECT_EQ(c.flags, play.flags);
    }
}

TEST_F(SoundPlayerTest, PlatformFailureBecomesZero)
{
    soundtest::RecordingSoundListener listener;
    // A play of zero bytes fails at the platform, which records kNoAudioID. The player reports
    // that failure as id 0.
    EXPECT_EQ(0u, Player()->PlayMemory(s_samples.data(), 0, &listener, 100, 0, 0, false));
    EXPECT_EQ(Zendrak::Ostral::kNoAudioID, LastPlay().id);
    EXPECT_EQ(0u, Player()->PlayStreaming("Nowhere", &listener, 100, 0, 0, false));
}

TEST_F(SoundPlayerTest, StreamsFoundInTheAudioFoldersOrByThePlatform)
{
    // The bare name "Theme" is found as Music/Theme.ogg under the title's audio folder. A looping
    // stream gets flags 3, the same as a looping memory play.
    WriteOgg("Music/Theme.ogg", 200);
    std::uint32_t const id = Player()->PlayStreaming("Theme", nullptr, 100, 0, 0, true);
    ASSERT_NE(0u, id);
    EXPECT_EQ(AudioPath("Music/Theme.ogg"), LastPlay().file);
    EXPECT_EQ(3u, LastPlay().flags);

    // A name given with its extension that exists only under Base/Audio is played from that full
    // path.
    std::string const base = m_device.MakePath("Base/Audio/Chime.ogg");
    ASSERT_TRUE(testsupport::WriteOggTone(base, 100));
    EXPECT_NE(0u, Player()->PlayStreaming("Chime.ogg", nullptr, 100, 0, 0, false));
    EXPECT_EQ(base, LastPlay().file);
}

TEST_F(SoundPlayerTest, EndReachesItsListenerInTheNextUpdate)
{
    soundtest::RecordingSoundListener listener;
    std::uint32_t const id = PlayOneSecond(*Player(), &listener, false);
    // At this point the sound's second has run out, but no listener is told until Update runs.
    // Once Update has delivered the end, a second Update does not deliver it again.
    PlatformControl::AdvanceClock(1000);
    EXPECT_TRUE(listener.events.empty());
    Player()->Update(0);
    EXPECT_EQ(std::vector<std::uint32_t>{0u}, listener.events);
    EXPECT_FALSE(Player()->IsPlaying(id));
    Player()->Update(0);
    EXPECT_EQ(1u, listener.events.size());
}

TEST_F(SoundPlayerTest, ListenerMayStopStartAndQueueFromInsideItsNotice)
{
    soundtest::RecordingSoundListener first;
    soundtest::RecordingSoundListener second;
    std::uint32_t const one = PlayOneSecond(*Player(), &first, false);
    std::uint32_t const two = PlayOneSecond(*Player(), &second, false);
    std::uint32_t started = 0;
    // The first listener's notice posts an end for the second sound, stops it, and then restarts
    // it on the same listener. The second listener hears none of this during this Update, and the
    // new play ends one second later.
    first.onEvent = [&] {
        // The queue's lock is free here: a notice may even arrive meanwhile.
        Player()->Notify(Zendrak::Ostral::CAudioEventMessage(two, 0));
        Player()->Stop(two);
        started = PlayOneSecond(*Player(), &second, false);
    };
    ASSERT_TRUE(PlatformControl::FinishAudio(one));
    Player()->Update(0);
    EXPECT_EQ(1u, first.events.size());
    EXPECT_TRUE(second.events.empty());
    EXPECT_NE(0u, started);
    Player()->Update(0);
    EXPECT_TRUE(second.events.empty());
    Advance(1000);
    EXPECT_EQ(1u, second.events.size());
}

TEST_F(SoundPlayerTest, StopDropsTheListenerBeforeTheLateMessage)
{
    soundtest::RecordingSoundListener listener;
    std::uint32_t const id = PlayOneSecond(*Player(), &listener, false);
    // Stop removes the listener before the notice is posted, so the notice for id finds no one to
    // tell.
    Player()->Stop(id);
    Player()->Notify(Zendrak::Ostral::CAudioEventMessage(id, 0));
    Advance(2000);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(AudioPlayState::Stopped, LastPlay().state);
}

TEST_F(SoundPlayerTest, TwoPlaysOfOneListenerKeepAnEntryEach)
{
    soundtest::RecordingSoundListener listener;
    // One listener on two plays gets one entry per play and hears both ends.
    PlayOneSecond(*Player(), &listener, false);
    PlayOneSecond(*Player(), &listener, false);
    Advance(1000);
    EXPECT_EQ(2u, listener.events.size());
}

TEST_F(SoundPlayerTest, ShutdownDeliversWhatIsQueuedOnceAndStopsEverything)
{
    soundtest::RecordingSoundListener finished;
    soundtest::RecordingSoundListener playing;
    std::uint32_t const id = PlayOneSecond(*Player(), &finished, false);
    // The one-shot has finished and the loop is still running. Shutdown delivers the queued end
    // once, stops the loop without telling its listener, and leaves nothing for later Updates.
    PlayOneSecond(*Player(), &playing, true);
    ASSERT_TRUE(PlatformControl::FinishAudio(id));
    Player()->Shutdown();
    EXPECT_EQ(1u, finished.events.size());
    EXPECT_FALSE(Player()->IsPlaying());
    Player()->Update(0);
    EXPECT_EQ(1u, finished.events.size());
    EXPECT_TRUE(playing.events.empty());
}

TEST_F(SoundPlayerTest, InitializePointsTheServiceAtTheTitlesAudioFolder)
{
    // The resource folder is relative, while the audio path is absolute under the title.
    EXPECT_EQ("Audio/", Player()->GetResourceFolder());
    EXPECT_EQ(m_device.TitlePath() + "/Audio/", Player()->GetAudioResourcePath());
}

TEST_F(SoundPlayerTest, CreateReplacesTheExistingPlayer)
{
    // Create gives a fresh player whose resource folder is empty. After Destroy no player is left.
    ka::SoundPlayer::Create(3, true);
    ASSERT_NE(nullptr, Player());
    EXPECT_TRUE(Player()->GetResourceFolder().empty());
    ka::SoundPlayer::Destroy();
    EXPECT_EQ(nullptr, Player());
}

TEST_F(SoundPlayerTest, ForwardsPerSoundOperations)
{
    std::uint32_t const id = PlayOneSecond(*Player(), nullptr, false);
    // Each setter returns the value it has just set.
    EXPECT_EQ(40u, Player()->Volume(id, 40));
    EXPECT_EQ(-9, Player()->Pan(id, -9));
    EXPECT_EQ(12u, Player()->Priority(id, 12));
    Player()->Pause(id);
    EXPECT_EQ(AudioPlayState::Paused, LastPlay().state);
    // The 300 ms spent paused do not count, so GetTime reports only the 200 ms played since
    // Resume.
    PlatformControl::AdvanceClock(300);
    Player()->Resume(id);
    PlatformControl::AdvanceClock(200);
    EXPECT_EQ(200u, Player()->GetTime(id));
    // The uint8_t overload sets the player-wide volume, and the overload with no argument reads it
    // back.
    EXPECT_EQ(55u, Player()->Volume(std::uint8_t{55}));
    EXPECT_EQ(55u, Player()->Volume());
}

}  // namespace
