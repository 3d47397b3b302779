// Internal to the stand-in: each service group's reset, defined beside the
// services it resets and called by PlatformControl::Reset. A new service with
// state of its own adds its hook here.
#pragma once

namespace PlatformControl {

void ResetInputServices();    // input control: buttons, touch queue, accelerometer, event thread
void ResetDisplayServices();  // display control: backend choice, the last frame, layer registrations
void ResetAppServices();      // application manager: pushed and popped applications
void ResetAudioServices();    // audio: plays, log, master volume, audio thread, output
void ResetVideoServices();    // video: the play log and the display redraw marks
void ResetCameraServices();   // camera: captures, the camera present

}  // namespace PlatformControl
