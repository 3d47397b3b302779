/*
 * Plays audio through one SDL device. Each play becomes a voice of mono samples at the device
 * rate, kept in a map by id. SDL's audio thread calls Mix, which sums the unpaused voices into the
 * stereo stream. The control methods change voices only with the device locked, so they never run
 * at the same time as the callback. An instance exists only through Open.
 */
#include "platform/internal/SdlAudioOutput.h"

#include "platform/internal/AudioDecode.h"

#include <algorithm>

namespace Zendrak {
namespace Ostral {

namespace {

const int kDeviceRate = 44100;

}  // namespace

SdlAudioOutput* SdlAudioOutput::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    SDL_AudioSpec wanted = {};
    wanted.freq = kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Mix;
    // Made before the device is opened because SDL needs the object as the callback's user data.
    // Its device stays 0 until opening succeeds, so deleting it on failure closes nothing, and
    // Open quits the subsystem itself.
    SdlAudioOutput* const output = new SdlAudioOutput(0, kDeviceRate);
    wanted.userdata = output;
    SDL_AudioSpec obtained = {};
    SDL_AudioDeviceID const device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        delete output;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->m_device = device;
    // Devices open paused; unpausing starts the Mix callbacks.
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(SDL_AudioDeviceID device, int rate) : m_device(device), m_rate(rate) {}

SdlAudioOutput::~SdlAudioOutput()
{
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Play(tAudioID id, S16 const* samples, std::uint32_t bytes, std::uint32_t rate,
                          std::string const& file, bool loop)
{
    Voice voice;
    // Decoding runs before the lock, so the audio thread is not held up by it. bytes is halved to
    // a count of 16-bit samples, which are then resampled from rate to the device rate.
    if (file.empty()) {
        voice.samples = ResampleMono(std::vector<std::int16_t>(samples, samples + bytes / 2u), rate,
                                     static_cast<std::uint32_t>(m_rate));
    } else {
        voice.samples = DecodeSoundFileAt(file, static_cast<std::uint32_t>(m_rate));
    }
    voice.loop = loop;
    SDL_LockAudioDevice(m_device);
    // A play with an id already in use replaces that voice, which then starts again from the
    // beginning.
    m_voices[id] = std::move(voice);
    SDL_UnlockAudioDevice(m_device);
}

void SdlAudioOutput::Stop(tAudioID id)
{
    SDL_LockAudioDevice(m_device);
    m_voices.erase(id);
    SDL_UnlockAudioDevice(m_device);
}

void SdlAudioOutput::SetPaused(tAudioID id, bool paused)
{
    SDL_LockAudioDevice(m_device);
    auto const found = m_voices.find(id);
    if (found != m_voices.end()) {
        found->second.paused = paused;
    }
    SDL_UnlockAudioDevice(m_device);
}

void SdlAudioOutput::Seek(tAudioID id, std::uint32_t msecs)
{
    SDL_LockAudioDevice(m_device);
    auto const found = m_voices.find(id);
    if (found != m_voices.end()) {
        // Milliseconds become samples at the device rate, computed in 64 bits: 1500 ms at 44100 Hz
        // is 66150. A time past the end lands at the end.
        std::size_t const position = static_cast<std::size_t>(static_cast<std::uint64_t>(msecs) * m_rate / 1000u);
        found->second.position = std::min(position, found->second.samples.size());
    }
    SDL_UnlockAudioDevice(m_device);
}

void SdlAudioOutput::SetMix(tAudioID id, std::uint8_t volume, std::int8_t pan)
{
    SDL_LockAudioDevice(m_device);
    auto const found = m_voices.find(id);
    if (found != m_voices.end()) {
        found->second.volume = volume;
        found->second.pan = pan;
    }
    SDL_UnlockAudioDevice(m_device);
}

void SdlAudioOutput::SetMaster(std::uint8_t master)
{
    SDL_LockAudioDevice(m_device);
    m_master = master;
    SDL_UnlockAudioDevice(m_device);
}

// SDL's audio thread, with the device locked.
void SdlAudioOutput::Mix(void* self, Uint8* stream, int length)
{
    SdlAudioOutput& output = *static_cast<SdlAudioOutput*>(self);
    std::int16_t* const out = reinterpret_cast<std::int16_t*>(stream);
    // Each frame is a left and a right 16-bit sample, so a 4096-byte buffer holds 1024 frames.
    std::size_t const frames = static_cast<std::size_t>(length) / (2u * sizeof(std::int16_t));
    std::vector<float> left(frames, 0.0f);
    std::vector<float> right(frames, 0.0f);
    float const master = std::min<int>(output.m_master, 100) / 100.0f;
    for (auto& entry : output.m_voices) {
        Voice& voice = entry.second;
        if (voice.paused || voice.samples.empty()) {
            continue;
        }
        // A voice volume or master volume above 100 counts as 100.
        float const gain = std::min<int>(voice.volume, 100) / 100.0f * master;
        int const pan = std::max(-100, std::min<int>(voice.pan, 100));
        // Panning only weakens the far side: pan 50 keeps full gain on the right and half on the
        // left, and pan -100 silences the right.
        float const toLeft = gain * (pan > 0 ? (100 - pan) / 100.0f : 1.0f);
        float const toRight = gain * (pan < 0 ? (100 + pan) / 100.0f : 1.0f);
        for (std::size_t i = 0; i < frames; ++i) {
            // A looping voice wraps to its start. Any other voice stops adding to this buffer once
            // it has played out, but it stays in the map.
            if (voice.position >= voice.samples.size()) {
                if (!voice.loop) {
                    break;
                }
                voice.position = 0;
            }
            float const sample = voice.samples[voice.position++];
            left[i] += sample * toLeft;
            right[i] += sample * toRight;
        }
    }
    // Sums are clamped to the 16-bit range before conversion, so loud mixes saturate rather than
    // wrap.
    for (std::size_t i = 0; i < frames; ++i) {
        out[2 * i] = static_cast<std::int16_t>(std::max(-32768.0f, std::min(32767.0f, left[i])));
        out[2 * i + 1] = static_cast<std::int16_t>(std::max(-32768.0f, std::min(32767.0f, right[i])));
    }
}

}  // namespace Ostral
}  // namespace Zendrak
