// The widget's sound project files: loaded into the audio device, then cues
// of the seeds' names played through their node trees and updated.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/WaveWriter.h"
#include "widget/Src/Sound/PalvicAudioDevice.h"
#include "widget/Src/Sound/SoundRandom.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    static bool const waveWritten = !fuzz::Put("Title/res/Sound/a.wav", testsupport::PcmWave({1, 2, 3, 4})).empty();
    (void)waveWritten;
    std::string const path = fuzz::Put("Title/res/Sound/fuzz.soundproject", data, size);
    gSetRandomSeed(0);
    PalvicAudioDevice* const device = PalvicAudioDevice::sCreate();
    try {
        device->Initialize(path);
    } catch (std::exception const&) {
        // Missing, malformed or too deeply nested: nothing loaded.
    }
    for (char const* name : {"a", "b", "c", "", "a"}) {
        device->playSoundCue(name, 0.5f);
        device->update(0.1f);
    }
    device->stopAllFirm();
    AudioDevice::sDestroy();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return fuzz::TextSeeds({
        "<?xml version='1.0'?><P><G Volume='50'>"
        "<C Name='a' Volume='80' FirstNode='0'><N Name='Mixer' Children='1;2;'/>"
        "<N Name='Loop' LoopCount='3' Children='3'/><N Name='Random' Children='3;4;' Weights='1;2'/>"
        "<N Name='Wave' FileName='a.wav'/><N Name='Ogg' FileName='b.ogg'/></C>"
        "<C Name='b' IsMusic='1'><N Name='Loop' LoopCount='-1' Children='0;'/></C>"
        "<C Name='c'><N Name='Random' Children='9;;'/></C></G></P>",
    });
}
