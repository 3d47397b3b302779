/*
 * Test fixture that builds the sound stack on top of the path registry. SetUp registers four sound
 * settings, creates the player and initialises it on "Audio/". TearDown undoes this in reverse
 * order. Helpers write audio files into the device's Title/Audio folder, query the platform's
 * captured debug lines and audio log, and step the manual clock together with the player.
 */
#include "tests/support/SoundFixture.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/OggWriter.h"
#include "tests/support/WaveWriter.h"

namespace soundtest {

void SoundFixture::SetUp()
{
    PathRegistryFixture::SetUp();
    // The settings exist before the player is created, so the player finds them registered.
    ka::Settings::Create();
    ka::Settings& settings = *ka::Settings::s_pSettings;
    settings.RegisterU32("Sound Duck Amount", 10, 0, 100, 5, "1.Global");
    settings.RegisterU32("Sound Duck Step", 4, 1, 10, 1, "1.Global");
    settings.RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
    settings.RegisterU32("Sound Ramp Up Step", 8, 1, 20, 1, "1.Global");
    ka::SoundPlayer::Create(0, false);
    Player()->Initialize("Audio/");
}

void SoundFixture::TearDown()
{
    // Guards against a SetUp that stopped before the player existed.
    if (Player() != nullptr) {
        Player()->Shutdown();
    }
    ka::SoundPlayer::Destroy();
    ka::Settings::Destroy();
    PathRegistryFixture::TearDown();
}

std::string SoundFixture::AudioPath(std::string const& name) const
{
    return m_device.MakePath("Title/Audio/" + name);
}

void SoundFixture::WriteWave(std::string const& name, std::uint32_t bytes) const
{
    // bytes / 2 samples of 16 bits each, so 32000 bytes gives 16000 samples.
    ASSERT_TRUE(testsupport::WriteFile(AudioPath(name), testsupport::PcmWave(testsupport::Sine(bytes / 2, 40, 8000))));
}

void SoundFixture::WriteOgg(std::string const& name, std::uint32_t msecs) const
{
    // Uses the writer's default rate of 16000 Hz.
    ASSERT_TRUE(testsupport::WriteOggTone(AudioPath(name), msecs));
}

std::size_t SoundFixture::CountLines(std::string const& line) const
{
    std::size_t count = 0;
    for (std::string const& captured : PlatformControl::GetDebugLines()) {
        // Only exact whole-line matches count.
        count += captured == line ? 1u : 0u;
    }
    return count;
}

PlatformControl::AudioPlay SoundFixture::LastPlay() const
{
    std::vector<PlatformControl::AudioPlay> const log = PlatformControl::GetAudioLog();
    // With nothing played yet, a default AudioPlay is returned.
    return log.empty() ? PlatformControl::AudioPlay{} : log.back();
}

void SoundFixture::Advance(std::uint32_t msecs) const
{
    // The clock moves before the player updates, so the update sees the new time.
    PlatformControl::AdvanceClock(msecs);
    Player()->Update(msecs);
}

}  // namespace soundtest
