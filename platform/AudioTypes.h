// Types and values of the platform audio service (CAudioMPI): sound ids,
// the header of a sample buffer, and the option flags of a play.
#pragma once

#include "platform/EventTypes.h"

namespace Zendrak {
namespace Ostral {

typedef std::uint32_t tAudioID;
typedef std::uint8_t tAudioVolume;    // 0 .. 100 as the titles use it
typedef std::uint8_t tAudioPriority;
typedef std::int8_t tAudioPan;        // -100 (left) .. 100 (right)
typedef std::uint32_t tAudioPayload;
typedef std::uint32_t tAudioOptionsFlags;
typedef std::int16_t S16;

// StartAudio's failure value.
const tAudioID kNoAudioID = 0xFFFFFFFFu;

// Option flags of a play.
const tAudioOptionsFlags kAudioOptionsDoneMsgAfterComplete = 0x1u;  // post a CAudioEventMessage at the end
const tAudioOptionsFlags kAudioOptionsLooped = 0x2u;                // repeat until stopped

// The message type of a play's end (a member of kAllAudioEvents).
const tEventType kAudioCompletedEvent = kAllAudioEvents | 1u;

// Describes a buffer of samples. The stand-in plays 16-bit samples, mono,
// at the given rate; dataSize is in bytes.
struct tAudioHeader {
    std::uint32_t offsetToData;  // 0: the samples are passed separately
    std::uint16_t audioDataType; // 0: 16-bit signed PCM
    std::uint16_t sampleRate;    // samples per second
    std::uint32_t dataSize;      // bytes of sample data
};

// A per-play sample callback of the device; the stand-in never calls one.
typedef bool (*tAudioCallback)(std::uint32_t id, void* buffer, std::uint32_t bytes);

}  // namespace Ostral
}  // namespace Zendrak
