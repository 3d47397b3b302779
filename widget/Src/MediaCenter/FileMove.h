// Moving a finished capture file into place. A rename cannot cross file
// systems (the caller's folder and the music folder need not share one), so
// a move falls back to an atomic copy and the deletion of the source.
#pragma once

#include <string>

// Moves from to to, replacing an existing to; true when to now holds the
// content. On failure to is left as it was.
bool MoveMediaFile(std::string const& from, std::string const& to);
// The fallback on its own: to is replaced as a whole, then from is deleted
// (a source that cannot be deleted stays, and the move still counts).
bool CopyThenDelete(std::string const& from, std::string const& to);
