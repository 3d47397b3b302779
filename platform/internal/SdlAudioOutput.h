// Internal to the stand-in: the output of windowed runs. Opens the default
// SDL2 audio device (16-bit stereo) and mixes the plays into it by volume,
// pan and master volume. Buffers, PCM WAVE files and ".ogg" files (libvorbisfile) are
// converted to mono at the device's rate when a play starts.
#pragma once

#include "platform/internal/AudioOutput.h"

#include <SDL2/SDL.h>

#include <map>
#include <vector>

namespace Zendrak {
namespace Ostral {

class SdlAudioOutput : public AudioOutput {
public:
    // Null when SDL has no audio device to open.
    static SdlAudioOutput* Open();
    ~SdlAudioOutput() override;

    void Play(tAudioID id, S16 const* samples, std::uint32_t bytes, std::uint32_t rate, std::string const& file,
              bool loop) override;
    void Stop(tAudioID id) override;
    void SetPaused(tAudioID id, bool paused) override;
    void Seek(tAudioID id, std::uint32_t msecs) override;
    void SetMix(tAudioID id, std::uint8_t volume, std::int8_t pan) override;
    void SetMaster(std::uint8_t master) override;

private:
    struct Voice {
        std::vector<std::int16_t> samples;  // mono at the device's rate
        std::size_t position = 0;
        bool loop = false;
        bool paused = false;
        std::uint8_t volume = 100;
        std::int8_t pan = 0;
    };

    SdlAudioOutput(SDL_AudioDeviceID device, int rate);
    static void Mix(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID m_device;
    int m_rate;
    std::uint8_t m_master = 100;
    std::map<tAudioID, Voice> m_voices;  // changed only with the device locked
};

}  // namespace Ostral
}  // namespace Zendrak
