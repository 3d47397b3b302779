/*
 * Forwards each audio call to the shared AudioService; an object holds only its default listener
 * and resource path. Starts go through Settings for the common fields, then add either a buffer's
 * samples and header values or a file path resolved against the resource folder. Paired pause and
 * resume calls map onto one service call with a flag.
 */
#include "platform/AudioMPI.h"

#include "platform/internal/AudioService.h"
#include "platform/internal/PathText.h"

namespace Zendrak {
namespace Ostral {

// Starting from null gives the setter a defined previous value to compare with before it attaches
// listener.
CAudioMPI::CAudioMPI(IEventListener* listener) : m_pDefaultListener(nullptr)
{
    SetDefaultAudioEventListener(listener);
}

CAudioMPI::~CAudioMPI() = default;

void CAudioMPI::SetDefaultAudioEventListener(IEventListener* listener)
{
    // The previous listener is detached only when it differs, so setting the same listener again
    // leaves it attached; Attach runs in either case.
    if (m_pDefaultListener != listener) {
        AudioService::Detach(m_pDefaultListener);
    }
    m_pDefaultListener = listener;
    AudioService::Attach(listener);
}

tErrType CAudioMPI::SetAudioResourcePath(Glib::ustring const& path)
{
    // Stored without checks; an empty path turns resolution off in ResolvePath.
    m_resourcePath = path;
    return kNoErr;
}

std::string CAudioMPI::ResolvePath(std::string const& path) const
{
    // An empty name, an absolute one or no resource path leaves the name as given; otherwise
    // "beep.ogg" is joined onto the resource folder.
    if (path.empty() || path.front() == '/' || m_resourcePath.empty()) {
        return path;
    }
    return PathText::Join(m_resourcePath.raw(), path);
}

AudioStart CAudioMPI::Settings(tAudioVolume volume, tAudioPriority priority, tAudioPan pan,
                               IEventListener* listener, tAudioPayload payload, tAudioOptionsFlags flags) const
{
    AudioStart start;
    start.volume = volume;
    start.priority = priority;
    start.pan = pan;
    // A null listener is replaced by the default as it is now, when the play starts.
    start.listener = listener != nullptr ? listener : m_pDefaultListener;
    start.payload = payload;
    start.flags = flags;
    return start;
}

tAudioID CAudioMPI::StartAudio(tAudioHeader const& header, S16 const* data, tAudioCallback, tAudioVolume volume,
                               tAudioPriority priority, tAudioPan pan, IEventListener* listener,
                               tAudioPayload payload, tAudioOptionsFlags flags)
{
    // Samples come from data, while size in bytes, sample type and rate come from the header.
    AudioStart start = Settings(volume, priority, pan, listener, payload, flags);
    start.samples = data;
    start.bytes = header.dataSize;
    start.format = header.audioDataType;
    start.rate = header.sampleRate;
    return AudioService::Start(start);
}

tAudioID CAudioMPI::StartAudio(Glib::ustring const& path, tAudioVolume volume, tAudioPriority priority,
                               tAudioPan pan, IEventListener* listener, tAudioPayload payload,
                               tAudioOptionsFlags flags)
{
    AudioStart start = Settings(volume, priority, pan, listener, payload, flags);
    // Only the file field is added to the common settings, after resolving it against the resource
    // path.
    start.file = ResolvePath(path.raw());
    return AudioService::Start(start);
}

tErrType CAudioMPI::StopAudio(tAudioID id, bool noDoneMessage)
{
    return AudioService::Stop(id, noDoneMessage);
}

tErrType CAudioMPI::PauseAudio(tAudioID id)
{
    return AudioService::Pause(id);
}

tErrType CAudioMPI::ResumeAudio(tAudioID id)
{
    return AudioService::Resume(id);
}

tAudioVolume CAudioMPI::GetAudioVolume(tAudioID id) const
{
    return AudioService::Volume(id);
}

void CAudioMPI::SetAudioVolume(tAudioID id, tAudioVolume volume)
{
    AudioService::SetVolume(id, volume);
}

tAudioPan CAudioMPI::GetAudioPan(tAudioID id) const
{
    return AudioService::Pan(id);
}

void CAudioMPI::SetAudioPan(tAudioID id, tAudioPan pan)
{
    AudioService::SetPan(id, pan);
}

tAudioPriority CAudioMPI::GetAudioPriority(tAudioID id) const
{
    return AudioService::Priority(id);
}

void CAudioMPI::SetAudioPriority(tAudioID id, tAudioPriority priority)
{
    AudioService::SetPriority(id, priority);
}

std::uint8_t CAudioMPI::IsAudioPlaying(tAudioID id) const
{
    return AudioService::IsActive(id) ? 1u : 0u;
}

std::uint8_t CAudioMPI::IsAudioPlaying() const
{
    return AudioService::AnyActive() ? 1u : 0u;
}

std::uint32_t CAudioMPI::GetAudioTime(tAudioID id) const
{
    return AudioService::Time(id);
}

tErrType CAudioMPI::SeekAudioTime(tAudioID id, std::uint32_t msecs)
{
    return AudioService::Seek(id, msecs);
}

void CAudioMPI::StopAllAudio()
{
    AudioService::StopAll();
}

// Pausing and resuming all plays share one service call, told apart by its flag; the system hold
// below goes through a different call.
void CAudioMPI::PauseAllAudio()
{
    AudioService::PauseEvery(true);
}

void CAudioMPI::ResumeAllAudio()
{
    AudioService::PauseEvery(false);
}

void CAudioMPI::PauseAudioSystem()
{
    AudioService::PauseSystem(true);
}

void CAudioMPI::ResumeAudioSystem()
{
    AudioService::PauseSystem(false);
}

std::uint8_t CAudioMPI::GetMasterVolume() const
{
    return AudioService::MasterVolume();
}

void CAudioMPI::SetMasterVolume(std::uint8_t volume)
{
    AudioService::SetMasterVolume(volume);
}

}  // namespace Ostral
}  // namespace Zendrak
