// A debug message screen: takes the screen over, shows a formatted message in
// green on black and returns once more than five seconds have passed and the
// A button is newly pressed.
#pragma once

namespace ka {

// Blocks the calling thread in a frame loop of its own: each frame advances the
// frame clock and the input service and draws the message, nothing else of the
// game. The message (at most 254 characters) is broken into lines by
// characters wherever a line passes 318 pixels, in the font "REVaviz" of size
// 12. Needs the frame clock, the input service and screen 0 (without them it
// returns at once); the window manager and the font manager are used when they
// exist. Main thread only.
void HangWithMessage(char const* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ka
