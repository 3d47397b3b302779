/*
 * Connects the game's sounds to the platform audio service. Each play is started through m_Audio
 * with this object as the event listener, and the caller's listener is recorded under the returned
 * id. Notify, on the audio thread, only queues finished ids under m_Mutex. Update, on the main
 * loop, drains that queue and tells each recorded listener once. Stop and RemoveSoundListener drop
 * entries, so later notices for those ids are skipped.
 */
#include "engine/sound/SoundPlayer_pf.h"

#include "engine/core/PathRegistry.h"
#include "engine/sound/SoundPlayer.h"

#include "platform/AudioEventMessage.h"
#include "platform/EventMPI.h"
#include "platform/SystemData.h"


namespace ka {

using namespace Zendrak::Ostral;

tEventType const kSoundTypes[1] = {kAllAudioEvents};

namespace {

// Looped plays ask the service to repeat. Both kinds ask for a done message after completion,
// which reaches Notify as an audio event.
const std::uint32_t kLoopPayload = 0x40000000u;
const tAudioOptionsFlags kLoopFlags = kAudioOptionsDoneMsgAfterComplete | kAudioOptionsLooped;
const tAudioOptionsFlags kOnceFlags = kAudioOptionsDoneMsgAfterComplete;

// The platform's failure value as the player's "no sound".
std::uint32_t IdOrZero(tAudioID id)
{
    return id == kNoAudioID ? 0u : id;
}

// The extension counts if found anywhere in the name: "drum" becomes "drum.ogg", and "drum.ogg"
// stays as it is.
std::string WithExtension(std::string const& name, std::string const& extension)
{
    return name.find(extension) == std::string::npos ? name + extension : name;
}

}  // namespace

SoundPlayer_pf::SoundPlayer_pf() : IEventListener(kSoundTypes, 1), m_Audio(nullptr)
{
    // The attributes are needed only while the mutex is made, so they are destroyed right after.
    tMutexAttr attributes;
    pthread_mutexattr_init(&attributes);
    m_Kernel.InitMutex(m_Mutex, attributes);
    pthread_mutexattr_destroy(&attributes);
}

SoundPlayer_pf::~SoundPlayer_pf()
{
    // A notice may be on its way from the audio thread: leave the platform's
    // lists (waiting for a delivery under way) before anything goes.
    CEventMPI().UnregisterEventListener(this);
    m_Kernel.DeInitMutex(m_Mutex);
}

tEventStatus SoundPlayer_pf::Notify(IEventMessage const& message)
{
    // Other messages are acknowledged and ignored. No listener runs on this thread; only the id is
    // queued.
    CAudioEventMessage const* const audio = dynamic_cast<CAudioEventMessage const*>(&message);
    if (audio == nullptr) {
        return kEventStatusOK;
    }
    m_Kernel.LockMutex(m_Mutex);
    m_FinishedIds.push_back(audio->GetAudioID());
    m_Kernel.UnlockMutex(m_Mutex);
    return kEventStatusOK;
}

void SoundPlayer_pf::Initialize(std::string const& folder)
{
    m_strResourceFolder = folder;
    m_Audio.SetDefaultAudioEventListener(this);
    // A slash is added only when neither side has one: "t" and "s" give "t/s". "t/" with "s", or
    // "t" with "/s", are joined as they are. An empty side gets no slash.
    std::string path = CSystemData::Instance()->GetCurrentTitlePath().raw();
    if (!path.empty() && path.back() != '/' && !folder.empty() && folder.front() != '/') {
        path += '/';
    }
    m_Audio.SetAudioResourcePath(Glib::ustring(path + folder));
}

void SoundPlayer_pf::Shutdown()
{
    // StopAll comes first. Update(0) then hands out the notices already queued while this object
    // is still the default listener.
    StopAll();
    Update(0);
    m_Audio.SetDefaultAudioEventListener(nullptr);
}

std::uint32_t SoundPlayer_pf::Started(std::uint32_t id, Listener* listener)
{
    // A listener is stored only for a real id, so a failed play leaves no entry. A new entry under
    // an id already listed replaces the old listener.
    id = IdOrZero(id);
    if (listener != nullptr && id != 0) {
        m_Listeners[id] = listener;
    }
    return id;
}

std::uint32_t SoundPlayer_pf::PlayMemory(void* data, std::uint32_t size, Listener* listener, std::uint32_t volume,
                                         std::uint32_t priority, std::int32_t pan, bool loop)
{
    // Memory data gets a zeroed header with data at offset 0, type 0 and a fixed 16000 sample
    // rate.
    tAudioHeader header = {};
    header.offsetToData = 0;
    header.audioDataType = 0;
    header.sampleRate = 16000;
    header.dataSize = size;
    // Volume and priority keep only their low byte, so a volume of 300 reaches the service as 44.
    tAudioID const id = m_Audio.StartAudio(header, static_cast<S16 const*>(data), nullptr,
                                           static_cast<tAudioVolume>(volume & 0xFF),
                                           static_cast<tAudioPriority>(priority & 0xFF), static_cast<tAudioPan>(pan),
                                           this, loop ? kLoopPayload : 0u, loop ? kLoopFlags : kOnceFlags);
    return Started(id, listener);
}

std::uint32_t SoundPlayer_pf::PlayStreaming(std::string const& name, Listener* listener, std::uint32_t volume,
                                            std::uint32_t priority, std::int32_t pan, bool loop)
{
    // The registry's stream extension is tried in the audio folders first. The platform's own
    // search always uses ".ogg". When both fail, 0 is returned and no listener entry is made.
    std::string const extension =
        PathRegistry::sm_pInstance != nullptr ? PathRegistry::sm_pInstance->m_strStreamExtension : ".ogg";
    std::string const file = WithExtension(name, extension);
    std::string path;
    if (PathRegistry::sm_pInstance == nullptr ||
        !PathRegistry::sm_pInstance->FindFile(PathRegistry::sm_pInstance->m_AudioPaths, file, path)) {
        path = CSystemData::Instance()->FindAudio(Glib::ustring(WithExtension(name, ".ogg"))).raw();
        if (path.empty()) {
            return 0;
        }
    }
    tAudioID const id = m_Audio.StartAudio(Glib::ustring(path), static_cast<tAudioVolume>(volume & 0xFF),
                                           static_cast<tAudioPriority>(priority & 0xFF),
                                           static_cast<tAudioPan>(pan), this, loop ? kLoopPayload : 0u,
                                           loop ? kLoopFlags : kOnceFlags);
    return Started(id, listener);
}

void SoundPlayer_pf::Stop(std::uint32_t id)
{
    // The entry goes before the stop call, so a done notice for this id, queued now or later,
    // finds nothing in Update.
    RemoveSoundListener(id);
    m_Audio.StopAudio(id, false);
}

void SoundPlayer_pf::Pause(std::uint32_t id)
{
    m_Audio.PauseAudio(id);
}

void SoundPlayer_pf::Resume(std::uint32_t id)
{
    m_Audio.ResumeAudio(id);
}

std::uint32_t SoundPlayer_pf::Volume(std::uint32_t id)
{
    return m_Audio.GetAudioVolume(id);
}

std::uint32_t SoundPlayer_pf::Volume(std::uint32_t id, std::uint8_t volume)
{
    // The setters return what the service reports afterwards, not the value asked for.
    m_Audio.SetAudioVolume(id, volume);
    return m_Audio.GetAudioVolume(id);
}

std::int32_t SoundPlayer_pf::Pan(std::uint32_t id)
{
    return m_Audio.GetAudioPan(id);
}

std::int32_t SoundPlayer_pf::Pan(std::uint32_t id, std::int8_t pan)
{
    m_Audio.SetAudioPan(id, pan);
    return m_Audio.GetAudioPan(id);
}

std::uint32_t SoundPlayer_pf::Priority(std::uint32_t id)
{
    return m_Audio.GetAudioPriority(id);
}

std::uint32_t SoundPlayer_pf::Priority(std::uint32_t id, std::int8_t priority)
{
    // The signed priority is masked to a byte, so -1 becomes 255.
    m_Audio.SetAudioPriority(id, static_cast<tAudioPriority>(priority & 0xFF));
    return m_Audio.GetAudioPriority(id);
}

bool SoundPlayer_pf::IsPlaying(std::uint32_t id)
{
    return m_Audio.IsAudioPlaying(id) != 0;
}

std::uint32_t SoundPlayer_pf::GetTime(std::uint32_t id)
{
    return m_Audio.GetAudioTime(id);
}

void SoundPlayer_pf::StopAll()
{
    m_Audio.StopAllAudio();
}

void SoundPlayer_pf::Pause()
{
    m_Audio.PauseAudioSystem();
}

void SoundPlayer_pf::Resume()
{
    m_Audio.ResumeAudioSystem();
}

bool SoundPlayer_pf::IsPlaying()
{
    return m_Audio.IsAudioPlaying() != 0;
}

std::uint32_t SoundPlayer_pf::Volume()
{
    return m_Audio.GetMasterVolume();
}

std::uint32_t SoundPlayer_pf::Volume(std::uint8_t volume)
{
    m_Audio.SetMasterVolume(volume);
    return m_Audio.GetMasterVolume();
}

void SoundPlayer_pf::Update(std::uint32_t)
{
    std::list<std::uint32_t> finished;
    m_Kernel.LockMutex(m_Mutex);
    // Swapping under the lock keeps the locked section short and lets Notify queue new ids while
    // listeners run.
    finished.swap(m_FinishedIds);
    m_Kernel.UnlockMutex(m_Mutex);

    // Each entry is looked up just before its notice: a listener told earlier
    // may have stopped or deleted a later one, which drops its entry.
    SoundPlayer* const self = static_cast<SoundPlayer*>(this);
    // Every listener gets the same empty notice, with this player as the SoundPlayer sender.
    EventData const notice = {0, 0};
    for (std::uint32_t const id : finished) {
        auto const found = m_Listeners.find(id);
        if (found == m_Listeners.end()) {
            continue;
        }
        Listener* const listener = found->second;
        // The entry is erased before the call, so each id is told at most once. A listener that
        // starts a new play with the same id keeps its new entry.
        m_Listeners.erase(found);
        listener->OnEventOccurred(self, &notice);
    }
}

}  // namespace ka
