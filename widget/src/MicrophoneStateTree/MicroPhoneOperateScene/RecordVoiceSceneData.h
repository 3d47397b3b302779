// File-level data the record-voice scene's parts share: the panel's
// reference positions, the drag snapshot and the time limit of a new recording.
#pragma once

#include <cstdint>

namespace recordvoice {

// Seven (x, y) pairs, in the order back, play, stop, record, pause,
// mic_time_flat, bar_red.
const int kPanelControls = 7;
const int kTimeFlatPair = 5;
extern std::int32_t ContrlPos[kPanelControls * 2];

// Seconds; 100.0 until the scene reads "limittime".
extern float NEWRECORDTIMELIMIT;
const float kDefaultTimeLimit = 100.0f;

// The reference positions and the drag snapshot back to none.
void ClearPanelData();

}  // namespace recordvoice
