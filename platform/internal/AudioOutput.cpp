/*
 * Chooses the output that renders plays: SDL2 when the display backend is a window and an audio
 * device opens, otherwise a silent output whose every call does nothing. Also measures Ogg Vorbis
 * lengths for the service. Each path's result, failures included, is cached under a mutex until
 * the file's size or modification time changes.
 */
#include "platform/internal/AudioOutput.h"

#include "platform/DebugMPI.h"
#include "platform/control/PlatformControl.h"
#include "platform/internal/SdlAudioOutput.h"

#include <vorbis/vorbisfile.h>

#include <sys/stat.h>

#include <map>
#include <mutex>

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

// What opening an Ogg file once told, kept for as long as the file stays the
// same (size and modification time): a sound started again opens nothing.
struct OggLength {
    off_t size;
    struct timespec modified;
    bool valid;
    std::uint32_t msecs;
};

std::mutex s_oggMutex;
std::map<std::string, OggLength> s_oggLengths;

// The modification time is compared to the nanosecond, so a same-size rewrite within the same
// second still counts as changed where the file system records nanoseconds.
bool SameFile(OggLength const& known, struct stat const& info)
{
    return known.size == info.st_size && known.modified.tv_sec == info.st_mtim.tv_sec &&
           known.modified.tv_nsec == info.st_mtim.tv_nsec;
}

bool ReadOggLength(std::string const& path, std::uint32_t& msecs)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return false;
    }
    double const seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    // ov_time_total reports errors as negative values, and the negated test also refuses NaN. The
    // 4.0e6 s cap keeps the millisecond value, at most 4.0e9, within uint32.
    if (!(seconds >= 0.0) || seconds > 4.0e6) {
        return false;
    }
    // Rounds to the nearest millisecond: 1.2345 s gives 1235.
    msecs = static_cast<std::uint32_t>(seconds * 1000.0 + 0.5);
    return true;
}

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
    struct stat info;
    // stat runs before the lock is taken, so a slow file system does not hold up other callers.
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    std::lock_guard<std::mutex> lock(s_oggMutex);
    auto const known = s_oggLengths.find(path);
    if (known != s_oggLengths.end() && SameFile(known->second, info)) {
        if (known->second.valid) {
            msecs = known->second.msecs;
        }
        return known->second.valid;
    }
    // A file that fails to open is cached as invalid, so it is not reopened until it changes.
    // msecs is left untouched whenever false is returned.
    OggLength length = {info.st_size, info.st_mtim, false, 0};
    length.valid = ReadOggLength(path, length.msecs);
    s_oggLengths[path] = length;
    if (length.valid) {
        msecs = length.msecs;
    }
    return length.valid;
}

}  // namespace Ostral
}  // namespace Zendrak
