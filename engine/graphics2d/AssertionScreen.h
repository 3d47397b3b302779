// The on-screen assertion report. While the debug overlay exists, failed
// KA_ASSERT checks come here (DebugOverlay::Create installs it as the assert
// handler). Tests that expect failed checks install a recording handler of
// their own (ka::SetAssertHandler) after creating the overlay, as the screen
// waits for the user.
#pragma once

namespace boost {

// Prints the report through the debug output; with the overlay, shows it in
// red on the screen (the windows are not drawn) and waits, polling input every
// 17 ms, until the pause button is pressed or the screen has been held for more
// than 2000 ms of polls; then returns and the caller continues. Without the
// overlay, the input service or screen 0 it only prints. Main thread only.
void assertion_failed(char const* expression, char const* function, char const* file, long line);

}  // namespace boost
