// Internal to the stand-in: the seam between the audio service and what is
// heard. The service decides when plays start and end; an output only
// renders them. The silent output (headless runs and tests) renders
// nothing; the SDL2 output mixes the plays by volume and pan.
#pragma once

#include "platform/AudioTypes.h"

#include <cstdint>
#include <string>

namespace Zendrak {
namespace Ostral {

class AudioOutput {
public:
    // The output for this run: SDL2 when the display is a window and an audio
    // device opens (else silent, with a debug line); the caller owns it.
    static AudioOutput* Create();

    virtual ~AudioOutput();

    // samples: bytes of 16-bit mono at rate, copied; or a file to decode.
    virtual void Play(tAudioID id, S16 const* samples, std::uint32_t bytes, std::uint32_t rate,
                      std::string const& file, bool loop) = 0;
    virtual void Stop(tAudioID id) = 0;
    virtual void SetPaused(tAudioID id, bool paused) = 0;
    // Moves the play to msecs from the start of its sound.
    virtual void Seek(tAudioID id, std::uint32_t msecs) = 0;
    // volume and master 0 .. 100, pan -100 .. 100.
    virtual void SetMix(tAudioID id, std::uint8_t volume, std::int8_t pan) = 0;
    virtual void SetMaster(std::uint8_t master) = 0;
};

// Length in milliseconds of an Ogg Vorbis file; false when it does not open
// as one. Each file is read once while it stays the same size with the same
// modification time.
bool OggLengthMsecs(std::string const& path, std::uint32_t& msecs);

}  // namespace Ostral
}  // namespace Zendrak
