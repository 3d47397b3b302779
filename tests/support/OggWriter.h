// Writes Ogg Vorbis files for tests (libvorbisenc): a tone of a given length.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// A mono sine tone of msecs milliseconds at rate; true when written.
bool WriteOggTone(std::string const& path, std::uint32_t msecs, std::uint32_t rate = 16000);

}  // namespace testsupport
