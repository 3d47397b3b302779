// The game library's one diagnostic print: a printf-style line to the
// platform's debug service at level 4.
#pragma once

namespace ka {

// Formats into a 256-byte buffer (longer results keep their first 255
// characters), adds a newline unless the text already ends in one, and writes
// the line at level 4. Keeps no state; safe to call from any thread.
void AutomationPrintf(char const* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ka
