// Event types of the platform's event messages. The high half of a type names
// its group; a listener that lists a group's kAll...Events value takes every
// message of that group.
#pragma once

#include "platform/PlatformTypes.h"

namespace Zendrak {
namespace Ostral {

const tEventType kEventGroupMask = 0xFFFF0000u;

const tEventType kAllButtonEvents = 0x00010000u;
const tEventType kButtonStateChanged = kAllButtonEvents | 1u;

const tEventType kAllTouchEvents = 0x00020000u;
const tEventType kTouchStateChanged = kAllTouchEvents | 1u;

const tEventType kAllAccelerometerEvents = 0x00030000u;
const tEventType kAccelerometerDataChanged = kAllAccelerometerEvents | 1u;
const tEventType kOrientationChanged = kAllAccelerometerEvents | 2u;

const tEventType kAllPowerEvents = 0x00040000u;
const tEventType kPowerStateChanged = kAllPowerEvents | 1u;

const tEventType kAllUSBDeviceEvents = 0x00050000u;
const tEventType kUSBDeviceStateChange = kAllUSBDeviceEvents | 1u;

const tEventType kAllAudioEvents = 0x00060000u;

// True when a listener that lists `listed` takes a message of type `type`.
inline bool EventTypeMatches(tEventType listed, tEventType type)
{
    return listed == type || ((listed & ~kEventGroupMask) == 0 && (type & kEventGroupMask) == listed);
}

}  // namespace Ostral
}  // namespace Zendrak
