// State of the creature maker that outlives a scene: the idle timers, shared
// by all instances, and the flags that make something happen once a run
// (power-on). Each starts as the program starts;
// A4Scene::ResetRunStateForTesting puts them back.
#pragma once

#include <cstdint>

namespace game {
namespace a4run {

extern std::uint32_t s_uInactivityTimer;        // ms without a stylus press or release
extern std::uint32_t s_uScreamInactivityTimer;  // ms waiting for the scare press
extern bool s_bFirstEntryThisPowerOn;           // the walkthrough is still due
extern bool s_bCameraInstructionsFirst;         // the camera's instructions are still due
extern int s_iNextColor;                        // the tint the Color tool gave last
extern bool s_bFirstSoundPopup;                 // the popup's introduction is still due
extern bool s_bFirstPhoto;                      // the first kept photo's feedback is still due

}  // namespace a4run
}  // namespace game
