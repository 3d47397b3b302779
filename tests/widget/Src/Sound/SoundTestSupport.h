// Fixture of the sound suites: the working directory on a fresh title with
// its res/Sound/ folder, wave and ".ogg" files written there, a sound project
// written from text, the audio device made and loaded, and the platform's
// play log read back.
#pragma once

#include "platform/control/PlatformControl.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/Sound/PalvicAudioDevice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

class SoundTest : public widgettest::WidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // res/Sound/<name>: a 16-kHz mono PCM file of msecs milliseconds.
    void Wave(std::string const& name, std::uint32_t msecs = 1000) const;
    void Ogg(std::string const& name, std::uint32_t msecs = 1000) const;
    // Writes res/Sound/Pavlet.soundproject.
    void Project(std::string const& text) const;
    // Creates the device and loads res/Sound/Pavlet.soundproject.
    PalvicAudioDevice& Device();

    // The files started since the last call, as the log names them below
    // res/Sound/ ("a.wav"); failed starts as "!a.wav".
    std::vector<std::string> Started();
    std::vector<PlatformControl::AudioPlay> Log() const { return PlatformControl::GetAudioLog(); }

    PalvicAudioDevice* m_audio = nullptr;

private:
    std::size_t m_seen = 0;
};

// A project of one group holding the given cue elements.
std::string OneGroup(std::string const& cues, std::string const& groupAttributes = "");

}  // namespace soundtest
