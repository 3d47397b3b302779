/*
 * Fixture helpers shared by the sound tests. SetUp creates res/Sound under the title path, makes
 * the title path the working directory and resets the random seed to 0, so relative names such as
 * res/Sound/Pavlet.soundproject resolve there and random picks repeat from test to test. Wave, Ogg
 * and Project write files into that folder. Device creates and initializes the device from the
 * project file on first use, so a test writes its project before the first Device() call, or
 * destroys the device and clears m_audio to have it read again. Started walks the platform audio
 * log from m_seen onward, so each started play is reported once.
 */
#include "tests/widget/Src/Sound/SoundTestSupport.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/OggWriter.h"
#include "tests/support/WaveWriter.h"
#include "widget/Src/Sound/SoundRandom.h"

#include <unistd.h>

namespace soundtest {

void SoundTest::SetUp()
{
    WidgetTest::SetUp();
    ASSERT_TRUE(testsupport::MakeFolders(m_device.TitlePath() + "/res/Sound"));
    // The project path and the file names in project nodes are relative, so they only resolve once
    // the working directory is the title path.
    ASSERT_EQ(0, ::chdir(m_device.TitlePath().c_str()));
    // Seed 0 at every start makes the Random node's choices repeat across tests and runs.
    gSetRandomSeed(0);
}

void SoundTest::TearDown()
{
    // The device is destroyed before the base teardown, and m_audio is cleared so it never points
    // at the destroyed device.
    AudioDevice::sDestroy();
    m_audio = nullptr;
    WidgetTest::TearDown();
}

void SoundTest::Wave(std::string const& name, std::uint32_t msecs) const
{
    // Writes 16 samples of value 50 per millisecond, e.g. 1000 ms gives 16000 samples.
    ASSERT_TRUE(testsupport::WriteFile("res/Sound/" + name,
                                       testsupport::PcmWave(std::vector<std::int16_t>(msecs * 16u, 50))));
}

void SoundTest::Ogg(std::string const& name, std::uint32_t msecs) const
{
    ASSERT_TRUE(testsupport::WriteOggTone("res/Sound/" + name, msecs));
}

void SoundTest::Project(std::string const& text) const
{
    ASSERT_TRUE(testsupport::WriteTextFile("res/Sound/Pavlet.soundproject", text));
}

PalvicAudioDevice& SoundTest::Device()
{
    // Created only on first use, so the project file read by Initialize is whatever the test wrote
    // before this call.
    if (m_audio == nullptr) {
        m_audio = PalvicAudioDevice::sCreate();
        m_audio->Initialize("res/Sound/Pavlet.soundproject");
    }
    return *m_audio;
}

std::vector<std::string> SoundTest::Started()
{
    std::vector<PlatformControl::AudioPlay> const log = Log();
    std::string const folder = m_device.TitlePath() + "/res/Sound/";
    std::vector<std::string> names;
    // m_seen persists across calls, so a second call returns only plays started since the first.
    for (; m_seen < log.size(); ++m_seen) {
        std::string name = log[m_seen].file;
        // Files under the title's res/Sound folder are reported by bare name; any other path is
        // kept whole.
        if (name.compare(0, folder.size(), folder) == 0) {
            name.erase(0, folder.size());
        }
        // Entries whose id is 0xFFFFFFFF are shown with a leading "!", which is how the
        // missing-file play appears as "!gone.wav".
        names.push_back((log[m_seen].id == 0xFFFFFFFFu ? "!" : "") + name);
    }
    return names;
}

std::string OneGroup(std::string const& cues, std::string const& groupAttributes)
{
    // Wraps cues in one Group under a Project root; groupAttributes lets a test give the group a
    // Volume.
    return "<?xml version='1.0'?><Project><Group " + groupAttributes + ">" + cues + "</Group></Project>";
}

}  // namespace soundtest
