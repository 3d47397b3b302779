#include "platform/internal/AudioOutput.h"

#include "platform/DebugMPI.h"
#include "platform/control/PlatformControl.h"
#include "platform/internal/SdlAudioOutput.h"

#include <vorbis/vorbisfile.h>

namespace Zendrak {
namespace Ostral {

namespace {

// Headless runs and tests: the service keeps time, nothing is heard.
class SilentAudioOutput : public AudioOutput {
public:
    void Play(tAudioID, S16 const*, std::uint32_t, std::uint32_t, std::string const&, bool) override {}
    void Stop(tAudioID) override {}
    void SetPaused(tAudioID, bool) override {}
    void Seek(tAudioID, std::uint32_t) override {}
    void SetMix(tAudioID, std::uint8_t, std::int8_t) override {}
    void SetMaster(std::uint8_t) override {}
};

}  // namespace

AudioOutput* AudioOutput::Create()
{
    if (PlatformControl::GetDisplayBackend() == PlatformControl::DisplayBackend::Window) {
        if (AudioOutput* const heard = SdlAudioOutput::Open()) {
            return heard;
        }
        CDebugMPI(0x400).DebugOut(1, "Audio: no audio device opened; sounds are silent\n");
    }
    return new SilentAudioOutput;
}

AudioOutput::~AudioOutput() = default;

bool OggLengthMsecs(std::string const& path, std::uint32_t& msecs)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return false;
    }
    double const seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    if (!(seconds >= 0.0) || seconds > 4.0e6) {
        return false;
    }
    msecs = static_cast<std::uint32_t>(seconds * 1000.0 + 0.5);
    return true;
}

}  // namespace Ostral
}  // namespace Zendrak
